// The header boxes bound to a document in one table (load, start values of a new document, save), the
// charges grid read for a save, and the shared checks of an entry window's validation with their messages.
#include "DbTest.h"
#include "WindowDriver.h"
#include "core/Globals.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/HeaderFields.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "QStringPrinters.h"

namespace {

// Two plain structs stand for the stored row and the draft, and BoundHeader ties one box of each
// kind to a member of both, so a value can be followed from load through the boxes to save, or
// replaced by its start value through clear. The charges are written as grid text and read back as
// drafts. CheckedWindow makes the protected checks of DocumentEntryWindow callable, and the
// EntryChecks tests run them on shown windows against a test database. There a check returns true
// when it refuses, its message is taken from the prompter, and the focus tells where the operator
// is left.
struct StoredHeader {
    QString number, partner, currency, notes;
    double rate = 0, vat = 0;
    int terms = 0;
    QDate date;
    bool printed = false;
};
struct HeaderDraft {
    QString number, partner, currency, notes;
    double rate = 0, vat = 0;
    int terms = 0;
    QDate date;
    bool printed = false;
    // No box is bound to this member, so its starting text shows whether a save writes beyond the
    // bound members.
    QString untouched = QStringLiteral("as it was");
};

// One box of each kind, bound as an entry window binds its header.
struct BoundHeader {
    // Parent of every box below, which are plain pointers freed by its destructor. Declared first,
    // it is destroyed last, after the bindings that point at the boxes.
    QWidget parent;
    QLineEdit* number = new QLineEdit(&parent);
    QLineEdit* partner = new QLineEdit(&parent);
    QComboBox* currency = new QComboBox(&parent);
    QPlainTextEdit* notes = new QPlainTextEdit(&parent);
    ui::NumericBox* rate = new ui::NumericBox(&parent);
    ui::NumericBox* vat = new ui::NumericBox(&parent);
    ui::NumericBox* terms = new ui::NumericBox(&parent);
    ui::DateBox* date = new ui::DateBox(&parent);
    QCheckBox* printed = new QCheckBox(&parent);
    // Shows the stored notes a second time. It is bound with a null draft member, so load fills it
    // while save takes the draft's notes from the plain text box alone.
    QLineEdit* shownOnly = new QLineEdit(&parent);
    documents::HeaderFields<StoredHeader, HeaderDraft> fields;

    BoundHeader()
    {
        currency->addItems({QStringLiteral("IDR"), QStringLiteral("USD")});
        using F = decltype(fields);
        // Each binding pairs a box with a stored and a draft member, then optionally names the
        // start value clear gives and whether save trims. Boxes bound without a start value go to
        // their kind's own: blank notes, 0 terms, today's date. The member types must fit the box,
        // as with the whole-number terms in a numeric box.
        fields.bind(number, &StoredHeader::number, &HeaderDraft::number, F::Kept, F::Trimmed)
            .bind(partner, &StoredHeader::partner, &HeaderDraft::partner, F::Empty, F::Trimmed)
            .bind(currency, &StoredHeader::currency, &HeaderDraft::currency, F::Home)
            .bind(notes, &StoredHeader::notes, &HeaderDraft::notes)
            .bind(rate, &StoredHeader::rate, &HeaderDraft::rate, F::One)
            .bind(vat, &StoredHeader::vat, &HeaderDraft::vat, F::Vat)
            .bind(terms, &StoredHeader::terms, &HeaderDraft::terms)
            .bind(date, &StoredHeader::date, &HeaderDraft::date)
            .bind(printed, &StoredHeader::printed, &HeaderDraft::printed, F::Ticked)
            .bind(shownOnly, &StoredHeader::notes, nullptr);
    }
};

}  // namespace

