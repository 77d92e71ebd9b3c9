// The returns-note save over the two notes' own tables (the payable debit note over purchase returns, the
// receivable credit note over sales returns): which covered returns it takes, what it refuses with nothing
// written, and a note posted meanwhile.
#include "BackendDatabase.h"
#include "DbTest.h"
#include "core/Globals.h"
#include "documents/pattern/ReturnNoteSave.h"

#include "QStringPrinters.h"

namespace {

// Runs one save routine over two declarations of tables, so every rule is checked for the payable
// and the receivable note alike. Returns are put in the goods table, a note over one of them is
// built in memory, and saveNote either writes header, lines and tax record or refuses. A snapshot
// of the four tables taken before the call shows that a refusal left them as they were. The same
// NoteToSave carries the number from a first save into the later changes.
struct Note {
    const char* name;
    returnnote::NoteTables tables;
    const char* partnerColumn;  // of the header table
};

// The two notes' declarations, the note another note's line names given by the test.
QString coveredElsewhere(const QString& grn, const QString&) { return grn == QLatin1String("R-USED") ? QStringLiteral("X-9") : QString(); }

// The two entries differ in tables, number prefix, module flag and the word used in messages, and
// share coveredElsewhere, which knows a single return, R-USED, as taken by note X-9. The entries
// are filled by position, so they must follow the member order of NoteTables.
const Note notes[] = {
    {"debit note",
     {"Inv_AP", "Inv_AP_Detail", "ND", "Inv_Pembelian", "IsAPModul", "Vendor_Id", "Nota Debet",
      [] { return QList<clsSystem::NumberTable>{{"Inv_AP", "NoFaktur", "Tipe", "R"}}; }, coveredElsewhere},
     "Vendor_Id"},
    {"credit note",
     {"Inv_AR", "Inv_AR_Detail", "NK", "Inv_Penjualan", "IsARModul", "Cust_Id", "Nota Kredit",
      [] { return QList<clsSystem::NumberTable>{{"Inv_AR", "NoFaktur", "Tipe", "R"}}; }, coveredElsewhere},
     "CUST_ID"},
};

class ReturnNoteSave : public testsupport::DbTest {
protected:
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    int count(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params).toInt(); }
    // A return of the note's goods table: partner, currency, posted, and the flag of one kept in the ledger table.
    void addReturn(const Note& n, const char* no, const char* partner, const char* currency, bool posted, const char* flag = "0")
    {
        // Table and column names cannot be bound as values, so they are put into the text from the
        // note's declaration, while the data goes through the parameters. Unless told otherwise
        // the flag is "0", which marks an ordinary return of the goods table.
        exec(QStringLiteral("insert into %1 (PTID, LOID, Tipe, NoFaktur, TglFaktur, %2, Currency_Id, Rate, JlhFaktur, Posted, %3) "
                            "values (?, ?, 'R', ?, ?, ?, ?, 1, 1000, ?, ?)")
                 .arg(QLatin1String(n.tables.goodsTable), QLatin1String(n.tables.partnerColumn), QLatin1String(n.tables.moduleFlag)),
             {sPTID, sLOID, no, QDate(2026, 3, 2), partner, currency, posted ? 1 : 0, flag});
    }
    // A new note of P1 in IDR over `grn`, with 110 VAT.
    static returnnote::NoteToSave noteOver(const Note& n, const QString& grn)
    {
        using F = DocumentSave::Field;
        // Partner, currency, date and amounts appear twice, once as fields of the header row and
        // once in the note the save works with. Both must be changed together in a new case, or
        // the row written would disagree with what was checked. The one line covers the return's
        // full 1000 at rate 1.
        returnnote::NoteToSave s;
        s.header = {F(QLatin1String(n.partnerColumn), QStringLiteral("P1")), F(QStringLiteral("Currency_Id"), QStringLiteral("IDR")),
                    F(QStringLiteral("TglFaktur"), QDate(2026, 3, 10)), F(QStringLiteral("GLDate"), QDate(2026, 3, 10)),
                    F(QStringLiteral("JlhFaktur"), 1000), F(QStringLiteral("PPN"), 110)};
        s.note = {"TX", QStringLiteral("P1"), QStringLiteral("IDR"), QDate(2026, 3, 10), 1000, 110, 1, {{grn, 1000, 110, 1}}};
        s.tax.taxNo = QStringLiteral("010.000-26.1");
        s.tax.taxDate = QDate(2026, 3, 10);
        return s;
    }
    // Contents of the header, line and both tax tables. Comparing them before and after also
    // catches a changed row, which a count of rows would miss.
    QStringList written(const Note& n)
    {
        return tableContents({QLatin1String(n.tables.table), QLatin1String(n.tables.lineTable), QStringLiteral("Inv_Tax"),
                              QStringLiteral("Inv_Tax_Detail")});
    }
};
ERP_DB_TEST_SUITE(ReturnNoteSave);

