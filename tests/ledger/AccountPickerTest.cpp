// The account picker in its three kinds, driven offscreen as an operator would: the list each kind offers,
// the row it opens on, sort and search, picking and closing without a pick, FindData, and the picker opened
// by name through the registry as the partner entry opens it.
#include "DbTest.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "ledger/LedgerWindows.h"
#include "ledger/clsGL.h"
#include "ledger/frmGL.h"
#include "masters/partners/clsBP.h"
#include "masters/partners/frmBPIn.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using testsupport::onNextModal;
using testsupport::WindowDriver;

#include "QStringPrinters.h"

namespace {

// Fixture for all picker tests. The seed rows hold, for each kind, accounts that belong in the
// list and, for kinds 1 and 2, some that must be left out; the helpers read the grid through its
// model, and pick runs one modal session from opening to close.
class AccountPicker : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Rows go in out of number order, so a list read back in order shows that the picker
        // sorts: 1200 comes before 1000, K02 before K01, B3 before B2. Account 1000 has GLJNSACC
        // 0, B2 is inactive, G1 is of type Giro and B4 sits at location L2. A failed insert ends
        // SetUp with a fatal failure, and the test body is then skipped.
        for (const char* sql : {
                 "INSERT INTO Fin_Account (GLNOACC, GLNAMAACC, GLJNSACC, GLUSER) VALUES ('1100', 'Kas', 1, 'ANI'),"
                 " ('1200', 'Piutang', 1, 'BUDI'), ('1000', 'Aktiva', 0, 'ANI'), ('4100', 'Penjualan', 1, 'ANI')",
                 "INSERT INTO Fin_CashAccount (KasNoAcc, KasNamaAcc, glnoacc) VALUES ('K02', 'Kas Besar', '1100'),"
                 " ('K01', 'Kas Kecil', '1100')",
                 "INSERT INTO Acc_BankAccount (PTID, COMID, KasId, AccId, AccName, BankName, MataUang, KasType, InActive, Operator)"
                 " VALUES ('GEN', 'K', 'B1', '123', 'PT Contoh', 'Bank A', 'IDR', 'Bank', 0, 'ANI'),"
                 " ('GEN', 'K', 'B3', '789', 'PT Contoh', 'Bank C', 'USD', 'Bank', 0, 'ANI'),"
                 " ('GEN', 'K', 'B2', '456', 'PT Contoh', 'Bank B', 'IDR', 'Bank', 1, 'BUDI'),"
                 " ('GEN', 'K', 'G1', '999', 'Giro', 'Bank D', 'IDR', 'Giro', 0, 'ANI'),"
                 " ('GEN', 'L2', 'B4', '000', 'Cabang', 'Bank E', 'IDR', 'Bank', 0, 'ANI')",
             })
            ASSERT_TRUE(cnn().execute(QLatin1String(sql))) << sql << ": " << cnn().errorText().toStdString();
    }

    // Reads the model instead of painted cells, so rows scrolled out of view count too and the
    // order is the one the grid shows.
    static QStringList column(QTableView* grid, int col)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, col).data().toString();
        return out;
    }
    // Only the row of the current index matters, so the result is the same whichever cell of it
    // has the focus. Without a current row the answer is an empty string, which equals none of the
    // expected numbers.
    static QString current(QTableView* grid, int col)
    {
        const QModelIndex i = grid->currentIndex();
        return i.isValid() ? grid->model()->index(i.row(), col).data().toString() : QString();
    }

    // Opens the picker on `data` for the kind and number and runs `drive` on it; answers MeClose's flag.
    bool pick(clsGL& data, const QVariant& number, const QVariant& kind, const std::function<void(frmGL*, WindowDriver&)>& drive)
    {
        frmGL window;
        bool picked = false;
        int closes = 0;
        QObject::connect(&window, &frmGL::MeClose, &window, [&](bool p) {
            picked = p;
            ++closes;
        });
        // The handler must be in place before ShowLookUp, because the code after that call goes on
        // only once the dialog has closed.
        onNextModal([&](QWidget* dlg) {
            WindowDriver d(dlg);
            d.settle();
            drive(static_cast<frmGL*>(dlg), d);
            // A drive that only looks at the list leaves the dialog open. It is rejected here so
            // that the modal call can return, and that counts as closing without a pick.
            if (dlg->isVisible())
                static_cast<QDialog*>(dlg)->reject();
        });
        window.ShowLookUp(&data, number, kind);
        // MeClose must come exactly once for each opening, with or without a pick; a second signal
        // could overwrite the flag returned here.
        EXPECT_EQ(closes, 1);
        return picked;
    }
};

