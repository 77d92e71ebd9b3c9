// The product's information note (one note for the product, whatever the location) and the selling-price
// setup of a company and location (insert or update by what the table holds at save time).
#include "../WindowFixture.h"

#include "masters/products/frmHargaJual.h"
#include "masters/products/frmStockInfo.h"
#include "platform/db/Connection.h"
#include "platform/ui/NumericBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

class NoteAndPriceSetup : public MasterWindowsTest {
protected:
    void SetUp() override
    {
        MasterWindowsTest::SetUp();
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName) values ('P1', 'Pompa')"));
    }
    // Opens the note of P1 at the login location and hands the window to `drive`.
    void note(const std::function<void(frmStockInfo&, WindowDriver&)>& drive)
    {
        frmStockInfo w;
        onNextModal([&](QWidget* dlg) {
            WindowDriver d(dlg);
            d.show();
            drive(w, d);
            if (w.isVisible())
                d.click("cmdCancel");
        });
        w.ShowMe(QStringLiteral("P1"), QStringLiteral("Pompa"));
    }
    QStringList noteRows()
    {
        QStringList out;
        auto rs = oSystem->OpenRst(cnn(), QStringLiteral("select LOID, RakNo, MinQty, MaxQty, StockInfo from Inv_Stock_MaxMin"
                                                        " where StockId = 'P1' order by LOID"));
        for (int r = 0; rs && r < rs->RecordCount(); ++r)
            out << QStringLiteral("%1 [%2] %3 %4 [%5]").arg(rs->valueAt(r, 0).toString(), rs->valueAt(r, 1).toString())
                       .arg(rs->valueAt(r, 2).toDouble()).arg(rs->valueAt(r, 3).toDouble()).arg(rs->valueAt(r, 4).toString());
        return out;
    }
    QStringList priceRows()
    {
        QStringList out;
        auto rs = oSystem->OpenRst(cnn(), QStringLiteral("select * from Inv_SetPrice order by PTID, LOID"));
        for (int r = 0; rs && r < rs->RecordCount(); ++r) {
            rs->setAbsolutePosition(r + 1);
            QStringList f{rs->value(QStringLiteral("LOID")).toString()};
            for (const char* c : {"PRICE_A", "PRICE_B", "PRICE_F", "PROFIT_A", "PROFIT_F"})
                f << (rs->value(QString::fromLatin1(c)).isNull() ? QStringLiteral("NULL") : rs->value(QString::fromLatin1(c)).toString());
            out << f.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_P(NoteAndPriceSetup, TheNoteOfAProductWithoutRowsCreatesTheLocationsRowAndIsSharedByEveryLocation)
{
    note([&](frmStockInfo& w, WindowDriver&) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Stock - Pompa"));
        EXPECT_EQ(w.txtCatatan->toPlainText(), QString());
    });
    // Cancelled: the row stays.
    EXPECT_EQ(noteRows(), QStringList{QStringLiteral("K [] 0 0 []")});
    exec(QStringLiteral("insert into Inv_Stock_MaxMin (PTID, LOID, StockId, RakNo, MinQty, MaxQty) values ('GEN', 'J', 'P1', 'R9', 1, 2)"));

    note([&](frmStockInfo& w, WindowDriver& d) {
        w.txtCatatan->setPlainText(QStringLiteral("  Kabel 'merah'\nbaris dua\n\n \n"));
        d.click("cmdSave");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(noteRows(), (QStringList{"J [R9] 1 2 [Kabel 'merah'\nbaris dua]", "K [] 0 0 [Kabel 'merah'\nbaris dua]"}));

    // From the other location the same note; an emptied note is stored empty.
    sLOID = QStringLiteral("J");
    note([&](frmStockInfo& w, WindowDriver& d) {
        EXPECT_EQ(w.txtCatatan->toPlainText(), QStringLiteral("Kabel 'merah'\nbaris dua"));
        w.txtCatatan->clear();
        d.click("cmdSave");
    });
    sLOID = QStringLiteral("K");
    EXPECT_EQ(noteRows(), (QStringList{"J [R9] 1 2 []", "K [] 0 0 []"}));
}

TEST_P(NoteAndPriceSetup, ALocationWhoseRowCameLaterShowsTheNoteAndASaveWithoutChangeKeepsIt)
{
    note([&](frmStockInfo& w, WindowDriver& d) {
        w.txtCatatan->setPlainText(QStringLiteral("Garansi 1 tahun"));
        d.click("cmdSave");
    });
    // A location that sorts before the first one gets its row afterwards, without the note (as the
    // product entry writes it there).
    exec(QStringLiteral("insert into Inv_Stock_MaxMin (PTID, LOID, StockId, RakNo, MinQty, MaxQty, StockInfo) "
                        "values ('GEN', 'A', 'P1', '', 0, 0, '')"));
    for (const char* loid : {"A", "K"}) {
        sLOID = QString::fromLatin1(loid);
        note([&](frmStockInfo& w, WindowDriver& d) {
            EXPECT_EQ(w.txtCatatan->toPlainText(), QStringLiteral("Garansi 1 tahun")) << loid;
            d.click("cmdSave");
        });
        EXPECT_EQ(noteRows(), (QStringList{"A [] 0 0 [Garansi 1 tahun]", "K [] 0 0 [Garansi 1 tahun]"})) << loid;
    }
    sLOID = QStringLiteral("K");
}

TEST_P(NoteAndPriceSetup, AFailedReadRowCreationOrSaveOfTheNoteIsShownAndKeepsTheWindowOpen)
{
    // The read fails, then the creation of the row: told, the window not shown, nothing created.
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        frmStockInfo w;
        cnn().failStatement(n);
        w.ShowMe(QStringLiteral("P1"), QStringLiteral("Pompa"));
        cnn().failStatement(0);
        EXPECT_EQ(prompter.take().size(), 1);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(noteRows(), QStringList());
    }
    // The save fails: shown, the window stays with the note typed; a second save stores it.
    note([&](frmStockInfo& w, WindowDriver& d) {
        w.txtCatatan->setPlainText(QStringLiteral("baru"));
        cnn().failStatement(1);
        d.click("cmdSave");
        EXPECT_EQ(prompter.take().size(), 1);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(noteRows(), QStringList{QStringLiteral("K [] 0 0 []")});
        d.click("cmdSave");
    });
    EXPECT_EQ(noteRows(), QStringList{QStringLiteral("K [] 0 0 [baru]")});
}

TEST_P(NoteAndPriceSetup, ThePriceSetupInsertsTheLocationsRowOnceAndUpdatesItAfter)
{
    frmHargaJual w;
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        d.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Harga Jual"));
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(w.txtEntri[i]->text(), QString()) << i;
            EXPECT_EQ(w.TDBNumber1[i]->value(), 0) << i;
        }
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtEntri0"));
        d.type("txtEntri0", "  eceran 'toko' ");
        d.type("txtEntri5", "grosir");
        d.type("TDBNumber10", "12.5");
        d.type("TDBNumber15", "3");
        d.click("cmdSave");
    });
    w.ShowMe();
    EXPECT_EQ(priceRows(), QStringList{QStringLiteral("K|ECERAN 'TOKO'||GROSIR|12.5|3")});

    // The next opening shows the row; a save updates it (an emptied caption stays an empty text).
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        EXPECT_EQ(w.txtEntri[0]->text(), QStringLiteral("ECERAN 'TOKO'"));
        EXPECT_EQ(w.TDBNumber1[5]->value(), 3);
        d.focus("txtEntri0");
        d.key(Qt::Key_Delete);
        d.type("TDBNumber15", "4");
        d.click("cmdSave");
    });
    w.ShowMe();
    EXPECT_EQ(priceRows(), QStringList{QStringLiteral("K|||GROSIR|12.5|4")});

    // Another location keeps a row of its own.
    sLOID = QStringLiteral("J");
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        EXPECT_EQ(w.txtEntri[0]->text(), QString());
        d.type("txtEntri1", "b");
        d.click("cmdSave");
    });
    w.ShowMe();
    sLOID = QStringLiteral("K");
    EXPECT_EQ(priceRows(), (QStringList{"J||B||0|0", "K|||GROSIR|12.5|4"}));
}

