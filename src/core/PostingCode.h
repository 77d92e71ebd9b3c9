#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The access code of the day that posting and unposting from the validation lists ask for: eight characters
// derived from the date and a secret key with libsodium's keyed hash (BLAKE2b), so that whoever holds the key
// (a supervisor, through the set-up program's --posting-code) can tell the operators the day's code, and the
// code of one day tells nothing of another's.
//
// The key is the POSTINGKEY of [SECURITY] in Setting.Ini. An empty or missing key refuses every code. The key
// is never logged, shown or put into a message. A PostgreSQL database set up with its roles keeps its own key,
// out of the program's reach, and answers only whether a code is the day's (DatabaseRoles); the file's key is
// not used there.
namespace PostingCode {

// A new key: 32 random bytes in base64. The set-up writes it into the settings file, or into the database that
// keeps its own.
QString newKey();

// The code of `day` for `key`: eight characters of "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"; empty for an empty key.
QString forDay(const QString& key, const QDate& day);

// The key as the settings file holds it (the test seam replaces the source).
QString key();
void setKeySource(std::function<QString()> source);

// True when `entry` is the code of `day` under the key; an empty key or entry is never accepted.
bool accepts(const QString& entry, const QDate& day);

// Asks for the code ("Pass : " under `title`, the typing masked) and answers whether it is today's (the
// service object's date). A wrong entry is told ("Pass salah, proses dibatalkan...!!!"); a cancelled box answers
// false without a message. When the database that keeps the secret cannot be asked, that failure is told
// ("Pemeriksaan kode posting gagal: ...", with its log reference), never as a wrong code.
bool ask(const QString& title);

}  // namespace PostingCode