TEST_P(AccountPicker, EachKindListsItsAccountsAndOpensOnTheTypedNumber)
{
    struct Case {
        QVariant kind;
        QString typed;
        QStringList numbers;     // the list, top to bottom
        QStringList names;
        QString third;           // caption of the third column
        QStringList thirds;
        QString openOn;          // the row the picker stands on
    };
    // The kind is given as a number in the first two cases and as a string in the last two, since
    // callers may pass either in the variant.
    const Case cases[] = {
        // ledger accounts that documents may book to, by number; a number between two goes to the next
        {1, QStringLiteral("1150"), {"1100", "1200", "4100"}, {"Kas", "Piutang", "Penjualan"}, QStringLiteral("Operator"),
         {"ANI", "BUDI", "ANI"}, QStringLiteral("1200")},
        // every cash account; an empty number opens on the first row
        {9, QString(), {"K01", "K02"}, {"Kas Kecil", "Kas Besar"}, QStringLiteral("Operator"), {"", ""}, QStringLiteral("K01")},
        // active bank accounts of this company and location, of any type; a number after the last opens on the last
        {QStringLiteral("2"), QStringLiteral("ZZ"), {"B1", "B3", "G1"},
         {"123 | PT Contoh | Bank A", "789 | PT Contoh | Bank C", "999 | Giro | Bank D"}, QStringLiteral("Curr"),
         {"IDR", "USD", "IDR"}, QStringLiteral("G1")},
        // an empty kind reads the bank accounts too, its third column captioned "Operator"
        {QString(), QStringLiteral("B3"), {"B1", "B3", "G1"},
         {"123 | PT Contoh | Bank A", "789 | PT Contoh | Bank C", "999 | Giro | Bank D"}, QStringLiteral("Operator"),
         {"IDR", "USD", "IDR"}, QStringLiteral("B3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toString().toStdString());
        clsGL data;
        // The returned flag is ignored: this drive picks nothing, so pick itself closes the
        // dialog.
        pick(data, c.typed, c.kind, [&](frmGL* w, WindowDriver&) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("LookUp Account"));
            EXPECT_EQ(column(w->tdbGrid, 0), c.numbers);
            EXPECT_EQ(column(w->tdbGrid, 1), c.names);
            EXPECT_EQ(column(w->tdbGrid, 2), c.thirds);
            EXPECT_EQ(w->tdbGrid->model()->headerData(2, Qt::Horizontal).toString(), c.third);
            EXPECT_EQ(w->cboSort->currentText(), QStringLiteral("Acc Id"));
            EXPECT_EQ(current(w->tdbGrid, 0), c.openOn);
        });
        // The kind stays on the data object after a close without a pick, in its string form: the
        // number 1 reads back as "1".
        EXPECT_EQ(data.LookType(), c.kind.toString());
    }
}