TEST_P(NoteAndPriceSetup, TwoWindowsOpenedWithoutARowBothSavingLeaveOneRow)
{
    frmHargaJual first, second;
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        d.type("txtEntri0", "satu");
        // The second workstation opened before the first one saved.
        onNextModal([&](QWidget* dlg2) {
            WindowDriver d2(dlg2);
            d2.type("txtEntri0", "dua");
            d.click("cmdSave");  // the first saves while the second is open
            d2.click("cmdSave");
        });
        second.ShowMe();
        if (first.isVisible())
            d.click("cmdCancel");
    });
    first.ShowMe();
    EXPECT_EQ(priceRows(), QStringList{QStringLiteral("K|DUA|||0|0")});
}

TEST_P(NoteAndPriceSetup, AFailedPriceSaveIsShownAndTheNextSaveTriesAgain)
{
    frmHargaJual w;
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        d.type("txtEntri0", "a");
        cnn().failStatement(2);  // the look at the table passes, the insert fails
        d.click("cmdSave");
        EXPECT_EQ(prompter.take().size(), 1);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtEntri0"));
        EXPECT_EQ(w.txtEntri[0]->text(), QStringLiteral("A"));
        d.click("cmdSave");
    });
    w.ShowMe();
    EXPECT_EQ(priceRows(), QStringList{QStringLiteral("K|A|||0|0")});
}

TEST_P(NoteAndPriceSetup, LongAndOddTextsAreStoredAsTextCutOnlyToTheirColumns)
{
    QString longText = QStringLiteral("a'b\\c\"d");
    while (longText.size() < 10000)
        longText += QStringLiteral("x");
    note([&](frmStockInfo& w, WindowDriver& d) {
        w.txtCatatan->setPlainText(longText + QChar(0xD83D));  // ends in half an emoji
        d.click("cmdSave");
    });
    EXPECT_EQ(scalar(QStringLiteral("select StockInfo from Inv_Stock_MaxMin where StockId = 'P1'")).toString(), longText);

    frmHargaJual w;
    onNextModal([&](QWidget* dlg) {
        WindowDriver d(dlg);
        w.txtEntri[2]->setFocus();
        w.txtEntri[2]->setText(longText);  // as pasted
        d.click("cmdSave");
    });
    w.ShowMe();
    EXPECT_EQ(scalar(QStringLiteral("select PRICE_C from Inv_SetPrice")).toString(), longText.left(50).toUpper());
}

}  // namespace

ERP_DB_TEST_SUITE(NoteAndPriceSetup);
