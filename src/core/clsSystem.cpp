#include "core/clsSystem.h"

#include "core/BuildFolders.h"

#include "core/ConsolePrompter.h"
#include "core/FailureReport.h"
#include "core/SettingsFile.h"
#include "core/WindowOpening.h"
#include "platform/ui/EntryLimits.h"
#include "platform/ui/Grid.h"
#include "platform/ui/OpeningRead.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/db/TransactionGuard.h"
#include "platform/format/DecimalRound.h"
#include "schema/SchemaLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>
#include <QRandomGenerator>

#include <atomic>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <charconv>
#include <cmath>

namespace {

const char* const kMonths[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                               "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

// A truth value of the settings file: "True"/"False" in any case, or a number (0 false, else true).
bool parseTruth(const QString& key, const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))  // "nan" and "inf" read as numbers but are none
        throw StartupError(QStringLiteral("Nilai %1 pada Setting.Ini tidak dikenal: \"%2\"...!!!").arg(key, t));
    return d != 0;
}

// The decimal text of a number as the settings reader writes it: no exponent, no trailing zeros.
QString shortestText(double d)
{
    QString t = QString::number(d, 'f', 6);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

// One stamp-duty band from its settings text "stamp-lower,upper"; band 1 and the others have their own
// defaults when the text has no dash.
MateraiBand parseBand(int i, const QString& value)
{
    MateraiBand b;
    const int dash = value.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        if (i == 1)
            return {QStringLiteral("3000"), 250000, 1000000};
        return {QStringLiteral("6000"), 1000000, 999999999999999.0};
    }
    b.sMaterai = value.left(dash);
    const QString r = value.mid(dash + 1);
    const int c = r.indexOf(QLatin1Char(',')) + 1;  // 1-based, 0 when absent
    b.nMin = c > 0 ? LeadingNumber(r.left(c)) : 0;
    const int from = int(shortestText(b.nMin).size()) + 2;  // 1-based position
    b.nMax = LeadingNumber(r.mid(from - 1));
    return b;
}

// The whole number at the start of a text: an optional sign, then digits; 0 when it starts otherwise.
qint64 leadingInteger(const QString& t, bool allowSign)
{
    int i = 0;
    bool neg = false;
    if (allowSign && i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        neg = t[i] == QLatin1Char('-');
        ++i;
    }
    qint64 n = 0;
    bool any = false;
    for (; i < t.size() && t[i].isDigit() && n < (qint64(1) << 53); ++i) {
        n = n * 10 + t[i].digitValue();
        any = true;
    }
    return any ? (neg ? -n : n) : 0;
}

}  // namespace

clsSystem::clsSystem()
{
    // Entry windows tell a value that no column holds through the prompter of the service object in use.
    ui::EntryLimits::setPrompterSource([] { return oSystem ? oSystem->prompter() : nullptr; });
    // A window whose opening read failed stays closed and says so, unless its load told the failure itself.
    ui::OpeningRead::toldCount = [] { return oSystem ? oSystem->toldCount() : quint64(0); };
    ui::OpeningRead::loadFailed = [](const QString& title) {
        if (!oSystem)
            return;
        // The load's failure is the newest the connections met (the load counted it): logged with its own text
        // and statement, whatever statement sSQL last named or the connection met since.
        const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
        QString text = oCnn ? oCnn->errorText() : QString(), statement = sSQL;
        if (!recent.isEmpty()) {
            QStringList lines;
            for (const db::NativeError& e : recent.last().errors)
                lines << e.description;
            text = lines.join(QLatin1Char('\n'));
            statement = recent.last().statement;
        }
        nErrNo = 0;
        // A server that does not answer and a lost connection in their own words.
        oSystem->SayAlert(failure::windowNotOpened(title, text, statement));
    };
    ui::OpeningRead::settled = [] {
        nErrNo = 0;
        sErrMsg.clear();
    };
    ui::OpeningRead::naming = [](const QString& title) -> std::shared_ptr<void> {
        return std::make_shared<failure::WindowOpening>(title);
    };
}
clsSystem::~clsSystem() = default;

// --- report opening and printing ---------------------------------------------------------------------------

report::ReportService& clsSystem::reports()
{
    if (!m_reports) {
        report::ReportHooks hooks;
        hooks.allowAccess = [this](const QString& module, int right) { return AllowAccess(module, right, false); };
        hooks.sayAlert = [this](const QString& text) { SayAlert(text); };
        m_reports = std::make_unique<report::ReportService>(sReportPath, std::move(hooks));
    }
    m_reports->setReportFolder(sReportPath);
    m_reports->setSearchFolders(m_reportFolders);
    return *m_reports;
}

bool clsSystem::OpenCrReport(std::unique_ptr<report::Report>& crReport, const QString& name)
{
    return reports().OpenCrReport(crReport, name);
}

void clsSystem::SetCrParameter(report::Report* crReport, const QString& name, const QString& value)
{
    report::ReportService::SetCrParameter(crReport, name, value);
}

void clsSystem::PrintCrReport(report::Report* crReport, const QString& caption, bool preview, bool toPrinter)
{
    reports().PrintCrReport(crReport, caption, preview, toPrinter);
}

bool clsSystem::Print_Click() const { return m_reports && m_reports->Print_Click(); }

