#pragma once

#include "documents/pattern/DocumentData.h"

#include <QDate>

#include <functional>

// What the documents of the receivable and payable ledgers (invoices, notes and down payments of Inv_AR and
// Inv_AP, the receivable tax class) read alike: the lists with what the validations of their side have settled
// of each document and its settled share, the one document with what the other validations settled, and the
// list of a GL-date period. Each side declares once where its validations and its account live (`Side`).
class LedgerDocument : public DocumentData {
public:
    struct Side {
        const char* validations;      // what validations have settled of each document ("v_Validasi_Hutang")
        const char* validationLines;  // the validation lines ("Inv_Validasi_Hutang_Detail")
        const char* accountColumn;    // the document's own account, named in its lists ("acc_biaya")
        const char* accountName;      // that name as the lists show it ("isnull(ac.GLNAMAACC,'')": '' when unknown)
    };

    LedgerDocument(const Side& side, int slotCount, LayoutTime when = LayoutTime::AtCreation);

    // "nn.nn" and `suffix` (" %" unless given) of a numeric SQL expression on the connection's backend.
    static QString percentText(const QString& expression, const QString& suffix = QStringLiteral(" %"));

protected:
    // The slot behind a DataSource index, as the ledger documents' windows ask for them: 0 the list, the index of a
    // further set of the document that set, any other index the lines (slot 1).
    int slotOf(int index) const override { return index == 0 ? 0 : index > 0 && index <= m_furtherSets ? index : 1; }
    // A note's list of either side: its numbers `numbers` (the note's own, and the partner's invoice number where
    // the side keeps one), date and GL date, the partner `partner`, terms, due date and currency (the last two in
    // the side's widths), then rate, tax base, VAT, total, what was settled and its share, posted, remark, the
    // account's name, operator and last change.
    static ui::ColumnLayout noteListLayout(std::initializer_list<Column> numbers, const Column& partner, int dueWidth,
                                           int currencyWidth);
    // The lines of a returns note: the tick column (a tick box on Cek while picking, hidden otherwise), the
    // note's own columns `own`, then each covered return's tax base, VAT and rate.
    static ui::ColumnLayout returnLineLayout(bool lookup, std::initializer_list<LineColumn> own);
    // " select a.*, <extraColumns> Bayar, BayarDPP, BayarPPN, Lunas, GLNAMAACC from <view> a ... where" and the
    // login scope: the documents of `view` with what validations have settled of them (b: joined by `settled`, one
    // of the joins below, else the side's validations; 0 when nothing), the share settled ("100.00 %" for a total
    // of 0) and the name of their own account.
    Sql settledSelect(const char* view, const QString& extraColumns = QString(), const Sql& settled = Sql()) const;
    // The join of b, what the side's validations have settled of each listed document a, read over the documents
    // of `table` (the side's documents, alias x) that `documents` (" and x...") keeps: a list that shows no other
    // document reads no other document's validation lines. b.InvoiceNo is NULL where no line names a.
    // A list whose view unites documents of several tables (the credit notes: Inv_AR's and the older ones kept
    // among the sales) names them all: `documents` keeps the documents of each table alike.
    Sql documentsSettled(const char* table, const Sql& documents) const { return documentsSettled(QList<const char*>{table}, documents); }
    Sql documentsSettled(const QList<const char*>& tables, const Sql& documents) const;
    // documentsSettled over the documents whose `partnerColumn` is `partner`, in `currency` too when one is given:
    // for a list of one partner.
    Sql partnerSettled(const char* table, const char* partnerColumn, const QString& partner,
                       const QString& currency = QString()) const;
    // documentsSettled over the documents of the GL-date period `from`..`to`, of `partner` when one is given: for
    // the list of a period (periodCondition).
    Sql periodSettled(const char* table, const QDate& from, const QDate& to, const char* partnerColumn,
                      const QString& partner) const;
    // The period condition of a list: " and a.GLDate" from `from` to `to`, " and a.<partnerColumn>=" `partner`
    // when one is given, newest number first.
    static void periodCondition(Sql& s, const QDate& from, const QDate& to, const char* partnerColumn, const QString& partner);
    // `column` as an ORDER BY term that sorts the rows found rather than choosing the index read: "+column" on
    // SQLite (its collation kept), the column itself on PostgreSQL.
    static QString sortedOutsideIndex(const QString& column);
    // The partner range of a report, each bound left open when empty: " and (<from>='' or <column>>=<from>) and
    // (<to>='' or <column><=<to>)".
    static void openRange(Sql& s, const char* column, const QString& from, const QString& to);
    // The documents of a report by invoice date (or `dateColumn`): `tipe` "2" those open at `date1` (dated up to
    // it, `settled` below their `total`), "1" the settled ones of date1..date2, any other all of date1..date2.
    static void reportCondition(Sql& s, const QString& tipe, const QDate& date1, const QDate& date2, const QString& settled,
                                const QString& total = QStringLiteral("a.Total_Faktur"), const char* dateColumn = "a.TglFaktur");
    // Reads the document `number` of `view` with what validations other than `payNo` have settled of it (Bayar,
    // BayarDPP, BayarPPN; absolute amounts, unposted validations count) into `read`. False when not found or
    // the read failed.
    bool findSettled(const char* view, const QString& number, const QString& payNo,
                     const std::function<void(const db::Recordset&)>& read) const;

private:
    Side m_side;
    int m_furtherSets;
};
