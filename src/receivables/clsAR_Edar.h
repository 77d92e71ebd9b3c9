#pragma once

#include "documents/pattern/DocumentSave.h"
#include "receivables/HandOverData.h"

#include <QList>

// The salesman hand-over receipt ("Tanda Terima", Inv_Piutang_Edar with its lines Inv_Piutang_Edar_Detail) of
// the login company and location: receivable invoices handed to one salesman on one day, each with the amount
// handed over, a kind of hand-over and a remark. Its printed mark, range posting and delete are those of every
// hand-over receipt (HandOverData).
//
// Record sets (DataSource index): 0 the receipts of month Bulan of year Tahun (OpenData over Periode1..Periode2,
// the month's first and last day as setMonth gives them), by number, with the
// salesman's name and the sum of the lines as Jumlah (NULL without lines); any other index the lines of one
// receipt (OpenDataDtl, in entry order).
//
// Reading a row (GetData): the salesman's code and name read NULL as empty; the flag NULL as not printed.
class clsAR_Edar : public HandOverData {
public:
    clsAR_Edar();

    int Bulan = 0, Tahun = 0;
    QDate Periode1, Periode2;
    // The month listed: Bulan, Tahun and the period of its days.
    void setMonth(int bulan, int tahun);
    QString Sales_Id, Sales_Name;

    ui::ColumnLayout ListFields() const { return m_lines; }
    void GetData() override;

    // One receipt as its entry window saves it.
    struct Line {
        QString invoiceNo, kind, note;
        double amount = 0;
    };
    struct Draft {
        QString number;  // a changed receipt's own; empty for a new one (then the number drawn)
        QDate date;
        QString salesId, note;
        QList<Line> lines;
    };
    // Writes the receipt in one transaction: the lines deleted, the header inserted (a new receipt, its number
    // "TT-yyMMdd999" drawn under the numbering lock) or updated while still unprinted (Stale otherwise), every
    // line inserted as kind "S" in the order given.
    static DocumentSave::Result Save(Draft& d, bool isNew);

protected:
    Sql selectSql() const override;
    void InitListField() override;

private:
    ui::ColumnLayout m_lines;
};
