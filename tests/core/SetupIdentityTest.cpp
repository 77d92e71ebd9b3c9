// What the set-up writes beside the database: the company's identity on its prints (asked on a terminal with
// Enter skipping, or taken from options and a small file, and changed later on a database set up before), the
// customer statement's finance e-mail in [TAGIHAN], and the posting key of a new settings file.
#include "core/SetupCommand.h"
#include "core/SettingsFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QQueue>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "QStringPrinters.h"

namespace {

struct IdentityRun {
    int code = -1;
    QStringList out, err;
};

// The tool with its answers in order; `interactive` as on a terminal.
IdentityRun runIdentityTool(const QStringList& args, QStringList answers, bool interactive)
{
    IdentityRun r;
    auto queue = std::make_shared<QQueue<QString>>();
    for (const QString& a : answers)
        queue->enqueue(a);
    SetupConsole io;
    io.interactive = interactive;
    io.readLine = [queue](bool) { return queue->isEmpty() ? QStringLiteral("Rahasia 1") : queue->dequeue(); };
    io.out = [&r](const QString& t) { r.out << t; };
    io.err = [&r](const QString& t) { r.err << t; };
    r.code = runSetup(args, io);
    EXPECT_TRUE(queue->isEmpty()) << "answers left: " << queue->join(QStringLiteral(" | ")).toStdString();
    return r;
}

class SetupIdentity : public testing::Test {
protected:
    QString db() const { return m_dir.filePath(QStringLiteral("data/inventory.db")); }
    QString ini() const { return m_dir.filePath(QStringLiteral("Setting.Ini")); }
    QStringList args(const QStringList& more = {}) const
    {
        return QStringList{QStringLiteral("--folder"), m_dir.path(), QStringLiteral("--database"), db()} + more;
    }
    QString write(const QString& name, const QString& text) { return writeBytes(name, text.toUtf8()); }
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The location's row: "column=value" of the identity columns.
    QStringList location()
    {
        db::Connection c;
        db::ConnectionSettings s;
        s.database = db();
        EXPECT_TRUE(c.open(s));
        auto rs = c.query(QStringLiteral("SELECT a.LoNPWP, a.LoNPPKP, a.LoTglPKP, a.LoAlamat, a.LOKOTA, a.LoKotaAlias, a.PegNama, "
                                         "a.PegJab, a.LoTelp, a.Lofax, a.Email, b.PTNAMA, a.LONAMA FROM setLokasi a JOIN setpt b ON b.PTID = a.PTID "
                                         "WHERE a.PTID = 'GEN' AND a.COMID = 'K'"));
        QStringList out;
        if (!rs || !rs->isOpen() || rs->Eof())
            return out;
        rs->MoveFirst();
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            const QString name = rs->fieldName(i);
            out << name.toUpper() + QLatin1Char('=') + (rs->value(i).isNull() ? QStringLiteral("<null>") : rs->text(name));
        }
        return out;
    }
    QString setting(const QString& section, const QString& key) { return SettingsFile(ini()).value(section, key, QString()); }

    QTemporaryDir m_dir;
};

}  // namespace

