// The pickers of a supplier's open invoices and debit notes: what they list, and that each picked row comes back
// with its number, supplier's invoice number, tax base and VAT exactly as stored.
#include "APFixture.h"

#include "WindowDriver.h"
#include "payables/frmLookAP.h"
#include "platform/ui/LineGrid.h"

#include <QApplication>

namespace {

// Seeds the same six documents as invoices and as debit notes, then runs both pickers through one
// case table. Each case builds its picker, loads it for V1 and IDR, compares the grid with the
// expected numbers, ticks rows while the window is modal and reads the result from the shared
// PickedDocs.
class PayAPPickers : public APTest {};
ERP_DB_TEST_SUITE(PayAPPickers);

TEST_P(PayAPPickers, EachPickerListsTheOpenDocumentsAndReturnsExactlyTheTickedRows)
{
    // The pickers are widgets and need a QApplication; under a plain QCoreApplication, or with
    // none, the cast gives null and the test is skipped.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        GTEST_SKIP() << "needs the window test program";
    // Invoices: two open, one VAT-free, one settled in full, one unposted, one in USD, one of V2; the same for
    // the notes.
    for (const char* tipe : {"B", "R"}) {
        const QString t = QString::fromLatin1(tipe);
        addInvoice({.no = t + "-1", .dpp = 1234567.89, .ppn = 135802.47, .posted = true, .tipe = t, .supplierInvoice = "S-1"});
        // The stored VAT of 10 on a VAT-free document separates the pickers: the invoice comes
        // back with 0.00, the note with 10.00.
        addInvoice({.no = t + "-2", .dpp = 0.01, .ppn = 10, .posted = true, .tipe = t, .freePpn = true, .supplierInvoice = "S-2"});
        addInvoice({.no = t + "-3", .dpp = 100, .ppn = 0, .posted = true, .tipe = t});
        addInvoice({.no = t + "-4", .tipe = t});
        addInvoice({.no = t + "-5", .posted = true, .cur = "USD", .tipe = t});
        addInvoice({.no = t + "-6", .posted = true, .vendor = "V2", .tipe = t});
        // Settles the whole base of 100 and VAT of 0, so nothing stays open and the document must
        // not be listed.
        addValidation("VH-1", t + "-3", 100, 0, t);
    }
    struct Case {
        const char* name;
        std::function<DocumentMultiPicker*()> make;
        // The cast to the concrete picker is valid only because make in the same case creates that
        // type.
        std::function<void(DocumentMultiPicker*)> load;
        QString caption;
        QStringList listed;
        // Expected in grid order, although row 2 is ticked first.
        QStringList picked;  // rows 2 and 1 ticked
    } const cases[] = {
        {"invoices", [] { return new frmLookAP; },
         [](DocumentMultiPicker* p) { static_cast<frmLookAP*>(p)->load(QStringLiteral("V1"), QStringLiteral("IDR")); },
         QStringLiteral("AP Invoice"),
         {"B-1", "B-2"},
         {"B-1|S-1|1234567.89|135802.47", "B-2|S-2|0.01|0.00"}},
        {"debit notes", [] { return new frmLookDB; },
         [](DocumentMultiPicker* p) { static_cast<frmLookDB*>(p)->load(QStringLiteral("V1"), QStringLiteral("IDR")); },
         QStringLiteral("AP Debit Note"),
         {"R-1", "R-2"},
         {"R-1||1234567.89|135802.47", "R-2||0.01|10.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DocumentMultiPicker> picker(c.make());
        c.load(picker.get());
        EXPECT_EQ(picker->windowTitle(), c.caption);
        QStringList listed;
        for (int r = 1; r < picker->grid()->rows(); ++r)
            listed << picker->grid()->textMatrix(r, 1);
        EXPECT_EQ(listed, c.listed);
        // A stale entry shows that saving replaces the list; if it appended, "left
        // over||0.00|0.00" would come first.
        PickedDocs = {PickedDoc{QStringLiteral("left over"), QString(), 0, 0, 0}};
        // Registered before showModal, which does not return until the window closes.
        testsupport::onNextModal([&](QWidget* w) {
            testsupport::WindowDriver d(w);
            for (int r : {2, 1}) {
                picker->grid()->select(r, 0);
                d.key(Qt::Key_Space);
            }
            // Queued before the click, because saving asks for confirmation.
            prompter.answer(true);
            d.click("cmdSave");
        });
        EXPECT_TRUE(picker->showModal());
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        QStringList picked;
        // Fixed two decimals keep every cent; the default format would turn 1234567.89 into
        // 1.23457e+06.
        for (int i = 0; i < PickedDocs.size(); ++i)
            picked << QStringLiteral("%1|%2|%3|%4")
                          .arg(PickedDocs[i].NoFaktur, PickedDocs[i].SupplierInvoice)
                          .arg(PickedDocs[i].DPP, 0, 'f', 2)
                          .arg(PickedDocs[i].PPN, 0, 'f', 2);
        EXPECT_EQ(picked, c.picked);
    }
}

}  // namespace
