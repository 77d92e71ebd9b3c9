// The company's identity window: shows what the company, its location and the settings file hold; saves every
// item in one transaction (the finance e-mail into the settings file), with the edit right of its own module,
// refuses an empty name or a date that is none, and a failed read or write changes nothing.

#include "DbTest.h"
#include "FailureSweep.h"
#include "WindowDriver.h"
#include "WordedFailure.h"
#include "admin/AdminMenus.h"
#include "admin/frmIdentitas.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "core/OpenerRegistry.h"

#include <QFile>
#include <QTemporaryDir>

#include "QStringPrinters.h"

using namespace testsupport;

namespace {

// Tests the company identity window by typing into its boxes and then comparing the database
// tables, the settings file and the session's global values. SetUp gives each test the same known
// identity in two tables and in a settings file inside a temporary folder. open() shows the
// window, runs the test's steps while it is up and returns whether the window reports a save.
// Tests that expect no change take rows() and settingsText() beforehand and compare them
// afterwards, since one save spans both places.
class IdentityWindow : public DbTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as the statements below need its connection.
        DbTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // Redirects the settings folder before anything is written or a window is built, so that
        // the tests work on a temporary file.
        sys().setSettingsFolder(m_dir.path());
        ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE setpt SET PTNAMA = 'PT Lama' WHERE PTID = 'GEN'")));
        // The location row is found by PTID and COMID; the date is bound as a value and so does
        // not depend on a date format of the database.
        ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE setLokasi SET LONAMA = 'Pusat', LoNPWP = '01.111', LoAlamat = 'Jl. Lama 1', "
                                                 "LoTglPKP = ? WHERE PTID = 'GEN' AND COMID = 'K'"),
                                  {QDate(2020, 1, 15)}));
        // The key ends in the company's code, so this address belongs to GEN.
        ASSERT_TRUE(WriteINI(settings(), QStringLiteral("TAGIHAN"), QStringLiteral("EMAIL_GEN"), QStringLiteral("lama@pt.co.id")));
    }
    QString settings() const { return m_dir.filePath(QStringLiteral("Setting.Ini")); }
    // Returns the raw bytes, so that even a rewritten line with the same meaning would show as a
    // change. A file that cannot be opened gives an empty array, which differs from the filled
    // file that SetUp leaves.
    QByteArray settingsText() const
    {
        QFile f(settings());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Takes both tables whole, so a change to another company's or location's row is noticed as
    // well.
    QStringList rows() { return tableContents({QStringLiteral("setpt"), QStringLiteral("setLokasi")}); }
    void setEdit(int value)
    {
        ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE SetOtorisasi SET koreksi = ? WHERE OTORID = 'INV_IDENTITAS'"), {value}));
    }
    // Replaces the box's text as the operator does (an empty text clears it).
    static void retype(WindowDriver& d, const char* key, const QString& text)
    {
        const QString name = QStringLiteral("txt") + QLatin1String(key);
        // Typing replaces the old text, but an empty text sends no key and leaves the old one
        // selected; the Backspace below then deletes it.
        d.type(name, text);
        if (text.isEmpty())
            d.key(Qt::Key_Backspace);
    }
    // Shows the window with `action` run on it while it is open; it is closed afterwards when still open.
    bool open(const std::function<void(frmIdentitas&, WindowDriver&)>& action)
    {
        frmIdentitas w;
        WindowDriver d(&w);
        onNextModal([&](QWidget*) {
            action(w, d);
            // A successful save has already closed the window, so it is rejected just when it is
            // still open.
            if (w.isVisible())
                w.reject();
        });
        w.ShowMe();
        // Read after ShowMe has returned, when the outcome is settled.
        return w.isSaved();
    }

    // Each test gets a new fixture object and with it a new folder, which is deleted together with
    // the object.
    QTemporaryDir m_dir;
};

}  // namespace

