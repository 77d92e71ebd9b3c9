#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/LedgerDocument.h"

#include <QDate>

#include <functional>

class WriteTransaction;

// What the supplier invoice (clsAP, Inv_AP Tipe 'B') and the debit note (clsDB, Inv_AP Tipe 'R') hold and read
// alike: the header properties of an Inv_AP row, the list and report filters, the posting range, the lists with
// what payable validations have settled of each document, the one document with what the other validations
// settled, and the posting run over a range of GL dates and numbers.
class PayableDocument : public LedgerDocument {
public:
    explicit PayableDocument(int slotCount, LayoutTime when = LayoutTime::AtCreation);

    // List filter: GL dates and supplier (empty: every supplier).
    QDate Periode1, Periode2;
    QString ID;
    int Bulan = 0, Tahun = 0;
    // Report filters; R_Date1 is also the latest date of the documents a picker offers.
    QString R_Tipe, R_Supplier, R_Supplier2, R_Product, R_Currency, R_Print, R_Print_By;
    QDate R_Date1, R_Date2;
    // Posting range: GL dates and numbers (compared as text).
    QString Post_Faktur1, Post_Faktur2;
    QDate Post_Date1, Post_Date2;

    // The document held.
    QString Acc_Biaya, Acc_Hutang, Acc_Disc, Acc_PPN, ORDERNO, InvoiceNo, NoFaktur, VENDOR_ID, SENDTO1, SENDTO2, SENDTO3,
        Vendor_Name, Uraian, IsAPModul, Alamat, KOTA, PROPINSI, NEGARA, CurrencyId, Tipe;
    bool Posted = false;
    QDate Tanggal, DueDate, GLDate;
    int Terms = 0;
    double JUMLAH = 0, Total_DPP = 0, Total_PPN = 0, BayarDPP = 0, BayarPPN = 0, Insurance = 0, Bayar = 0, DISC = 0, Kurs = 0,
           JlhDisc = 0, PPN = 0, JlhPPN = 0, Total = 0;

    QString rowCode() const override { return NoFaktur; }

protected:
    QStringList keyFields() const override { return {QStringLiteral("NoFaktur")}; }

    // The open documents of VENDOR_ID in CurrencyId (posted, not settled in full by every validation), by number,
    // with what payable validations have settled of them (LedgerDocument::settledSelect).
    Sql openSelect(const char* view, const char* extraColumns = "") const;
    // The list of Periode1..Periode2 by GL date, of ID when set, newest number first.
    Sql periodSelect(const char* view, const char* extraColumns = "") const;
    // The columns both documents read; each on its own, a NULL or missing column leaves its property.
    void readCommon(const db::Recordset& rs);
    // The header of a document not found: texts empty, Terms 0, Kurs 1, the dates today; the amounts of
    // `amounts` 0.
    void clearCommon(std::initializer_list<double*> amounts);

    // The posting run over the range of documents of `tipe` in `table` (by `dateColumn` and number), one
    // transaction: posting selects the unposted ones (with `postCondition` on alias a), writes their journals
    // through `journal` and flags exactly those; unposting selects the posted ones no validation line names,
    // removes their journals and clears exactly their flags. A failure is shown and leaves everything as it was.
    struct RunRange {
        const char* table;
        const char* tipe;
        const char* dateColumn;
        const char* kindCondition;  // which documents of the kind the run is about, both ways: " and ..." on alias a, or ""
        const char* postCondition;  // what posting asks besides: " and ..." on alias a, or ""
    };
    costing::PostResult runPostRange(bool xPost, const RunRange& range, const std::function<void(const QStringList&)>& journal) const;
    // Deletes the unposted document NoFaktur of `tipe` (`caption` + number names it in the messages): `first`
    // (when given), the header, its lines and deductions and its own tax record (the headers its tax lines name
    // once no other document's line names them), in one transaction held on the unposted header. A failure is
    // shown (SayAlert), nothing changes, and the answer is false.
    bool deleteDocument(const QString& tipe, const QString& caption, const std::function<bool(WriteTransaction&)>& first);
    // The selection of such a run; `heldToo`: an unposting's posted documents of the range with those later
    // documents hold (what the run leaves out of them is named).
    Sql runSelection(bool xPost, const RunRange& range, bool heldToo = false) const;
};