QString clsSystem::programFolder() const
{
    if (!m_programFolder.isEmpty())
        return m_programFolder;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString clsSystem::userSettingsFolder()
{
    // The same folder for the program and the set-up whatever each calls itself: <config>/inventory.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::cleanPath((config.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : config) + QStringLiteral("/inventory"));
}

QString clsSystem::settingsFile() const
{
    const QString name = QStringLiteral("/Setting.Ini");
    if (!m_settingsFolder.isEmpty())
        return m_settingsFolder + name;
    if (QFileInfo::exists(programFolder() + name))
        return programFolder() + name;
    return userSettingsFolder() + name;
}

QStringList clsSystem::defaultReportFolders() const
{
    const QString folder = programFolder();
    QStringList out{folder + QStringLiteral("/Reports/"), folder + QStringLiteral("/reports/")};
#if defined(ERP_BUILD_DIR) && defined(ERP_SOURCE_DIR)
    // Run from the build: the templates of the project it was built from.
    const QString build = QDir::cleanPath(QStringLiteral(ERP_BUILD_DIR));
    if (QDir::cleanPath(folder).startsWith(build + QLatin1Char('/')) || QDir::cleanPath(folder) == build)
        out << QDir::cleanPath(QStringLiteral(ERP_SOURCE_DIR)) + QStringLiteral("/reports/");
#endif
    // Installed: <prefix>/bin/inventory with its data in <prefix>/share/inventory, and the data folders of
    // the system and the user.
    out << QDir::cleanPath(folder + QStringLiteral("/../share/inventory/reports")) + QLatin1Char('/');
#if defined(ERP_INSTALL_DATADIR)
    out << QDir::cleanPath(QStringLiteral(ERP_INSTALL_DATADIR)) + QStringLiteral("/inventory/reports/");
#endif
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        out << QDir::cleanPath(d) + QStringLiteral("/inventory/reports/");
    out.removeDuplicates();
    return out;
}

QString clsSystem::dataFolder() const
{
    if (!m_dataFolder.isEmpty())
        return m_dataFolder;
    const QString d = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return d.isEmpty() ? programFolder() : d;
}

void clsSystem::setConnectionSettings(const db::ConnectionSettings& s)
{
    m_settings = s;
    if (s.isSqlite())
        sConnString = QStringLiteral("Provider=SQLite;Data Source=") + s.database;
    else if (s.osAuth)
        sConnString = QStringLiteral("Provider=PostgreSQL;Integrated Security=SSPI;Initial Catalog=") + s.database
                      + QStringLiteral(";Data Source=") + s.server;
    else
        sConnString = QStringLiteral("Provider=PostgreSQL;User ID=") + s.userId + QStringLiteral(";Password=")
                      + s.password + QStringLiteral(";Initial Catalog=") + s.database + QStringLiteral(";Data Source=")
                      + s.server;
}

void clsSystem::InitProgram()
{
    // The file is read once; every key below, the stamp-duty bands included, comes from that one reading.
    const SettingsFile settings(settingsFile());
    auto read = [&](const char* section, const char* key, const QString& def) {
        return settings.value(QString::fromLatin1(section), QString::fromLatin1(key), def);
    };
    const QString folder = programFolder();
    // Without DIRREPO the templates are found where the program runs from (see defaultReportFolders).
    m_reportFolders = defaultReportFolders();
    sReportPath = m_reportFolders.first();
    for (const QString& f : m_reportFolders)
        if (QFileInfo(f).isDir()) {
            sReportPath = f;
            break;
        }
    sActiveColor = QStringLiteral("&HC0FFFF");

    db::ConnectionSettings s;
    s.server = read("SYSTEM", "SERVER", QString());
    s.database = read("SYSTEM", "DATABASE", QString());
    s.osAuth = read("SYSTEM", "WINDOWSAUT", QStringLiteral("1")) == QLatin1String("1");
    s.userId = read("SYSTEM", "USERID", QString());
    s.password = read("SYSTEM", "PASSWORD", QString());
    s.role = read("SYSTEM", "ROLE", QString()).trimmed();

    bGenCancelJual = parseTruth(QStringLiteral("GEN_CANCEL_JUAL"), read("SYSTEM", "GEN_CANCEL_JUAL", QStringLiteral("False")));
    bGenReturJual = parseTruth(QStringLiteral("GEN_RETUR_JUAL"), read("SYSTEM", "GEN_RETUR_JUAL", QStringLiteral("False")));
    bGenJurnalDisc = parseTruth(QStringLiteral("GEN_JURNAL_DISC"), read("SYSTEM", "GEN_JURNAL_DISC", QStringLiteral("False")));
    bGenViewStockSales = parseTruth(QStringLiteral("GEN_VIEW_STOCK_SALES"),
                                    read("SYSTEM", "GEN_VIEW_STOCK_SALES", QStringLiteral("False")));
    sImagePath = read("SYSTEM", "IMAGES", folder + QStringLiteral("/Images/"));
    sTaxNo = read("SYSTEM", "TAXNO", QStringLiteral("900"));
    const QString dirRepo = read("DIRECTORY", "DIRREPO", QString());
    if (!dirRepo.isEmpty()) {
        sReportPath = dirRepo;
        m_reportFolders.clear();
    }
    sActiveColor = read("TEXT", "TEXTACTIVECOLOR", sActiveColor);

    const QString kriteria = read("MATERAI", "KRITERIA", QStringLiteral("2"));
    bool ok = false;
    const double kd = kriteria.trimmed().toDouble(&ok);
    const double n = std::nearbyint(kd);  // a fraction is taken as the nearest whole number
    if (!ok || !std::isfinite(n) || n < 0 || n > 32767)
        throw StartupError(QStringLiteral("Nilai KRITERIA pada Setting.Ini tidak valid: \"%1\"...!!!").arg(kriteria.trimmed()));
    aMaterai.resize(int(n) + 1);
    for (int i = 1; i <= int(n); ++i)
        aMaterai[i] = parseBand(i, settings.value(QStringLiteral("MATERAI"), QString::number(i),
                                                  i == 1 ? QStringLiteral("3000") : QStringLiteral("6000")));

    // The embedded database: a file in the data folder unless the settings name an absolute path.
    if (s.isSqlite()) {
        QString name = s.database.isEmpty() ? QStringLiteral("inventory.db") : s.database;
        if (QDir::isRelativePath(name))
            name = dataFolder() + QLatin1Char('/') + name;
        s.database = name;
    }
    setConnectionSettings(s);

    sPTID = read("SYSTEM", "COMPANY", QStringLiteral("GEN"));
    sLOID = read("SYSTEM", "LOCATION", QStringLiteral("K"));
    nVAT = today() >= QDate(2022, 4, 1) ? 11 : 10;
    PickedLines = QVector<PickedLine>(1);
}

double clsSystem::VAT(const QDate& xDate)
{
    if (xDate >= QDate(2025, 1, 1))
        return 11;
    if (xDate >= QDate(2022, 4, 1))
        return 11;
    return 10;
}

// --- connection and statements -------------------------------------------------------------------------------

void clsSystem::OpenCnn(db::Connection& xCnn, const QString& s_Connect)
{
    nErrNo = 0;
    if (xCnn.isOpen())
        return;
    db::ConnectionSettings s = m_settings;
    if (!s_Connect.isEmpty()) {
        // "Key=value;..." as sConnString is written.
        s = db::ConnectionSettings();
        for (const QString& part : s_Connect.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString k = part.section(QLatin1Char('='), 0, 0).trimmed().toLower();
            const QString v = part.section(QLatin1Char('='), 1).trimmed();
            if (k == QLatin1String("data source")) s.server = v;
            else if (k == QLatin1String("initial catalog")) s.database = v;
            else if (k == QLatin1String("user id")) { s.userId = v; s.osAuth = false; }
            else if (k == QLatin1String("password")) s.password = v;
        }
        if (s_Connect.contains(QLatin1String("Provider=SQLite"), Qt::CaseInsensitive)) {
            s.database = s.server;
            s.server.clear();
        }
    }
    // Only the set-up creates a database: a named SQLite file that is not there is an error, not a new
    // empty database on which every query fails.
    if (s.isSqlite() && !QFileInfo(s.database).isFile()) {
        nErrNo = 14;  // SQLite's "unable to open database file"
        sErrMsg = QStringLiteral("File database tidak ditemukan: %1 (database baru dibuat dengan erp-setup)")
                      .arg(QDir::toNativeSeparators(s.database))
                  + QLatin1Char('\r') + QStringLiteral("\rSp: ") + sSQL;
        return;
    }
    if (!xCnn.open(s)) {
        SetError(xCnn);
        return;
    }
    xCnn.setBooleanColumns(schema::booleanColumns());
}

void clsSystem::CloseCnn(db::Connection& xCnn)
{
    if (xCnn.isOpen())
        xCnn.close();
}

void clsSystem::Execute(db::Connection& xCnn)
{
    if (!xCnn.isOpen()) {
        // A connection that cannot be opened again has its own errors captured already (with this
        // statement); running the statement would only replace them with "closed".
        OpenCnn(xCnn);
        if (!xCnn.isOpen())
            return;
    }
    if (!xCnn.execute(sSQL))
        SetError(xCnn);
}

void clsSystem::Execute(db::Connection& xCnn, const QString& sql, const QVariantList& params)
{
    sSQL = sql;
    if (!xCnn.isOpen()) {
        OpenCnn(xCnn);
        if (!xCnn.isOpen())
            return;
    }
    if (!xCnn.execute(sSQL, params))
        SetError(xCnn);
}

std::unique_ptr<db::Recordset> clsSystem::OpenRst(db::Connection& xCnn)
{
    nErrNo = 0;
    OpenCnn(xCnn);
    auto rs = std::make_unique<db::Recordset>();
    if (!xCnn.isOpen()) {
        rs->reset(&xCnn, sSQL);
        return rs;
    }
    if (!xCnn.fill(sSQL, *rs)) {
        SetError(xCnn);
        rs->reset(&xCnn, sSQL);
    }
    return rs;
}

std::unique_ptr<db::Recordset> clsSystem::OpenRst(db::Connection& xCnn, const QString& sql, const QVariantList& params)
{
    sSQL = sql;
    nErrNo = 0;
    OpenCnn(xCnn);
    auto rs = std::make_unique<db::Recordset>();
    if (!xCnn.isOpen()) {
        rs->reset(&xCnn, sSQL, params);
        return rs;
    }
    if (!xCnn.fill(sSQL, *rs, params)) {
        SetError(xCnn);
        rs->reset(&xCnn, sSQL, params);
    }
    return rs;
}

void clsSystem::CloseRst(db::Recordset* xRst)
{
    if (xRst && xRst->isOpen())
        xRst->close();
}

void clsSystem::SetError(db::Connection& xCnn) { SetError(xCnn.errors()); }

void clsSystem::SetError(const QList<db::NativeError>& errors)
{
    sErrMsg.clear();
    for (const db::NativeError& e : errors) {
        nErrNo = qint32(nErrNo + e.number);
        sErrMsg += e.description + QLatin1Char('\r');
        if (nErrNo == 0)
            nErrNo = 101;
    }
    if (nErrNo != 50000)
        sErrMsg += QStringLiteral("\rSp: ") + sSQL;
}

bool clsSystem::IsError()
{
    if (nErrNo == 0)
        return false;
    SayError(sErrMsg.trimmed().isEmpty() ? untoldFailureText() : sErrMsg);
    // Told: the error state is consumed whole, so that a later step never tells this failure again as its own.
    nErrNo = 0;
    sErrMsg.clear();
    return true;
}

void clsSystem::TellReadFailure()
{
    if (!IsError())
        SayError(failure::worded(failure::Doing::current(), QStringLiteral("the read returned no result set"), true));
}

QString clsSystem::untoldFailureText() const
{
    // The failure of the statement last run (sSQL), when the connection's newest failure is that statement's:
    // told as that database failure, its text in the log.
    const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
    if (oCnn && !recent.isEmpty() && !sSQL.trimmed().isEmpty() && recent.last().statement == sSQL) {
        QString text;
        for (const db::NativeError& e : recent.last().errors)
            text += e.description + QLatin1Char('\n');
        if (!text.trimmed().isEmpty())
            return failure::worded(failure::Doing::current(), text + QStringLiteral("Sp: ") + sSQL);
    }
    // A step of the program's own that gave up without saying why: what was being done could not be done; the
    // number and the statement last run go to the log.
    const QString doing = failure::Doing::current().trimmed();
    const QString logged = QStringLiteral("error number %1 was set without a text").arg(nErrNo);
    return failure::notDoneText(doing.isEmpty() ? QStringLiteral("Proses ini") : doing)
           + failure::referenceText(failure::log(logged, sSQL));
}

bool clsSystem::IsExists(const QString& sMessage)
{
    if (nErrNo != 6248)
        return false;
    SayAlert(sMessage + QStringLiteral(" ") + QStringLiteral("already exists") + QStringLiteral("...!!!"));
    nErrNo = 0;
    return true;
}

QString clsSystem::ident(const QString& name)
{
    static const QStringList reserved{
        QStringLiteral("do"),     QStringLiteral("limit"), QStringLiteral("user"),  QStringLiteral("order"),
        QStringLiteral("group"),  QStringLiteral("desc"),  QStringLiteral("end"),   QStringLiteral("from"),
        QStringLiteral("table"),  QStringLiteral("check"), QStringLiteral("default"), QStringLiteral("to"),
        QStringLiteral("select"), QStringLiteral("where"), QStringLiteral("all"),   QStringLiteral("case")};
    const QString t = name.trimmed();
    if (reserved.contains(t.toLower()))
        return QLatin1Char('"') + t.toLower() + QLatin1Char('"');
    return t;
}

namespace {

// A text as Data2Str writes it, unquoted: a trailing line break dropped, well-formed UTF-16 only, the blanks at
// either end trimmed (tabs and line breaks inside stay).
QString cleanText(const QString& text)
{
    return clsSystem::TrimBlanks(db::Dialect::validText(clsSystem::TrimEnter(text)));
}

// A value bound to a statement's '?' as Data2Str would have written it into the text: the unset value is 0, a
// date and time its date, a text cleaned, a flag 1 or 0.
QVariant boundValue(const QVariant& v)
{
    if (!v.isValid())
        return 0;
    if (v.isNull())
        return v;
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray:
        return cleanText(v.toString());
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

}  // namespace

bool clsSystem::IsMaster(const QString& xTable, const QString& xField, const QVariant& xFind)
{
    bool answer = true;
    // The table and column are the program's own names; the value sought is bound.
    auto rs = OpenRst(*oCnn,
                      QStringLiteral(" SELECT ") + ident(xField) + QStringLiteral(" From ") + xTable + QStringLiteral(" Where ")
                          + ident(xField) + QStringLiteral("=? LIMIT 1"),
                      {boundValue(xFind)});
    if (rs->isOpen())
        answer = rs->RecordCount() > 0;
    return answer;
}

bool clsSystem::IsMasterTrans(const QString& xTable, const QString& xField, const QVariant& xFind)
{
    return IsMaster(xTable, xField, xFind);
}

QString clsSystem::GenTempTable()
{
    // Numbered in turn, so that no two names of one session meet (a work table stays until it is dropped or
    // the session ends); the temporary tables of other sessions are not seen.
    static std::atomic<int> drawn{0};
    const int n = ++drawn;
    QString id = StrTran(userid, QStringLiteral(" "), QString());
    id.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("T") + id + Str_Zero(n, 5);
}

bool clsSystem::ResetFile(const QString& xFileOutput)
{
    QFile f(xFileOutput);
    if (f.exists() && !f.remove()) {
        SayAlert(f.errorString());
        return false;
    }
    if (!f.open(QIODevice::WriteOnly)) {
        SayAlert(f.errorString());
        return false;
    }
    f.close();
    return true;
}

// --- messages -------------------------------------------------------------------------------------------------

// Every message box passes its text through the wording step: a database failure is told in the system's words
// with a reference, its text kept in the program's log (core/FailureReport.h). While a window opens, its first
// failure is told and a later one is left in the log (failure::WindowOpening): the window stays closed once.
void clsSystem::SayError(const QString& sMessage)
{
    ++m_told;
    const QString shown = failure::screen(sMessage);
    if (m_prompter && !failure::WindowOpening::toldAlready(shown))
        m_prompter->sayError(shown);
}

void clsSystem::SayAlert(const QString& sMessage)
{
    ++m_told;
    const QString shown = failure::screen(sMessage);
    if (m_prompter && !failure::WindowOpening::toldAlready(shown))
        m_prompter->sayAlert(shown);
}

bool clsSystem::AskDialog(const QString& sMessage)
{
    ++m_told;
    return m_prompter ? m_prompter->askDialog(failure::screen(sMessage)) : false;
}

QString clsSystem::InputBox(const QString& prompt, const QString& title, const QString& proposal, bool masked)
{
    return m_prompter ? m_prompter->askText(prompt, title, proposal, masked) : QString();
}

void clsSystem::SayWarning(const QString& sMessage, const QString& title)
{
    ++m_told;
    const QString shown = failure::screen(sMessage);
    if (m_prompter && !failure::WindowOpening::toldAlready(shown))
        m_prompter->sayWarning(shown, title);
}

QString clsSystem::OpenFileBox(const QString& title, const QStringList& filters)
{
    return m_prompter ? m_prompter->askOpenFile(title, filters) : QString();
}

// --- literals, text, calendar, rounding ------------------------------------------------------------------------

namespace {

// A number as an SQL literal: the shortest decimal text that reads back as the same double (12345678901234.56
// keeps every digit), "." as the point whatever the regional settings, plain digits for every amount an
// operator meets and exponent notation only beyond them; a blank before a number that is not negative.
QString numberLiteral(double d)
{
    const double a = std::fabs(d);
    const bool plain = a == 0 || (a >= 1e-6 && a < 1e17);
    const QString t = QString::number(d, plain ? 'f' : 'g', QLocale::FloatingPointShortest);
    return d < 0 ? t : QLatin1Char(' ') + t;
}

// A single keeps the digits of its own shortest text (0.1f is written 0.1, not the double it widens to).
QString singleLiteral(float f)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    const QString t = QString::fromLatin1(buf, r.ptr - buf);
    return f < 0 ? t : QLatin1Char(' ') + t;
}

}  // namespace

QString clsSystem::Data2Str(const QVariant& xVar)
{
    // The unset value (no value was ever given) is the number 0; a null of any kind is NULL.
    if (!xVar.isValid())
        return QStringLiteral(" 0");
    if (xVar.isNull())
        return QStringLiteral("NULL");
    switch (xVar.typeId()) {
    case QMetaType::QDate:
        return db::Dialect::dateLiteral(xVar.toDate());
    case QMetaType::QDateTime:
        // The date alone: the time of day is dropped.
        return db::Dialect::dateLiteral(xVar.toDateTime().date());
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray: {
        // Lone surrogates are replaced first: they could swallow the closing quote (see Dialect::validText).
        QString t = cleanText(xVar.toString());
        t.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    case QMetaType::Bool:
        return xVar.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Float:
        return singleLiteral(xVar.toFloat());
    case QMetaType::Double:
        return numberLiteral(xVar.toDouble());
    default: {
        bool ok = false;
        const qlonglong n = xVar.toLongLong(&ok);
        if (ok) {
            const QString t = QString::number(n);
            return n < 0 ? t : QLatin1Char(' ') + t;
        }
        const double d = xVar.toDouble(&ok);
        return ok ? numberLiteral(d) : QStringLiteral(" 0");
    }
    }
}

QString clsSystem::TrimEnter(const QString& xVar)
{
    QString t = xVar;
    while (t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    return t;
}

QString clsSystem::TrimBlanks(const QString& text)
{
    int b = 0, e = int(text.size());
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

QString clsSystem::StrTran(const QString& text, const QString& cSearch, const QString& cReplace)
{
    if (cSearch.isEmpty())
        return text;
    // A replacement that holds the searched text would be found again for ever: one pass over the text then.
    if (cReplace.contains(cSearch, Qt::CaseInsensitive))
        return QString(text).replace(cSearch, cReplace, Qt::CaseInsensitive);
    QString t = text;
    int at;
    while ((at = int(t.indexOf(cSearch, 0, Qt::CaseInsensitive))) >= 0)
        t = t.left(at) + cReplace + t.mid(at + cSearch.size());
    return t;
}

QString clsSystem::Str_Zero(const QVariant& nVar, int nLen, const QString& cChar)
{
    QString t;
    if (nVar.typeId() == QMetaType::Double) {
        t = QString::number(nVar.toDouble(), 'g', 15);
    } else {
        t = nVar.toString();
    }
    t = t.trimmed();
    if (t.size() <= nLen && !cChar.isEmpty())
        t = QString(nLen - t.size(), cChar.at(0)) + t;
    return t;
}

QDate clsSystem::FirstOfMonth(int nBulan) const
{
    const QDate d = today();
    return QDate(d.year(), nBulan == 0 ? d.month() : nBulan, 1);
}

QDate clsSystem::LastOfMonth() const
{
    const QDate d = today();
    return QDate(d.year(), d.month(), 1).addMonths(1).addDays(-1);
}

int clsSystem::LastDay(const QDate& xDate) { return QDate(xDate.year(), xDate.month(), 1).addMonths(1).addDays(-1).day(); }

QDate clsSystem::CloseDate(const QDate& xDate) { return QDate(xDate.year(), xDate.month(), 1).addDays(-1); }

QString clsSystem::MonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(kMonths[month - 1]) : QString();
}

QString clsSystem::CalenderInd(const QDate& xDate)
{
    // A date not set prints as nothing, never as day 00 of year 0.
    if (!xDate.isValid())
        return QString();
    QString day = QString::number(xDate.day());
    if (day.size() == 1)
        day.prepend(QLatin1Char('0'));
    return day + QLatin1Char(' ') + MonthName(xDate.month()) + QLatin1Char(' ') + QString::number(xDate.year());
}

QString clsSystem::Bulan(const QDate& xDate) { return MonthName(xDate.month()); }

double clsSystem::XRound(double currvalue, int nRound)
{
    return textformat::DecimalRound::halfUp(currvalue, nRound);
}

// --- numbering, rights, rates ------------------------------------------------------------------------------------

bool clsSystem::AllowAccess(const QString& xModul, int xRight, bool xShowMes)
{
    const Access access = CheckAccess(xModul, xRight);
    if (access == Access::Refused && xShowMes)
        TellAccess(access, xRight);
    return access == Access::Granted;
}

clsSystem::Access clsSystem::CheckAccess(const QString& xModul, int xRight)
{
    const Access access = AccessTo(xModul, xRight);
    if (access == Access::Unread)
        TellAccess(access, xRight);
    return access;
}

bool clsSystem::AllowOrRefuse(const QString& xModul, int xRight, const QString& refusal)
{
    const Access access = CheckAccess(xModul, xRight);
    if (access == Access::Refused)
        SayAlert(refusal);
    return access == Access::Granted;
}

QString clsSystem::AccessReadFailure(const QString& doing)
{
    // The check is a step of the operator's work under way, when there is one: "Hapus SJ-1: pemeriksaan hak akses".
    const QString told = failure::worded(failure::Doing::step(doing), nErrNo != 0 && !sErrMsg.isEmpty() ? sErrMsg : oCnn->errorText(), true);
    nErrNo = 0;
    sErrMsg.clear();
    return told;
}

clsSystem::Access clsSystem::AccessTo(const QString& xModul, int xRight)
{
    auto rs = OpenRst(*oCnn,
                      QStringLiteral("select cast(tambah as varchar(1)) || cast(koreksi as varchar(1)) || "
                                     " cast(hapus as varchar(1)) || cast(lihat as varchar(1)) || cast(cetak as varchar(1)) "
                                     "|| cast(post as varchar(1)) as User_Right from v_setotorisasi where OTORTIPE=? and OTORID=?"),
                      {boundValue(sUserGroup), boundValue(xModul)});
    // The rights could not be read: never taken as a right the operator lacks, nor as one granted (a caller
    // that tells its own refusal finds the failure pending: IsError).
    if (!rs->isOpen())
        return Access::Unread;
    if (rs->RecordCount() == 0)
        return Access::Refused;
    // A flag left empty makes the whole text null: nothing is granted then.
    const QString r = rs->text(QStringLiteral("User_Right"));
    return xRight >= 0 && xRight < r.size() && r.at(xRight) == QLatin1Char('1') ? Access::Granted : Access::Refused;
}

void clsSystem::TellAccess(Access access, int xRight)
{
    if (access == Access::Granted)
        return;
    if (access == Access::Unread) {
        SayError(AccessReadFailure());
        return;
    }
    static const char* const verbs[] = {"menambah", "merubah", "menghapus", "melihat", "mencetak", "menposting"};
    const QString verb = xRight >= 0 && xRight < 6 ? QString::fromLatin1(verbs[xRight]) : QString();
    SayAlert(QStringLiteral("Maaf, anda tidak berhak untuk ") + verb + QStringLiteral(" data ini...!!!"));
}

// Reads every number of the company and location that starts with `prefix` and gives the highest counter that
// follows the prefix, compared as a number. Returns the number that holds it (empty when there is none).
QString clsSystem::maxCounterNumber(const QString& xTable, const QString& xField, const QString& prefix,
                                    bool signedCounter, qint64* counter, const QString& kindColumn,
                                    const QString& kindValue)
{
    const QString f = ident(xField);
    QString sql = QStringLiteral("select ") + f + QStringLiteral(" from ") + xTable + QStringLiteral(" where PTID=? and LOID=?");
    QVariantList params{boundValue(sPTID), boundValue(sLOID)};
    if (!kindColumn.isEmpty()) {
        sql += QStringLiteral(" and ") + ident(kindColumn) + QStringLiteral("=?");
        params << boundValue(kindValue);
    }
    if (!prefix.isEmpty()) {
        sql += QStringLiteral(" and ") + oCnn->dialect().startsWith(f);
        params << db::Dialect::likePrefixValue(prefix);
    }
    *counter = 0;
    QString best;
    auto rs = OpenRst(*oCnn, sql, params);
    if (!rs->isOpen())
        return best;
    bool any = false;
    for (int r = 0; r < rs->RecordCount(); ++r) {
        const QString v = rs->valueAt(r, 0).toString();
        const qint64 n = leadingInteger(v.mid(prefix.size()), signedCounter);
        if (!any || n > *counter) {
            *counter = n;
            best = v;
            any = true;
        }
    }
    return best;
}

QString clsSystem::GenNo(const QString& xTable, const QString& xField, const QString& xTipe)
{
    const QString stem = (xTipe + QLatin1Char('-') + today().toString(QStringLiteral("yyMMdd"))).trimmed();
    qint64 counter = 0;
    // A dated number's counter is digits only.
    const QString highest = maxCounterNumber(xTable, xField, stem, false, &counter);
    const qint64 next = highest.isEmpty() ? 1 : counter + 1;
    return stem + Str_Zero(next, 3);
}

QString clsSystem::GenAuto(const QString& xTable, const QString& xField, const QString& xTipe)
{
    const QString prefix = xTipe.trimmed();
    qint64 counter = 0;
    const QString highest = maxCounterNumber(xTable, xField, prefix, true, &counter);
    const qint64 next = highest.isEmpty() ? 1 : qint64(qint32(counter)) + 1;
    return xTipe + Str_Zero(next, 3);
}

bool clsSystem::SaveWithNewNumber(const QString& xTable, const QString& xField, const QString& xTipe, QString& number,
                                  const std::function<bool(const QString&)>& save)
{
    m_numberTries = 1;
    if (!number.trimmed().isEmpty()) {
        nErrNo = 0;
        return save(number);
    }
    return saveNumbered(xTable, xField, xTipe, number, [&] { return GenNo(xTable, xField, xTipe); }, save);
}

QString clsSystem::GenNo(const QList<NumberTable>& tables, const QString& xTipe)
{
    const QString stem = (xTipe + QLatin1Char('-') + today().toString(QStringLiteral("yyMMdd"))).trimmed();
    qint64 highest = 0;
    bool any = false;
    for (const NumberTable& t : tables) {
        qint64 counter = 0;
        const QString held = maxCounterNumber(t.table, t.field, stem, false, &counter, t.kindColumn, t.kindValue);
        if (nErrNo != 0)
            return QString();
        if (!held.isEmpty() && (!any || counter > highest)) {
            highest = counter;
            any = true;
        }
    }
    return stem + Str_Zero(any ? highest + 1 : 1, 3);
}

std::pair<QString, QVariantList> clsSystem::NumberTable::countHolding(const QString& number) const
{
    const db::Dialect& d = oCnn->dialect();
    QString text = QStringLiteral("select count(*) from ") + table + QStringLiteral(" where PTID=? and LOID=? and ")
                   + (foldedNumber ? d.foldedOrder(ident(field)) + QLatin1Char('=') + d.foldedOrder(QStringLiteral("?"))
                                   : ident(field) + QStringLiteral("=?"));
    QVariantList params{sPTID, sLOID, number};
    if (!kindColumn.isEmpty()) {
        text += QStringLiteral(" and ") + ident(kindColumn) + QStringLiteral("=?");
        params << kindValue;
    }
    return {text, params};
}

// A read that fails answers false with the error state set: the save that asked ends with that failure.
bool clsSystem::NumberTaken(const QList<NumberTable>& tables, const QString& number)
{
    for (const NumberTable& t : tables) {
        const auto [text, params] = t.countHolding(number);
        const QVariant n = oCnn->scalar(text, params);
        if (!n.isValid()) {
            // Not known: the caller's save ends with this failure rather than the key's refusal.
            sSQL = text;
            nErrNo = 0;
            SetError(*oCnn);
            return false;
        }
        if (n.toLongLong() > 0)
            return true;
    }
    return false;
}

bool clsSystem::SaveWithNewNumber(const QList<NumberTable>& tables, const QString& xTipe, QString& number,
                                  const std::function<bool(const QString&)>& save)
{
    m_numberTries = 1;
    if (!number.trimmed().isEmpty()) {
        nErrNo = 0;
        return save(number);
    }
    return saveNumberedUnder(QStringLiteral("number/prefix/%1/%2/%3").arg(sPTID, sLOID, xTipe.trimmed()), number,
                             [&] { return GenNo(tables, xTipe); },
                             [&](const QString& no) { return NumberTaken(tables, no); }, save);
}

QString clsSystem::GenNoInSave(const QString& xTable, const QString& xField, const QString& xTipe)
{
    nErrNo = 0;
    sSQL = QStringLiteral("lock for the numbers of ") + xTable;
    if (oCnn->transactionDepth() == 0) {
        nErrNo = 101;
        sErrMsg = QStringLiteral("A number of ") + xTable + QStringLiteral(" is drawn inside a save only");
        return QString();
    }
    if (!oCnn->lockUntilTransactionEnds(QStringLiteral("number/%1/%2/%3/%4").arg(xTable, sPTID, sLOID, xTipe))) {
        SetError(*oCnn);
        return QString();
    }
    const QString no = GenNo(xTable, xField, xTipe);
    return nErrNo == 0 ? no : QString();
}

bool clsSystem::SaveWithPreviewNumber(const QString& xTable, const QString& xField, const QString& xPrefix, QString& number,
                                      const std::function<bool(const QString&)>& save)
{
    m_numberTries = 1;
    const QString preview = number;
    return saveNumbered(xTable, xField, QStringLiteral("auto/") + xPrefix.trimmed(), number,
                        [&]() -> QString {
                            // The preview while no document holds it; otherwise the next number now.
                            if (m_numberTries == 1) {
                                sSQL = QStringLiteral("select 1 from ") + xTable + QStringLiteral(" where PTID=? and LOID=? and ")
                                       + ident(xField) + QStringLiteral("=?");
                                db::Recordset taken;
                                if (!oCnn->fill(sSQL, taken, {sPTID, sLOID, preview})) {
                                    // Not known whether the preview is free: the save ends with the failure.
                                    SetError(*oCnn);
                                    return QString();
                                }
                                if (taken.Eof())
                                    return preview;
                            }
                            return GenAuto(xTable, xField, xPrefix);
                        },
                        save);
}

bool clsSystem::saveNumbered(const QString& xTable, const QString& xField, const QString& lockTipe, QString& number,
                             const std::function<QString()>& draw, const std::function<bool(const QString&)>& save)
{
    return saveNumberedUnder(QStringLiteral("number/%1/%2/%3/%4").arg(xTable, sPTID, sLOID, lockTipe), number, draw,
                             [&](const QString& no) { return NumberTaken({{xTable, xField, {}, {}}}, no); }, save);
}

bool clsSystem::saveNumberedUnder(const QString& lockName, QString& number, const std::function<QString()>& draw,
                                  const std::function<bool(const QString&)>& taken,
                                  const std::function<bool(const QString&)>& save)
{
    for (;; ++m_numberTries) {
        nErrNo = 0;
        OpenCnn(*oCnn);
        if (nErrNo != 0)
            return false;
        QString no;
        {
            db::TransactionGuard tx(*oCnn);
            if (!tx.active()) {
                sSQL = QStringLiteral("BEGIN TRANSACTION");
                SetError(*oCnn);
                return false;
            }
            // Saves drawing numbers of this kind wait for each other from here to their commit.
            sSQL = QStringLiteral("lock for the numbers of ") + lockName;
            if (!oCnn->lockUntilTransactionEnds(lockName)) {
                SetError(*oCnn);
                return false;
            }
            no = draw();
            if (nErrNo != 0)
                return false;
            if (save(no)) {
                sSQL = QStringLiteral("COMMIT");
                if (tx.commit()) {
                    number = no;
                    return true;
                }
                nErrNo = 0;
                SetError(*oCnn);
            }
        }
        if (nErrNo != 6248 || m_numberTries >= kNumberTries)
            return false;
        // Retried only when the number itself is what the key refused: another workstation has it now.
        if (!taken(no))
            return false;
        QThread::msleep(1 + QRandomGenerator::global()->bounded(5 * std::min(m_numberTries, 10)));
    }
}

QString clsSystem::CustSalesman(const QString& xCustId)
{
    auto rs = OpenRst(*oCnn, QStringLiteral(" SELECT Sales_Id From Inv_Sales_customer Where PTID=? and LOID=? and cust_Id=? LIMIT 1"),
                      {boundValue(sPTID), boundValue(sLOID), boundValue(xCustId)});
    if (!rs->isOpen() || rs->Eof())
        return QString();
    return rs->text(QStringLiteral("Sales_Id"));
}

double clsSystem::rateOn(const QString& table, const QString& xCur, const QDate& xDate)
{
    auto rs = OpenRst(*oCnn,
                      QStringLiteral(" SELECT ForexRate From ") + table
                          + QStringLiteral(" Where Currency_Id=? and CurDate<=? order by CurDate desc LIMIT 1"),
                      {boundValue(xCur), boundValue(xDate)});
    // A rate that could not be read is no rate at all: told as that failure, and 0, which no save of a document
    // takes (never the 1 of a currency without a rate, which a foreign document would be saved and posted at).
    if (!rs->isOpen()) {
        SayError(failure::worded(QStringLiteral("Membaca kurs ") + xCur, nErrNo != 0 && !sErrMsg.isEmpty() ? sErrMsg : oCnn->errorText(), true));
        nErrNo = 0;
        sErrMsg.clear();
        return 0;
    }
    if (rs->Eof() || rs->isNull(QStringLiteral("ForexRate")))
        return 1;
    return rs->number(QStringLiteral("ForexRate"));
}

double clsSystem::GetIDRRate(const QString& xCur, const QDate& xDate) { return rateOn(QStringLiteral("Inv_Mid_Rate"), xCur, xDate); }

double clsSystem::GetTaxIDRRate(const QString& xCur, const QDate& xDate)
{
    return rateOn(QStringLiteral("Inv_Tax_Rate"), xCur, xDate);
}

// --- small members -------------------------------------------------------------------------------------------------

void clsSystem::setCursorHooks(std::function<void()> busy, std::function<void()> normal)
{
    m_busy = std::move(busy);
    m_normal = std::move(normal);
}

void clsSystem::Busy()
{
    if (m_busy)
        m_busy();
}

void clsSystem::Normal()
{
    if (m_normal)
        m_normal();
}

QString clsSystem::GetComputerName() const { return QSysInfo::machineHostName().left(255); }

void clsSystem::InitForm(const std::function<void(int, int)>& move, const QString& strForm)
{
    const QString file = settingsFile();
    const int left = ReadINI(file, QStringLiteral("FORM"), strForm + QStringLiteral("Left"), QStringLiteral("1000")).toInt();
    const int top = ReadINI(file, QStringLiteral("FORM"), strForm + QStringLiteral("Top"), QStringLiteral("1000")).toInt();
    move(left, top);
}

void clsSystem::SaveForm(int left, int top, const QString& strForm)
{
    const QString file = settingsFile();
    WriteINI(file, QStringLiteral("FORM"), strForm + QStringLiteral("Top"), QString::number(top));
    WriteINI(file, QStringLiteral("FORM"), strForm + QStringLiteral("Left"), QString::number(left));
}

// --- logout record and the older password cipher ---------------------------------------------------------------

void clsSystem::Logout()
{
    // The login time is the text the login dialog showed, day first; it is bound as a time value so that
    // neither backend has to guess the order of day and month.
    const QDateTime login = QDateTime::fromString(sLoginTime, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    const QVariant loginValue = login.isValid() ? QVariant(login.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                                                : QVariant(QMetaType(QMetaType::QString));
    Execute(*oCnn,
            QStringLiteral("update setopr set login=?,") + QStringLiteral(" logout=getdate()")
                + QStringLiteral(" where PTID=?") + QStringLiteral(" and LOID=?") + QStringLiteral(" and OPR=?"),
            {loginValue, sPTID, sLOID, userid});
}

namespace {

// Runs the older cipher over the text: each character's code moves by the key character at its position
// (the key repeated end to end) and by the fixed offset. Codes must stay within 0..255.
QString shiftByKey(const QString& text, const QString& key, int sign, bool* ok)
{
    if (key.isEmpty()) {
        *ok = text.isEmpty();
        return QString();
    }
    QString out;
    out.reserve(text.size());
    for (int p = 0; p < text.size(); ++p) {
        const int k = key.at(p % key.size()).unicode();
        const int c = text.at(p).unicode();
        const int code = sign > 0 ? c + k - 10 : c - k + 10;
        if (c > 255 || code < 0 || code > 255) {
            *ok = false;
            return QString();
        }
        out.append(QChar(code));
    }
    *ok = true;
    return out;
}

}  // namespace

QString clsSystem::Enkripsi(const QString& Syr, bool* ok) const
{
    bool done = false;
    const QString out = shiftByKey(Syr, ReadINI(settingsFile(), QStringLiteral("SECURITY"), QStringLiteral("CIPHERKEY"), QString()), 1, &done);
    if (ok)
        *ok = done;
    return out;
}

QString clsSystem::Dekripsi(const QString& Syr, bool* ok) const
{
    bool done = false;
    const QString out = shiftByKey(Syr, ReadINI(settingsFile(), QStringLiteral("SECURITY"), QStringLiteral("CIPHERKEY"), QString()), -1, &done);
    if (ok)
        *ok = done;
    return out;
}

QString clsSystem::Encrypt(const QString& cPass, bool lCrypt, bool* ok) const
{
    const QString key = ReadINI(settingsFile(), QStringLiteral("SECURITY"), QStringLiteral("CIPHERKEY2"), QString());
    auto fail = [&]() {
        if (ok)
            *ok = false;
        return QString();
    };
    if (key.isEmpty())
        return fail();
    QString out;
    for (int p = 0; p < key.size(); ++p) {
        const int k = key.at(p).unicode();
        if (k > 255)
            return fail();
        const QChar filler(255 - k);
        if (lCrypt) {
            // Every position gives one character: the shifted password character, or the filler.
            if (p < cPass.size()) {
                const int code = k + cPass.at(p).unicode();
                if (code > 255)
                    return fail();
                out.append(QChar(code));
            } else {
                out.append(filler);
            }
        } else if (p < cPass.size()) {
            if (cPass.at(p) == filler)
                continue;
            const int code = cPass.at(p).unicode() - k;
            if (code < 0 || code > 255)
                return fail();
            out.append(QChar(code));
        } else {
            out.append(filler);
        }
    }
    if (ok)
        *ok = true;
    return out;
}

// --- grid binding ---------------------------------------------------------------------------------------------

void clsSystem::InitGrid(QTableView* oTdbgrid)
{
    ui::Grid::InitGrid(oTdbgrid);
}

void clsSystem::SetGrid(ui::DataClass* Data, QTableView* Grid, const ui::ColumnLayout& aField, int Tipe)
{
    ui::Grid::SetGrid(Data, Grid, aField, Tipe);
}

void clsSystem::SetVsGrid(ui::DataClass* Data, ui::LineGrid* VsGrid, const ui::ColumnLayout& aField, int Tipe, bool xInput)
{
    ui::Grid::SetVsGrid(Data, VsGrid, aField, Tipe, xInput);
}

void clsSystem::SetVsGridCombo(ui::LineGrid* poGrid, int pCol, db::Recordset* pRS, const QString& pcFieldList,
                               bool pbBlankNotAllowed)
{
    ui::Grid::SetVsGridCombo(poGrid, pCol, pRS, pcFieldList, pbBlankNotAllowed);
}

void clsSystem::SortData(ui::DataClass* Data, const ui::ColumnLayout& aField, const QString& sField)
{
    ui::Grid::SortData(Data, aField, sField, m_prompter);
}

void clsSystem::dbSeek(ui::DataClass* Data, const ui::ColumnLayout& aField, const QString& sField, const QVariant& xValue)
{
    ui::Grid::dbSeek(Data, aField, sField, xValue);
}

void clsSystem::dbFilterData(ui::DataClass* Data, const ui::ColumnLayout& aField, const QString& sField,
                             const QVariant& xValue)
{
    ui::Grid::dbFilterData(Data, aField, sField, xValue);
}

QString clsSystem::GenFilterData(ui::DataClass* Data, const ui::ColumnLayout& aField, const QString& sField,
                                 const QVariant& xValue, const QString& xTableAlias, QVariantList& params)
{
    return ui::Grid::GenFilterData(Data, aField, sField, xValue, xTableAlias, m_prompter, params);
}
