// The members of a set: the add list and its tick grid (edit gate, the sort of ticked rows, the quantities
// passed over, one transaction per save), the member list with its rights, and the products offered.
#include "../WindowFixture.h"

#include "masters/products/clsGroupStock.h"
#include "masters/products/frmGroupStock.h"
#include "masters/products/frmGroupStockIn.h"
#include "platform/db/Connection.h"
#include "platform/ui/LineGrid.h"

#include <QTableView>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// The tests share one clsGroupStock set to SET: addWindow() passes it to the dialog, and the
// failure test calls its AddMembers directly. stored() reads back what reached the table.
class SetMembers : public MasterWindowsTest {
protected:
    void SetUp() override
    {
        MasterWindowsTest::SetUp();
        // The set, three products of this location and one made at another.
        for (const char* id : {"SET", "A1", "B2", "C3"})
            exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, IsBuild) values (?, ?, ?)"),
                 {QString::fromLatin1(id), QStringLiteral("Nama ") + QString::fromLatin1(id), QString::fromLatin1(id) == QLatin1String("SET") ? 1 : 0});
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, PTID, LOID) values ('D4', 'Nama D4', 'XX', 'Z')"));
        data.setStock_id(QStringLiteral("SET"));
    }
    // Own location only, as memberid=qty in order of code; a row of another location has to be
    // counted apart.
    QStringList stored()
    {
        QStringList out;
        auto rs = oSystem->OpenRst(cnn(), QStringLiteral("select memberid, qty from Inv_Stock_Group where PTID = 'GEN' and LOID = 'K' and stockid = 'SET' order by memberid"));
        for (int r = 0; rs && r < rs->RecordCount(); ++r)
            out << rs->valueAt(r, 0).toString() + QLatin1Char('=') + QString::number(rs->valueAt(r, 1).toDouble());
        return out;
    }
    // Goes by the Space key on the tick column, as an operator would, so whatever the grid ties to
    // that key happens here too.
    static void tick(ui::LineGrid* g, int row)
    {
        g->setFocus();
        g->select(row, 0);
        QTest::keyClick(g, Qt::Key_Space);
    }
    // Opens the add window on the set and hands it to `drive`.
    bool addWindow(const std::function<void(frmGroupStockIn&, WindowDriver&)>& drive)
    {
        // Returns the flag MeClose carried, or false when the signal never came. drive runs while
        // ShowMe is blocking; a window still visible after it is cancelled, since ShowMe would
        // otherwise not return, and one that a save has closed is left alone.
        frmGroupStockIn w;
        bool closedSaved = false;
        QObject::connect(&w, &frmGroupStockIn::MeClose, [&](bool saved) { closedSaved = saved; });
        onNextModal([&](QWidget* dlg) {
            WindowDriver d(dlg);
            d.show();
            drive(w, d);
            if (w.isVisible())
                d.click("cmdCancel");
        });
        w.ShowMe(&data, true);
        return closedSaved;
    }

    clsGroupStock data;
};

TEST_P(SetMembers, TheAddListOffersEveryProductButTheSetWhereverItWasMadeAndGatesTheQuantityByTheTick)
{
    addWindow([&](frmGroupStockIn& w, WindowDriver& d) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Add Stock Member Data"));
        ui::LineGrid* g = w.VSGrid;
        QStringList ids;
        // Row 0 is the heading. Column 0 holds the tick, 1 the quantity, 2 the code and 3 the
        // name.
        for (int r = 1; r < g->rows(); ++r)
            ids << g->textMatrix(r, 2);
        EXPECT_EQ(ids, (QStringList{"A1", "B2", "C3", "D4"}));
        EXPECT_EQ(g->textMatrix(4, 3), QStringLiteral("Nama D4"));
        EXPECT_FALSE(g->isChecked(1, 0));
        // The quantity takes typing only in a ticked row; code and name never.
        bool cancel = false;
        // Asks the gate directly, without an editor: the window answers through the pointer, and
        // row 1 is not ticked yet.
        emit g->beforeEdit(1, 1, &cancel);
        EXPECT_TRUE(cancel);
        tick(g, 1);
        EXPECT_TRUE(g->isChecked(1, 0));
        d.typeInCell(g, 1, 1, QStringLiteral("2.5"));
        EXPECT_EQ(g->valueMatrix(1, 1), 2.5);
        for (int col : {2, 3}) {
            // Reset so that a true left by the question before cannot pass for this column's
            // answer.
            cancel = false;
            emit g->beforeEdit(1, col, &cancel);
            EXPECT_TRUE(cancel) << col;
        }
    });
}

