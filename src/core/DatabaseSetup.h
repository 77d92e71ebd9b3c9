#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// What a new database is set up with: the first company and location, and the administrator, whose password
// is given by the person installing (there is no built-in password).
struct SetupInfo {
    QString companyId = QStringLiteral("GEN");
    QString companyName;
    QString locationId = QStringLiteral("K");
    QString locationName;
    QString adminId = QStringLiteral("ADMIN");
    QString adminPassword;
    QString groupId = QStringLiteral("ADMIN");
};

namespace DatabaseSetup {

// Every rights module of the program.
QStringList rightsModules();

// True when the database holds the schema and at least one operator.
bool isSetUp(db::Connection& cnn);

// Creates the whole schema (or completes one that an interrupted set-up left), then the company, the
// location, an access group holding every right on every module, and the administrator with the Argon2id
// hash of the password. One transaction for the rows; returns false with a message in *error. The
// password is taken as given (blanks included) and must not be empty nor break the login's rule
// (PasswordHash::ruleBreach); such a password is refused before anything is created.
bool createNewDatabase(db::Connection& cnn, const SetupInfo& info, QString* error);

// Adds an operator for a company and location with the given group and password (used by set-up and tests);
// a password that breaks the login's rule is refused.
bool addOperator(db::Connection& cnn, const QString& ptid, const QString& loid, const QString& opr,
                 const QString& group, const QString& password, QString* error);

}  // namespace DatabaseSetup
