#pragma once

#include <QString>

#include <functional>

// What the set-up writes into the settings file and what it takes from the one who runs it. Every value goes
// through SettingsWriter, which writes no line break into the file; the checks below refuse such a value (and
// an id of characters an id cannot have) before anything is made.
namespace SetupSettings {

// Why an id (of a company, a location, an operator) cannot be taken: it may hold letters, digits, "-" and "_"
// only, at most `width` of them. Empty when it can.
QString idRefusal(const QString& what, const QString& id, int width);

// Why a text the set-up was given cannot be taken: a control character (a line break, a tab). Empty when it
// can.
QString textRefusal(const QString& what, const QString& text);

// Writes a new settings file naming the database, the company and the location, with the posting key; the
// file is readable by its owner only from its first byte. False (nothing written) with the reason.
bool writeNew(const QString& path, const QString& server, const QString& database, const QString& company,
              const QString& location, const QString& postingKey, QString* error);

// Sets one key of an existing settings file (SettingsWriter), telling `say` when the file held a secret that
// other accounts could read and is now its owner's only. False (the file as it was) with the reason.
bool write(const QString& path, const QString& section, const QString& key, const QString& value,
           const std::function<void(const QString&)>& say, QString* error);

}  // namespace SetupSettings
