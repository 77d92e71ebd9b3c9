#pragma once

#include "documents/pattern/OpenDocumentPicker.h"
#include "payables/clsAP.h"
#include "payables/clsDB.h"

// The multi-select pickers of one supplier's open payable documents in one currency, for the payable
// validation: frmLookAP "AP Invoice" (each picked invoice fills a PickedDocs entry with its number, its
// supplier's invoice number, its tax base "Total" and its VAT, 0 when "Free" is set) and frmLookDB "AP Debit
// Note" (number, tax base "DPP" and VAT "PPN"). The mode ("AP", "DB") changes nothing.
class frmLookAP : public OpenDocumentPicker<clsAP> {
    Q_OBJECT
public:
    explicit frmLookAP(QWidget* parent = nullptr);
    ~frmLookAP() override;

    bool ShowMe(const QString& mode, const QString& supplierId, const QString& currency);
    // The same list without showing it (the caller shows it with showModal()).
    void load(const QString& supplierId, const QString& currency);
};

class frmLookDB : public OpenDocumentPicker<clsDB> {
    Q_OBJECT
public:
    explicit frmLookDB(QWidget* parent = nullptr);
    ~frmLookDB() override;

    bool ShowMe(const QString& mode, const QString& supplierId, const QString& currency);
    void load(const QString& supplierId, const QString& currency);
};
