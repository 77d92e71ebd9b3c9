// The picture window of a product: attach, replace and delete through the grid, the numbering (unique per
// product, a deleted number coming back only when it was the highest), the bytes stored as the file holds them,
// the refusals (rights, a file that is no picture, a save that fails at any statement), odd paths, and the
// viewport's scrolling.

#include "DbTest.h"
#include "WindowDriver.h"
#include "WordedFailure.h"
#include "admin/AdminMenus.h"
#include "admin/frmImages.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/ValueFormat.h"

#include <QCryptographicHash>

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>

#include "QStringPrinters.h"

using namespace testsupport;

namespace {

const QString kStock = QStringLiteral("BRG-01");

class ImagesWindow : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }

    // A picture file of the given size and colour; its bytes as written.
    QString picture(const QString& name, int w, int h, Qt::GlobalColor colour, const char* format = "PNG")
    {
        const QString path = m_dir.filePath(name);
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path, format)) << path.toStdString();
        return path;
    }
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    static QString digest(const QByteArray& b) { return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex()); }

    // Every stored picture: "product|no|name|path|md5 of the bytes".
    QStringList stored()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("SELECT StockId, ImagesNo, ImagesName, Name, Images FROM Inv_Stock_Images "
                                             "ORDER BY StockId, ImagesNo"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringList{rs->text(QStringLiteral("StockId")), rs->value(QStringLiteral("ImagesNo")).toString(),
                               rs->text(QStringLiteral("ImagesName")), rs->text(QStringLiteral("Name")),
                               digest(rs->value(QStringLiteral("Images")).toByteArray())}
                       .join(QLatin1Char('|'));
        return out;
    }
    QString row(const QString& path, int no, const QString& stock = kStock)
    {
        return QStringList{stock, QString::number(no), QStringLiteral("ST") + stock + QLatin1Char('.') + QString::number(no), path,
                           digest(fileBytes(path))}
            .join(QLatin1Char('|'));
    }
    // The grid's rows below the heading: "no|name|path".
    static QStringList gridRows(ui::LineGrid* g)
    {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r)
            out << g->textMatrix(r, 0) + QLatin1Char('|') + g->textMatrix(r, 1) + QLatin1Char('|') + g->textMatrix(r, 3);
        return out;
    }
    void setRight(const char* flag, int value)
    {
        ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE SetOtorisasi SET %1 = ? WHERE OTORID = 'INV_STOCK'").arg(QLatin1String(flag)),
                                  {value}));
    }
    // Opens the window on the product and runs `drive` while it shows.
    void withWindow(const std::function<void(frmImages&, WindowDriver&, ui::LineGrid*)>& drive, const QString& stock = kStock)
    {
        frmImages w;
        w.F_PayNo = stock;
        w.F_Type = QStringLiteral("ST");
        WindowDriver d(&w);
        onNextModal([&](QWidget*) {
            drive(w, d, d.get<ui::LineGrid>(QStringLiteral("VsGrid")));
            if (w.isVisible())
                d.click(QStringLiteral("cmdCancel"));
        });
        w.ShowImages(stock);
    }
    // Clicks a row's cell button with the file the dialog answers (empty: cancelled); the dialog must be asked.
    void attach(WindowDriver& d, ui::LineGrid* g, int row, const QString& path)
    {
        prompter.answerFile(path);
        d.clickCellButton(g, row, 2);
        const QList<ScriptedPrompter::Message> m = prompter.take();
        ASSERT_FALSE(m.isEmpty());
        EXPECT_EQ(m[0].kind, QStringLiteral("Open File"));
        EXPECT_EQ(m[0].text, QStringLiteral("Open Dialog Box|Bitmap (*.bmp);;Jpg (*.jpg);;Jpeg (*.jpeg);;Gif (*.gif);;All Files (*.*)"));
        for (int i = 1; i < m.size(); ++i)
            ADD_FAILURE() << "unexpected " << m[i].kind.toStdString() << ": " << m[i].text.toStdString();
    }

    QTemporaryDir m_dir;
};

