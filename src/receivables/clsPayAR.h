#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentData.h"

#include <QDate>

// The receivable validation (Inv_Validasi_Piutang with its lines in Inv_Validasi_Piutang_Detail) of the login
// company and location: one customer's invoices ("S", positive) settled against its credit notes ("R") and down
// payments ("P", both negative) in one currency. The entry window writes it (receivables::saveValidation); this
// class lists, finds, deletes, posts and tells whether the finance side has taken a validation over.
//
// Record sets (DataSource index): 0 the main set - the list of a period (OpenData) or the report rows
// (OpenReportData), whichever ran last; 1 the lines of one validation (OpenDataDtl); any other index a third set
// that nothing opens. FindData reads into a set of its own, so a list bound to the main set keeps its rows.
//
// The list's Jumlah is the net of the lines (Amount + PPN; empty for a validation without lines); Bayar the
// cash the finance side's notes booked against the validation's number (Σ |debet − kredit|, 0 without notes).
class clsPayAR : public DocumentData {
public:
    clsPayAR();
    ~clsPayAR() override;

    // List filter: validation dates (both included) and customer (empty: every customer).
    QDate Periode1, Periode2;
    QString ID;
    // Posting range: validation dates and numbers (compared as text).
    QDate Post_Date1, Post_Date2;
    QString Post_Faktur1, Post_Faktur2;
    // Report filters: R_Tipe "1" by invoice date, "2" by validation date; R_Print_Address "0" the name only; an
    // empty customer bound leaves that side of the range open.
    QDate R_Date1, R_Date2;
    QString R_Tipe, R_Customer, R_Customer2, R_Currency, R_Print_Address;

    // The validation held.
    QString NoFaktur, CUST_ID, Cust_Name, Uraian, CurrencyId;
    QDate Tanggal;
    double Kurs = 1, JUMLAH = 0;
    bool Posted = false;
    // Held for callers only; no query fills them.
    QString Alamat, KOTA, PROPINSI, NEGARA, Tipe, D_NOFAKTUR;
    int D_Nourut = 0, Bulan = 0, Tahun = 0;
    double D_JUMLAH = 0;

    ui::ColumnLayout ListFields() const { return m_lines; }
    ui::ColumnLayout ListFieldss() const { return {}; }

    // The lines of validation `number`, in the order they were written, into set 1.
    void OpenDataDtl(const QString& number);
    void GetData() override;
    // The validation `number` into the members; not found: texts empty, Tanggal today, Kurs 1, Posted false
    // (JUMLAH keeps its value).
    bool FindData(const QString& number);
    // Deletes validation NoFaktur with its lines in one transaction, unless it is posted or the finance side has
    // taken it over meanwhile (held and re-read inside the transaction): then nothing changes and the answer is
    // false, without a message. A database failure is shown (SayAlert); nothing changes then either.
    bool DeleteData();
    // Sets (true) or clears the posted flag of the validations of the posting range; nothing else changes. The
    // validations are selected again under their lock. A failure is shown and leaves every flag as it was.
    costing::PostResult Post(bool xPost);
    // True when the finance side has taken validation `number` over (see clsPayAR.cpp).
    static bool isPost(const QString& number);
    // Posted receivable invoices of R_Currency and the customer range with the validated amounts the finance
    // side holds and the cash notes of each validation, into the main set.
    void OpenReportData();

    QString rowCode() const override { return NoFaktur; }

protected:
    int slotOf(int index) const override { return index == 0 ? 0 : index == 1 ? 1 : 2; }
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("PayNo")}; }

private:
    void clearHeader();
    ui::ColumnLayout m_lines;
};
