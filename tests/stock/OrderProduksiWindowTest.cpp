// The production order and result picker driven offscreen: captions by mode, the row it opens on, the lines
// following the cursor, the value column by right, sort, search, picking and closing without a pick.
#include "AdjustEntryFixture.h"

#include "WindowDriver.h"
#include "stock/clsOrderProduksi.h"
#include "stock/frmOrderProduksi.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>

using testsupport::onNextModal;
using testsupport::WindowDriver;

// Drives the modal picker frmOrderProduksi offscreen against stored orders and one result. Each
// test prepares a clsOrderProduksi, sets its Tipe and passes it to run, which opens the dialog,
// lets a callback act on it and reports how it closed. The header grid and the line grid are
// checked inside that callback, while the dialog is open; what was picked is read afterwards from
// the same data object. Further helpers read the current row and the column captions.
class OrderProduksiWindow : public AdjustEntryTest {
protected:
    void SetUp() override
    {
        AdjustEntryTest::SetUp();
        // OP1 has two lines and OP2 one, so the row count alone tells whose lines are shown. Dates
        // rise with the numbers, so newest first is the reverse of number order.
        addOrder("OP1", QDate(2026, 3, 1), {{"A", 10}, {"B", 2}});
        addOrder("OP2", QDate(2026, 3, 2), {{"C", 4}});
        addOrder("OP3", QDate(2026, 3, 3), {{"A", 1}});
        addResult("N1", QDate(2026, 3, 1), "BT1", {{"A", 2, 9, "S1"}});
    }

