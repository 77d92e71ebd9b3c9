// A text the operator left empty is stored as '' wherever the column's default is '', never as NULL: every
// document save that the ledger and goods documents share through the documents pattern (the ledger invoice,
// the returns note, the goods header), new and changed, with every optional text of its draft left unset, and
// with VAT so that the invoices and notes write their tax records too.
#include "BackendDatabase.h"
#include "BlankTexts.h"
#include "DbTest.h"

#include "core/Globals.h"
#include "payables/APSave.h"
#include "payables/DBSave.h"
#include "purchasing/clsBeli.h"
#include "purchasing/clsReturBeli.h"
#include "receivables/ARSave.h"
#include "receivables/NKSave.h"
#include "sales/JualSave.h"
#include "sales/clsReturJual.h"

#include <functional>

#include "QStringPrinters.h"

namespace blank_texts_save {

// Saves one minimal document of each kind twice, first as new and then as changed, and looks for
// NULLs in the blank-default columns after each save. Every case is a function that builds its
// draft afresh and passes the document number back through its argument; that number is the only
// thing carried from the first save to the second. The documents of all cases gather in one
// database during the test, and the system's day is set to the date the drafts carry.
const QDate kDay(2026, 3, 10);

// Adds the system's error text to a failed expectation and hands the outcome back. It expects
// rather than asserts because a GoogleTest assertion cannot leave a function that returns a value;
// the test itself stops on the false.
bool saved(DocumentSave::Result r)
{
    EXPECT_EQ(r, DocumentSave::Result::Saved) << sErrMsg.toStdString();
    return r == DocumentSave::Result::Saved;
}

// One save with only what it cannot do without; `number` empty for a new document, its number afterwards.
struct Case {
    const char* name;
    // An empty number selects the new-document path, a filled one the change path. The function
    // must write the number back, or the second call would make another new document instead of
    // changing the first.
    std::function<bool(QString& number)> save;
};

const QList<Case>& cases()
{
    // Built once and handed out by reference. The functions capture nothing, so no draft or number
    // survives in them between calls.
    static const QList<Case> list{
        {"receivable invoice",
         [](QString& no) {
             receivables::InvoiceDraft d;
             d.number = no.isEmpty() ? QStringLiteral("AR-1") : no;
             d.kind = QStringLiteral("2");
             d.customerId = QStringLiteral("C1");
             d.currency = QStringLiteral("IDR");
             d.date = d.glDate = d.dueDate = kDay;
             d.amount = 100;
             d.vatPercent = 11;
             // The tax that belongs to the figures above: 11 percent of 100 is 11.
             d.vat = 11;
             const bool ok = saved(d.save(no.isEmpty()));
             // Read back from the draft after the save, and only after the emptiness of the old
             // number has chosen between new and changed.
             no = d.number;
             return ok;
         }},
        {"payable invoice",
         [](QString& no) {
             payables::PayableDraft d;
             d.number = no.isEmpty() ? QStringLiteral("AP-1") : no;
             d.supplierId = QStringLiteral("V1");
             d.currency = QStringLiteral("IDR");
             d.date = d.glDate = d.dueDate = kDay;
             d.amount = 100;
             d.vatPercent = 11;
             d.vat = 11;
             const bool ok = saved(d.save(no.isEmpty()));
             no = d.number;
             return ok;
         }},
        {"debit note",
         [](QString& no) {
             payables::DebitDraft d;
             // Left empty for a new note, unlike the invoices above: the save has to put a number
             // into the draft, which the test checks for.
             d.number = no;
             d.kind = QStringLiteral("2");
             d.vendorId = QStringLiteral("V1");
             d.currency = QStringLiteral("IDR");
             d.date = d.glDate = d.dueDate = kDay;
             d.figures.jumlah = 100;
             d.figures.pctPPN = 11;
             d.figures.jlhPPN = 11;
             // Amount plus tax: 100 + 11 = 111.
             d.figures.total = 111;
             const bool ok = saved(payables::saveDebitNote(d, no.isEmpty()));
             no = d.number;
             return ok;
         }},
        {"credit note",
         [](QString& no) {
             receivables::NoteDraft d;
             d.number = no;
             d.kind = QStringLiteral("2");
             d.custId = QStringLiteral("C1");
             d.currency = QStringLiteral("IDR");
             d.date = d.glDate = d.dueDate = kDay;
             d.figures.jumlah = 100;
             d.figures.pctPPN = 11;
             d.figures.jlhPPN = 11;
             const bool ok = saved(receivables::saveCreditNote(d, no.isEmpty()));
             no = d.number;
             return ok;
         }},
        {"goods receipt",
         [](QString& no) {
             // No lines, amount or tax are set here, so the case rests on the header's own texts.
             clsBeli::Draft d;
             d.number = no;
             d.date = d.dueDate = kDay;
             d.vendorId = QStringLiteral("V1");
             d.currencyId = QStringLiteral("IDR");
             const bool ok = saved(clsBeli::SaveReceipt(d, no.isEmpty()));
             no = d.number;
             return ok;
         }},
        {"purchase return",
         [](QString& no) {
             clsReturBeli::Draft d;
             d.number = no;
             d.date = kDay;
             d.vendorId = QStringLiteral("V1");
             d.currencyId = QStringLiteral("IDR");
             const bool ok = saved(clsReturBeli::SaveReturn(d, no.isEmpty()));
             no = d.number;
             return ok;
         }},
        {"delivery",
         [](QString& no) {
             sales::JualDraft d;
             d.number = no.isEmpty() ? QStringLiteral("DO-1") : no;  // the operator's number, as the window takes it
             d.custId = QStringLiteral("C1");
             d.currencyId = QStringLiteral("IDR");
             d.date = d.dueDate = kDay;
             const sales::JualSaveResult r = sales::saveJual(d, no.isEmpty());
             // This save answers with its own result type, which the shared helper does not take,
             // so the same check and error text are written out here.
             EXPECT_EQ(r, sales::JualSaveResult::Saved) << sErrMsg.toStdString();
             no = d.number;
             return r == sales::JualSaveResult::Saved;
         }},
        {"sales return",
         [](QString& no) {
             clsReturJual::Draft d;
             d.number = no;
             d.date = kDay;
             d.custId = QStringLiteral("C1");
             d.currencyId = QStringLiteral("IDR");
             const bool ok = saved(clsReturJual::SaveReturn(d, no.isEmpty()));
             no = d.number;
             return ok;
         }},
    };
    return list;
}

class BlankTextsSave : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Set after the base set-up, so that this day stands. The drafts are then dated today by
        // the system's reckoning, whatever day the test runs.
        sys().setToday(kDay);
    }
};
ERP_DB_TEST_SUITE(BlankTextsSave);

