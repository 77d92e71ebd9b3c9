// What an entry window declares once and the pattern builds from it: the header boxes from one table (kind,
// name, label, length, flags, in the order Tab moves in) and a line grid from its set-up (the record set it
// shows, its entry line, its columns' lists).
#include "DbTest.h"
#include "WindowDriver.h"
#include "core/Globals.h"
#include "documents/pattern/DocumentData.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

namespace {

// A header of every kind of box and every flag, a row of two buttons and a hidden value holder among them.
class HeaderWindow : public DocumentEntryWindow {
public:
    HeaderWindow()
    {
        ui::FormBuilder f(this);
        addHeaderBoxes(f, {{&code, "txtCode", "Kode", 5, Upper | Keys},
                           {&find, "cmdFind", "---", 0, InRow},
                           {&reset, "cmdReset", "R", 0, InRow | Disabled},
                           {&date, "dtpDate", "Tanggal"},
                           {&held, "txtHeld", "", 8, Unlaid | Hidden},
                           {&note, "txtNote", "Keterangan", 10, ReadOnly},
                           {&days, "tdbDays", "Termin", 0, NoNegative, "#,##0"},
                           {&rate, "tdbRate", "Kurs", 0, Hidden},
                           {&contact, "cboContact", "Contact", 0, Editable},
                           {&deliver, "optDeliver", "Antar", 0, InRow | Narrow},
                           {&fetch, "optFetch", "Jemput", 0, InRow | Narrow},
                           {&insured, "chkInsured", "Insurance", 0, Narrow},
                           {&vat, "tdbVat", "", 0, InRow | ReadOnly, nullptr, "lblVatAmount"},
                           {&total, "tdbTotal", "Total", 0, ReadOnly}});
    }
    QLineEdit *code = nullptr, *held = nullptr;
    QPushButton *find = nullptr, *reset = nullptr;
    ui::DateBox* date = nullptr;
    QPlainTextEdit* note = nullptr;
    ui::NumericBox *days = nullptr, *rate = nullptr, *vat = nullptr, *total = nullptr;
    QComboBox* contact = nullptr;
    QRadioButton *deliver = nullptr, *fetch = nullptr;
    QCheckBox* insured = nullptr;
    QStringList keysSeen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            keysSeen << watched->objectName();
        return DocumentEntryWindow::eventFilter(watched, event);
    }
};

QLabel* labelOf(const QWidget* window, const QWidget* box)
{
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy() == box)
            return l;
    return nullptr;
}

// One line grid on a record set of units, and a second set that fails to open.
class UnitLines : public DocumentData {
public:
    UnitLines() : DocumentData(1) {}
    void GetData() override {}
    // The unit, then two columns no field fills.
    static ui::ColumnLayout layout()
    {
        return makeLineLayout({{"Unit", "UOM_Id", 1000, 0, "", ""}, {"Gudang", "", 1500, 0, "", ""}, {"Other", "", 1500, 0, "", ""}});
    }
    bool openLines(bool broken)
    {
        return openSlot(1, Sql(broken ? " select UOM_Id from Inv_No_Such_Table" : " select UOM_Id from Inv_UOM order by UOM_Id"));
    }

protected:
    Sql selectSql() const override { return Sql(" select UOM_Id from Inv_UOM"); }
    QStringList keyFields() const override { return {QStringLiteral("UOM_Id")}; }
};

class GridWindow : public DocumentEntryWindow {
public:
    explicit GridWindow(const GridSetup& setup)
    {
        grid = new ui::LineGrid(this);
        declareGrid(grid, setup);
    }
    using DocumentEntryWindow::columnList;
    using DocumentEntryWindow::showGrid;
    ui::LineGrid* grid;
};

class EntryDeclarations : public testsupport::DbTest {};
ERP_DB_TEST_SUITE(EntryDeclarations);

}  // namespace