// One clsGL goes through three openings in a row, so the last part can show that a cancelled
// picker leaves the values of the pick before it.
TEST_P(AccountPicker, EnterOrADoubleClickPicksAndClosingDoesNot)
{
    clsGL data;
    // 1150 lies between 1100 and 1200, so the picker already stands on 1200 and Return picks it
    // without any movement.
    EXPECT_TRUE(pick(data, QStringLiteral("1150"), 1, [](frmGL*, WindowDriver& d) { d.key("tdbGrid", Qt::Key_Return); }));
    EXPECT_EQ(data.ID(), QStringLiteral("1200"));
    EXPECT_EQ(data.Description(), QStringLiteral("Piutang"));

    EXPECT_TRUE(pick(data, QString(), 9, [](frmGL* w, WindowDriver& d) {
        // visualRect answers in viewport coordinates, which is why the mouse events go to the
        // viewport and not to the grid. Row 1 is K02, as K01 sorts before it.
        const QRect r = w->tdbGrid->visualRect(w->tdbGrid->model()->index(1, 0));
        QTest::mouseClick(w->tdbGrid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(w->tdbGrid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        d.settle();
    }));
    EXPECT_EQ(data.ID(), QStringLiteral("K02"));
    EXPECT_EQ(data.Description(), QStringLiteral("Kas Besar"));

    // closed without a pick: the last pick stays; Insert and Delete do nothing here
    EXPECT_FALSE(pick(data, QString(), 9, [](frmGL*, WindowDriver& d) {
        // Both keys are sent while the dialog is still open; had either of them picked a row, pick
        // would answer true.
        d.key("tdbGrid", Qt::Key_Delete);
        d.key("tdbGrid", Qt::Key_Insert);
        d.key("tdbGrid", Qt::Key_Escape);
    }));
    EXPECT_EQ(data.ID(), QStringLiteral("K02"));
    EXPECT_EQ(data.Description(), QStringLiteral("Kas Besar"));
}

// Opens the window through ShowMe, with no data object to fill, and so cannot use pick, which goes
// through ShowLookUp.
TEST_P(AccountPicker, BrowsingPicksNothing)
{
    frmGL window;
    // Starts as true so that the final false can only have come from MeClose.
    bool picked = true;
    QObject::connect(&window, &frmGL::MeClose, &window, [&](bool p) { picked = p; });
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        d.settle();
        auto* w = static_cast<frmGL*>(dlg);
        // Without a kind the window lists the same bank accounts as kind "2".
        EXPECT_EQ(column(w->tdbGrid, 0), (QStringList{"B1", "B3", "G1"}));
        d.key("tdbGrid", Qt::Key_Return);
        EXPECT_TRUE(dlg->isVisible()) << "Enter picks only in a picker";
        // Return has left the window open, so it must be closed here or ShowMe would not come
        // back.
        w->reject();
    });
    window.ShowMe();
    EXPECT_FALSE(picked);
}

TEST_P(AccountPicker, SortAndSearch)
{
    clsGL data;
    EXPECT_TRUE(pick(data, QString(), 1, [](frmGL* w, WindowDriver& d) {
        // Sorting by description runs from Z to A: Piutang, Penjualan, Kas.
        d.choose("cboSort", "Description");
        EXPECT_EQ(column(w->tdbGrid, 1), (QStringList{"Piutang", "Penjualan", "Kas"}));
        // a pasted quote, backslash and emoji are text to look for like any other
        w->txtCari->setText(QStringLiteral("O'\\😀"));
        // No account matches this text. The box is emptied all the same and the dialog stays open,
        // as the next steps need it.
        d.key("txtCari", Qt::Key_Return);
        EXPECT_EQ(w->txtCari->text(), QString());
        // Piutang is the only name with "Pi" in it. Return in the search box moves the grid to
        // 1200 but does not pick; the Return sent to the grid afterwards does.
        d.type("txtCari", "Pi");
        d.key("txtCari", Qt::Key_Return);
        EXPECT_EQ(w->txtCari->text(), QString());
        EXPECT_EQ(current(w->tdbGrid, 0), QStringLiteral("1200"));
        d.key("tdbGrid", Qt::Key_Return);
    }));
    EXPECT_EQ(data.ID(), QStringLiteral("1200"));
}