TEST_P(BlankTextsSave, ATextLeftEmptyIsStoredAsTheColumnsBlankNeverAsNull)
{
    // Without this the test could pass while checking nothing: no such columns would also mean no
    // NULLs found in them.
    ASSERT_FALSE(testsupport::blankDefaultColumns(cnn()).isEmpty()) << "the catalog names no column whose default is ''";
    // A clean start lets any NULL found later be put down to the saves.
    ASSERT_EQ(testsupport::nullBlankTexts(cnn()), QStringList()) << "the fixture itself holds such a NULL";
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so every kind of document begins on the new path.
        QString number;
        // A failed save ends the whole test, and the remaining cases do not run.
        ASSERT_TRUE(c.save(number));
        ASSERT_FALSE(number.isEmpty());
        // Earlier documents are still in the database, so a NULL left by one case can be reported
        // again under later ones; the first trace that fails names the source.
        EXPECT_EQ(testsupport::nullBlankTexts(cnn()), QStringList()) << "new";
        // The same number now takes the change path with a rebuilt draft, its optional texts unset
        // again, so a change must not turn blanks into NULLs either.
        ASSERT_TRUE(c.save(number));
        EXPECT_EQ(testsupport::nullBlankTexts(cnn()), QStringList()) << "changed";
    }
}

}  // namespace blank_texts_save
