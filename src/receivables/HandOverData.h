#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentData.h"

#include <QDate>

// What the two receipts of handed-over invoices share: the customer receipt (Inv_TT_Cust) and the salesman
// hand-over receipt (Inv_Piutang_Edar), each with its lines by PayNo in entry order (SeqNo). Neither moves money
// or stock; their posted flag only means printed: set by a real print (UpdatePrint) or a posting run over a
// range, cleared by an unposting run (or, for the customer receipt, by taking the print back).
//
// Record sets (DataSource index): 0 the receipts list of the concrete class; any other index the lines of one
// receipt (OpenDataDtl).
class HandOverData : public DocumentData {
public:
    // Posting range (numbers compared as text, both ends included)
    QString Post_Faktur1, Post_Faktur2;
    QDate Post_Date1, Post_Date2;

    // The current receipt
    QString NoFaktur, Uraian;
    QDate Tanggal;
    bool Posted = false;

    void OpenDataDtl(const QString& payNo);
    QString rowCode() const override { return NoFaktur; }

    // Deletes receipt NoFaktur with its lines in one transaction while it is unprinted (one printed meanwhile on
    // another workstation stays, and the operator is told). A failure is shown; false then.
    bool DeleteData();
    // Marks receipt NoFaktur printed (1), or with xUndo not printed (0). A failure is shown; false then.
    bool UpdatePrint(bool xUndo = false);
    // Posts (true: the unprinted receipts of the range, NULL counting as 0, become 1) or unposts (false: the
    // printed ones become 0; a NULL stays NULL) over Post_Date1..Post_Date2 and Post_Faktur1..Post_Faktur2, the
    // receipts held while they change. Only the flag is written: no gate, no journal.
    costing::PostResult Post(bool xPost);

protected:
    // The header table, its lines table and how the operator's messages name one receipt ("Tanda Terima").
    HandOverData(QString headerTable, QString linesTable, QString what);

    const QString& headerTable() const { return m_header; }
    const QString& linesTable() const { return m_lines; }
    // One statement on receipt NoFaktur's header ("set ..." with its values before the key), in one
    // transaction; a failure is shown and the answer is false.
    bool updateHeader(const QString& set, const QVariantList& values);
    // The number, date, remark and flag of the current list row (the shared part of GetData).
    void readHeader(const db::Recordset& rs);
    QString receiptName() const { return m_what + QLatin1Char(' ') + NoFaktur; }

    QStringList keyFields() const override { return {QStringLiteral("PayNo")}; }
    int slotOf(int index) const override { return index == 0 ? 0 : 1; }

private:
    Sql rangeSelection(bool xPost) const;

    QString m_header, m_lines, m_what;
};
