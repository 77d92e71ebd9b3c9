// The limits of a product per warehouse: the grid of every warehouse, the edit gate, the save (lines with a
// limit above zero, the login location's rows only, one transaction), and the comma-separated export.
#include "../WindowFixture.h"

#include "masters/products/CsvWriter.h"
#include "masters/products/frmStockGdgMaxMin.h"
#include "platform/db/Connection.h"
#include "platform/ui/LineGrid.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// One product P1 at location K with four warehouses, two of them with limits, and a row at J that
// shows whether a save strays. open() drives the window, gridLines() gives what it shows and
// stored() what the table holds.
class StockLimits : public MasterWindowsTest {
protected:
    void SetUp() override
    {
        MasterWindowsTest::SetUp();
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName) values ('P1', 'Pompa')"));
        // G1 and G3 get no limits below: the grid has to show them all the same, with zeros.
        for (const char* g : {"G1", "G2", "G3", "G4"})
            exec(QStringLiteral("insert into Inv_Gudang (PTID, LOID, Gudang_Id) values ('GEN', 'K', ?)"), {QString::fromLatin1(g)});
        exec(QStringLiteral("insert into Inv_Gudang (PTID, LOID, Gudang_Id) values ('GEN', 'J', 'G1')"));
        limit("K", "G2", 1, 8);
        limit("K", "G4", 2, 9);
        limit("J", "G1", 3, 7);  // another location's row: never touched here
    }
    void limit(const char* lo, const char* g, double min, double max)
    {
        exec(QStringLiteral("insert into Inv_Stock_Gdg_MaxMin (PTID, LOID, StockId, Gudang_Id, MinQty, MaxQty) values ('GEN', ?, 'P1', ?, ?, ?)"),
             {QString::fromLatin1(lo), QString::fromLatin1(g), min, max});
    }
    QStringList stored()
    {
        // Both locations are read, unlike the grid, so each comparison also covers the row at J.
        QStringList out;
        auto rs = oSystem->OpenRst(cnn(), QStringLiteral("select LOID, Gudang_Id, MinQty, MaxQty from Inv_Stock_Gdg_MaxMin"
                                                        " where StockId = 'P1' order by LOID, Gudang_Id"));
        for (int r = 0; rs && r < rs->RecordCount(); ++r)
            out << QStringLiteral("%1 %2 %3/%4").arg(rs->valueAt(r, 0).toString(), rs->valueAt(r, 1).toString())
                       .arg(rs->valueAt(r, 2).toDouble()).arg(rs->valueAt(r, 3).toDouble());
        return out;
    }
    static QStringList gridLines(ui::LineGrid* g)
    {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r)
            out << QStringLiteral("%1 %2 %3/%4").arg(g->textMatrix(r, 0), g->textMatrix(r, 1)).arg(g->valueMatrix(r, 2)).arg(g->valueMatrix(r, 3));
        return out;
    }
    // Opens the window on the product and hands it to `drive`; answers whether it closed as saved.
    bool open(const QString& stockId, const std::function<void(frmStockGdgMaxMin&, WindowDriver&)>& drive)
    {
        // saved stays false unless MeClose brings true. The handler is set first because ShowMe
        // returns only once the window is closed; a window that drive left open is cancelled for
        // that reason.
        frmStockGdgMaxMin w;
        bool saved = false;
        QObject::connect(&w, &frmStockGdgMaxMin::MeClose, [&](bool s) { saved = s; });
        onNextModal([&](QWidget* dlg) {
            WindowDriver d(dlg);
            d.show();
            drive(w, d);
            if (w.isVisible())
                d.click("cmdCancel");
        });
        w.ShowMe(stockId);
        return saved;
    }
};

TEST_P(StockLimits, ShowsEveryWarehouseOfTheLocationAndGatesTheFixedColumns)
{
    open(QStringLiteral("P1"), [&](frmStockGdgMaxMin& w, WindowDriver&) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit Data Max&Min Gudang - P1"));
        EXPECT_EQ(gridLines(w.VsGrid), (QStringList{"1 G1 0/0", "2 G2 1/8", "3 G3 0/0", "4 G4 2/9"}));
        // Columns 0 and 1, the line number and warehouse, must be refused; 2 and 3, the limits,
        // must be let through.
        for (int col : {0, 1, 2, 3}) {
            bool cancel = false;
            emit w.VsGrid->beforeEdit(1, col, &cancel);
            EXPECT_EQ(cancel, col < 2) << col;
        }
    });
}

