/*
 * Checks the ids and texts given to the set-up and writes them into the settings file through
 * SettingsWriter. The two refusal functions return a message, or an empty string when the value
 * can be taken. writeNew and write do not call them, so a caller checks its values first. Both
 * change a writer in memory and save it as the last step, so a value the writer refuses ends the
 * call before the file is saved.
 */
#include "core/SetupSettings.h"

#include "core/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace SetupSettings {

QString idRefusal(const QString& what, const QString& id, int width)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    // The + in the pattern asks for at least one character, so an empty id is refused as well;
    // with a width of 3, "A-1" passes and "A-12" does not. The message shows the id's control
    // characters as "?", so that a line feed in it cannot break the message.
    if (!allowed.match(id).hasMatch() || id.size() > width)
        return QStringLiteral("The %1 \"%2\" may hold only letters, digits, \"-\" and \"_\", 1 to %3 of them.")
            .arg(what, QString(id).replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")), QStringLiteral("?")))
            .arg(width);
    return QString();
}

QString textRefusal(const QString& what, const QString& text)
{
    // The line and paragraph separators (U+2028, U+2029) are not in the control category and have
    // to be named; a tab is in it. An empty text passes.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return QStringLiteral("The %1 holds a line break or another control character.").arg(what);
    return QString();
}

// The company becomes part of two key names ("GEN" gives KODE_GEN and EMAIL_GEN), so it should
// have passed idRefusal before. KRITERIA is the number of stamp-duty bands that
// clsSystem::InitProgram reads: a third band line needs KRITERIA=3 too.
bool writeNew(const QString& path, const QString& server, const QString& database, const QString& company,
              const QString& location, const QString& postingKey, QString* error)
{
    // Every key the program reads, with empty values; comments stand on lines of their own (a value keeps
    // everything after its "=").
    SettingsWriter w(QStringLiteral(
        "; Written by erp-setup. Comments stand on lines of their own: everything after \"=\" is the value.\n"
        "[SYSTEM]\n"
        "; empty: the embedded SQLite file; else the PostgreSQL server: host, host:port, or the socket folder\n"
        "; (/var/run/postgresql) for WINDOWSAUT=1\n"
        "SERVER=\n"
        "; SQLite: the file (a relative name lives in ~/.local/share/inventory); PostgreSQL: the database\n"
        "DATABASE=\n"
        "; 1: the operating-system user's own login to PostgreSQL; else USERID and PASSWORD below\n"
        "WINDOWSAUT=1\n"
        "USERID=\n"
        "PASSWORD=\n"
        "COMPANY=\n"
        "LOCATION=\n"
        "TAXNO=900\n"
        "[DIRECTORY]\n"
        "; the report templates' folder; empty: found next to the program, in the project's reports/ when run\n"
        "; from the build, or in the installed data folder\n"
        "DIRREPO=\n"
        "[TEXT]\n"
        "TEXTACTIVECOLOR=&HC0FFFF\n"
        "[MATERAI]\n"
        "KRITERIA=2\n"
        "1=3000-250000,1000000\n"
        "2=6000-1000000,999999999999999\n"
        "[SECURITY]\n"
        "; the secret of the posting access code of each day (erp-setup --posting-code today prints it); every\n"
        "; workstation of the database keeps the same key\n"
        "POSTINGKEY=\n"
        "[TAGIHAN]\n"
        "; the customer statement: the company's code in the billing number (empty: the company id) and the\n"
        "; finance e-mail its footer names, per company id; EMAIL for the companies without one of their own\n"));
    const QString sys = QStringLiteral("SYSTEM"), bill = QStringLiteral("TAGIHAN");
    if (!w.set(sys, QStringLiteral("SERVER"), server, error) || !w.set(sys, QStringLiteral("DATABASE"), database, error)
        || !w.set(sys, QStringLiteral("COMPANY"), company, error) || !w.set(sys, QStringLiteral("LOCATION"), location, error)
        || !w.set(QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), postingKey, error)
        || !w.set(bill, QStringLiteral("KODE_") + company, QString(), error)
        || !w.set(bill, QStringLiteral("EMAIL_") + company, QString(), error) || !w.set(bill, QStringLiteral("EMAIL"), QString(), error))
        return false;
    return w.save(path, error);
}

bool write(const QString& path, const QString& section, const QString& key, const QString& value,
           const std::function<void(const QString&)>& say, QString* error)
{
    SettingsWriter w;
    bool tightened = false;
    if (!SettingsWriter::load(path, &w, error) || !w.set(section, key, value, error) || !w.save(path, error, &tightened))
        return false;
    // Reached only after the save succeeded, so the message is told about a file already written.
    // An empty say is skipped, since calling one throws std::bad_function_call.
    if (tightened && say)
        say(QStringLiteral("%1 holds a secret and could be read by every local account: it is now readable by its owner only.")
                .arg(QDir::toNativeSeparators(path)));
    return true;
}

}  // namespace SetupSettings
