#pragma once

#include <QString>

// Stored passwords: an Argon2id hash (libsodium) of the upper-cased password, as the operator types it
// (the login compares passwords without regard to case, so the hash is taken of the upper-cased text).
namespace PasswordHash {

QString hash(const QString& password);
bool verify(const QString& stored, const QString& password);
// True when the stored text is a hash of ours (not a password stored by the older cipher).
bool isHash(const QString& stored);

}  // namespace PasswordHash
