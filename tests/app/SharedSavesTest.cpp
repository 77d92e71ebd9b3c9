// The document saves that the ledger and goods documents share through the documents pattern (the ledger
// invoice, the returns note, the goods header, the validation, the ordering document), new and changed, each
// with only what it cannot do without and with VAT, so that the invoices and notes write their tax records too:
// - a text the operator left empty is stored as '' wherever the column's default is '', never as NULL;
// - a failure at any statement leaves every table of the database as it was, whichever tables the save writes.
#include "BackendDatabase.h"
#include "BlankTexts.h"
#include "DatabaseTables.h"
#include "WrittenTables.h"
#include "DbTest.h"
#include "TableContents.h"

#include "core/Globals.h"
#include "payables/APSave.h"
#include "payables/DBSave.h"
#include "payables/PayAPSave.h"
#include "purchasing/clsBeli.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/clsOrderBeliReq.h"
#include "purchasing/clsReturBeli.h"
#include "receivables/ARSave.h"
#include "receivables/NKSave.h"
#include "receivables/PayARSave.h"
#include "sales/JualSave.h"
#include "sales/QuotationDraft.h"
#include "sales/clsReturJual.h"

#include <functional>

#include "QStringPrinters.h"

namespace shared_saves {

const QDate kSavesDay(2026, 3, 10);

bool saved(DocumentSave::Result r) { return r == DocumentSave::Result::Saved; }

// The end of a case: `number` takes the number the draft holds after its save (read once the save has run).
bool done(QString& number, const QString& saved, bool ok)
{
    number = saved;
    return ok;
}

// A number the operator types for a new document whose number is not drawn: another one each time.
QString typed(const char* prefix)
{
    static int serial = 0;
    return QLatin1String(prefix) + QString::number(++serial);
}

// One save with only what it cannot do without; `number` empty for a new document, its number afterwards; false
// when it was not saved (the reason in the shared error state).
struct Case {
    const char* name;
    std::function<bool(QString& number)> save;
};

const QList<Case>& cases()
{
    static const QList<Case> list{
        {"receivable invoice",
         [](QString& no) {
             receivables::InvoiceDraft d;
             d.number = no.isEmpty() ? typed("AR-") : no;
             d.kind = QStringLiteral("2");
             d.customerId = QStringLiteral("C1");
             d.currency = QStringLiteral("IDR");
             d.date = d.glDate = d.dueDate = kSavesDay;
             d.amount = 100;
             d.vatPercent = 11;
             d.vat = 11;
             return done(no, d.number, saved(d.save(no.isEmpty())));
         }},
        {"payable invoice",
         [](QString& no) {
             payables::PayableDraft d;
             d.number = no.isEmpty() ? typed("AP-") : no;
             d.supplierId = QStringLiteral("V1");
             d.currency = QStringLiteral("IDR");
             d.date = d.glDate = d.dueDate = kSavesDay;
             d.amount = 100;
             d.vatPercent = 11;
             d.vat = 11;
             return done(no, d.number, saved(d.save(no.isEmpty())));
         }},
        {"debit note",
         [](QString& no) {
             payables::DebitDraft d;
             d.number = no;
             d.kind = QStringLiteral("2");
             d.vendorId = QStringLiteral("V1");
             d.currency = QStringLiteral("IDR");
             d.date = d.glDate = d.dueDate = kSavesDay;
             d.figures.jumlah = 100;
             d.figures.pctPPN = 11;
             d.figures.jlhPPN = 11;
             d.figures.total = 111;
             return done(no, d.number, saved(payables::saveDebitNote(d, no.isEmpty())));
         }},
        {"credit note",
         [](QString& no) {
             receivables::NoteDraft d;
             d.number = no;
             d.kind = QStringLiteral("2");
             d.custId = QStringLiteral("C1");
             d.currency = QStringLiteral("IDR");
             d.date = d.glDate = d.dueDate = kSavesDay;
             d.figures.jumlah = 100;
             d.figures.pctPPN = 11;
             d.figures.jlhPPN = 11;
             return done(no, d.number, saved(receivables::saveCreditNote(d, no.isEmpty())));
         }},
        {"goods receipt",
         [](QString& no) {
             clsBeli::Draft d;
             d.number = no;
             d.date = d.dueDate = kSavesDay;
             d.vendorId = QStringLiteral("V1");
             d.currencyId = QStringLiteral("IDR");
             return done(no, d.number, saved(clsBeli::SaveReceipt(d, no.isEmpty())));
         }},
        {"purchase return",
         [](QString& no) {
             clsReturBeli::Draft d;
             d.number = no;
             d.date = kSavesDay;
             d.vendorId = QStringLiteral("V1");
             d.currencyId = QStringLiteral("IDR");
             return done(no, d.number, saved(clsReturBeli::SaveReturn(d, no.isEmpty())));
         }},
        {"delivery",
         [](QString& no) {
             sales::JualDraft d;
             d.number = no.isEmpty() ? typed("DO-") : no;  // the operator's number, as the window takes it
             d.custId = QStringLiteral("C1");
             d.currencyId = QStringLiteral("IDR");
             d.date = d.dueDate = kSavesDay;
             return done(no, d.number, sales::saveJual(d, no.isEmpty()) == sales::JualSaveResult::Saved);
         }},
        {"sales return",
         [](QString& no) {
             clsReturJual::Draft d;
             d.number = no;
             d.date = kSavesDay;
             d.custId = QStringLiteral("C1");
             d.currencyId = QStringLiteral("IDR");
             return done(no, d.number, saved(clsReturJual::SaveReturn(d, no.isEmpty())));
         }},
        // A validation of two lines that settle no document and net to 0: saved posted, the payable one journalled.
        {"receivable validation",
         [](QString& no) {
             receivables::ValidationDraft d;
             d.number = no;
             d.date = kSavesDay;
             d.custId = QStringLiteral("C1");
             d.currency = QStringLiteral("IDR");
             d.lines = {{QStringLiteral("P"), QString(), QString(), 100, 0, 100, 0}, {QStringLiteral("P"), QString(), QString(), -100, 0, -100, 0}};
             return done(no, d.number, saved(receivables::saveValidation(d, no.isEmpty())));
         }},
        {"payable validation",
         [](QString& no) {
             payables::PayableValidation d;
             d.number = no;
             d.date = kSavesDay;
             d.supplierId = QStringLiteral("V1");
             d.currency = QStringLiteral("IDR");
             d.lines = {{QStringLiteral("P"), QString(), QString(), 100, 0, 100, 0}, {QStringLiteral("P"), QString(), QString(), -100, 0, -100, 0}};
             return done(no, d.number, saved(payables::savePayableValidation(d, no.isEmpty())));
         }},
        {"purchase request",
         [](QString& no) {
             clsOrderBeliReq::Draft d;
             d.number = no;
             d.date = kSavesDay;
             clsOrderBeliReq::Line l;
             l.stockId = QStringLiteral("A");
             l.qty = 2;
             d.lines = {l};
             return done(no, d.number, saved(clsOrderBeliReq::SaveRequest(d, no.isEmpty())));
         }},
        {"purchase order",
         [](QString& no) {
             clsOrderBeli::Draft d;
             d.number = no;
             d.date = d.deadline = kSavesDay;
             d.vendorId = QStringLiteral("V1");
             d.currencyId = QStringLiteral("IDR");
             d.pctPPN = 11;
             clsOrderBeli::Line l;
             l.stockId = QStringLiteral("A");
             l.qty = 2;
             l.harga = 50;
             d.lines = {l};
             clsOrderBeli::Charge c;
             c.accId = QStringLiteral("5-1000");
             c.qty = 1;
             c.harga = c.amount = 10;
             d.charges = {c};
             return done(no, d.number, saved(clsOrderBeli::SaveOrder(d, no.isEmpty())));
         }},
        {"quotation",
         [](QString& no) {
             QuotationDraft d;
             d.number = no;
             d.date = kSavesDay;
             d.customerId = QStringLiteral("C1");
             d.currencyId = QStringLiteral("IDR");
             d.pctPPN = 11;
             QuotationDraft::Line l;
             l.stockId = QStringLiteral("A");
             l.qty = 2;
             l.harga = l.amount = 50;
             d.lines = {l};
             return done(no, d.number, saved(d.save(no.isEmpty())));
         }},
    };
    return list;
}

class SharedSaves : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sys().setToday(kSavesDay);
    }
};
ERP_DB_TEST_SUITE(SharedSaves);