TEST_P(AccountPicker, FindDataChecksATypedNumberOfTheKind)
{
    struct Case {
        const char* kind;
        QString number;
        bool found;
        QString name;
    };
    // For kind 9 the number 1100 fails although both cash accounts refer to it, because only
    // KasNoAcc is compared. The name found for a bank account is number and holder, "456-PT
    // Contoh", not the three-part text of the picker's list. The last number is compared as one
    // whole value, so it does not find 1100.
    const Case cases[] = {
        {"1", QStringLiteral("4100"), true, QStringLiteral("Penjualan")},
        {"1", QStringLiteral("1000"), false, QString()},  // not an account documents book to
        {"1", QStringLiteral("K01"), false, QString()},
        {"9", QStringLiteral("K01"), true, QStringLiteral("Kas Kecil")},
        {"9", QStringLiteral("1100"), false, QString()},
        {"2", QStringLiteral("B2"), true, QStringLiteral("456-PT Contoh")},  // inactive, still found
        {"2", QStringLiteral("G1"), false, QString()},                      // not of type Bank
        {"2", QStringLiteral("B4"), false, QString()},                      // another location's
        {"1", QStringLiteral("1100' OR '1'='1"), false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        clsGL data;
        // The kind must be set before FindData, since it decides which accounts are searched. ID
        // and description start as "old" so that a miss can be seen to blank them both.
        data.setLookType(QLatin1String(c.kind));
        data.setID(QStringLiteral("old"));
        data.setDescription(QStringLiteral("old"));
        EXPECT_EQ(data.FindData(c.number), c.found);
        EXPECT_EQ(data.ID(), c.found ? c.number : QString());
        EXPECT_EQ(data.Description(), c.name);
        // The data source must be closed again after a hit and after a miss alike.
        EXPECT_FALSE(data.DataSource(0)->isOpen());
    }
}

TEST_P(AccountPicker, OpensByNameAsThePartnerEntryAsks)
{
    registerLedgerWindows();
    ASSERT_TRUE(OpenerRegistry::instance().has(QStringLiteral("frmGL")));
    bool answered = false;
    QVariantMap values;
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        d.settle();
        auto* w = static_cast<frmGL*>(dlg);
        EXPECT_EQ(w->tdbGrid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Curr"));
        EXPECT_EQ(current(w->tdbGrid, 0), QStringLiteral("B3"));
        d.key("tdbGrid", Qt::Key_Return);
    });
    // Mode "2" asks for the bank accounts, and B2 is inactive, so the picker opens on B3. The
    // results are checked right after this call, so the callback must have run before open
    // returns.
    OpenerRegistry::instance().open(
        QStringLiteral("frmGL"),
        {{QStringLiteral("lookup"), true}, {QStringLiteral("find"), QStringLiteral("B2")}, {QStringLiteral("mode"), QStringLiteral("2")}},
        [&](bool picked, const QVariantMap& v) {
            answered = picked;
            values = v;
        });
    EXPECT_TRUE(answered);
    EXPECT_EQ(values.value(QStringLiteral("ID")).toString(), QStringLiteral("B3"));
    EXPECT_EQ(values.value(QStringLiteral("Description")).toString(), QStringLiteral("789 | PT Contoh | Bank C"));

    // closed without a pick
    onNextModal([&](QWidget* dlg) { static_cast<QDialog*>(dlg)->reject(); });
    // Set to true first, so that the false below must come from the callback.
    answered = true;
    OpenerRegistry::instance().open(QStringLiteral("frmGL"), {{QStringLiteral("mode"), QStringLiteral("1")}},
                                    [&](bool picked, const QVariantMap&) { answered = picked; });
    EXPECT_FALSE(answered);
    // The registry is one shared instance; the entry is taken out so that it does not carry over
    // into later tests.
    OpenerRegistry::instance().remove(QStringLiteral("frmGL"));
}

TEST_P(AccountPicker, ThePartnerEntryPicksItsBankAccountHere)
{
    // Limit is an SQL keyword and has to be quoted to serve as a column name.
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", BP_Type) VALUES ('P1', 'PT Satu', 0, 0, '1')")));
    registerLedgerWindows();
    clsBP bp;
    ASSERT_TRUE(bp.FindData(QStringLiteral("P1")));
    frmBPIn entry;
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        ASSERT_TRUE(e.enabled("cmdAccount"));
        e.type("txtAccountNo", "B2");
        // Registered inside the outer handler and before the click that opens the picker. That
        // click returns only when the picker has closed, so the next line can already check the
        // number it put into the field.
        onNextModal([&](QWidget* picker) {
            WindowDriver p(picker);
            p.settle();
            // the typed account is inactive and not offered: the picker stands on the next one
            EXPECT_EQ(current(static_cast<frmGL*>(picker)->tdbGrid, 0), QStringLiteral("B3"));
            p.key("tdbGrid", Qt::Key_Return);
        });
        e.click("cmdAccount");
        EXPECT_EQ(e.text("txtAccountNo"), QStringLiteral("B3"));
        // The answer must be ready before the click, as nobody is there to respond to a question
        // while saving.
        prompter.answer(true);
        e.click("cmdSave");
        prompter.take();
    });
    entry.ShowMe(&bp, false);
    // Reads the stored row, to show that the picked B3 was saved and not the typed B2.
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT DefAccountNo FROM Inv_BP WHERE BP_Id='P1'")).toString(), QStringLiteral("B3"));
    OpenerRegistry::instance().remove(QStringLiteral("frmGL"));
}

// Runs every test of the suite once for each backend that testBackends returns.
INSTANTIATE_TEST_SUITE_P(Backends, AccountPicker, testing::ValuesIn(testsupport::testBackends()), testsupport::backendName);

}  // namespace