TEST_P(IdentityWindow, ShowsTheStoredIdentityAndSavesEveryItem)
{
    const bool saved = open([&](frmIdentitas& w, WindowDriver& d) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Setup Identitas Perusahaan"));
        EXPECT_EQ(d.text(QStringLiteral("txtCOMPANYNAME")), QStringLiteral("PT Lama"));
        EXPECT_EQ(d.text(QStringLiteral("txtLOCATIONNAME")), QStringLiteral("Pusat"));
        EXPECT_EQ(d.text(QStringLiteral("txtNPWP")), QStringLiteral("01.111"));
        EXPECT_EQ(d.text(QStringLiteral("txtPKPDATE")), QStringLiteral("2020-01-15"));
        EXPECT_EQ(d.text(QStringLiteral("txtADDRESS")), QStringLiteral("Jl. Lama 1"));
        EXPECT_EQ(d.text(QStringLiteral("txtFINANCEEMAIL")), QStringLiteral("lama@pt.co.id"));
        retype(d, "COMPANYNAME", QStringLiteral("PT Maju 'Jaya'"));
        retype(d, "NPWP", QStringLiteral("02.222.222.2-222.000"));
        // Typed day first: it must be stored as 1 July 2021 and not as 7 January, which the
        // read-back below shows as 2021-07-01.
        retype(d, "PKPDATE", QStringLiteral("01-07-2021"));
        retype(d, "ADDRESS", QStringLiteral("Jl. Baru 2"));
        retype(d, "CITY", QStringLiteral("Bandung"));
        retype(d, "SIGNER", QStringLiteral("Budi"));
        retype(d, "FINANCEEMAIL", QStringLiteral("keuangan@maju.co.id"));
        d.click(QStringLiteral("cmdSave"));
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(saved);
    CompanyIdentity now;
    QString error;
    // Reads the identity back from the tables and the settings file directly, so the comparison
    // does not depend on what the window shows.
    ASSERT_TRUE(CompanyIdentity::read(cnn(), QStringLiteral("GEN"), QStringLiteral("K"), settings(), &now, &error)) << error.toStdString();
    QStringList got;
    for (const QString& key : now.keys())
        got << key + QLatin1Char('=') + now.value(key);
    // The location name was not retyped and must come back as it was; the items without a value
    // come back empty and not missing.
    EXPECT_EQ(got, (QStringList{"COMPANYNAME=PT Maju 'Jaya'", "LOCATIONNAME=Pusat", "NPWP=02.222.222.2-222.000", "NPPKP=",
                                "PKPDATE=2021-07-01", "ADDRESS=Jl. Baru 2", "CITY=Bandung", "SIGNER=Budi", "SIGNERTITLE=", "PHONE=",
                                "FAX=", "EMAIL=", "FINANCEEMAIL=keuangan@maju.co.id"}));
    // The prints from now on take the saved identity, without a new login.
    EXPECT_EQ(sPTName, QStringLiteral("PT Maju 'Jaya'"));
    EXPECT_EQ(sReportCompany, QStringLiteral("PT Maju 'Jaya'"));
    EXPECT_EQ(sLoNPWP, QStringLiteral("02.222.222.2-222.000"));
    // The printed address is the address and the city joined by a line break, so a change to
    // either one must reach this value.
    EXPECT_EQ(sLoAlamat, QStringLiteral("Jl. Baru 2\r\nBandung"));
    EXPECT_EQ(dLoTglPKP, QDate(2021, 7, 1));
}

TEST_P(IdentityWindow, AnEmptyNameADateThatIsNoneOrNoEditRightSavesNothing)
{
    const QStringList before = rows();
    const QByteArray settingsBefore = settingsText();
    // One refusal per case: the box to change, the text typed, whether the edit right is on, and
    // the exact message expected. 2021-02-30 has the right form but is no day of the calendar.
    const struct {
        const char* name;
        const char* key;
        QString typed;
        bool editRight;
        QString says;
    } cases[] = {
        {"an empty company name", "COMPANYNAME", QString(), true, QStringLiteral("Nama perusahaan harus diisi...!!!")},
        {"an empty location name", "LOCATIONNAME", QString(), true, QStringLiteral("Nama lokasi harus diisi...!!!")},
        {"a date that is none", "PKPDATE", QStringLiteral("2021-02-30"), true, QStringLiteral("Tgl PKP tidak valid (yyyy-MM-dd)...!!!")},
        {"no edit right", "ADDRESS", QStringLiteral("Jl. Lain"), false, QStringLiteral("Maaf, anda tidak berhak untuk merubah data ini...!!!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each pass, so that no case depends on what the one before it left.
        setEdit(c.editRight ? 1 : 0);
        const bool saved = open([&](frmIdentitas& w, WindowDriver& d) {
            retype(d, c.key, c.typed);
            // The e-mail goes to the settings file and not to the tables. Changing it in each case
            // would reveal a save that wrote the file before it checked the rest.
            retype(d, "FINANCEEMAIL", QStringLiteral("baru@pt.co.id"));
            d.click(QStringLiteral("cmdSave"));
            EXPECT_EQ(prompter.takeTexts(), QStringList{c.says});
            EXPECT_TRUE(w.isVisible());
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(settingsText(), settingsBefore);
    }
}

// Each statement of the save failing in turn, and the read failing: shown in the window's words, nothing
// written, the settings file as it was.
// The window's own words tell the failure, with the reference under which the log holds the database's text.
TEST_P(IdentityWindow, AFailedReadOrWriteChangesNothing)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    // Checks one message from end to end: it stands alone, starts with the window's words, ends
    // with a single reference, and the log entry under that reference holds the database's text.
    // It returns nothing because ASSERT can be used only in functions without a result.
    const auto told = [](const QStringList& said, const QString& words) {
        ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
        EXPECT_TRUE(said[0].startsWith(words)) << said[0].toStdString();
        const QStringList refs = testsupport::FailureSweep::references(said[0]);
        ASSERT_EQ(refs.size(), 1) << said[0].toStdString();
        EXPECT_TRUE(said[0].endsWith(failure::referenceText(refs[0]))) << said[0].toStdString();
        EXPECT_TRUE(testsupport::FailureSweep::logEntry(refs[0]).contains(QStringLiteral("injected_failure")))
            << testsupport::FailureSweep::logEntry(refs[0]).toStdString();
    };
    const QStringList before = rows();
    const QByteArray settingsBefore = settingsText();
    // Statement 1 is the read of the rights; then the company's row and the location's.
    for (int n = 2; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const bool saved = open([&](frmIdentitas& w, WindowDriver& d) {
            retype(d, "COMPANYNAME", QStringLiteral("PT Baru"));
            retype(d, "ADDRESS", QStringLiteral("Jl. Baru"));
            retype(d, "FINANCEEMAIL", QStringLiteral("baru@pt.co.id"));
            // Armed after the window has read its data, so the count starts at the click on Save.
            cnn().failStatement(n);
            d.click(QStringLiteral("cmdSave"));
            told(prompter.takeTexts(), QStringLiteral("Identitas perusahaan gagal disimpan, tidak ada yang berubah...!!! (rujukan log: "));
            EXPECT_TRUE(w.isVisible());
        });
        EXPECT_FALSE(saved);
        // With n = 3 the company's row was already updated when the location's failed, so the
        // unchanged tables show that the transaction was rolled back.
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(settingsText(), settingsBefore);
    }
    // The read fails: the empty boxes cannot be saved over the identity.
    cnn().failStatement(1);
    open([&](frmIdentitas&, WindowDriver& d) {
        told(prompter.takeTexts(), QStringLiteral("Identitas perusahaan tidak dapat dibaca...!!! (rujukan log: "));
        EXPECT_FALSE(d.enabled(QStringLiteral("cmdSave")));
    });
    EXPECT_EQ(rows(), before);
    // Done while the temporary folder still exists; it is deleted when logs goes out of scope.
    failure::setLogFile(QString());
}

// The save went through but its read-back for this session's prints fails: the operator reads that it was saved
// and could not be read back, with the reference of the failed read; never a plain success over it.
TEST_P(IdentityWindow, ASaveWhoseReadBackFailsSaysItWasSavedButNotReadBack)
{
    QTemporaryDir logs;
    failure::setLogFile(logs.filePath(QStringLiteral("inventory.log")));
    const struct {
        db::Connection::Fault fault;
        const char* name;
    } faults[] = {{db::Connection::Fault::Error, "failed"}, {db::Connection::Fault::ConnectionLost, "session cut"}};
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        // A marker in the session's address. A read-back that worked would overwrite it, so
        // finding it again later shows that the value was not refreshed.
        sLoAlamat = QStringLiteral("sebelum");
        bool met = false;
        // The position of the read-back among the statements of a save is searched for and not
        // fixed: the nth statement is made to fail, with n rising from 2, until the failed one is
        // the read-back. A changed number of statements then does not break the test as long as
        // the read-back is among the first 12.
        for (int n = 2; n <= 12 && !met; ++n) {
            SCOPED_TRACE(n);
            QStringList said;
            const bool saved = open([&](frmIdentitas&, WindowDriver& d) {
                retype(d, "COMPANYNAME", QStringLiteral("PT Baru"));
                retype(d, "ADDRESS", QStringLiteral("Jl. Baru"));
                const quint64 before = db::Connection::failureCount();
                cnn().failStatement(n, f.fault);
                d.click(QStringLiteral("cmdSave"));
                // Disarmed at once, because n may be larger than the number of statements run, and
                // the fault would then hit a later one.
                cnn().failStatement(0);
                said = prompter.takeTexts();
                // The count is compared first, so that a failure left from an earlier pass is not
                // taken for this one. The read-back is recognised by its join.
                met = db::Connection::failureCount() != before
                      && db::Connection::recentFailures().last().statement.contains(QLatin1String("inner join setPT"), Qt::CaseInsensitive);
            });
            // Another statement failed, or none did; such a pass says nothing about the read-back.
            if (!met)
                continue;
            EXPECT_TRUE(saved);
            // The company name for the prints is the new one although the read-back failed, while
            // the address checked below still has its old value.
            EXPECT_EQ(sReportCompany, QStringLiteral("PT Baru"));
            // Asks the table itself, to show that the save was kept and not undone by the failed
            // read.
            EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT LoAlamat FROM setLokasi WHERE PTID = 'GEN' AND COMID = 'K'")).toString(),
                      QStringLiteral("Jl. Baru"));
            EXPECT_EQ(sLoAlamat, QStringLiteral("sebelum"));
            ASSERT_EQ(said.size(), 1) << said.join('|').toStdString();
            EXPECT_TRUE(said[0].startsWith(QStringLiteral("Identitas perusahaan telah disimpan, tetapi tidak dapat dibaca kembali")))
                << said[0].toStdString();
            EXPECT_TRUE(testsupport::isWordedFailure(said[0])) << said[0].toStdString();
            EXPECT_FALSE(testsupport::loggedUnder(said[0]).isEmpty()) << said[0].toStdString();
        }
        // Fails when no n reached the read-back; without it the checks above could be skipped
        // unnoticed.
        EXPECT_TRUE(met);
        // Restores the old name, so that the second kind of fault again starts from a name that
        // differs from the one typed.
        ASSERT_TRUE(cnn().execute(QStringLiteral("UPDATE setpt SET PTNAMA = 'PT Lama' WHERE PTID = 'GEN'")));
    }
    failure::setLogFile(QString());
}

TEST_P(IdentityWindow, OpensThroughTheRegistry)
{
    registerAdminWindows();
    bool seen = false;
    onNextModal([&](QWidget* dlg) {
        // Noted before the click on Cancel closes the window; it stays false when no window or a
        // different one opens.
        seen = dlg->objectName() == QLatin1String("frmIdentitas");
        WindowDriver(dlg).click(QStringLiteral("cmdCancel"));
    });
    EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmIdentitas"), {}));
    EXPECT_TRUE(seen);
}

ERP_DB_TEST_SUITE(IdentityWindow);
