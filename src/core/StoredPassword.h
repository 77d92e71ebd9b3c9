#pragma once

#include <QString>

// A typed password against an operator's stored one (column Kunci), for the login and the password change.
// The stored text is one of: a hash of ours (PasswordHash); empty or NULL, which only the empty password
// matches; or the older cipher's text, which needs that cipher's key from the settings file ([SECURITY]
// CIPHERKEY) to be read. Passwords compare without regard to case and are never trimmed.
namespace StoredPassword {

enum class Check {
    Matches,
    Differs,
    CipherKeyMissing,  // stored by the older cipher, and the settings hold no key to read it
};

Check check(const QString& stored, const QString& typed);

// True when the stored text is not a hash of ours yet (the login replaces it by one once it matched).
bool needsHash(const QString& stored);

// What the operator is told when the older cipher's key is missing.
QString cipherKeyMissingMessage();

}  // namespace StoredPassword
