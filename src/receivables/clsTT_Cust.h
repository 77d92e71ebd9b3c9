#pragma once

#include "documents/pattern/DocumentSave.h"
#include "receivables/HandOverData.h"

#include <QDate>
#include <QList>

// The customer receipt ("Tanda Terima Customer", Inv_TT_Cust with its lines Inv_TT_Cust_Detail) of the login
// company and location: which receivable invoices were handed over to one customer's contact person; its
// printed mark, range posting and delete are those of every hand-over receipt (HandOverData).
//
// Record sets (DataSource index): 0 the receipts of a period (OpenData: Periode1..Periode2, both ends included,
// one customer when ID is set, by number, with the customer's name and the sum of the lines as Jumlah); any
// other index the lines of one receipt (OpenDataDtl, in entry order).
//
// Reading a row: a column the row lacks or a NULL leaves its property, except ConfirmBy (NULL reads empty).
class clsTT_Cust : public HandOverData {
public:
    clsTT_Cust();

    // List filter
    QDate Periode1, Periode2;
    QString ID;
    // The current receipt (besides HandOverData's number, date, note and flag)
    QString CUST_ID, ConfirmBy, Person, PersonAlamat, PersonTel;
    int PersonId = 0;

    ui::ColumnLayout ListFields() const { return m_lines; }

    void GetData() override;

    // Before every print: each line of receipt NoFaktur takes the delivery-note numbers its invoice bills
    // (Inv_AR_Detail.GRNNo by number, joined with "," without blanks) and the number of the tax invoice
    // covering it (the first by Autono; empty when none). One transaction: a failure is shown, no line changes,
    // and the answer is false (the print stops).
    bool GenKeterangan();
    // Stores ConfirmBy (trimmed) on receipt NoFaktur. A failure is shown; false then.
    bool UpdateConfirmBy();

    // The e-mail footer of the printed receipt, from the administrator e-mail row of menu "TT": empty without a
    // row; a NULL adds nothing. A failed read is shown and gives the empty footer.
    static QString emailFooter();

    // One receipt as its entry window saves it.
    struct Line {
        QString invoiceNo, note;
        double amount = 0;
    };
    struct Draft {
        QString number;  // a changed receipt's own; empty for a new one (then the number drawn)
        QDate date;
        QString custId, note, address, contact, phone;
        int contactId = 0;
        QList<Line> lines;
    };
    // Writes the receipt in one transaction: the lines deleted, the header inserted (a new receipt, its number
    // "TTC-yyMMdd999" drawn under the numbering lock) or updated while it is still unposted (Stale otherwise),
    // every line inserted as kind "S" in the order given.
    static DocumentSave::Result Save(Draft& d, bool isNew);

protected:
    Sql selectSql() const override;
    void InitListField() override;

private:
    ui::ColumnLayout m_lines;
};