TEST_P(SetMembers, ScatteredTicksAreSortedUpAndStoredPassingOverAZeroQuantity)
{
    const bool saved = addWindow([&](frmGroupStockIn& w, WindowDriver& d) {
        ui::LineGrid* g = w.VSGrid;
        // Out of order and with row 1 left unticked, so the save has rows to move.
        for (int r : {2, 4, 3}) {
            tick(g, r);
        }
        d.typeInCell(g, 2, 1, QStringLiteral("1.25"));
        d.typeInCell(g, 4, 1, QStringLiteral("3"));
        // C3 (row 3) stays at 0.
        prompter.answer(false);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
        // Answered No: nothing written, the ticked rows now on top.
        EXPECT_EQ(stored(), QStringList());
        // The three ticked rows moved up in their list order, not in the order of ticking, and A1
        // sank to row 4.
        QStringList top;
        for (int r = 1; r <= 3; ++r)
            top << g->textMatrix(r, 2);
        EXPECT_EQ(top, (QStringList{"B2", "C3", "D4"}));
        EXPECT_FALSE(g->isChecked(4, 0));
        EXPECT_EQ(g->textMatrix(4, 2), QStringLiteral("A1"));
        // The second save works on rows already sorted; the quantities have moved with their
        // codes, as the stored result shows.
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(saved);
    // C3 was ticked but stayed at 0: it is passed over without a message and does not hold back
    // the others.
    EXPECT_EQ(stored(), (QStringList{"B2=1.25", "D4=3"}));
}

TEST_P(SetMembers, AMemberAlreadyStoredIsRefusedAndNothingOfThatSaveStays)
{
    exec(QStringLiteral("insert into Inv_Stock_Group (PTID, LOID, stockid, memberid, qty) values ('GEN', 'K', 'SET', 'C3', 9)"));
    // C3 is still offered although it is a member already, so the clash shows up only on saving.
    // A1 would be a valid member by itself, but is not kept either: the save goes through whole or
    // not at all.
    const bool saved = addWindow([&](frmGroupStockIn& w, WindowDriver& d) {
        ui::LineGrid* g = w.VSGrid;
        tick(g, 1);
        tick(g, 3);
        d.typeInCell(g, 1, 1, QStringLiteral("1"));
        d.typeInCell(g, 3, 1, QStringLiteral("2"));
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), (QStringList{"Simpan perubahan data ini... ?", "Stock Member 'C3' already exists...!!!"}));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(stored(), QStringList{QStringLiteral("C3=9")});
    });
    // The refused save left the window open and addWindow cancelled it, hence not saved.
    EXPECT_FALSE(saved);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("C3=9")});
}

TEST_P(SetMembers, ASaveWithNothingTickedClosesAsSaved)
{
    // Yes to the question with no ticks writes nothing, but the window still reports saved.
    EXPECT_TRUE(addWindow([&](frmGroupStockIn&, WindowDriver& d) {
        prompter.answer(true);
        d.click("cmdSave");
        prompter.takeTexts();
    }));
    EXPECT_EQ(stored(), QStringList());
}

TEST_P(SetMembers, AFailureAtAnyInsertKeepsNothingOfTheSave)
{
    const QList<QPair<QString, double>> members{{"A1", 1}, {"B2", 2}, {"D4", 0.5}};
    // One insert per member, so failing statement n must name member n: with n = 3 the inserts of
    // A1 and B2 come first and must be taken back when D4 fails.
    for (int n = 1; n <= members.size(); ++n) {
        cnn().failStatement(n);
        QString failed;
        EXPECT_FALSE(data.AddMembers(members, &failed)) << n;
        cnn().failStatement(0);
        EXPECT_EQ(failed, members[n - 1].first);
        EXPECT_NE(nErrNo, 0);
        // nErrNo is global, so the error is cleared before the next round.
        nErrNo = 0;
        EXPECT_EQ(stored(), QStringList()) << n;
    }
    // Null is accepted for the failed member when all goes well.
    EXPECT_TRUE(data.AddMembers(members, nullptr));
    EXPECT_EQ(stored(), (QStringList{"A1=1", "B2=2", "D4=0.5"}));
}

