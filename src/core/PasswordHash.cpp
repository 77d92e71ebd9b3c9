/*
 * Hashes and checks passwords with libsodium's Argon2id. hash and verify both start the library
 * first and put the password in capitals, so letter case makes no difference; the two must go on
 * doing this alike, or stored hashes stop matching. The cost in force is one process-wide setting,
 * read by hash alone.
 */
#include "core/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace PasswordHash {

namespace {
void init()
{
    // A library already started answers 1, so only a negative result is a failure.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium cannot start");
}
Cost& current()
{
    static Cost c = standardCost();
    return c;
}
}  // namespace

Cost standardCost() { return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE}; }
Cost leastCost() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }
void setCost(const Cost& cost) { current() = cost; }
Cost cost() { return current(); }

QString ruleBreach(const QString& password)
{
    if (password.size() > kMaxLength)
        return QStringLiteral("Password paling banyak %1 karakter...!!!").arg(kMaxLength);
    for (qsizetype i = 0; i < password.size(); ++i) {
        const QChar c = password.at(i);
        bool typeable = c.category() != QChar::Other_Control;
        // A high surrogate needs a low one after it; ++i steps over both, so the pair is one
        // character here but counts as two towards kMaxLength.
        if (c.isHighSurrogate())
            typeable = i + 1 < password.size() && password.at(++i).isLowSurrogate();
        else if (c.isLowSurrogate())
            typeable = false;
        if (!typeable)
            return QStringLiteral("Password berisi karakter yang tidak dapat diketik...!!!");
    }
    return QString();
}

QString hash(const QString& password)
{
    init();
    const QByteArray pw = password.toUpper().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const Cost c = current();
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), c.passes, c.memory) != 0)
        throw std::runtime_error("not enough memory to hash the password");
    return QString::fromLatin1(out);
}

bool verify(const QString& stored, const QString& password)
{
    init();
    if (!isHash(stored))
        return false;
    // The stored text carries its own salt and cost, so hashes made before a setCost still verify.
    const QByteArray s = stored.toLatin1();
    const QByteArray pw = password.toUpper().toUtf8();
    return crypto_pwhash_str_verify(s.constData(), pw.constData(), quint64(pw.size())) == 0;
}

bool isHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

}  // namespace PasswordHash