TEST_P(StockLimits, SavesTheLinesWithALimitAboveZeroAsTypedAndLeavesOtherLocations)
{
    EXPECT_TRUE(open(QStringLiteral("P1"), [&](frmStockGdgMaxMin& w, WindowDriver& d) {
        const struct {
            int row;
            const char* min;
            const char* max;
        } edits[] = {
            {1, "5", "0"},    // a minimum alone is written
            {2, "0", "0"},    // both back to zero: the row goes
            {3, "-1", "0"},   // negative and zero: not written
            {4, "10", "4"},   // a minimum above the maximum is kept as typed
        };
        // Typed over 0/0, 1/8, 0/0 and 2/9. One limit above zero is enough for a line to be
        // written, and the pair is stored without a check of one against the other.
        for (const auto& e : edits) {
            d.typeInCell(w.VsGrid, e.row, 2, QString::fromLatin1(e.min));
            d.typeInCell(w.VsGrid, e.row, 3, QString::fromLatin1(e.max));
        }
        prompter.answer(true);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    }));
    // The rows of K are replaced as a whole: G2 had 1/8 and is gone because its line was not
    // written again.
    EXPECT_EQ(stored(), (QStringList{"J G1 3/7", "K G1 5/0", "K G4 10/4"}));
}

TEST_P(StockLimits, ANoOrAFailureAtAnyStatementKeepsTheOldLimitsAndTheWindowOpen)
{
    const QStringList before = stored();
    EXPECT_FALSE(open(QStringLiteral("P1"), [&](frmStockGdgMaxMin& w, WindowDriver& d) {
        // G1 now has a limit above zero, like G2 and G4; G3 gets two negatives and falls out of
        // the save.
        d.typeInCell(w.VsGrid, 1, 2, QStringLiteral("6"));
        d.typeInCell(w.VsGrid, 3, 3, QStringLiteral("-2"));
        d.typeInCell(w.VsGrid, 3, 2, QStringLiteral("-3"));
        prompter.answer(false);
        d.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts().size(), 1);
        EXPECT_EQ(stored(), before);
        // The delete, then the inserts of G1, G2 and G4: each failing in turn.
        for (int n = 1; n <= 4; ++n) {
            // The typed values stay in the grid after a failure, so each pass issues the same four
            // statements. From n = 2 on the delete has already run, and the unchanged table shows
            // it taken back.
            prompter.answer(true);
            cnn().failStatement(n);
            d.click("cmdSave");
            cnn().failStatement(0);
            const QStringList messages = prompter.takeTexts();
            // Leaves only this lambda when it fails: open() still cancels the window, so the modal
            // loop ends.
            ASSERT_EQ(messages.size(), 2) << n;
            EXPECT_FALSE(messages[1].isEmpty());
            EXPECT_TRUE(w.isVisible()) << n;
            EXPECT_EQ(stored(), before) << n;
            EXPECT_EQ(w.VsGrid->textMatrix(1, 2), QStringLiteral("6"));
        }
    }));
}

TEST_P(StockLimits, ALocationWithoutWarehousesShowsOneEmptyLineThatIsNeverWritten)
{
    exec(QStringLiteral("delete from Inv_Gudang where LOID = 'K'"));
    exec(QStringLiteral("delete from Inv_Stock_Gdg_MaxMin where LOID = 'K'"));
    EXPECT_TRUE(open(QStringLiteral("P1"), [&](frmStockGdgMaxMin& w, WindowDriver& d) {
        // The heading and one blank line. A minimum of 4 typed into it has no warehouse to belong
        // to, so the save reports success and writes nothing.
        ASSERT_EQ(w.VsGrid->rows(), 2);
        EXPECT_EQ(w.VsGrid->textMatrix(1, 1), QString());
        d.typeInCell(w.VsGrid, 1, 2, QStringLiteral("4"));
        prompter.answer(true);
        d.click("cmdSave");
        prompter.takeTexts();
    }));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("J G1 3/7")});
}

