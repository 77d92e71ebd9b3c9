#pragma once

#include "masters/pattern/MasterData.h"

#include <QDate>

// The rows of the drill-down window: what hangs on one document, by mode (the validations that settled an
// invoice or note "AR" / "AP", the cash notes of a validation "V_AR" / "V_AP", the documents of an order "OB" /
// "OP", the orders drawn from a request "PR" or a quotation "QT", the invoices that deducted a down payment
// "PJAR" / "PJAP"), or the active products without a picture ("V_STOCK", of every company; the number is not
// used). Every other mode reads the login company and location only. The layout (captions, formats, widths)
// follows the mode; a mode it does not know opens nothing and shows no column.
class clsShowValidasi : public MasterData {
public:
    clsShowValidasi() : MasterData(LayoutTime::AtOpen) {}

    QString Mode, Faktur;

    // The rows of Mode and Faktur into the record set (the layout built first).
    void OpenData() override;
    void GetData() override {}

    static bool knownMode(const QString& mode);

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {}; }
};

// The rows of the settlement history of one partner over a date range: "AR" / "AP" the lines of posted
// validations that name one of the partner's documents, with the validation and the first cash note booked on
// it inside the range; any other mode the item lines of the partner's posted sales ("BELI": goods receipts).
class clsShowLunas : public MasterData {
public:
    clsShowLunas() : MasterData(LayoutTime::AtOpen) {}

    QString Mode, Code;
    QDate Date1, Date2;

    void OpenData() override;
    void GetData() override {}
    bool settlements() const { return Mode == QLatin1String("AR") || Mode == QLatin1String("AP"); }
    // The sum of Amount over the rows (settlement modes).
    double Total() const;

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {}; }
};
