#pragma once

#include <QString>

#include <cstddef>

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

// The work a new hash costs: passes over the memory and the memory itself, in bytes.
struct Cost {
    unsigned long long passes;
    std::size_t memory;
};
// What every hash of the program costs: libsodium's limits for an interactive login (two passes over 64 MB).
Cost standardCost();
// libsodium's least: a hash in well under a millisecond, for the test programs, whose hundreds of hashes would
// otherwise take most of their time.
Cost leastCost();
// The cost of the hashes made from now on in this process (standardCost() until set). A stored hash names the
// cost it was made with, so a password is checked against it alike whatever the cost is now.
void setCost(const Cost& cost);
Cost cost();

QString hash(const QString& password);
bool verify(const QString& stored, const QString& password);
// True when the stored text is a hash of ours (not a password stored by the older cipher).
bool isHash(const QString& stored);

}  // namespace PasswordHash