TEST_P(ImagesWindow, AttachReplaceAndDeleteKeepTheGridAndTheTableInStep)
{
    const QString red = picture(QStringLiteral("merah.png"), 40, 30, Qt::red);
    const QString green = picture(QStringLiteral("hijau.bmp"), 50, 20, Qt::green, "BMP");
    const QString blue = picture(QStringLiteral("biru.png"), 10, 10, Qt::blue);
    const QString black = picture(QStringLiteral("hitam.png"), 25, 25, Qt::black);
    // Another product's picture is never listed or touched.
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Stock_Images (StockId, ImagesNo, ImagesName, Name, Images) "
                                             "VALUES ('LAIN', 1, 'STLAIN.1', 'x', ?)"),
                              {fileBytes(black)}));
    const QString other = stored().value(0);
    withWindow([&](frmImages& w, WindowDriver& d, ui::LineGrid* g) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("BRG-01 ( Validation Images ) "));
        EXPECT_EQ(g->textMatrix(0, 0), QStringLiteral("No"));
        EXPECT_EQ(g->textMatrix(0, 1), QStringLiteral("Images Name"));
        EXPECT_EQ(g->textMatrix(0, 3), QStringLiteral("Full Path"));
        EXPECT_EQ(g->colWidth(1), 3500);
        // No picture yet: the heading and one empty row, nothing shown.
        EXPECT_EQ(gridRows(g), QStringList{QStringLiteral("||")});
        EXPECT_TRUE(d.get<QLabel>(QStringLiteral("Image1"))->pixmap().isNull());
        // A cancelled dialog stores nothing and changes no row.
        attach(d, g, 1, QString());
        EXPECT_TRUE(stored() == QStringList{other});
        EXPECT_EQ(gridRows(g), QStringList{QStringLiteral("||")});

        attach(d, g, 1, red);
        attach(d, g, 2, green);
        attach(d, g, 3, blue);
        EXPECT_EQ(gridRows(g), (QStringList{"1|STBRG-01.1|" + red, "2|STBRG-01.2|" + green, "3|STBRG-01.3|" + blue, "||"}));
        EXPECT_EQ(d.get<QLabel>(QStringLiteral("Image1"))->pixmap().size(), QSize(10, 10));
        // A row below the empty one is not reached (the row above it must hold a picture).
        g->setRows(6);
        prompter.answerFile(black);
        d.clickCellButton(g, 5, 2);
        EXPECT_TRUE(prompter.take().isEmpty());
        prompter.clear();

        // Choosing row 2 shows its picture; a file chosen there replaces its bytes and path, number and name stay.
        g->select(2, 1);
        EXPECT_EQ(d.get<QLabel>(QStringLiteral("Image1"))->pixmap().size(), QSize(50, 20));
        attach(d, g, 2, black);
        EXPECT_EQ(gridRows(g), (QStringList{"1|STBRG-01.1|" + red, "2|STBRG-01.2|" + black, "3|STBRG-01.3|" + blue, "||"}));

        // Delete asks first: No keeps it; Yes removes picture 2 from the grid and the table.
        g->select(2, 0);
        prompter.answer(false);
        d.key(QStringLiteral("VsGrid"), Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Delete This Picture information...?")});
        EXPECT_EQ(stored().size(), 4);
        prompter.answer(true);
        d.key(QStringLiteral("VsGrid"), Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Delete This Picture information...?")});
        EXPECT_EQ(gridRows(g), (QStringList{"1|STBRG-01.1|" + red, "3|STBRG-01.3|" + blue, "||"}));
        // Other keys do nothing and say nothing; the empty row has nothing to delete.
        d.key(QStringLiteral("VsGrid"), Qt::Key_Insert);
        g->select(3, 0);
        d.key(QStringLiteral("VsGrid"), Qt::Key_Delete);
        // The next picture takes the number after the highest: 4, not 2.
        attach(d, g, 3, green);
        EXPECT_EQ(gridRows(g), (QStringList{"1|STBRG-01.1|" + red, "3|STBRG-01.3|" + blue, "4|STBRG-01.4|" + green, "||"}));
    });
    EXPECT_EQ(stored(), (QStringList{row(red, 1), row(blue, 3), row(green, 4), other}));

    // Opened again: the stored rows, the first one's picture shown; deleting every picture leaves one empty
    // row, current.
    withWindow([&](frmImages&, WindowDriver& d, ui::LineGrid* g) {
        EXPECT_EQ(gridRows(g), (QStringList{"1|STBRG-01.1|" + red, "3|STBRG-01.3|" + blue, "4|STBRG-01.4|" + green, "||"}));
        EXPECT_EQ(d.get<QLabel>(QStringLiteral("Image1"))->pixmap().size(), QSize(40, 30));
        for (int i = 0; i < 3; ++i) {
            g->select(1, 0);
            prompter.answer(true);
            d.key(QStringLiteral("VsGrid"), Qt::Key_Delete);
            prompter.take();
        }
        EXPECT_EQ(gridRows(g), QStringList{QStringLiteral("||")});
        EXPECT_EQ(g->row(), 1);
    });
    EXPECT_EQ(stored(), QStringList{other});
}