TEST_P(ReturnNoteSave, OnlyAPostedReturnOfThePartnerAndCurrencyThatNoOtherNoteNamesIsCovered)
{
    // Each refused return misses by a single condition against R-OK, so a case fails for one
    // reason only. Five different causes share one message; only a return used by another note
    // gets its own, with that note's number.
    struct Case {
        const char* name;
        const char* grn;
        QString refusal;  // %1 the note's word; empty: saved
    } const cases[] = {
        {"a posted return of the partner and currency", "R-OK", {}},
        {"another partner's", "R-P2", "Retur R-P2 tidak ditemukan atau belum diposting...!!!"},
        {"in another currency", "R-USD", "Retur R-USD tidak ditemukan atau belum diposting...!!!"},
        {"unposted", "R-OPEN", "Retur R-OPEN tidak ditemukan atau belum diposting...!!!"},
        {"kept in the ledger table itself", "R-LEDGER", "Retur R-LEDGER tidak ditemukan atau belum diposting...!!!"},
        {"none such", "R-NONE", "Retur R-NONE tidak ditemukan atau belum diposting...!!!"},
        {"named by another note", "R-USED", "Retur R-USED sudah dipakai %1 X-9...!!!"},
    };
    for (const Note& n : notes) {
        SCOPED_TRACE(n.name);
        // The same numbers serve both notes, as each note keeps its returns in a goods table of
        // its own. R-NONE is deliberately not added.
        addReturn(n, "R-OK", "P1", "IDR", true);
        addReturn(n, "R-P2", "P2", "IDR", true);
        addReturn(n, "R-USD", "P1", "USD", true);
        addReturn(n, "R-OPEN", "P1", "IDR", false);
        addReturn(n, "R-LEDGER", "P1", "IDR", true, "1");
        addReturn(n, "R-USED", "P1", "IDR", true);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Taken anew for each case, because the first one saves a note whose rows stay in the
            // tables while the refused cases run.
            const QStringList before = written(n);
            // Built afresh and not const: a successful save writes the new number and the tax
            // record's number into it.
            returnnote::NoteToSave s = noteOver(n, QString::fromLatin1(c.grn));
            const DocumentSave::Result r = returnnote::saveNote(n.tables, s, true);
            if (c.refusal.isEmpty()) {
                ASSERT_EQ(r, DocumentSave::Result::Saved) << sErrMsg.toStdString();
                EXPECT_TRUE(s.number.startsWith(QLatin1String(n.tables.prefix))) << s.number.toStdString();
                EXPECT_TRUE(s.tax.autono.startsWith(QStringLiteral("TX"))) << s.tax.autono.toStdString();
                // The note is written as type R and unposted. Posting is a later step, and until
                // then the note can still be changed.
                EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where Tipe='R' and NoFaktur=? and Posted=0")
                                    .arg(QLatin1String(n.tables.table)),
                                {s.number}),
                          1);
                EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where NoFaktur=? and GRNNO=? and GRNTipe='R' and DPP=1000 "
                                               "and PPN=110 and Rate=1")
                                    .arg(QLatin1String(n.tables.lineTable)),
                                {s.number, QString::fromLatin1(c.grn)}),
                          1);
                // The tax tables are shared by both notes, so the line is looked up by the note's
                // own number, which begins with ND or NK.
                EXPECT_EQ(count("select count(*) from Inv_Tax_Detail where DocNo=? and DocTipe='R' and GRNNO=?",
                                {s.number, QString::fromLatin1(c.grn)}),
                          1);
            } else {
                EXPECT_EQ(r, DocumentSave::Result::Failed);
                // Only the message for a used return has a place for the note's word. For the
                // others arg finds no marker and gives the text back unchanged.
                EXPECT_EQ(sErrMsg, c.refusal.arg(QLatin1String(n.tables.noteWord)));
                EXPECT_EQ(written(n), before) << "nothing written";
            }
            // The error number and text are global and would otherwise still be standing when the
            // next case runs.
            nErrNo = 0;
            sErrMsg.clear();
        }
    }
}

TEST_P(ReturnNoteSave, AChangeIsWrittenOnlyWhileTheNoteIsUnposted)
{
    for (const Note& n : notes) {
        SCOPED_TRACE(n.name);
        addReturn(n, "R-OK", "P1", "IDR", true);
        // One object serves all three saves. The first gives it its numbers, and the later ones
        // find the note to change by them.
        returnnote::NoteToSave s = noteOver(n, QStringLiteral("R-OK"));
        ASSERT_EQ(returnnote::saveNote(n.tables, s, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        // An edit keeps the note's number and its tax record's.
        const QString number = s.number, autono = s.tax.autono;
        // False marks a change to an existing note. Its own return R-OK is already on its line,
        // and that must not count as taken by another note.
        ASSERT_EQ(returnnote::saveNote(n.tables, s, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        EXPECT_EQ(s.number, number);
        EXPECT_EQ(s.tax.autono, autono);
        // Posts the note behind the object's back, as another workstation would, while the object
        // in memory still holds the note as unposted.
        exec(QStringLiteral("update %1 set Posted=1 where NoFaktur=?").arg(QLatin1String(n.tables.table)), {number});
        const QStringList before = written(n);
        // Stale is kept apart from Failed: the data is in order, but the note may no longer be
        // changed. The snapshot taken after the posting shows that header, lines and tax record
        // all stayed as they were.
        EXPECT_EQ(returnnote::saveNote(n.tables, s, false), DocumentSave::Result::Stale);
        EXPECT_EQ(written(n), before);
    }
}

}  // namespace
