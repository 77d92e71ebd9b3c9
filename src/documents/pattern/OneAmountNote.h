#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentData.h"
#include "documents/pattern/DocumentPosting.h"

#include <QDate>

#include <initializer_list>

// The older one-amount notes (the payable debit note clsNDebet, the receivable credit note clsNCredit): one header
// row of the goods table of its side (Tipe 'R' under its module flag '1') carrying one amount, without lines or
// tax record. What the two share lives here: the filters and properties, the list (a month of note dates in number
// order, with the settled tax base and share), the picker (posted notes of one partner, any currency, whose total
// exceeds the settled tax base, by absolute value), the note found by number, the row reading, the not-found state,
// the delete and the posting run. Each side gives its `Side` (its tables, columns and conditions) and its partner
// (`partner`).
class OneAmountNote : public DocumentData {
public:
    struct Side {
        const char* goodsTable;      // "Inv_Pembelian"
        const char* moduleFlag;      // "IsAPModul"
        const char* partnerColumn;   // in the picker's condition ("Vendor_Id")
        const char* partnerCaption;  // the list's partner column: its caption ("Vendor") and field ("Vendor_Name")
        const char* partnerName;
        const char* totalExpression;  // the note's total on alias a, in the picker's condition
        const char* documentName;     // names a note in what the operator is told ("Nota Debet ")
        const char* validationLines;  // the side's validation lines ("Inv_Validasi_Hutang_Detail")
        const char* validations;      // what validations have settled of each note ("v_Validasi_Hutang")
        const char* from;             // the notes (alias a) with what their lists join
        const char* columns;          // the columns read besides a.*: "" or "..., " (its total as Total_Faktur)
        const char* listCondition;    // which rows of `from` the lists take (" and ..." on alias a)
        const char* findCondition;    // ... and which one note found by number may be
    };

    int Bulan = 0, Tahun = 0;
    // The range the document-list pattern keeps for its period dialog; this list reads Bulan and Tahun only.
    QDate Periode1, Periode2;
    QString R_Tipe, R_Supplier, R_Product, R_Currency, R_Print, R_Print_By;
    QDate R_Date1, R_Date2;
    QString Post_Faktur1, Post_Faktur2;
    QDate Post_Date1, Post_Date2;

    QString Acc_Disc, Acc_PPN, ORDERNO, NoFaktur, SENDTO1, SENDTO2, SENDTO3, Uraian, Alamat, KOTA, PROPINSI, NEGARA, CurrencyId,
        Tipe;
    bool Posted = false;
    QDate Tanggal, DueDate;
    int Terms = 0;
    double JUMLAH = 0, Insurance = 0, Bayar = 0, DISC = 0, Kurs = 1, JlhDisc = 0, PPN = 0, JlhPPN = 0, Total = 0;

    void OpenData() override;
    void OpenDataLookUp();
    // Deletes the unposted older note NoFaktur (its row only, never a row of the table under another flag) in one
    // transaction; a failure is shown.
    bool DeleteData();

    QString rowCode() const override { return NoFaktur; }

    // The posting run over the notes of the note-date and number range, one transaction: posting holds the unposted
    // ones, journals through `journal` those whose JlhFaktur is above 0 and flags every one held; unposting holds
    // the posted ones that no validation line names and `unpostCondition` (" and ..." on alias a, or "") lets go,
    // removes their journals and clears exactly their flags. A failure is shown and leaves everything as it was.
    costing::PostResult postRange(bool xPost, void (*journal)(const QString& number), const char* unpostCondition = "");

    // The steps of a posting run over the notes: posting journals through `journal` the held ones whose JlhFaktur is
    // above 0; unposting removes the journals of every held one; `flagUpdate` flags exactly the held ones.
    static documents::PostingSteps postingSteps(bool post, void (*journal)(const QString& number), const QString& flagUpdate);

protected:
    explicit OneAmountNote(const Side& side);

    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("NoFaktur")}; }

    // The notes with their total (Total_Faktur), settled tax base (b.Amount, Bayar) and settled share, "where", the
    // login scope and the side's list condition ending it.
    Sql head() const;
    // The partner the picker lists the notes of.
    virtual QString partner() const = 0;
    // The left join of what validations of `validationLines` other than `payNo` have settled of note `number` (b),
    // with the note's own condition after "where".
    Sql settledJoin(const char* validationLines, const QString& payNo, const QString& number) const;
    // Reads the current row of `rs` into `d`'s properties; JlhPPN = (JUMLAH - JlhDisc) x PPN / 100, not rounded.
    template <class D>
    static void readNote(const db::Recordset& rs, D& d)
    {
        readNoteHeader(rs, d);
        readDouble(rs, "Total_Faktur", d.JUMLAH);
        d.JlhPPN = (d.JUMLAH - d.JlhDisc) * d.PPN / 100;
    }
    // Reads note `number` with what validations other than `payNo` have settled of it into `d` (readNote); none or
    // a failed read: false, the note cleared as clearNote(sideTexts) clears it.
    template <class D>
    bool findNote(const QString& number, const QString& payNo, D& d, std::initializer_list<QString*> sideTexts)
    {
        NoFaktur = number;
        Sql s(QStringLiteral(" select a.*, ") + QString::fromLatin1(m_side.columns) + QStringLiteral("isnull(b.Amount,0) as Bayar from ")
              + QString::fromLatin1(m_side.from));
        s << settledJoin(m_side.validationLines, payNo, number) << m_side.findCondition;
        const auto rs = openNew(s);
        if (!rs->isOpen() || rs->Eof()) {
            clearNote(sideTexts);
            return false;
        }
        readNote(*rs, d);
        return true;
    }
    // What a note not found leaves: the shared texts and `sideTexts` emptied, Terms 0, dates today, Kurs 1, PPN,
    // DISC, JlhDisc and Bayar 0 (JUMLAH, JlhPPN and Posted keep their values).
    void clearNote(std::initializer_list<QString*> sideTexts);

private:
    Side m_side;
};