// On a terminal the questions follow the currency's; the company's name is asked until given, Enter takes it for
// the location's, Enter skips any other, a date that is none is asked again, and the finance e-mail proposes the
// company's. Given as an option, an item is not asked.
TEST_F(SetupIdentity, ANewDatabaseAsksForTheIdentityAndEnterSkips)
{
    const IdentityRun r = runIdentityTool(args({QStringLiteral("--signer"), QStringLiteral("Budi Santoso")}),
                              {QStringLiteral("Rahasia 1"), QStringLiteral("Rahasia 1"), QString(), QString(),
                               QString(), QStringLiteral("PT Maju Jaya"),  // the company's name: Enter asks again
                               QString(),                                  // the location's: Enter takes the company's
                               QStringLiteral("01.234.567.8-901.000"),  // NPWP
                               QString(),                               // NPPKP skipped
                               QStringLiteral("15 Januari"), QStringLiteral("15-01-2020"),  // asked again
                               QStringLiteral("Jl. Merdeka 1"), QStringLiteral("Jakarta"),
                               QStringLiteral("Direktur"),  // the signer's title (the signer was given)
                               QString(), QString(), QStringLiteral("info@maju.co.id"),
                               QString()},  // the finance e-mail: Enter takes the proposed company e-mail
                              true);
    ASSERT_EQ(r.code, 0) << r.err.join(QLatin1Char('\n')).toStdString();
    const QString asked = r.err.join(QLatin1Char('\n'));
    EXPECT_TRUE(asked.contains(QStringLiteral("Enter skips a question"))) << asked.toStdString();
    EXPECT_FALSE(asked.contains(QStringLiteral("Signer of tax invoices"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("Finance e-mail on customer statements [info@maju.co.id]: "))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("PKPDATE \"15 Januari\" is no date"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("COMPANYNAME cannot be empty: it is printed on the documents. Company name: ")))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("Location name [PT Maju Jaya]: "))) << asked.toStdString();
    EXPECT_EQ(location(), (QStringList{"LONPWP=01.234.567.8-901.000", "LONPPKP=<null>", "LOTGLPKP=2020-01-15",
                                       "LOALAMAT=Jl. Merdeka 1", "LOKOTA=Jakarta", "LOKOTAALIAS=Jakarta", "PEGNAMA=Budi Santoso",
                                       "PEGJAB=Direktur", "LOTELP=<null>", "LOFAX=<null>", "EMAIL=info@maju.co.id",
                                       "PTNAMA=PT Maju Jaya", "LONAMA=PT Maju Jaya"}));
    EXPECT_FALSE(r.out.join(QLatin1Char(' ')).contains(QStringLiteral("No company name was given")));
    EXPECT_EQ(setting(QStringLiteral("TAGIHAN"), QStringLiteral("EMAIL_GEN")), QStringLiteral("info@maju.co.id"));
}

// A scripted install takes a file and options (an option over the file's line); run again on the database, the
// options change what they name and nothing else, and the settings file keeps its posting key.
TEST_F(SetupIdentity, AScriptedInstallTakesAFileAndOptionsAndChangesThemLater)
{
    const QString file = write(QStringLiteral("identity.txt"), QStringLiteral("# the company's identity\n"
                                                                              "NPWP=01.111.111.1-111.000\n"
                                                                              "address=Jl. Pasar 2\n"
                                                                              "\n"
                                                                              "CITY=Bandung\n"
                                                                              "LOCATIONNAME=Cabang Bekasi\n"
                                                                              "PKPDATE=2021-06-30\n"
                                                                              "FINANCEEMAIL=finance@maju.co.id\n"));
    IdentityRun r = runIdentityTool(args({QStringLiteral("--identity"), file, QStringLiteral("--city"), QStringLiteral("Bekasi")}), {}, false);
    ASSERT_EQ(r.code, 0) << r.err.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.out.join(QLatin1Char(' ')).contains(QStringLiteral("erp-setup --posting-code today")));
    EXPECT_EQ(location(), (QStringList{"LONPWP=01.111.111.1-111.000", "LONPPKP=<null>", "LOTGLPKP=2021-06-30", "LOALAMAT=Jl. Pasar 2",
                                       "LOKOTA=Bekasi", "LOKOTAALIAS=Bekasi", "PEGNAMA=<null>", "PEGJAB=<null>", "LOTELP=<null>",
                                       "LOFAX=<null>", "EMAIL=<null>", "PTNAMA=GEN", "LONAMA=Cabang Bekasi"}));
    EXPECT_TRUE(r.out.join(QLatin1Char(' ')).contains(QStringLiteral("No company name was given: every print names the seller GEN")))
        << r.out.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(setting(QStringLiteral("TAGIHAN"), QStringLiteral("EMAIL_GEN")), QStringLiteral("finance@maju.co.id"));
    const QString key = setting(QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"));
    EXPECT_EQ(QByteArray::fromBase64(key.toLatin1(), QByteArray::AbortOnBase64DecodingErrors).size(), 32) << key.toStdString();

    r = runIdentityTool(args({QStringLiteral("--npwp"), QStringLiteral("02.222.222.2-222.000"), QStringLiteral("--pkp-date"), QString(),
                      QStringLiteral("--company-name"), QStringLiteral("PT Maju Jaya")}),
                {}, false);
    ASSERT_EQ(r.code, 0) << r.err.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.out.join(QLatin1Char(' ')).contains(QStringLiteral("the company's identity (COMPANYNAME, NPWP, PKPDATE)")))
        << r.out.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(location(), (QStringList{"LONPWP=02.222.222.2-222.000", "LONPPKP=<null>", "LOTGLPKP=<null>", "LOALAMAT=Jl. Pasar 2",
                                       "LOKOTA=Bekasi", "LOKOTAALIAS=Bekasi", "PEGNAMA=<null>", "PEGJAB=<null>", "LOTELP=<null>",
                                       "LOFAX=<null>", "EMAIL=<null>", "PTNAMA=PT Maju Jaya", "LONAMA=Cabang Bekasi"}));
    EXPECT_EQ(setting(QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY")), key) << "a file that has a key keeps it";
    // Run again with the same options, nothing changes.
    r = runIdentityTool(args({QStringLiteral("--npwp"), QStringLiteral("02.222.222.2-222.000"), QStringLiteral("--company-name"),
                              QStringLiteral("PT Maju Jaya")}),
                        {}, false);
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.join(QLatin1Char(' ')).contains(QStringLiteral("already set up; nothing changed"))) << r.out.join(QLatin1Char(' ')).toStdString();

    // A second installation's settings file has a key of its own.
    QTemporaryDir other;
    ASSERT_EQ(runIdentityTool({QStringLiteral("--folder"), other.path(), QStringLiteral("--database"), other.filePath(QStringLiteral("x.db"))},
                      {}, false)
                  .code,
              0);
    const QString otherKey = SettingsFile(other.filePath(QStringLiteral("Setting.Ini"))).value(QStringLiteral("SECURITY"),
                                                                                                QStringLiteral("POSTINGKEY"), QString());
    EXPECT_FALSE(otherKey.isEmpty());
    EXPECT_NE(otherKey, key);
}

