/*
 * Works the frmExportFP window through its widgets and checks the messages it shows, the files it
 * writes, the marks in Inv_AR and the buyer identity beside the grid. open() queues the test's
 * steps first and then opens the window, because a modal window holds the test until it closes;
 * the steps run inside that wait. Answers are put on the prompter before the click that asks for
 * them, and takeTexts() is read after it. The fixture's folder receives the files, so the steps
 * type it over the path the window proposes.
 */
#include "DbTest.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "tax/TaxMenus.h"

#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include "QStringPrinters.h"

using testsupport::onNextModal;
using testsupport::WindowDriver;

// The export window driven as the operator does: choose, type the folder, generate, answer.
class ExportWindow : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerTaxWindows();
        // The window proposes this day for both ends of its range, while the invoices are dated 11
        // and 12 March; a test that wants them must widen the range first.
        sys().setToday(QDate(2026, 3, 15));
        // Two taxed invoices: C1 with two identities, C2 without.
        exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FAtasNama, FAlamat, FTglKukuh, FTglKuasa) values "
             "('C1', '01.111.111.1-111.000', 'LAMA', 'Jl Lama', '2020-01-01', '2020-01-01')");
        // The later of the two identities, with no name and a line break in its address: the boxes
        // must show this row as it is, without falling back on the name `LAMA` of the older one.
        exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FAtasNama, FAlamat, FTglKukuh, FTglKuasa) values "
             "('C1', '02.222.222.2-222.000', NULL, 'Jl Satu' || char(13) || char(10) || 'Kota', '2024-01-01', '2024-01-01')");
        for (int i = 1; i <= 2; ++i) {
            // The first arg() call fills %1 and %2, the second puts i in every %3: for i = 2 that
            // is INV-2, dated 2026-03-12, for C2.
            exec(QStringLiteral("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, JlhFaktur, PCTPPN, PPN, DP_AR, "
                                "TotalDPP_IDR, TotalPPN_IDR, IsARModul, Keterangan, ISDO) values ('%1', '%2', 'S', 'INV-%3', '2026-03-1%3', "
                                "'C%3', 100, 11, 11, 0, 100, 11, '2', 'Jasa', 0)")
                     .arg(sPTID, sLOID)
                     .arg(i));
            exec(QStringLiteral("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate) values ('%1', '%2', 'T%3', "
                                "'010.000-26.0000000%3', 'S', '2026-03-1%3')")
                     .arg(sPTID, sLOID)
                     .arg(i));
            exec(QStringLiteral("insert into Inv_Tax_Detail (PTID, LOID, Autono, DocNo, DocTipe) values ('%1', '%2', 'T%3', 'INV-%3', 'S')")
                     .arg(sPTID, sLOID)
                     .arg(i));
        }
    }
    void TearDown() override
    {
        // Takes back what registerTaxWindows() put in the registry for this window, so that it
        // does not outlast the test.
        OpenerRegistry::instance().remove(QStringLiteral("frmExportFP"));
        DbTest::TearDown();
    }
    void exec(const QString& sql)
    {
        QString s = sql;
        // PostgreSQL names this function chr. The replacement is plain text, so a statement passed
        // here must not hold `char(` in another sense, such as a varchar(20) column.
        if (cnn().backend() == db::Backend::PostgreSQL)
            s.replace(QStringLiteral("char("), QStringLiteral("chr("));
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(cnn().execute(s)) << s.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    void exec(const char* sql) { exec(QString::fromLatin1(sql)); }
    // The login's group gets exactly these rights: module -> six flags "add edit delete view print post".
    void rights(const QList<QPair<const char*, const char*>>& modules)
    {
        // Cleared first, so that modules granted by an earlier call do not stay in force.
        exec("delete from setotorisasi where OTORTIPE='TAXONLY'");
        // Each flag is one character of the string and goes into the SQL as that digit: `110111`
        // becomes 1, 1, 0, 1, 1, 1, everything but delete.
        for (const auto& m : modules)
            exec(QStringLiteral("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                                "values ('TAXONLY', '%1', %2, %3, %4, %5, %6, %7)")
                     .arg(QString::fromLatin1(m.first))
                     .arg(m.second[0])
                     .arg(m.second[1])
                     .arg(m.second[2])
                     .arg(m.second[3])
                     .arg(m.second[4])
                     .arg(m.second[5]));
        // Takes effect through the login's group, so rights() has to be called before the window
        // asks for a right.
        sUserGroup = QStringLiteral("TAXONLY");
    }
    void open(const std::function<void(WindowDriver&)>& drive)
    {
        // Must be queued before the open() call below, which returns only once the window is
        // closed.
        onNextModal([&](QWidget* dlg) {
            WindowDriver w(dlg);
            w.show();
            drive(w);
            // Closes the window and so lets the test go on. It is reached even when an ASSERT in
            // the steps fails, since that leaves only the steps' own function.
            w.click("cmdCancel");
        });
        ASSERT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmExportFP")));
    }
    // Sorted by name, which the tests rely on when they index the list or compare it with another.
    static QStringList files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    QTemporaryDir dir;
};
ERP_DB_TEST_SUITE(ExportWindow);

TEST_P(ExportWindow, OpensOnTheNewLayoutForTodayAndRefusesEachChoiceWithoutItsRight)
{
    // Each module lacks exactly one flag: INV_AP post, INV_AR delete, INV_STOCK add. The refusals
    // below show that five of the six are not enough.
    rights({{"INV_AP", "111110"}, {"INV_AR", "110111"}, {"INV_STOCK", "011111"}});
    open([&](WindowDriver& w) {
        EXPECT_EQ(w.window()->windowTitle(), QStringLiteral("Export Faktur Pajak"));
        EXPECT_TRUE(w.checked("Option3"));
        EXPECT_EQ(w.text("dtpDate"), QStringLiteral("15-03-2026"));
        EXPECT_EQ(w.text("dtpDate2"), QStringLiteral("15-03-2026"));
        EXPECT_EQ(w.text("txtPath"), QDir::homePath());
        EXPECT_EQ(w.text("txtFileName"), QString());
        // Replaces the proposed home folder before anything is generated, so no file lands there.
        w.type("txtPath", dir.path());
        const struct {
            const char* option;
            const char* refusal;
        } choices[] = {
            {"Option1", "Maaf, anda tidak punya hak untuk generate faktur masukkan ini...!!!"},
            {"Option2", "Maaf, anda tidak punya hak untuk generate faktur keluaran ini...!!!"},
            {"Option3", "Maaf, anda tidak punya hak untuk generate faktur keluaran ini...!!!"},
            {"Option4", "Maaf, anda tidak punya hak untuk generate Stock List ini...!!!"},
        };
        for (const auto& c : choices) {
            w.click(c.option);
            w.click("cmdSave");
            // The refusal must be the single message: the question whether to generate is not
            // asked first.
            EXPECT_EQ(prompter.takeTexts(), QStringList{QString::fromLatin1(c.refusal)}) << c.option;
        }
        // The partner files ask no right; No to the first question skips only the partner file.
        w.click("Option5");
        prompter.answer(false);
        w.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah anda yakin untuk generate file untuk master data bisnis partner ini...?"});
    });
    // Two files in all also proves that the four refused choices wrote nothing, since they used
    // the same folder.
    const QStringList written = files(dir.path());
    ASSERT_EQ(written.size(), 2) << written.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(written[0].startsWith(QStringLiteral("BPC-")));
    EXPECT_TRUE(written[1].startsWith(QStringLiteral("BPTax-")));
}

TEST_P(ExportWindow, GeneratesTheChosenFileAndShowsTheIdentityUnderTheGridCursor)
{
    open([&](WindowDriver& w) {
        // Typed with a closing slash; the name expected below has a single one, so the window must
        // not add a second.
        w.type("txtPath", dir.path() + QStringLiteral("/"));
        w.get<QDateEdit>("dtpDate")->setDate(QDate(2026, 3, 1));
        w.get<QDateEdit>("dtpDate2")->setDate(QDate(2026, 3, 31));
        // No: the name is shown, nothing is written.
        prompter.answer(false);
        w.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Apakah anda yakin untuk generate file untuk faktur periode ini...?"});
        // The 2025 layout writes two files: the box names both.
        const QStringList named = w.text("txtFileName").split(QStringLiteral("; "));
        ASSERT_EQ(named.size(), 2) << w.text("txtFileName").toStdString();
        // 260301 is the first day of the range, 1 March 2026, as yyMMdd.
        EXPECT_TRUE(named[0].startsWith(QDir::toNativeSeparators(dir.path() + QStringLiteral("/FK-260301")))) << named[0].toStdString();
        EXPECT_TRUE(files(dir.path()).isEmpty());

        prompter.answer(true);
        w.click("cmdSave");
        // Written, the invoice of the buyer without a tax number named.
        EXPECT_EQ(prompter.takeTexts(),
                  (QStringList{"Apakah anda yakin untuk generate file untuk faktur periode ini...?",
                               "Faktur berikut ditulis tanpa NPWP pembeli, lengkapi identitas pajak pembeli sebelum file diunggah: INV-2"}));
        EXPECT_EQ(files(dir.path()).size(), 2);
        // What the box named is what was written.
        QStringList written;
        for (const QString& f : files(dir.path()))
            written << QDir::toNativeSeparators(QDir(dir.path()).filePath(f));
        QStringList shown = w.text("txtFileName").split(QStringLiteral("; "));
        // Brings both sides to one spelling of the path, so that a doubled or foreign separator
        // does not count as a difference.
        for (QString& f : shown)
            f = QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(f)));
        // `written` is in name order, while the box lists the files in its own.
        shown.sort();
        EXPECT_EQ(shown, written);
        auto* grid = w.get<QTableView>("tdbGrid");
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // The first invoice's buyer: the newest identity, its NULL name empty, its address on one line.
        EXPECT_EQ(w.text("Text1"), QStringLiteral("022222222222000"));
        EXPECT_EQ(w.text("Text2"), QString());
        // The carriage return and line feed in the stored address together become one blank.
        EXPECT_EQ(w.get<QPlainTextEdit>("Text3")->toPlainText(), QStringLiteral("Jl Satu Kota"));
        // Down to the buyer without identity: the boxes empty.
        grid->setFocus();
        // The cursor starts on INV-1, so one step down reaches INV-2, the invoice of C2.
        w.key(Qt::Key_Down);
        EXPECT_EQ(w.text("Text1"), QString());
        EXPECT_EQ(w.get<QPlainTextEdit>("Text3")->toPlainText(), QString());
        // Going back must fill the boxes again after they were emptied.
        w.key(Qt::Key_Up);
        EXPECT_EQ(w.text("Text1"), QStringLiteral("022222222222000"));
    });
    // INV-2 is marked too: the message about the missing tax number informs the operator and does
    // not hold the invoice back.
    EXPECT_EQ(cnn().scalar(QStringLiteral("select count(*) from Inv_AR where ISDO=1")).toInt(), 2);
}

// The comma layout writes the invoice of a buyer without a tax number with its tax fields empty, as the 2025
// layout does, and names it to the operator the same way.
TEST_P(ExportWindow, TheCommaLayoutNamesTheInvoicesOfBuyersWithoutATaxNumber)
{
    open([&](WindowDriver& w) {
        w.type("txtPath", dir.path() + QStringLiteral("/"));
        w.get<QDateEdit>("dtpDate")->setDate(QDate(2026, 3, 1));
        w.get<QDateEdit>("dtpDate2")->setDate(QDate(2026, 3, 31));
        // Chosen explicitly, as the window opens on Option3, the 2025 layout.
        w.click("Option2");
        prompter.answer(true);
        w.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(),
                  (QStringList{"Apakah anda yakin untuk generate file untuk faktur periode ini...?",
                               "Faktur berikut ditulis tanpa NPWP pembeli, lengkapi identitas pajak pembeli sebelum file diunggah: INV-2"}));
        // One file here, against the pair of the 2025 layout.
        EXPECT_EQ(files(dir.path()).size(), 1);
    });
    EXPECT_EQ(cnn().scalar(QStringLiteral("select count(*) from Inv_AR where ISDO=1")).toInt(), 2);
}
