/*
 * Compares a typed password with the stored text, trying the hash first, then the empty text, and
 * reading the settings file only for what is left.
 */
#include "core/StoredPassword.h"

#include "core/Globals.h"
#include "core/PasswordHash.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"

namespace StoredPassword {

Check check(const QString& stored, const QString& typed)
{
    if (PasswordHash::isHash(stored))
        return PasswordHash::verify(stored, typed) ? Check::Matches : Check::Differs;
    if (stored.isEmpty())
        return typed.isEmpty() ? Check::Matches : Check::Differs;
    // Dekripsi with an empty key fails on a text that is not empty, which would come out as
    // Differs, like a wrong password; so the missing key is answered before it.
    if (ReadINI(oSystem->settingsFile(), QStringLiteral("SECURITY"), QStringLiteral("CIPHERKEY"), QString()).isEmpty())
        return Check::CipherKeyMissing;
    bool ok = false;
    const QString plain = oSystem->Dekripsi(stored, &ok);
    // A stored text the cipher did not make reads as nothing, and matches nothing.
    return ok && plain.toUpper() == typed.toUpper() ? Check::Matches : Check::Differs;
}

bool needsHash(const QString& stored) { return !PasswordHash::isHash(stored); }

QString cipherKeyMissingMessage()
{
    return QStringLiteral("Password operator ini masih tersimpan dengan sandi lama, tetapi kuncinya "
                          "(CIPHERKEY pada bagian [SECURITY] Setting.Ini) tidak ada...!!!");
}

}  // namespace StoredPassword