TEST_P(SetMembers, TheMemberListShowsMembersFromAnyLocationAddsAndDeletesWithTheirRights)
{
    exec(QStringLiteral("insert into Inv_Stock_Group (PTID, LOID, stockid, memberid, qty) values ('GEN', 'K', 'SET', 'D4', 2)"));
    exec(QStringLiteral("insert into Inv_Stock_Group (PTID, LOID, stockid, memberid, qty) values ('GEN', 'K', 'SET', 'A1', 1.5)"));
    // The row at J must be neither shown in the list nor in the way of adding B2 here.
    exec(QStringLiteral("insert into Inv_Stock_Group (PTID, LOID, stockid, memberid, qty) values ('GEN', 'J', 'SET', 'B2', 7)"));
    frmGroupStock list;
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        d.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Nama SET - Member List"));
        EXPECT_EQ(column(list.tdbGrid, 1), (QStringList{"A1", "D4"}));
        EXPECT_EQ(column(list.tdbGrid, 2), (QStringList{"Nama A1", "Nama D4"}));
        EXPECT_EQ(column(list.tdbGrid, 0), (QStringList{"1.50", "2.00"}));
        // Insert opens the add list; its save refreshes the list.
        onNextModal([&](QWidget* add) {
            // This second handler is set while the outer dialog is running and serves the add
            // window that Insert opens; the list creates that window, so its grid is found by
            // name.
            WindowDriver a(add);
            auto* g = a.get<ui::LineGrid>("VSGrid");
            tick(g, 2);  // B2
            a.typeInCell(g, 2, 1, QStringLiteral("4"));
            prompter.answer(true);
            a.click("cmdSave");
            prompter.takeTexts();
        });
        d.key("tdbGrid", Qt::Key_Insert);
        EXPECT_EQ(column(list.tdbGrid, 1), (QStringList{"A1", "B2", "D4"}));
        // Delete asks about the current member.
        list.tdbGrid->setCurrentIndex(list.tdbGrid->model()->index(2, 0));
        // Row 2 is D4 now that B2 has come in between.
        prompter.answer(true);
        d.key("tdbGrid", Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Hapus Data Member 'D4' dari Stock Ini ?")});
        EXPECT_EQ(column(list.tdbGrid, 1), (QStringList{"A1", "B2"}));
        dlg->close();
    });
    list.ShowMe(QStringLiteral("SET"), QStringLiteral("Nama SET"));
    EXPECT_EQ(stored(), (QStringList{"A1=1.5", "B2=4"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock_Group where LOID = 'J'")), 1);

    // Without the add and delete rights both keys are refused with the refusal box.
    loginWithRights(QStringLiteral("INV_STOCK"), QStringLiteral("110111"));
    // Under this login Delete gives one message, the refusal in place of the question, and both
    // members stay.
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        d.show();
        list.tdbGrid->setCurrentIndex(list.tdbGrid->model()->index(0, 0));
        d.key("tdbGrid", Qt::Key_Delete);
        EXPECT_EQ(prompter.take().size(), 1);
        EXPECT_EQ(stored().size(), 2);
        dlg->close();
    });
    list.ShowMe(QStringLiteral("SET"), QStringLiteral("Nama SET"));
    loginWithRights(QStringLiteral("INV_STOCK"), QStringLiteral("011111"));
    // Insert is refused before the add window opens, so no inner handler is set.
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        d.show();
        d.key("tdbGrid", Qt::Key_Insert);
        EXPECT_EQ(prompter.take().size(), 1);
        dlg->close();
    });
    list.ShowMe(QStringLiteral("SET"), QStringLiteral("Nama SET"));
}

}  // namespace

ERP_DB_TEST_SUITE(SetMembers);
