#pragma once

#include "BackendDatabase.h"

#include <QString>

namespace testsupport {

// The company every fixture database holds: company GEN, location K, operator ADMIN of group ADMIN with
// every right, password "SECRET" (a test value only).
struct FixtureCompany {
    static QString ptid() { return QStringLiteral("GEN"); }
    static QString loid() { return QStringLiteral("K"); }
    static QString admin() { return QStringLiteral("ADMIN"); }
    static QString group() { return QStringLiteral("ADMIN"); }
    static QString password() { return QStringLiteral("SECRET"); }
};

// The schema exactly as schema::createDatabase makes it for a new installation, without the fixture company: a
// template built once per run, for tests that set another database against a new one.
const DatabaseTemplate& newSchemaTemplate();

// A fresh database for one test, with the whole schema and the fixture company, made by the same set-up
// code the program uses (copied from a template built once per run); without the schema it is empty.
// Dropped again when the test ends.
class TestDatabase : public BackendDatabase {
public:
    explicit TestDatabase(db::Backend backend, bool withSchema = true);
};

}  // namespace testsupport
