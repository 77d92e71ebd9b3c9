#include "core/PostingCode.h"

#include "core/DatabaseRoles.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

#include <sodium.h>

#include <stdexcept>

namespace PostingCode {

namespace {

std::function<QString()>& keySource()
{
    static std::function<QString()> source;
    return source;
}

constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

}  // namespace

QString newKey()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    unsigned char key[32];
    randombytes_buf(key, sizeof key);
    const QString text = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(key), sizeof key).toBase64());
    sodium_memzero(key, sizeof key);
    return text;
}

QString forDay(const QString& key, const QDate& day)
{
    if (key.isEmpty() || !day.isValid())
        return QString();
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    // The key of any length is first brought to the 32 bytes the keyed hash takes.
    const QByteArray secret = key.toUtf8();
    unsigned char k[crypto_generichash_KEYBYTES];
    crypto_generichash(k, sizeof k, reinterpret_cast<const unsigned char*>(secret.constData()), size_t(secret.size()), nullptr, 0);
    const QByteArray date = day.toString(Qt::ISODate).toLatin1();
    unsigned char out[8];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(date.constData()), size_t(date.size()), k, sizeof k);
    sodium_memzero(k, sizeof k);
    QString code;
    for (unsigned char b : out)
        code += QLatin1Char(kAlphabet[b % 32]);
    return code;
}

QString key()
{
    if (keySource())
        return keySource()();
    return SettingsFile(oSystem->settingsFile()).value(QStringLiteral("SECURITY"), QStringLiteral("POSTINGKEY"), QString());
}

void setKeySource(std::function<QString()> source) { keySource() = std::move(source); }

namespace {

enum class Answer { Accepted, Refused, NotChecked, Busy };

// Whether `entry` is the day's code; NotChecked when the database that keeps the secret could not be asked (the
// connection's errors tell why).
Answer check(const QString& entry, const QDate& day)
{
    // A shared database that keeps the secret answers itself, yes or no: the program never sees the key.
    if (!keySource() && oCnn && oCnn->backend() == db::Backend::PostgreSQL) {
        auto rs = oCnn->query(QStringLiteral("SELECT 1 WHERE to_regprocedure('erp_posting_code_ok(date, text)') IS NOT NULL"));
        if (!rs || !rs->isOpen())
            return Answer::NotChecked;
        if (!rs->Eof()) {
            bool failed = false, busy = false;
            const bool accepted = dbroles::postingCodeAccepted(*oCnn, entry, day, &failed, &busy);
            return failed ? Answer::NotChecked : busy ? Answer::Busy : accepted ? Answer::Accepted : Answer::Refused;
        }
    }
    const QString expected = forDay(key(), day);
    if (expected.isEmpty() || entry.size() != expected.size())
        return Answer::Refused;
    const QByteArray a = entry.toLatin1(), b = expected.toLatin1();
    return sodium_memcmp(a.constData(), b.constData(), size_t(b.size())) == 0 ? Answer::Accepted : Answer::Refused;
}

}  // namespace

bool accepts(const QString& entry, const QDate& day) { return check(entry, day) == Answer::Accepted; }

bool ask(const QString& title)
{
    const QString entry = oSystem->InputBox(QStringLiteral("Pass : "), title, QString(), true);
    if (entry.isEmpty())
        return false;  // the box cancelled
    switch (check(entry, oSystem->today())) {
    case Answer::Accepted:
        return true;
    case Answer::NotChecked:
        // Not a wrong code: the database could not say. Told with its reference, the database's text logged.
        oSystem->SayAlert(failure::worded(QStringLiteral("Pemeriksaan kode posting"), oCnn->errorText(), true));
        nErrNo = 0;
        return false;
    case Answer::Busy:
        // Neither right nor wrong: another workstation's check held the database's turn; nothing was asked.
        oSystem->SayAlert(QStringLiteral("Pemeriksaan kode posting sedang dipakai workstation lain, silakan coba lagi sebentar lagi...!!!"));
        return false;
    case Answer::Refused:
        break;
    }
    oSystem->SayAlert(QStringLiteral("Pass salah, proses dibatalkan...!!!"));
    return false;
}

}  // namespace PostingCode