TEST_P(ImagesWindow, WithoutTheRightsNothingIsAskedOrChanged)
{
    const QString red = picture(QStringLiteral("merah.png"), 4, 4, Qt::red);
    withWindow([&](frmImages&, WindowDriver& d, ui::LineGrid* g) { attach(d, g, 1, red); });
    const QStringList before = stored();
    setRight("tambah", 0);
    setRight("hapus", 0);
    withWindow([&](frmImages&, WindowDriver& d, ui::LineGrid* g) {
        prompter.answerFile(red);
        d.clickCellButton(g, 2, 2);
        d.clickCellButton(g, 1, 2);
        EXPECT_EQ(prompter.takeTexts(), (QStringList{QStringLiteral("Maaf, anda tidak berhak untuk menambah data ini...!!!"),
                                                     QStringLiteral("Maaf, anda tidak berhak untuk menambah data ini...!!!")}));
        g->select(1, 0);
        d.key(QStringLiteral("VsGrid"), Qt::Key_Delete);
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Maaf, anda tidak berhak untuk menghapus data ini...!!!")});
        prompter.clear();
    });
    EXPECT_EQ(stored(), before);
}

TEST_P(ImagesWindow, AFileThatIsNoPictureIsRefusedAndNothingStored)
{
    const QString fake = m_dir.filePath(QStringLiteral("bukan gambar.jpg"));
    {
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("GIF89a but not really a picture");
    }
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"text named .jpg", fake},
        {"a missing file", m_dir.filePath(QStringLiteral("hilang.png"))},
        {"a path of 10,000 characters", QStringLiteral("/") + QString(9999, QLatin1Char('a'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        withWindow([&](frmImages&, WindowDriver& d, ui::LineGrid* g) {
            prompter.answerFile(c.path);
            d.clickCellButton(g, 1, 2);
            const QList<ScriptedPrompter::Message> m = prompter.take();
            ASSERT_EQ(m.size(), 2);
            EXPECT_EQ(m[1].kind, QStringLiteral("Alert"));
            EXPECT_FALSE(m[1].text.isEmpty());
            EXPECT_EQ(gridRows(g), QStringList{QStringLiteral("||")});
        });
        EXPECT_TRUE(stored().isEmpty());
    }
    // The save checks the bytes it stores itself.
    withWindow([&](frmImages& w, WindowDriver&, ui::LineGrid*) {
        EXPECT_FALSE(w.SavePictureToDB(fake, 0));
        const QList<ScriptedPrompter::Message> m = prompter.take();
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].kind, QStringLiteral("Oops!"));
        EXPECT_EQ(m[0].text, QStringLiteral("Invalid Picture File!"));
    });
    EXPECT_TRUE(stored().isEmpty());
}

