#pragma once

#include "core/CompanyIdentity.h"
#include "core/StarterChart.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
struct ConnectionSettings;
}

// What a new database is set up with: the first company and location, and the administrator, whose password
// is given by the person installing (there is no built-in password). The home currency and the chart of
// accounts with its link accounts are written when given (the set-up tool always gives them; the test
// fixtures leave them out and add what each test needs).
struct SetupInfo {
    QString companyId = QStringLiteral("GEN");
    QString companyName;
    QString locationId = QStringLiteral("K");
    QString locationName;
    QString adminId = QStringLiteral("ADMIN");
    QString adminPassword;
    QString groupId = QStringLiteral("ADMIN");
    QString currencyId;    // the home currency's code (Inv_Currency), e.g. "IDR"; empty: none written
    QString currencyName;  // and its name, e.g. "Rupiah"
    StarterChart chart;    // empty: no accounts written
    CompanyIdentity identity;  // the location's identity on prints: the items given are written
};

namespace DatabaseSetup {

// Every rights module of the program.
QStringList rightsModules();

// True when the database holds the schema and at least one operator.
bool isSetUp(db::Connection& cnn);

// Creates the whole schema (or completes one that an interrupted set-up left), then the company, the
// location, an access group holding every right on every module, the administrator with the Argon2id
// hash of the password, and the home currency and chart of accounts when given. One transaction for the rows; returns false with a message in *error. The
// password is taken as given (blanks included) and must not be empty nor break the login's rule
// (PasswordHash::ruleBreach); such a password is refused before anything is created.
bool createNewDatabase(db::Connection& cnn, const SetupInfo& info, QString* error);

// On a PostgreSQL server: creates the database named in `settings` when it is not there yet, connecting to the
// server's maintenance database "postgres" with the same login. True when the database exists afterwards
// (*created tells whether this call made it). When the server refuses (no role for the login, no right to
// create databases, a password needed), *error says so and what the server's administrator runs to allow it.
bool createPgDatabase(const db::ConnectionSettings& settings, bool* created, QString* error);
// Drops the database named in `settings` again (a set-up that made it and failed), connecting to "postgres".
bool dropPgDatabase(const db::ConnectionSettings& settings, QString* error);
// Drops the roles a failed set-up made (names the set-up made, never quoted), connecting to "postgres"; when the
// database of `settings` is still there, what they own and hold in it goes first.
bool dropPgRoles(const db::ConnectionSettings& settings, const QStringList& roles, QString* error);
// What to run when PostgreSQL refuses the login or the database creation, for the server's error text; empty
// when the error is none of the known refusals.
QString pgRefusalAdvice(const db::ConnectionSettings& settings, const QString& serverError);

// Adds an operator for a company and location with the given group and password (used by set-up and tests);
// a password that breaks the login's rule is refused.
bool addOperator(db::Connection& cnn, const QString& ptid, const QString& loid, const QString& opr,
                 const QString& group, const QString& password, QString* error);

}  // namespace DatabaseSetup