    // A fresh Outcome is made for each opening, so closes counts one dialog only and picked starts
    // as false.
    struct Outcome {
        int closes = 0;
        bool picked = false;
    };
    // Opens the picker on `data` positioned by `seek` and runs `drive` on it.
    Outcome run(clsOrderProduksi& data, const QVariant& seek, const std::function<void(frmOrderProduksi*, WindowDriver&)>& drive)
    {
        frmOrderProduksi picker;
        Outcome o;
        // Connected before the dialog opens, so that no close signal can be missed.
        QObject::connect(&picker, &frmOrderProduksi::MeClose, &picker, [&o](bool p) {
            ++o.closes;
            o.picked = p;
        });
        // The callback has to be registered before ShowLookUp, because the outcome is read as soon
        // as that call returns and nothing after it could still drive the dialog.
        onNextModal([&](QWidget* dlg) {
            WindowDriver d(dlg);
            d.settle();
            drive(static_cast<frmOrderProduksi*>(dlg), d);
            // A callback that neither picks nor closes leaves the dialog open; rejecting it here
            // lets ShowLookUp return instead of holding up the test.
            if (dlg->isVisible())
                static_cast<QDialog*>(dlg)->reject();
        });
        picker.ShowLookUp(&data, seek);
        return o;
    }
    static QString at(QTableView* grid, int col)
    {
        const QModelIndex i = grid->currentIndex();
        // Without a current row the result is an empty text, so a comparison with a number fails
        // cleanly.
        return i.isValid() ? grid->model()->index(i.row(), col).data().toString() : QString();
    }
    static QStringList headers(QTableView* grid)
    {
        QStringList out;
        for (int c = 0; c < 6; ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
};
ERP_DB_TEST_SUITE(OrderProduksiWindow);

TEST_P(OrderProduksiWindow, CaptionsFollowTheMode)
{
    const QStringList orderCaptions{"Nota Order", "Tanggal", "Gudang", "Di Order", "Keterangan", "Operator"};
    struct Case {
        const char* tipe;
        QString title;
        QStringList captions;
    } cases[] = {
        {"R", "Nota Order Produksi", orderCaptions},
        {"G", "Nota Hasil Produksi", {"Nota", "Tanggal", "Gudang", "Batch No", "Keterangan", "Operator"}},
        {"", "Nota Order Produksi", orderCaptions},
    };
    for (const Case& c : cases) {
        clsOrderProduksi data;
        data.Tipe = c.tipe;
        run(data, QString(), [&](frmOrderProduksi* w, WindowDriver& d) {
            EXPECT_EQ(w->windowTitle(), c.title) << c.tipe;
            EXPECT_EQ(headers(w->tdbGrid), c.captions) << c.tipe;
            // The sort box keeps the order wording in every mode: with results, the grid says
            // "Nota" and "Batch No" while the box still says "Nota Order" and "Di Order".
            auto* sort = d.get<QComboBox>("cboSort");
            ASSERT_EQ(sort->count(), 6);
            EXPECT_EQ(sort->itemText(0), "Nota Order");
            EXPECT_EQ(sort->itemText(3), "Di Order");
        });
    }
}

TEST_P(OrderProduksiWindow, OpensOnTheSeekValueAndTheLinesFollowTheCursor)
{
    struct Case {
        // An empty seek opens on the first row and an exact number on its own. "OP15" sorts as
        // text between OP1 and OP2, so the next higher row, OP2, is taken; "ZZZ" lies past the end
        // and falls back to the last row, OP3.
        QString seek, row;
    } cases[] = {{"", "OP1"}, {"OP2", "OP2"}, {"OP15", "OP2"}, {"ZZZ", "OP3"}};
    for (const Case& c : cases) {
        clsOrderProduksi data;
        data.Tipe = "R";
        run(data, c.seek, [&](frmOrderProduksi* w, WindowDriver&) { EXPECT_EQ(at(w->tdbGrid, 0), c.row) << c.seek.toStdString(); });
    }
    clsOrderProduksi data;
    data.Tipe = "R";
    run(data, "OP1", [&](frmOrderProduksi* w, WindowDriver&) {
        EXPECT_EQ(w->tdbGrids->model()->rowCount(), 2);
        EXPECT_EQ(w->tdbGrids->model()->index(0, 0).data().toString(), "A");
        w->tdbGrid->setFocus();
        QTest::keyClick(w->tdbGrid, Qt::Key_Down);
        // Pending events must run before the line grid is read, so that it has caught up with the
        // move from OP1 to OP2.
        WindowDriver::settle();
        EXPECT_EQ(w->tdbGrids->model()->rowCount(), 1);
        EXPECT_EQ(w->tdbGrids->model()->index(0, 0).data().toString(), "C");
        // Production use shows neither value nor serial number.
        EXPECT_TRUE(w->tdbGrids->isColumnHidden(3));
        EXPECT_TRUE(w->tdbGrids->isColumnHidden(4));
    });
}

TEST_P(OrderProduksiWindow, TheValueOfResultLinesShowsOnlyWithTheCostRight)
{
    for (bool right : {true, false}) {
        // The row of the previous round has to go first, or the group would hold two rows for the
        // same right with different values.
        exec("delete from setotorisasi where OTORTIPE='LIMITED'");
        // Only the post flag changes between the rounds, so it alone decides whether column 3, the
        // value, is shown. The serial number in column 4 stays visible in both.
        exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
             "values ('LIMITED', 'INV_STOCK', 1, 1, 1, 1, 1, ?)",
             {right ? 1 : 0});
        sUserGroup = QStringLiteral("LIMITED");
        clsOrderProduksi data;
        data.Tipe = "G";
        run(data, QString(), [&](frmOrderProduksi* w, WindowDriver&) {
            EXPECT_EQ(w->tdbGrids->isColumnHidden(3), !right);
            EXPECT_FALSE(w->tdbGrids->isColumnHidden(4));
        });
    }
}

TEST_P(OrderProduksiWindow, EnterOrADoubleClickPicksAndClosingDoesNot)
{
    clsOrderProduksi data;
    data.Tipe = "R";
    // The same data object serves all three openings, so each pick must overwrite what the one
    // before left in it.
    Outcome o = run(data, "OP2", [](frmOrderProduksi* w, WindowDriver&) {
        w->tdbGrid->setFocus();
        QTest::keyClick(w->tdbGrid, Qt::Key_Return);
    });
    EXPECT_EQ(o.closes, 1);
    EXPECT_TRUE(o.picked);
    EXPECT_EQ(data.NoFaktur, "OP2");
    EXPECT_EQ(data.Tanggal, QDate(2026, 3, 2));
    EXPECT_EQ(data.OrderOleh, "PABRIK");

    o = run(data, "OP1", [](frmOrderProduksi* w, WindowDriver&) {
        // visualRect gives viewport coordinates, which is why the mouse events go to the viewport
        // and not to the grid itself.
        const QRect r = w->tdbGrid->visualRect(w->tdbGrid->model()->index(0, 0));
        QTest::mouseClick(w->tdbGrid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(w->tdbGrid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        WindowDriver::settle();
    });
    EXPECT_TRUE(o.picked);
    EXPECT_EQ(data.NoFaktur, "OP1");

    // A later opening closed without a pick reports none, though the earlier one picked.
    o = run(data, "OP3", [](frmOrderProduksi* w, WindowDriver&) { QTest::keyClick(w->tdbGrid, Qt::Key_Escape); });
    // Escape still sends the close signal once, with false, so a caller hears of every closing and
    // must look at the flag.
    EXPECT_EQ(o.closes, 1);
    EXPECT_FALSE(o.picked);
}

TEST_P(OrderProduksiWindow, SortingPutsTheNewestFirstAndTheSearchBoxSeeks)
{
    clsOrderProduksi data;
    data.Tipe = "R";
    run(data, "OP2", [](frmOrderProduksi* w, WindowDriver& d) {
        d.choose("cboSort", "Tanggal");
        // Sorting by date runs downwards: OP3 of 3 March comes to the top, although it was the
        // last row in number order.
        EXPECT_EQ(w->tdbGrid->model()->index(0, 0).data().toString(), "OP3");
        EXPECT_EQ(at(w->tdbGrid, 0), "OP2");  // the current row stays
        d.choose("cboSort", "Nota Order");
        d.type("txtCari", "OP2");
        // The search runs on Return, after the text is typed, and leaves the box empty for the
        // next one.
        QTest::keyClick(d.get<QLineEdit>("txtCari"), Qt::Key_Return);
        WindowDriver::settle();
        EXPECT_EQ(at(w->tdbGrid, 0), "OP2");
        EXPECT_EQ(d.text("txtCari"), "");
    });
}
