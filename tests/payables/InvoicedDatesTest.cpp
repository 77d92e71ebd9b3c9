// The earliest ledger date of the payable invoices and debit notes covering each receipt and purchase return, as
// their saves and deletes keep it on the document, on both backends: walked through the roads that change their
// lines or ledger date, each step compared with what the lines say and the list of receipts (and returns) not
// invoiced compared with the list worked out from the lines; and a failure at any statement of a debit note's
// save or delete leaves it as it was.
#include "APFixture.h"

#include "InvoicedDateChecks.h"
#include "TableContents.h"
#include "core/clsSystem.h"
#include "payables/APSave.h"
#include "payables/DBSave.h"
#include "payables/clsAP.h"
#include "payables/clsDB.h"
#include "printing/clsReport.h"

#include <map>

namespace {

using payables::DebitDraft;
using payables::DebitLine;
using payables::PayableDraft;
using testsupport::kPurchasesBilled;

class InvoicedDates : public APTest {
protected:
    void SetUp() override
    {
        APTest::SetUp();
        for (const auto& [no, tipe] : {std::pair{"GRN-1", "B"}, {"GRN-2", "B"}, {"R-1", "R"}}) {
            addReceipt(QString::fromLatin1(no), QDate(2026, 3, 1), true, 1000, 1, QStringLiteral("V1"), QStringLiteral("IDR"),
                       QString::fromLatin1(tipe));
            exec("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, Qty, Harga) "
                 "values (?, ?, ?, ?, 'P1', 'PCS', 1, 1000)",
                 {sPTID, sLOID, QString::fromLatin1(tipe), QString::fromLatin1(no)});
        }
    }
    // A supplier invoice of V1 in IDR on ledger date `gl` over `receipts`, without VAT.
    static PayableDraft bill(const QString& number, const QDate& gl, const QStringList& receipts)
    {
        PayableDraft d;
        d.number = number;
        d.supplierId = QStringLiteral("V1");
        d.currency = QStringLiteral("IDR");
        d.date = d.glDate = gl;
        d.dueDate = gl.addDays(30);
        d.terms = 30;
        d.accCost = QStringLiteral("5-1000");
        d.accPayable = QStringLiteral("2-1000");
        d.accVat = QStringLiteral("1-1500");
        for (const QString& r : receipts) {
            d.receipts << PayableDraft::Receipt{r, 1000, 0, 1};
            d.amount += 1000;
        }
        d.totalDppIdr = d.grnDppIdr = d.amount;
        return d;
    }
    // A debit note of V1 in IDR on ledger date `gl` over the returns given, with VAT.
    static DebitDraft note(const QDate& gl, const QStringList& returns)
    {
        DebitDraft d;
        d.date = d.glDate = d.dueDate = gl;
        d.vendorId = QStringLiteral("V1");
        d.currency = QStringLiteral("IDR");
        d.accReturn = QStringLiteral("5-1000");
        d.accPayable = QStringLiteral("2-1000");
        d.accVat = QStringLiteral("1-1500");
        for (const QString& r : returns)
            d.lines << DebitLine{QStringLiteral("PO-1"), r, 1000, 110, 1};
        d.kind = QStringLiteral("1");
        d.figures = payables::savedDebitNote(d.lines, d.date, payables::recalcDebitNote(d.lines, d.date, {0, 11, 0, 0}, 1), 1, 1);
        d.tax.taxNo = QStringLiteral("010.900-26.00000001");
        d.tax.taxDate = d.date;
        return d;
    }
    // Each document's kept date ("-" for none), and the earliest ledger date of the payables whose lines name it.
    std::map<QString, QString> stored() { return testsupport::keptInvoicedDates(cnn(), kPurchasesBilled); }
    std::map<QString, QString> fromLines() { return testsupport::invoicedDatesFromLines(cnn(), kPurchasesBilled); }
    // The documents of kind `tipe` the list shows at `cut`, and those no payable line up to `cut` names.
    QStringList listed(const QString& tipe, const QDate& cut)
    {
        clsReport rpt;
        rpt.setR_Tipe(tipe);
        rpt.setR_Date1(cut);
        rpt.OpenBeliNoInvoice();
        return testsupport::listedNumbers(*rpt.DataSource(0));
    }
    QStringList notCovered(const QString& tipe, const QDate& cut) { return testsupport::notCoveredByLines(cnn(), kPurchasesBilled, tipe, cut); }
};
ERP_DB_TEST_SUITE(InvoicedDates);

TEST_P(InvoicedDates, EveryRoadKeepsTheEarliestDateOfEachReceiptAndReturn)
{
    PayableDraft invoice = bill(QStringLiteral("AP-1"), QDate(2026, 3, 5), {QStringLiteral("GRN-1"), QStringLiteral("GRN-2")});
    DebitDraft debit = note(QDate(2026, 3, 10), {QStringLiteral("R-1")});
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* grn1;
        const char* grn2;
        const char* r1;
    };
    const Step steps[] = {
        {"an invoice over two receipts", [&] { ASSERT_EQ(invoice.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString(); },
         "2026-03-05", "2026-03-05", "-"},
        {"its ledger date moved and a receipt taken out",
         [&] {
             invoice.glDate = QDate(2026, 3, 8);
             invoice.receipts.removeLast();
             invoice.amount = invoice.totalDppIdr = invoice.grnDppIdr = 1000;
             ASSERT_EQ(invoice.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
         },
         "2026-03-08", "-", "-"},
        {"a debit note over the return",
         [&] { ASSERT_EQ(payables::saveDebitNote(debit, true), DocumentSave::Result::Saved) << sErrMsg.toStdString(); },
         "2026-03-08", "-", "2026-03-10"},
        {"the note's ledger date moved",
         [&] {
             debit.glDate = QDate(2026, 3, 12);
             ASSERT_EQ(payables::saveDebitNote(debit, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
         },
         "2026-03-08", "-", "2026-03-12"},
        {"the note deleted",
         [&] {
             clsDB db;
             db.NoFaktur = debit.number;
             ASSERT_TRUE(db.DeleteData()) << sErrMsg.toStdString();
         },
         "2026-03-08", "-", "-"},
        {"the invoice deleted",
         [&] {
             clsAP ap;
             ap.NoFaktur = QStringLiteral("AP-1");
             ASSERT_TRUE(ap.DeleteData()) << sErrMsg.toStdString();
         },
         "-", "-", "-"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        const std::map<QString, QString> want{{"GRN-1", s.grn1}, {"GRN-2", s.grn2}, {"R-1", s.r1}};
        EXPECT_EQ(stored(), want);
        EXPECT_EQ(fromLines(), want);
        for (const char* tipe : {"B", "R"})
            for (const QDate& cut : {QDate(2026, 3, 4), QDate(2026, 3, 5), QDate(2026, 3, 8), QDate(2026, 3, 11), QDate(2026, 3, 31)})
                EXPECT_EQ(listed(QString::fromLatin1(tipe), cut), notCovered(QString::fromLatin1(tipe), cut))
                    << tipe << " at " << cut.toString(Qt::ISODate).toStdString();
    }
}

// A failure at any statement of a debit note's save that moves its date, or of its delete, leaves the return's
// date as it was.
TEST_P(InvoicedDates, AFailedNoteSaveOrDeleteLeavesTheDateAsItWas)
{
    DebitDraft saved = note(QDate(2026, 3, 10), {QStringLiteral("R-1")});
    ASSERT_EQ(payables::saveDebitNote(saved, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    const QStringList tables{QStringLiteral("Inv_Pembelian"), QStringLiteral("Inv_AP"), QStringLiteral("Inv_AP_Detail")};
    int n = 1;
    for (;; ++n) {
        ASSERT_LT(n, 200) << "the save never got through";
        const QStringList before = tableContents(tables);
        DebitDraft d = saved;
        d.glDate = QDate(2026, 3, 12);
        cnn().failStatement(n);
        const DocumentSave::Result r = payables::saveDebitNote(d, false);
        cnn().failStatement(0);
        nErrNo = 0;
        sErrMsg.clear();
        if (r == DocumentSave::Result::Saved)
            break;
        ASSERT_EQ(r, DocumentSave::Result::Failed);
        ASSERT_EQ(tableContents(tables), before) << "save, statement " << n;
    }
    EXPECT_GT(n, 5) << "the save ran too few statements";
    EXPECT_EQ(stored().at(QStringLiteral("R-1")), QStringLiteral("2026-03-12"));

    clsDB db;
    db.NoFaktur = saved.number;
    for (n = 1;; ++n) {
        ASSERT_LT(n, 40) << "the delete never got through";
        const QStringList before = tableContents(tables);
        cnn().failStatement(n);
        const bool ok = db.DeleteData();
        cnn().failStatement(0);
        if (ok)
            break;
        prompter.takeTexts();
        nErrNo = 0;
        sErrMsg.clear();
        ASSERT_EQ(tableContents(tables), before) << "delete, statement " << n;
    }
    EXPECT_GT(n, 3) << "the delete ran too few statements";
    EXPECT_EQ(stored().at(QStringLiteral("R-1")), QStringLiteral("-"));
}

}  // namespace