// An identity that cannot be written is refused before anything is made or changed.
TEST_F(SetupIdentity, AFaultyIdentityIsRefusedBeforeAnythingIsWritten)
{
    const struct {
        const char* name;
        QByteArray fileText;
        QStringList options;
        QString says;
    } cases[] = {
        {"an unknown key", QByteArrayLiteral("NPWP=1\nKOTA=Bogor\n"), {}, QStringLiteral("line 2: unknown key KOTA")},
        {"a line without a value", QByteArrayLiteral("NPWP\n"), {}, QStringLiteral("line 1: no KEY=value")},
        {"text that is not UTF-8", QByteArrayLiteral("NPWP=1\r\nADDRESS=Jl. Mawar \xe9\r\n"), {}, QStringLiteral("line 2: not UTF-8 text")},
        {"a carriage return inside a value", QByteArrayLiteral("ADDRESS=Jl. Mawar\rCITY=Bogor\n"), {},
         QStringLiteral("line 1: a carriage return inside the line")},
        {"a date that is none", QByteArray(), {QStringLiteral("--pkp-date"), QStringLiteral("2021-02-30")}, QStringLiteral("is no date")},
        {"a text too wide", QByteArray(), {QStringLiteral("--npwp"), QString(31, QLatin1Char('1'))}, QStringLiteral("at most 30")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList more = c.options;
        if (!c.fileText.isNull())
            more << QStringLiteral("--identity") << writeBytes(QStringLiteral("bad.txt"), c.fileText);
        const IdentityRun r = runIdentityTool(args(more), {}, false);
        EXPECT_EQ(r.code, 1);
        ASSERT_EQ(r.err.size(), 1);
        EXPECT_TRUE(r.err[0].contains(c.says)) << r.err[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(db()));
        EXPECT_FALSE(QFileInfo::exists(ini()));
    }

    // On a database set up before: nothing changes either.
    ASSERT_EQ(runIdentityTool(args({QStringLiteral("--npwp"), QStringLiteral("01")}), {}, false).code, 0);
    const QStringList before = location();
    const IdentityRun r = runIdentityTool(args({QStringLiteral("--company-name"), QStringLiteral("PT Baru"), QStringLiteral("--pkp-date"),
                                    QStringLiteral("kemarin")}),
                              {}, false);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(location(), before);
}
