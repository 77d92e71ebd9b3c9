#pragma once

// The journal rows of the login company and location as plain text, for comparing two states of the tables:
// headers without their time of writing, lines without their sequence number (in the order they were
// written).

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace testsupport {

struct JournalRows {
    QStringList headers;  // "number|date|text|user|module", sorted
    QStringList lines;    // "number|account|debit|credit|text", in order of writing

    bool operator==(const JournalRows& o) const { return headers == o.headers && lines == o.lines; }
    QString describe() const;
};

// Every journal of the login company and location; with `number` only that journal.
JournalRows journalRows(const QString& number = QString());
// Every journal of the company, whatever the location (rows prefixed with their location).
JournalRows companyJournalRows();
// The rows of any query as "value|value|..." texts (dates as yyyy-MM-dd, numbers with 4 decimals, NULL as
// "-"), sorted unless `sorted` is false; a query that cannot be read gives one "unreadable: ..." row.
QStringList tableRows(const QString& sql, const QVariantList& params = {}, bool sorted = true);

}  // namespace testsupport