TEST_P(SharedSaves, ATextLeftEmptyIsStoredAsTheColumnsBlankNeverAsNull)
{
    ASSERT_FALSE(testsupport::blankDefaultColumns(cnn()).isEmpty()) << "the catalog names no column whose default is ''";
    ASSERT_EQ(testsupport::nullBlankTexts(cnn()), QStringList()) << "the fixture itself holds such a NULL";
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        QString number;
        ASSERT_TRUE(c.save(number)) << sErrMsg.toStdString();
        ASSERT_FALSE(number.isEmpty());
        EXPECT_EQ(testsupport::nullBlankTexts(cnn()), QStringList()) << "new";
        ASSERT_TRUE(c.save(number)) << sErrMsg.toStdString();
        EXPECT_EQ(testsupport::nullBlankTexts(cnn()), QStringList()) << "changed";
    }
}

TEST_P(SharedSaves, AFailureAtAnyStatementLeavesEveryTableOfTheDatabaseAsItWas)
{
    // Every row of every table of the database, with all its columns: read whole by baseline(), then again only
    // where something was written since.
    testsupport::WatchedRows everyRow(cnn(), [this] { return testsupport::tableNames(cnn()); });
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        QString stored;
        ASSERT_TRUE(c.save(stored)) << sErrMsg.toStdString();
        for (const bool isNew : {true, false}) {
            SCOPED_TRACE(isNew ? "new" : "changed");
            const QStringList before = everyRow.baseline();
            int n = 1;
            for (;; ++n) {
                QString number = isNew ? QString() : stored;
                cnn().failStatement(n);
                const bool done = c.save(number);
                cnn().failStatement(0);
                if (done)
                    break;
                ASSERT_LT(n, 40);
                nErrNo = 0;
                sErrMsg.clear();
                ASSERT_EQ(everyRow.rows(), before) << "statement " << n;
            }
            EXPECT_GT(n, 2) << "the save ran too few statements";
        }
    }
}

}  // namespace shared_saves