TEST(HeaderFields, LoadFillsEachBoxAndSaveReadsEachBackAsTheDraftHoldsIt)
{
    BoundHeader h;
    // Filled by position, so the values follow the member order of StoredHeader: number, partner,
    // currency, notes, rate, vat, terms, date, printed. Two members swapped in the struct could
    // still compile here and load the wrong box.
    const StoredHeader stored{QStringLiteral("PB-0001"), QStringLiteral("V1"), QStringLiteral("USD"),
                              QStringLiteral("two\nlines"), 15250.5, 11, 30, QDate(2026, 3, 4), true};
    h.fields.load(stored);
    EXPECT_EQ(h.number->text(), QStringLiteral("PB-0001"));
    EXPECT_EQ(h.currency->currentText(), QStringLiteral("USD"));
    EXPECT_EQ(h.notes->toPlainText(), QStringLiteral("two\nlines"));
    EXPECT_EQ(h.shownOnly->text(), QStringLiteral("two\nlines"));
    EXPECT_DOUBLE_EQ(h.rate->value(), 15250.5);
    EXPECT_EQ(h.date->date(), QDate(2026, 3, 4));
    EXPECT_TRUE(h.printed->isChecked());

    // What the operator typed: blanks around the codes, a fraction in a whole-number box.
    h.number->setText(QStringLiteral("  PB-0002 "));
    h.partner->setText(QStringLiteral(" V2 "));
    // Bound without Trimmed, unlike the two codes above, so the blanks at both ends must come
    // through the save.
    h.notes->setPlainText(QStringLiteral(" kept as typed "));
    h.terms->setValue(14.7);
    // The currency, rate, VAT, date and tick were not touched after the load, so the draft must
    // get them back exactly as stored, while the edited boxes give their new values.
    HeaderDraft d;
    h.fields.save(d);
    EXPECT_EQ(d.number, QStringLiteral("PB-0002"));
    EXPECT_EQ(d.partner, QStringLiteral("V2"));
    EXPECT_EQ(d.notes, QStringLiteral(" kept as typed "));
    EXPECT_EQ(d.currency, QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(d.rate, 15250.5);
    EXPECT_DOUBLE_EQ(d.vat, 11);
    EXPECT_EQ(d.terms, 14);  // a whole number, as the box's value cut
    EXPECT_EQ(d.date, QDate(2026, 3, 4));
    EXPECT_TRUE(d.printed);
    EXPECT_EQ(d.untouched, QStringLiteral("as it was"));  // a box without a draft member gives nothing
}

namespace {

// The members chargesOf fills by name. The quotation is not among the shared columns and comes
// from the callback the caller passes.
struct DraftCharge {
    QString accId, description, unit, quotation;
    double qty = 0, harga = 0, amount = 0;
};

}  // namespace

TEST(HeaderFields, TheChargesOfASaveAreTheRowsWithAnAccountInGridOrder)
{
    QWidget parent;
    auto* grid = new ui::LineGrid(&parent);
    // Seven shared charge columns, 0 to 6, and one more for the quotation, which is why the
    // callback reads Amount + 1, column 7.
    grid->setCols(8);
    grid->setRows(4);
    using C = DocumentEntryWindow::Charges;
    const QStringList rows[] = {{"1", " 4100 ", "Ongkos", "LOT", "2", "1,500", "3000", "QT-1"},
                                {"", "", "typed without account", "", "9", "9", "81", ""},
                                {"3", "4200", "Asuransi", "", "1", "250.5", "250.5", ""}};
    // Grid row 0 is the heading, so the data of index r goes to row r + 1.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c)
            grid->setTextMatrix(r + 1, c, rows[r][c]);
    // The callback runs with the draft and its grid row, not its place in the result. The second
    // charge comes from row 3 because row 2 is left out, so reading extra cells by list index
    // would take them from the wrong line.
    const QList<DraftCharge> charges = documents::chargesOf<DraftCharge>(
        grid, [grid](DraftCharge& c, int row) { c.quotation = grid->textMatrix(row, C::Amount + 1); });
    // The middle row has a quantity, a price and an amount, yet without an account it is no charge
    // and is dropped silently.
    ASSERT_EQ(charges.size(), 2);
    EXPECT_EQ(charges[0].accId, QStringLiteral("4100"));
    EXPECT_EQ(charges[0].unit, QStringLiteral("LOT"));
    EXPECT_DOUBLE_EQ(charges[0].harga, 1);  // a cell read by its leading number
    // The amount is the cell's own figure and is not worked out again: quantity 2 times the price
    // read as 1 would give 2, not 3000.
    EXPECT_DOUBLE_EQ(charges[0].amount, 3000);
    EXPECT_EQ(charges[0].quotation, QStringLiteral("QT-1"));
    EXPECT_EQ(charges[1].description, QStringLiteral("Asuransi"));
    EXPECT_DOUBLE_EQ(charges[1].harga, 250.5);
}

namespace {

// An entry window with the boxes the shared checks look at.
class CheckedWindow : public DocumentEntryWindow {
public:
    // Builds the boxes in the order an operator meets them. The members without an initializer get
    // their pointers here, so nothing may use them before the constructor has run.
    explicit CheckedWindow(PartnerKind kind)
    {
        ui::FormBuilder f(this);
        number = f.text(QStringLiteral("txtEntri0"), QStringLiteral("No"), 20);
        addPartnerBlock(f, kind, boxes);
        // The tests choose by index: 0 is blank, 1 the home currency, 2 a foreign one. A change of
        // this order changes what the currency cases mean.
        currency = f.combo(QStringLiteral("cboUang"), QStringLiteral("Mata Uang"), {QString(), QStringLiteral("IDR"), QStringLiteral("USD")});
        rate = f.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"));
        charges = new ui::LineGrid(this);
        charges->setCols(7);
        // The heading row and two lines, rows 1 and 2, the ones the charge checks fill.
        charges->setRows(3);
        f.addWide(charges);
    }
    using DocumentEntryWindow::chargesRefused;
    using DocumentEntryWindow::currencyRefused;
    using DocumentEntryWindow::nothingOrNotConfirmed;
    using DocumentEntryWindow::numberMissing;
    using DocumentEntryWindow::partnerMissing;

    QLineEdit* number;
    // Filled by addPartnerBlock. The tests put the partner's code in index 1 and hand that box to
    // partnerMissing.
    QLineEdit* boxes[7] = {};
    QComboBox* currency;
    ui::NumericBox* rate;
    ui::LineGrid* charges;
};

class EntryChecks : public testsupport::DbTest {};
ERP_DB_TEST_SUITE(EntryChecks);

}  // namespace

TEST_P(EntryChecks, EachSharedCheckRefusesWithItsMessageAndPassesWhatIsComplete)
{
    // V1 exists only as a supplier and C1 only as a customer. Each window is then tried with the
    // other kind's code, which passes only if the check looks in the wrong table.
    ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_Supplier (PTID, LOID, Vendor_Id, Vendor_Name) values (?, ?, 'V1', 'Vendor One')"),
                              {sPTID, sLOID}));
    ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_Customer (PTID, LOID, Cust_Id, Cust_Name) values (?, ?, 'C1', 'Pelanggan')"),
                              {sPTID, sLOID}));
    CheckedWindow supplierSide(DocumentEntryWindow::PartnerKind::Supplier);
    CheckedWindow customerSide(DocumentEntryWindow::PartnerKind::Customer);
    CheckedWindow& w = supplierSide;
    // The check sets up its boxes and runs when the loop calls it, not when the list is built.
    // Cases on one window therefore share its state and depend on their order: "no rate asked" and
    // "foreign with its rate" still have the USD chosen two or three cases earlier.
    struct Case {
        const char* name;
        CheckedWindow* window;
        std::function<bool()> check;
        const char* refusal;  // none: passed
        std::function<QWidget*()> box;  // where a refusal leaves the focus: the box it names
    };
    const auto numberBox = [&] { return static_cast<QWidget*>(w.number); };
    const auto currencyBox = [&] { return static_cast<QWidget*>(w.currency); };
    const QList<Case> cases{
        {"number blank", &w, [&] { w.number->setText(QStringLiteral("  ")); return w.numberMissing(w.number); },
         "No Faktur tidak boleh kosong...!!!", numberBox},
        {"number given", &w, [&] { w.number->setText(QStringLiteral("PB1")); return w.numberMissing(w.number); }, nullptr, {}},
        {"supplier unknown", &w, [&] { w.boxes[1]->setText(QStringLiteral("C1")); return w.partnerMissing(w.boxes[1]); },
         "Vendor tidak Di temukan...!!!", [&] { return static_cast<QWidget*>(w.boxes[1]); }},
        {"supplier known", &w, [&] { w.boxes[1]->setText(QStringLiteral(" V1 ")); return w.partnerMissing(w.boxes[1]); }, nullptr, {}},
        {"customer unknown", &customerSide,
         [&] { customerSide.boxes[1]->setText(QStringLiteral("V1")); return customerSide.partnerMissing(customerSide.boxes[1]); },
         "Customer tidak Di temukan...!!!", [&] { return static_cast<QWidget*>(customerSide.boxes[1]); }},
        {"customer known", &customerSide,
         [&] { customerSide.boxes[1]->setText(QStringLiteral("C1")); return customerSide.partnerMissing(customerSide.boxes[1]); },
         nullptr, {}},
        {"no currency", &w, [&] { w.currency->setCurrentIndex(0); return w.currencyRefused(w.currency, QStringLiteral("Mata uang?"), w.rate); },
         "Mata uang?", currencyBox},
        {"foreign at rate 1", &w,
         [&] { w.currency->setCurrentIndex(2); w.rate->setValue(1); return w.currencyRefused(w.currency, QStringLiteral("Mata uang?"), w.rate); },
         "Kurs Mata Uang Asing harus diisi...!!!", [&] { return static_cast<QWidget*>(w.rate); }},
        {"foreign at rate 1, no rate asked", &w, [&] { return w.currencyRefused(w.currency, QStringLiteral("Mata uang?")); }, nullptr, {}},
        {"foreign with its rate", &w,
         [&] { w.rate->setValue(15000); return w.currencyRefused(w.currency, QStringLiteral("Mata uang?"), w.rate); }, nullptr, {}},
        {"home currency at rate 1", &w,
         [&] { w.currency->setCurrentIndex(1); w.rate->setValue(1); return w.currencyRefused(w.currency, QStringLiteral("Mata uang?"), w.rate); },
         nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The operator was in the lines when he saved.
        testsupport::WindowDriver(c.window).show();
        // Puts the focus in a known place that no refusal names. A check that passes must leave it
        // there, and one that refuses must move it to the box in question.
        c.window->charges->setFocus();
        EXPECT_EQ(c.check(), c.refusal != nullptr);
        // Taking the texts also empties the prompter, so each case sees only its own message, and
        // a passing check must have shown none.
        EXPECT_EQ(prompter.takeTexts(), c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList{});
        // Cases that pass carry an empty box function, and for them the charges grid is the
        // expected place.
        QWidget* expected = c.box ? c.box() : c.window->charges;
        EXPECT_EQ(QApplication::focusWidget(), expected) << "focus in " << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(nErrNo, 0);  // a customer not found leaves no error standing
}

TEST_P(EntryChecks, TheChargesAreCountedTheLastCheckAsksAndNothingCountedIsRefused)
{
    CheckedWindow w(DocumentEntryWindow::PartnerKind::Supplier);
    using C = DocumentEntryWindow::Charges;
    w.charges->setTextMatrix(1, C::Account, QStringLiteral("4100"));
    w.charges->setTextMatrix(1, C::Qty, QStringLiteral("2"));
    w.charges->setTextMatrix(2, C::Qty, QStringLiteral("0"));  // no account: not a charge
    int counted = 0;
    testsupport::WindowDriver(&w).show();
    w.number->setFocus();
    // Only row 1 counts. Row 2 has a quantity of 0, which would be refused on a charge, but it has
    // no account yet.
    EXPECT_FALSE(w.chargesRefused(w.charges, &counted));
    EXPECT_EQ(counted, 1);
    // The account turns row 2 into a charge, and its quantity of 0 is now refused.
    w.charges->setTextMatrix(2, C::Account, QStringLiteral("4200"));
    EXPECT_TRUE(w.chargesRefused(w.charges, &counted));
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Qty Charges harus lebih besar dari nol...!!!")});
    // The refused charge's quantity is where the operator goes on.
    EXPECT_EQ(QApplication::focusWidget(), w.charges);
    EXPECT_EQ(w.charges->row(), 2);
    EXPECT_EQ(w.charges->col(), int(C::Qty));

    int totals = 0;
    // With a count of 0 the refusal comes first: the totals callback is not run and the question
    // is not asked.
    EXPECT_TRUE(w.nothingOrNotConfirmed(0, nullptr, [&] { ++totals; }));
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Detail Transaksi tidak ada...!!!")});
    EXPECT_EQ(totals, 0);
    // The return value is the opposite of the answer: yes gives false, so the save goes on, and no
    // gives true, which stops it.
    for (bool yes : {true, false}) {
        prompter.answer(yes);
        EXPECT_EQ(w.nothingOrNotConfirmed(2, nullptr, [&] { ++totals; }), !yes);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    }
    EXPECT_EQ(totals, 2);  // the totals computed again before each question
}

// The start values need the service object (a date box starts today).
TEST_P(EntryChecks, ANewDocumentShowsEachHeaderBoxsStartValue)
{
    BoundHeader h;
    const double vat = nVAT;
    // Set after the boxes were bound, so 11 can reach the VAT box only if the rate is read later
    // than bind. The old value is put back below because the global outlives this test.
    nVAT = 11;
    // Nearly every value differs from what clear should give, such as rate 9000 against 1 and an
    // unticked box against a ticked one, so a box that clear passes over shows up.
    h.fields.load({QStringLiteral("PB-0001"), QStringLiteral("V1"), QStringLiteral("USD"), QStringLiteral("n"), 9000, 0, 30,
                   QDate(2020, 1, 1), false});
    h.fields.clear();
    nVAT = vat;
    EXPECT_EQ(h.number->text(), QStringLiteral("PB-0001"));  // kept: the window offers the number
    EXPECT_EQ(h.partner->text(), QString());
    EXPECT_EQ(h.currency->currentText(), QStringLiteral("IDR"));
    EXPECT_EQ(h.notes->toPlainText(), QString());
    EXPECT_DOUBLE_EQ(h.rate->value(), 1);
    EXPECT_DOUBLE_EQ(h.vat->value(), 11);
    EXPECT_DOUBLE_EQ(h.terms->value(), 0);
    EXPECT_EQ(h.date->date(), oSystem->today());
    EXPECT_TRUE(h.printed->isChecked());
}