TEST_P(StockLimits, ExportsTheGridInsideTheFolderWithSeparatorsInTheIdReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    exec(QStringLiteral("insert into Inv_Stock (StockId, StockName) values ('A/B', 'Miring')"));
    // A comma and a quote in the id, which the file can hold only in quoted form; the warehouse
    // comes fifth in the grid.
    exec(QStringLiteral("insert into Inv_Gudang (PTID, LOID, Gudang_Id) values ('GEN', 'K', 'G9,\"x')"));
    // The same folder without a trailing separator, with a slash and with a backslash: all three
    // have to give the same file.
    const struct {
        QString folder;
    } folders[] = {{dir.path()}, {dir.path() + QStringLiteral("/")}, {dir.path() + QStringLiteral("\\")}};
    for (const auto& f : folders) {
        // Removed first, so that a file found afterwards comes from this pass.
        QFile::remove(dir.filePath(QStringLiteral("A_B.csv")));
        open(QStringLiteral("A/B"), [&](frmStockGdgMaxMin& w, WindowDriver& d) {
            // Proposed in the operator's documents folder, not the program's.
            EXPECT_EQ(QDir::fromNativeSeparators(w.txtPath->text()),
                      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
            EXPECT_NE(QDir(w.txtPath->text()), QDir(oSystem->programFolder()));
            d.typeInCell(w.VsGrid, 5, 2, QStringLiteral("1.5"));  // unsaved: exported all the same
            // Written as the grid shows them: two decimals at most, no grouping.
            d.typeInCell(w.VsGrid, 1, 3, QStringLiteral("5.1"));
            // Rounded to 1234.57; the display groups it with a comma, which in the file would
            // split the field.
            d.typeInCell(w.VsGrid, 2, 2, QStringLiteral("1234.567"));
            EXPECT_EQ(w.VsGrid->displayText(2, 2), QStringLiteral("1,234.57"));
            d.type("txtEntri4", f.folder);
            d.click("Command1");
            EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Export Done...!!!")});
        });
        QFile file(dir.filePath(QStringLiteral("A_B.csv")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.folder.toStdString();
        // No heading line, CRLF line ends, zeros written out, and the quote in the id doubled
        // inside the surrounding quotes. The product has no stored limits, so the figures other
        // than 0 are those typed above.
        EXPECT_EQ(QString::fromUtf8(file.readAll()),
                  QStringLiteral("1,G1,0,5.1\r\n2,G2,1234.57,0\r\n3,G3,0,0\r\n4,G4,0,0\r\n5,\"G9,\"\"x\",1.5,0\r\n"));
    }
    // Three exports, one file: nothing under another name was left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("A_B.csv")});

    // A folder that cannot be written: the reason is shown, nothing else happens.
    open(QStringLiteral("P1"), [&](frmStockGdgMaxMin&, WindowDriver& d) {
        d.type("txtEntri4", dir.filePath(QStringLiteral("missing/deeper")));
        d.click("Command1");
        const QStringList messages = prompter.takeTexts();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_NE(messages[0], QStringLiteral("Export Done...!!!"));
    });
}

TEST(CsvWriterFields, QuotesOnlyWhatNeedsItAndWritesNumbersWithAPoint)
{
    const struct {
        QString in, out;
    } cases[] = {{"plain", "plain"}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
                 {"two\nlines", "\"two\nlines\""}, {"", ""}};
    // A comma, quote or line break brings quotes around the field, and a quote inside is doubled;
    // an empty field stays empty, without quotes.
    for (const auto& c : cases)
        EXPECT_EQ(CsvWriter::field(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(CsvWriter::number(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(CsvWriter::number(-0.25), QStringLiteral("-0.25"));
    const struct {
        double value;
        const char* format;
        const char* out;
    } numbers[] = {{5.1, "", "5.1"},           {5.1, "#,##0.##", "5.1"},       {2.675, "#,##0.##", "2.68"},
                   {1234567.5, "#,##0.##", "1234567.5"}, {-0.004, "#,##0.##", "0"}, {7, "#,##0.00", "7.00"}};
    // The format decides only the decimals; its grouping is left out, so 1234567.5 has no commas.
    // 2.675 is held in binary a little below that value and must still give 2.68, -0.004 must lose
    // its sign, and 0.00 pads 7 to 7.00.
    for (const auto& n : numbers)
        EXPECT_EQ(CsvWriter::number(n.value, QString::fromLatin1(n.format)), QString::fromLatin1(n.out)) << n.value << n.format;
    // The id becomes a single file name: one made of dots alone turns into underscores, while in
    // the second case the separators are replaced and the inner dots stay, so neither path leads
    // out of the folder.
    EXPECT_EQ(CsvWriter::pathIn(QStringLiteral("/tmp/x"), QStringLiteral("..")), QStringLiteral("/tmp/x/__.csv"));
    EXPECT_EQ(CsvWriter::pathIn(QStringLiteral("/tmp/x"), QStringLiteral("a\\..\\b")), QStringLiteral("/tmp/x/a_.._b.csv"));
}

}  // namespace

ERP_DB_TEST_SUITE(StockLimits);