TEST_P(ImagesWindow, ASaveFailingAtAnyStatementStoresNothing)
{
    const QString red = picture(QStringLiteral("merah.png"), 4, 4, Qt::red);
    const QString blue = picture(QStringLiteral("biru.png"), 6, 6, Qt::blue);
    const auto reset = [&] {
        ASSERT_TRUE(cnn().execute(QStringLiteral("DELETE FROM Inv_Stock_Images")));
        withWindow([&](frmImages&, WindowDriver& d, ui::LineGrid* g) { attach(d, g, 1, red); });
    };
    reset();
    const QStringList before = stored();
    // A new picture (row 2) and a replacement (row 1), each with every statement after the click failing in turn.
    for (const int target : {2, 1}) {
        const QStringList after = target == 2 ? QStringList{row(red, 1), row(blue, 2)} : QStringList{row(blue, 1)};
        int refused = 0;
        for (int n = 1; n < 40; ++n) {
            SCOPED_TRACE(QStringLiteral("row %1, statement %2").arg(target).arg(n).toStdString());
            QList<ScriptedPrompter::Message> said;
            withWindow([&](frmImages&, WindowDriver& d, ui::LineGrid* g) {
                prompter.answerFile(blue);
                cnn().failStatement(n);
                d.clickCellButton(g, target, 2);
                cnn().failStatement(0);
                said = prompter.take();
                if (!said.isEmpty() && said.last().kind == QStringLiteral("Oops!")) {
                    // The row keeps what the attach wrote before the save.
                    EXPECT_EQ(g->textMatrix(target, 1), QStringLiteral("STBRG-01.%1").arg(target));
                    EXPECT_EQ(g->textMatrix(target, 3), blue);
                }
            });
            // Moving to the row reads its picture first: a failure there is shown and the attach goes on.
            const bool asked = std::any_of(said.begin(), said.end(), [](const auto& m) { return m.kind == QStringLiteral("Open File"); });
            if (!asked) {
                // The rights look-up failed: told as a failure, refused before the dialog.
                ASSERT_EQ(said.size(), 1);
                EXPECT_TRUE(said[0].text.startsWith(QStringLiteral("Pemeriksaan hak akses gagal: data tidak dapat dibaca dari database")))
                    << said[0].text.toStdString();
                EXPECT_TRUE(testsupport::isWordedFailure(said[0].text)) << said[0].text.toStdString();
                EXPECT_EQ(stored(), before);
                prompter.clear();  // the file nobody asked for
                continue;
            }
            if (said.size() == 1) {
                EXPECT_EQ(stored(), after);
                break;
            }
            if (said.last().kind == QStringLiteral("Oops!")) {
                // A failed save: the dialog, its error, then the warning; nothing written.
                ASSERT_EQ(said.size(), 3);
                EXPECT_EQ(said[1].kind, QStringLiteral("Error"));
                EXPECT_EQ(said[2].text, QStringLiteral("Save was unsuccessful :("));
                EXPECT_EQ(stored(), before);
                ++refused;
                continue;
            }
            // A read around the save failed (shown) and the save went through: the picture stored whole.
            for (const auto& m : said)
                EXPECT_TRUE(m.kind == QStringLiteral("Open File") || m.kind == QStringLiteral("Error")) << m.kind.toStdString();
            EXPECT_EQ(stored(), after);
            reset();
        }
        EXPECT_GE(refused, 2);
        reset();
    }
}

