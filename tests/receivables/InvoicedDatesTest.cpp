// The earliest ledger date of the invoices billing each delivery, as the receivable invoices' saves and deletes
// keep it on the delivery, on both backends: walked through the roads that change an invoice's lines or ledger
// date, each step compared with what the invoice lines say and the list of deliveries not invoiced compared with
// the list worked out from the invoice lines; and a failure at any statement of a save or delete leaves it as it was.
#include "ARFixture.h"

#include "InvoicedDateChecks.h"

#include "core/clsSystem.h"
#include "printing/clsReport.h"
#include "receivables/ARSave.h"

#include <map>

namespace {

using receivables::InvoiceDraft;
using testsupport::kSalesBilled;

class InvoicedDates : public ARTest {
protected:
    void SetUp() override
    {
        ARTest::SetUp();
        for (const char* no : {"SJ-1", "SJ-2", "SJ-3"}) {
            addSale(QString::fromLatin1(no), QDate(2026, 3, 1), true);
            exec("insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, Qty, Harga, Amount) "
                 "values (?, ?, 'S', ?, 'P1', 'PCS', 1, 500, 500)",
                 {sPTID, sLOID, QString::fromLatin1(no)});
        }
    }
    // An invoice of C1 in IDR on ledger date `gl` billing `sales`.
    static InvoiceDraft bill(const QString& number, const QDate& gl, const QStringList& sales)
    {
        InvoiceDraft d;
        d.number = number;
        d.customerId = QStringLiteral("C1");
        d.currency = QStringLiteral("IDR");
        d.date = d.glDate = gl;
        d.dueDate = gl.addDays(30);
        d.terms = 30;
        d.kind = QStringLiteral("1");
        d.accRevenue = QStringLiteral("4-1000");
        for (const QString& s : sales) {
            d.lines << InvoiceDraft::Line{s, 500, 0, 1};
            d.amount += 500;
        }
        d.totalDppIdr = d.amount;
        return d;
    }
    // Each delivery's kept date ("-" for none), and the earliest ledger date of the invoices whose lines name it
    // (of its own customer and currency alone: ownFromLines), asked of the lines.
    std::map<QString, QString> stored(const char* column = "InvoicedGLDate") { return testsupport::keptInvoicedDates(cnn(), kSalesBilled, column); }
    std::map<QString, QString> ownFromLines() { return testsupport::invoicedDatesFromLines(cnn(), kSalesBilled, "Cust_Id"); }
    std::map<QString, QString> fromLines() { return testsupport::invoicedDatesFromLines(cnn(), kSalesBilled); }
    // The deliveries the list shows at `cut` for the customer and currency asked (none: any).
    QStringList listed(const QDate& cut, const QString& customer = QString(), const QString& currency = QString())
    {
        clsReport rpt;
        rpt.setR_Tipe(QStringLiteral("S"));
        rpt.setR_Date1(cut);
        rpt.setR_Vendor(customer);
        rpt.setR_Currency(currency);
        rpt.OpenJualNoInvoice();
        return testsupport::listedNumbers(*rpt.DataSource(0));
    }
    // The deliveries of the customer and currency asked that no invoice line of an invoice of those with a ledger
    // date up to `cut` names: the list's rule as its statement tested every delivery before the dates were kept.
    QStringList notCovered(const QDate& cut, const QString& customer = QString(), const QString& currency = QString())
    {
        return testsupport::notCoveredByLines(cnn(), kSalesBilled, QStringLiteral("S"), cut, QStringLiteral("Cust_Id"), customer, currency);
    }
};
ERP_DB_TEST_SUITE(InvoicedDates);

TEST_P(InvoicedDates, EveryRoadKeepsTheEarliestInvoiceDateOfEachDelivery)
{
    InvoiceDraft one = bill(QStringLiteral("NP-1"), QDate(2026, 3, 5), {QStringLiteral("SJ-1"), QStringLiteral("SJ-2")});
    InvoiceDraft two = bill(QStringLiteral("NP-2"), QDate(2026, 3, 3), {QStringLiteral("SJ-3")});
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* sj1;
        const char* sj2;
        const char* sj3;
    };
    const Step steps[] = {
        {"an invoice saved over two deliveries", [&] { ASSERT_EQ(one.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString(); },
         "2026-03-05", "2026-03-05", "-"},
        {"another over the third", [&] { ASSERT_EQ(two.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString(); },
         "2026-03-05", "2026-03-05", "2026-03-03"},
        {"the first's ledger date moved",
         [&] {
             one.glDate = QDate(2026, 3, 8);
             ASSERT_EQ(one.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
         },
         "2026-03-08", "2026-03-08", "2026-03-03"},
        {"a line taken out of the first",
         [&] {
             one.lines.removeLast();
             ASSERT_EQ(one.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
         },
         "2026-03-08", "-", "2026-03-03"},
        {"the line put back into the second",
         [&] {
             two.lines << InvoiceDraft::Line{QStringLiteral("SJ-2"), 500, 0, 1};
             ASSERT_EQ(two.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
         },
         "2026-03-08", "2026-03-03", "2026-03-03"},
        // An older invoice written before the dates were kept names SJ-1 too: when the first goes, its date counts.
        {"the first deleted beside an older invoice",
         [&] {
             addInvoice({.no = "OLD-1", .gl = QDate(2026, 3, 6)});
             exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'OLD-1', 'S', 'SJ-1', 'S')",
                  {sPTID, sLOID});
             clsAR ar;
             ar.NoFaktur = QStringLiteral("NP-1");
             ASSERT_TRUE(ar.DeleteData()) << sErrMsg.toStdString();
         },
         "2026-03-06", "2026-03-03", "2026-03-03"},
        {"the second deleted",
         [&] {
             clsAR ar;
             ar.NoFaktur = QStringLiteral("NP-2");
             ASSERT_TRUE(ar.DeleteData()) << sErrMsg.toStdString();
         },
         "2026-03-06", "-", "-"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        const std::map<QString, QString> want{{"SJ-1", s.sj1}, {"SJ-2", s.sj2}, {"SJ-3", s.sj3}};
        EXPECT_EQ(stored(), want);
        EXPECT_EQ(fromLines(), want);
        EXPECT_EQ(stored("InvoicedOwnGLDate"), ownFromLines());
        for (const QDate& cut : {QDate(2026, 3, 2), QDate(2026, 3, 3), QDate(2026, 3, 5), QDate(2026, 3, 8), QDate(2026, 3, 31)})
            EXPECT_EQ(listed(cut), notCovered(cut)) << "cut-off " << cut.toString(Qt::ISODate).toStdString();
    }
}

// Asked for a customer or a currency, the list counts only the invoices of those. Deliveries of two customers in
// two currencies, billed by invoices of their own customer and currency, of another customer, of another currency,
// and saved, changed and deleted through the invoice's own roads: at every step each delivery's date of its own
// customer's invoices in its currency is what the invoice lines say, and the list for every criterion and cut-off
// is the one the lines give.
TEST_P(InvoicedDates, TheListForACustomerOrCurrencyIsWhatTheInvoiceLinesGive)
{
    addSale(QStringLiteral("SJ-4"), QDate(2026, 3, 1), true, QStringLiteral("C2"));
    addSale(QStringLiteral("SJ-5"), QDate(2026, 3, 1), true, QStringLiteral("C1"), QStringLiteral("USD"));
    addSale(QStringLiteral("SJ-6"), QDate(2026, 3, 1), true, QStringLiteral("C2"), QStringLiteral("USD"));
    for (const char* no : {"SJ-4", "SJ-5", "SJ-6"})
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, Qty, Harga, Amount) "
             "values (?, ?, 'S', ?, 'P1', 'PCS', 1, 500, 500)",
             {sPTID, sLOID, QString::fromLatin1(no)});
    const auto invoice = [&](const char* number, const char* customer, const char* currency, const QDate& gl, const QStringList& sales) {
        InvoiceDraft d = bill(QString::fromLatin1(number), gl, sales);
        d.customerId = QString::fromLatin1(customer);
        d.currency = QString::fromLatin1(currency);
        return d;
    };
    // SJ-1: its own invoice. SJ-2: an invoice of the other customer. SJ-3: an invoice in another currency. SJ-4: the
    // other customer's own delivery on that customer's invoice. SJ-5: the other customer's invoice in its
    // currency. SJ-6: never billed.
    InvoiceDraft own = invoice("NP-1", "C1", "IDR", QDate(2026, 3, 5), {QStringLiteral("SJ-1")});
    InvoiceDraft otherCustomer = invoice("NP-2", "C2", "IDR", QDate(2026, 3, 3), {QStringLiteral("SJ-2"), QStringLiteral("SJ-4")});
    InvoiceDraft otherCurrency = invoice("NP-3", "C1", "USD", QDate(2026, 3, 4), {QStringLiteral("SJ-3")});
    InvoiceDraft inUsd = invoice("NP-4", "C2", "USD", QDate(2026, 3, 6), {QStringLiteral("SJ-5")});
    const auto save = [](InvoiceDraft& d, bool isNew) { ASSERT_EQ(d.save(isNew), DocumentSave::Result::Saved) << sErrMsg.toStdString(); };
    const auto remove = [](const char* number) {
        clsAR ar;
        ar.NoFaktur = QString::fromLatin1(number);
        ASSERT_TRUE(ar.DeleteData()) << sErrMsg.toStdString();
    };
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"nothing billed", [] {}},
        {"four invoices saved",
         [&] {
             save(own, true);
             save(otherCustomer, true);
             save(otherCurrency, true);
             save(inUsd, true);
         }},
        // The other customer's invoice made the first customer's: SJ-2 gets its own date, SJ-4 loses it.
        {"an invoice's customer changed",
         [&] {
             otherCustomer.customerId = QStringLiteral("C1");
             save(otherCustomer, false);
         }},
        {"an invoice's currency changed",
         [&] {
             otherCurrency.currency = QStringLiteral("IDR");
             save(otherCurrency, false);
         }},
        {"the own invoice's ledger date moved",
         [&] {
             own.glDate = QDate(2026, 3, 8);
             save(own, false);
         }},
        {"the invoice in another currency deleted", [&] { remove("NP-3"); }},
        {"the own invoice deleted", [&] { remove("NP-1"); }},
    };
    const struct {
        const char* customer;
        const char* currency;
    } criteria[] = {{"C1", ""}, {"C2", ""}, {"c1", ""}, {"", "IDR"}, {"", "USD"}, {"C1", "IDR"}, {"C1", "USD"}, {"C2", "IDR"}, {"C2", "usd"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(stored("InvoicedOwnGLDate"), ownFromLines());
        EXPECT_EQ(stored(), fromLines());
        for (const auto& c : criteria)
            for (const QDate& cut : {QDate(2026, 3, 2), QDate(2026, 3, 3), QDate(2026, 3, 4), QDate(2026, 3, 5), QDate(2026, 3, 6),
                                     QDate(2026, 3, 8), QDate(2026, 3, 31)}) {
                const QString customer = QString::fromLatin1(c.customer), currency = QString::fromLatin1(c.currency);
                EXPECT_EQ(listed(cut, customer, currency), notCovered(cut, customer, currency))
                    << c.customer << "/" << c.currency << " at " << cut.toString(Qt::ISODate).toStdString();
            }
    }
    // The steps met every kind of delivery: billed by its own invoice, by another customer's, in another currency.
    EXPECT_EQ(listed(QDate(2026, 3, 31), QStringLiteral("C1")), (QStringList{"SJ-1", "SJ-3", "SJ-5"}));
}

// A failure at any statement of an edit that moves an invoice's date and drops a line, or of its delete, leaves
// every delivery's date as it was.
TEST_P(InvoicedDates, AFailedSaveOrDeleteLeavesTheDatesAsTheyWere)
{
    InvoiceDraft saved = bill(QStringLiteral("NP-1"), QDate(2026, 3, 5), {QStringLiteral("SJ-1"), QStringLiteral("SJ-2")});
    ASSERT_EQ(saved.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    const QStringList tables{QStringLiteral("Inv_Penjualan"), QStringLiteral("Inv_AR"), QStringLiteral("Inv_AR_Detail")};
    int n = 1;
    for (;; ++n) {
        ASSERT_LT(n, 200) << "the save never got through";
        const QStringList before = tableContents(tables);
        InvoiceDraft d = saved;
        d.glDate = QDate(2026, 3, 7);
        d.lines = {InvoiceDraft::Line{QStringLiteral("SJ-2"), 500, 0, 1}, InvoiceDraft::Line{QStringLiteral("SJ-3"), 500, 0, 1}};
        cnn().failStatement(n);
        const DocumentSave::Result r = d.save(false);
        cnn().failStatement(0);
        nErrNo = 0;
        sErrMsg.clear();
        if (r == DocumentSave::Result::Saved)
            break;
        ASSERT_EQ(r, DocumentSave::Result::Failed);
        ASSERT_EQ(tableContents(tables), before) << "edit, statement " << n;
    }
    EXPECT_GT(n, 5) << "the save ran too few statements";
    EXPECT_EQ(stored(), (std::map<QString, QString>{{"SJ-1", "-"}, {"SJ-2", "2026-03-07"}, {"SJ-3", "2026-03-07"}}));

    clsAR ar;
    ar.NoFaktur = QStringLiteral("NP-1");
    for (n = 1;; ++n) {
        ASSERT_LT(n, 40) << "the delete never got through";
        const QStringList before = tableContents(tables);
        cnn().failStatement(n);
        const bool ok = ar.DeleteData();
        cnn().failStatement(0);
        if (ok)
            break;
        prompter.takeTexts();
        nErrNo = 0;
        sErrMsg.clear();
        ASSERT_EQ(tableContents(tables), before) << "delete, statement " << n;
    }
    EXPECT_GT(n, 3) << "the delete ran too few statements";
    EXPECT_EQ(stored(), (std::map<QString, QString>{{"SJ-1", "-"}, {"SJ-2", "-"}, {"SJ-3", "-"}}));
}

}  // namespace
