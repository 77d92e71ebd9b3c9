// The multi-select credit-note picker: the open notes of a customer and currency, handed back ticked with their
// full amounts as listed.
#include "ARFixture.h"

#include "WindowDriver.h"
#include "platform/ui/LineGrid.h"
#include "receivables/frmLookNC.h"

#include <QApplication>

namespace {

class NKPicker : public ARTest {};
ERP_DB_TEST_SUITE(NKPicker);

TEST_P(NKPicker, ReturnsExactlyTheTickedNotesWithTheirListedAmounts)
{
    // Building widgets needs a QApplication, and a test program with only a QCoreApplication has
    // none, so there the test is skipped rather than failed.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        GTEST_SKIP() << "needs the window test program";
    // NK-1 to NK-3 are the notes the picker should list, in rows 1 to 3. Their amounts cover
    // thousands separators, cents and a zero VAT.
    addInvoice({.no = "NK-1", .dpp = 1234567.89, .ppn = 135802.47, .posted = true, .tipe = "R"});
    addInvoice({.no = "NK-2", .dpp = 0.05, .ppn = 0, .posted = true, .tipe = "R"});
    addInvoice({.no = "NK-3", .dpp = 1000, .ppn = 110, .posted = true, .tipe = "R"});
    addValidation("VP-1", "NK-3", -400, -44, QDate(), "R");  // settled in part: still the whole amounts
    addInvoice({.no = "NK-4", .posted = true, .cust = "C2", .tipe = "R"});
    addInvoice({.no = "NK-5", .tipe = "R"});  // unposted
    addInvoice({.no = "A-1", .posted = true});  // an invoice
    struct Case {
        const char* name;
        QList<int> ticks;
        QStringList docs;  // empty: nothing picked
    };
    const Case cases[] = {
        {"nothing ticked", {}, {}},
        {"the first and the last", {1, 3}, {"NK-1|1234567.89|135802.47", "NK-3|1000|110"}},
        {"all", {1, 2, 3}, {"NK-1|1234567.89|135802.47", "NK-2|0.05|0", "NK-3|1000|110"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four entries, the first marked OLD, stand for an earlier pick. A run with nothing ticked
        // must leave them alone, which an empty starting list could not show.
        PickedDocs = {PickedDoc{QStringLiteral("OLD"), QString(), 1, 2, 3}, PickedDoc{}, PickedDoc{}, PickedDoc{}};
        frmLookNC picker;
        picker.setObjectName(QStringLiteral("frmLookNC"));
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Lookup Nota Kredit"));
        // Registered before ShowMe, since ShowMe returns only once the window is closed and this
        // handler is what drives it.
        testsupport::onNextModal([&](QWidget* w) {
            testsupport::WindowDriver d(w);
            d.show();
            auto* grid = static_cast<frmLookNC*>(w)->grid();
            // The heading row and three notes. NK-4 of customer C2, the unposted NK-5 and the
            // invoice A-1 are left out.
            EXPECT_EQ(grid->rows(), 4);
            EXPECT_EQ(grid->textMatrix(1, picker.columnOf(QStringLiteral("DPP"))), QStringLiteral("1,234,567.89"));
            grid->setFocus();
            for (int r : c.ticks) {
                // Row 0 is the heading, so the ticks count from 1. The tick is made with the space
                // key on column 0, which also tests the grid's key handling.
                grid->select(r, 0);
                d.key(Qt::Key_Space);
                EXPECT_TRUE(grid->isChecked(r, 0)) << r;
            }
            // The answer is queued before the click, because the click raises the question.
            prompter.answer(true);
            d.click("cmdSave");
        });
        const bool picked = picker.ShowMe(QStringLiteral("NC"), QStringLiteral("C1"), QStringLiteral("IDR"));
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        EXPECT_EQ(picked, !c.docs.isEmpty());
        QStringList out;
        // Twelve significant digits keep 1234567.89 whole, where the default six would round it,
        // and 'g' writes 1000 without trailing zeros.
        for (const PickedDoc& d : PickedDocs)
            out << QStringLiteral("%1|%2|%3").arg(d.NoFaktur).arg(d.DPP, 0, 'g', 12).arg(d.PPN, 0, 'g', 12);
        if (c.docs.isEmpty()) {
            EXPECT_EQ(PickedDocs.size(), 4);
            EXPECT_EQ(PickedDocs.first().NoFaktur, QStringLiteral("OLD"));
        } else {
            EXPECT_EQ(out, c.docs);
        }
    }
}

}  // namespace