TEST_P(ImagesWindow, PathsWithQuotesAndBeyondTheColumnAreKept)
{
    // A path with quotes and a backslash, stored as chosen; a path longer than the column is kept to its width.
    QDir dir(m_dir.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("it's \"here\"\\ too")));
    const QString quoted = picture(QStringLiteral("it's \"here\"\\ too/gambar'1.png"), 3, 3, Qt::red);
    QString deep = QStringLiteral("d");
    while (m_dir.filePath(deep).size() < 300)
        deep += QStringLiteral("/") + QString(60, QLatin1Char('x'));
    ASSERT_TRUE(dir.mkpath(deep));
    const QString longPath = picture(deep + QStringLiteral("/panjang.png"), 3, 3, Qt::green);
    ASSERT_GT(longPath.size(), 250);
    withWindow([&](frmImages&, WindowDriver& d, ui::LineGrid* g) {
        attach(d, g, 1, quoted);
        attach(d, g, 2, longPath);
        EXPECT_EQ(g->textMatrix(2, 3), longPath.left(250));
    });
    EXPECT_EQ(stored(), (QStringList{row(quoted, 1), row(longPath, 2).replace(longPath, longPath.left(250))}));
}

TEST_P(ImagesWindow, TheViewportScrollsInStepsOfFiveHundredTwips)
{
    const QString wide = picture(QStringLiteral("lebar.png"), 4000, 3000, Qt::darkCyan);
    const QString small = picture(QStringLiteral("kecil.png"), 5, 5, Qt::yellow);
    withWindow([&](frmImages& w, WindowDriver& d, ui::LineGrid* g) {
        attach(d, g, 1, wide);
        attach(d, g, 2, small);
        g->select(1, 1);
        auto* v = d.get<QScrollBar>(QStringLiteral("VScroll1"));
        auto* h = d.get<QScrollBar>(QStringLiteral("HScroll1"));
        auto* image = d.get<QLabel>(QStringLiteral("Image1"));
        auto* view = d.get<QWidget>(QStringLiteral("Picture1"));
        const int step = ui::ValueFormat::twipsToPixels(500, &w);
        EXPECT_EQ(h->maximum(), (4000 - view->width()) / step);
        EXPECT_EQ(v->maximum(), (3000 - view->height()) / step);
        EXPECT_EQ(image->pos(), QPoint(0, 0));
        h->setValue(3);
        v->setValue(v->maximum());
        EXPECT_EQ(image->pos(), QPoint(-3 * step, -v->maximum() * step));
        // A smaller picture than the viewport: no room to scroll, back at the corner.
        g->select(2, 1);
        EXPECT_EQ(h->maximum(), 0);
        EXPECT_EQ(v->maximum(), 0);
        EXPECT_EQ(image->pos(), QPoint(0, 0));
    });
}

TEST_P(ImagesWindow, TheProductListOpensItThroughTheRegistry)
{
    registerAdminWindows();
    const QString red = picture(QStringLiteral("merah.png"), 4, 4, Qt::red);
    onNextModal([&](QWidget* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("P-9 ( Validation Images ) "));
        WindowDriver d(dlg);
        attach(d, d.get<ui::LineGrid>(QStringLiteral("VsGrid")), 1, red);
        d.click(QStringLiteral("cmdCancel"));
    });
    bool returned = true;
    EXPECT_TRUE(OpenerRegistry::instance().open(
        QStringLiteral("frmImages"),
        {{QStringLiteral("code"), QStringLiteral("P-9")}, {QStringLiteral("name"), QStringLiteral("Baut")},
         {QStringLiteral("type"), QStringLiteral("ST")}, {QStringLiteral("tag"), QStringLiteral("12345")}},
        [&](bool ok, const QVariantMap&) { returned = ok; }));
    EXPECT_FALSE(returned);
    EXPECT_EQ(stored(), QStringList{row(red, 1, QStringLiteral("P-9"))});
}

ERP_DB_TEST_SUITE(ImagesWindow);

}  // namespace
