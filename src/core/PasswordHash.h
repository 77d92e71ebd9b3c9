#pragma once

#include <QString>

// Stored passwords: an Argon2id hash (libsodium) of the upper-cased password, as the operator types it
// (the login compares passwords without regard to case, so the hash is taken of the upper-cased text).
//
// One rule holds wherever a password is set or typed (set-up, password change, login), the login's: the
// password is taken exactly as typed, blanks around it included, and compared without regard to case; it has
// at most kMaxLength characters, counted as the login box counts them (UTF-16 code units, so a character
// outside the basic plane takes two), and only characters that box can take (no control characters, no
// half of a surrogate pair). A password that breaks the rule could never be typed at the login.
namespace PasswordHash {

constexpr int kMaxLength = 20;

// Empty when the password follows the rule; otherwise the reason, as the operator is told it.
QString ruleBreach(const QString& password);

QString hash(const QString& password);
bool verify(const QString& stored, const QString& password);
// True when the stored text is a hash of ours (not a password stored by the older cipher).
bool isHash(const QString& stored);

}  // namespace PasswordHash