TEST(EntryHeader, TheTableLaysOutEveryBoxAsDeclaredInTabOrder)
{
    HeaderWindow w;
    WindowDriver d(&w);
    d.show();

    // Names, lengths and what the operator may do with each box.
    EXPECT_EQ(w.code->objectName(), QStringLiteral("txtCode"));
    EXPECT_EQ(w.code->maxLength(), 5);
    d.type(QStringLiteral("txtCode"), QStringLiteral("ab"));
    EXPECT_EQ(w.code->text(), QStringLiteral("AB"));
    EXPECT_FALSE(w.reset->isEnabled());
    EXPECT_TRUE(w.find->isEnabled());
    EXPECT_TRUE(w.note->isReadOnly());
    EXPECT_TRUE(w.vat->isReadOnly());
    EXPECT_FALSE(w.days->allowNegative());
    EXPECT_TRUE(w.rate->allowNegative());
    EXPECT_EQ(w.days->format(), QStringLiteral("#,##0"));
    EXPECT_EQ(w.rate->format(), QStringLiteral("#,##0.00"));
    EXPECT_TRUE(w.contact->isEditable());
    EXPECT_EQ(w.held->maxLength(), 8);
    EXPECT_EQ(w.deliver->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    EXPECT_EQ(w.insured->text(), QStringLiteral("Insurance"));

    // Labels: one a laid-out box; a row of InRow boxes under one unlabelled label, named as declared or after
    // its first box; a hidden box hides its label; a held value has none and stays hidden.
    ASSERT_TRUE(labelOf(&w, w.note));
    EXPECT_EQ(labelOf(&w, w.note)->text(), QStringLiteral("Keterangan"));
    ASSERT_TRUE(labelOf(&w, w.find));
    EXPECT_EQ(labelOf(&w, w.find)->objectName(), QStringLiteral("lblcmdFind"));
    EXPECT_FALSE(labelOf(&w, w.reset));
    EXPECT_EQ(w.find->parentWidget(), &w);
    EXPECT_EQ(w.reset->geometry().top(), w.find->geometry().top());
    ASSERT_TRUE(labelOf(&w, w.vat));
    EXPECT_EQ(labelOf(&w, w.vat)->objectName(), QStringLiteral("lblVatAmount"));
    EXPECT_EQ(w.fetch->geometry().top(), w.deliver->geometry().top());
    EXPECT_FALSE(w.rate->isVisible());
    ASSERT_TRUE(labelOf(&w, w.rate));
    EXPECT_FALSE(labelOf(&w, w.rate)->isVisible());
    EXPECT_FALSE(w.held->isVisible());
    EXPECT_FALSE(labelOf(&w, w.held));
    EXPECT_TRUE(w.total->isVisible());

    // Tab moves in the table's order, over the boxes that take the focus (a date box's Tab first walks its
    // own day, month and year, so the chain is read rather than typed through).
    QStringList order;
    for (QWidget* n = w.code; order.size() < 6; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled() && !n->objectName().isEmpty()
            && n->parentWidget() == &w)
            order << n->objectName();
    EXPECT_EQ(order, (QStringList{QStringLiteral("txtCode"), QStringLiteral("cmdFind"), QStringLiteral("dtpDate"),
                                  QStringLiteral("txtNote"), QStringLiteral("tdbDays"), QStringLiteral("cboContact")}));

    // Keys: only the boxes so flagged come to the window's filter.
    w.keysSeen.clear();
    d.key(QStringLiteral("txtCode"), Qt::Key_F2);
    d.key(QStringLiteral("tdbDays"), Qt::Key_F2);
    EXPECT_EQ(w.keysSeen, QStringList{QStringLiteral("txtCode")});
    w.close();
}

TEST_P(EntryDeclarations, AGridShowsItsSetAsDeclaredAndStaysWhenTheSetDidNotOpen)
{
    using C = DocumentEntryWindow::ColumnChoice;
    const ui::ColumnLayout layout = UnitLines::layout();
    ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_UOM")));
    for (const char* unit : {"BOX", "PCS"})
        ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_UOM (UOM_Id) values (?)"), {QString::fromLatin1(unit)}));

    struct Case {
        const char* name;
        bool input;
        bool editable;
        int rows;  // heading, the two units, and the entry line when the operator types lines
        bool editableAfter;
    };
    const Case cases[] = {
        {"lines the operator types", true, false, 4, true},
        {"a look-up the operator ticks", false, true, 3, true},
        {"a look-up to read", false, false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitLines data;
        GridWindow w({1, c.input,
                      {{C::Query, 0, "select UOM_Id from Inv_UOM order by UOM_Id", "UOM_Id"}, {C::Warehouses, 1}},
                      c.editable});
        ASSERT_TRUE(data.openLines(false));
        ASSERT_TRUE(w.showGrid(&data, w.grid, layout));
        EXPECT_EQ(w.grid->rows(), c.rows);
        EXPECT_EQ(w.grid->textMatrix(1, 0), QStringLiteral("BOX"));
        EXPECT_EQ(w.grid->isEditable(), c.editableAfter);
        EXPECT_TRUE(w.columnList(w.grid, 0));
        EXPECT_TRUE(w.columnList(w.grid, 1));
        EXPECT_FALSE(w.columnList(w.grid, 2));
        EXPECT_FALSE(w.grid->colComboList(0).isEmpty());
        EXPECT_TRUE(prompter.takeTexts().isEmpty());

        // The set of another document fails to open: the error is told, the grid keeps what it showed.
        EXPECT_FALSE(data.openLines(true));
        EXPECT_FALSE(w.showGrid(&data, w.grid, layout));
        EXPECT_EQ(prompter.takeTexts().size(), 1);
        EXPECT_EQ(nErrNo, 0);
        EXPECT_EQ(w.grid->rows(), c.rows);
        EXPECT_EQ(w.grid->textMatrix(2, 0), QStringLiteral("PCS"));
    }
}

namespace {

// A charges grid declared as the documents declare theirs; the account list comes from the units table (its
// code as the account, its name as the account's name).
class ChargesWindow : public DocumentEntryWindow {
public:
    ChargesWindow(bool nameFromAccount, bool locked)
    {
        grid = new ui::LineGrid(this);
        grid->setCols(7);
        grid->setRows(4);
        grid->setEditable(true);
        using C = Charges;
        declareCharges(grid, {{{C::Account, true, false}, {C::Description, true, false}, {C::Qty, true, true}, {C::Price, true, true}},
                              {{C::Description, ""}, {C::Qty, "1"}, {C::Price, "0"}, {C::Amount, "0"}},
                              nameFromAccount,
                              [this](int col) { return this->locked && col != C::Qty; },
                              [this] { ++changes; }});
        this->locked = locked;
    }
    using DocumentEntryWindow::setColumnList;
    ui::LineGrid* grid;
    bool locked = false;
    int changes = 0;

    bool edit(int row, int col, const QString& text)
    {
        bool cancel = false;
        emit grid->beforeEdit(row, col, &cancel);
        if (cancel)
            return false;
        grid->setTextMatrix(row, col, text);
        emit grid->afterEdit(row, col);
        return true;
    }
};

}  // namespace

TEST_P(EntryDeclarations, TheDeclaredChargesGridStartsNamesAndPricesACharge)
{
    using C = DocumentEntryWindow::Charges;
    ASSERT_TRUE(cnn().execute(QStringLiteral("delete from Inv_UOM")));
    ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_UOM (UOM_Id) values ('ONGKIR')")));
    for (const bool nameFromAccount : {true, false}) {
        SCOPED_TRACE(nameFromAccount ? "named from the account" : "description as typed");
        ChargesWindow w(nameFromAccount, false);
        ASSERT_TRUE(w.setColumnList(w.grid, C::Account, QStringLiteral("select UOM_Id as Acc_Code, 'Ongkos Kirim' as Acc_Nama from Inv_UOM"),
                                    {}, QStringLiteral("Acc_Code|Acc_Nama")));
        w.grid->setTextMatrix(1, C::Description, QStringLiteral("left over"));

        // The account edited on an empty row starts the charge with the declared cells.
        ASSERT_TRUE(w.edit(1, C::Account, QStringLiteral("ONGKIR")));
        EXPECT_EQ(w.grid->textMatrix(1, C::No), QStringLiteral("1"));
        EXPECT_EQ(w.grid->textMatrix(1, C::Qty), QStringLiteral("1"));
        EXPECT_EQ(w.grid->textMatrix(1, C::Amount), QStringLiteral("0"));
        EXPECT_EQ(w.grid->textMatrix(1, C::Description), nameFromAccount ? QStringLiteral("Ongkos Kirim") : QString());
        // Editing the account of a started charge starts nothing again.
        w.grid->setTextMatrix(1, C::Qty, QStringLiteral("3"));
        ASSERT_TRUE(w.edit(1, C::Account, QStringLiteral("ONGKIR")));
        EXPECT_EQ(w.grid->textMatrix(1, C::Qty), QStringLiteral("3"));

        // Quantity and price give the amount, rounded to cents, and the totals are told.
        EXPECT_EQ(w.changes, 0);
        ASSERT_TRUE(w.edit(1, C::Price, QStringLiteral("1,000.255")));
        EXPECT_EQ(w.grid->textMatrix(1, C::Amount), QStringLiteral("3"));  // "1,000.255" reads 1
        ASSERT_TRUE(w.edit(1, C::Price, QStringLiteral("0.335")));
        EXPECT_EQ(w.grid->textMatrix(1, C::Amount), QStringLiteral("1.01"));
        EXPECT_EQ(w.changes, 2);

        // Cells without a rule, and rows under an empty one, are not edited.
        EXPECT_FALSE(w.edit(1, C::Amount, QStringLiteral("9")));
        EXPECT_FALSE(w.edit(3, C::Qty, QStringLiteral("9")));
    }

    // A further refusal (a charge taken over): only the quantity is edited.
    ChargesWindow w(true, true);
    w.grid->setTextMatrix(1, C::Account, QStringLiteral("ONGKIR"));
    EXPECT_FALSE(w.edit(1, C::Price, QStringLiteral("5")));
    EXPECT_FALSE(w.edit(1, C::Account, QStringLiteral("X")));
    EXPECT_TRUE(w.edit(1, C::Qty, QStringLiteral("2")));
}
