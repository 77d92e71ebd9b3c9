#pragma once

// Which tables of a test's database were written since a moment the test chose, so that a test comparing the
// whole database again and again (a failure sweep reads every table after every run) reads again only the tables
// something was written to, and takes the others' rows from its first read.
//
// A trigger on each watched table notes the table's name in a table of its own (kWrittenTable) whenever a
// statement inserts, updates or deletes its rows (PostgreSQL: also truncates it). The note is part of the
// writing transaction: a transaction rolled back or cut off leaves none, one committed leaves it for good, and
// the triggers fire for every connection to the database. PostgreSQL notes every such statement, also one that
// changed no row: a note only means "read it again".
// What no trigger sees, a change of the tables themselves (a table made or dropped, a column added or changed),
// shows in the fingerprint of the schema: while it differs from the one taken when watching began, every table
// has to be read again.
// The triggers and the table of notes are the test's: they go when the watch ends. A failure to make them fails the
// test (a watch that sees nothing would let every comparison pass).
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "TableContents.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace testsupport {

class WrittenTables {
public:
    static constexpr const char* kWrittenTable = "test_written_tables";

    // Watches `tables` (names as the catalog or the test spells them) of the connection's database. A name that is
    // not a plain one (letters, digits, '_') gets no trigger: watches() says so, and that table is read every time.
    WrittenTables(db::Connection& cnn, const QStringList& tables) : m_cnn(cnn)
    {
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        QStringList names;
        for (const QString& t : tables)
            if (plain.match(t).hasMatch())
                names << t.toLower();
        const QString notes = QLatin1String(kWrittenTable);
        bool made = m_cnn.beginTrans();
        made = made && m_cnn.execute(QStringLiteral("create table %1 (name varchar(128) not null)").arg(notes));
        if (m_cnn.backend() == db::Backend::PostgreSQL) {
            // One statement for every trigger: a statement inside a transaction costs three round trips here.
            made = made
                   && m_cnn.execute(QStringLiteral("create function test_note_written() returns trigger language plpgsql as $f$ "
                                                   "begin insert into %1 (name) values (lower(TG_TABLE_NAME)); return null; end $f$")
                                        .arg(notes));
            made = made
                   && (names.isEmpty()
                       || m_cnn.execute(QStringLiteral("do $d$ declare t text; begin foreach t in array array['%1']::text[] loop "
                                                   "execute format('create trigger test_note_written after insert or update or delete "
                                                   "or truncate on %I for each statement execute function test_note_written()', t); "
                                                   "end loop; end $d$")
                                            .arg(names.join(QStringLiteral("','")))));
        } else {
            for (const QString& t : names)
                for (const char* event : {"insert", "update", "delete"})
                    made = made
                           && m_cnn.execute(QStringLiteral("create trigger test_written_%1_%2 after %1 on %2 begin "
                                                           "insert into %3 (name) select '%2' where not exists "
                                                           "(select 1 from %3 where name='%2'); end")
                                                .arg(QLatin1String(event), t, notes));
        }
        made = made && m_cnn.commitTrans();
        if (!made) {
            if (m_cnn.transactionDepth() > 0)
                m_cnn.rollbackTrans();
            ADD_FAILURE() << "the triggers that note written tables could not be made: " << m_cnn.errorText().toStdString();
            return;
        }
        m_installed = true;
        m_watched = QSet<QString>(names.begin(), names.end());
        m_schema = schemaPrint();
    }
    ~WrittenTables()
    {
        if (!m_installed)
            return;
        // The triggers first: a trigger left without its table of notes would fail every write to its table.
        if (m_cnn.backend() == db::Backend::PostgreSQL) {
            m_cnn.execute(QStringLiteral("drop function test_note_written() cascade"));
        } else {
            QStringList triggers;
            if (auto rs = m_cnn.query(QStringLiteral("select name from sqlite_master where type='trigger' and name like 'test_written_%'"));
                rs && rs->isOpen())
                for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                    triggers << rs->value(0).toString();
            if (m_cnn.beginTrans()) {
                for (const QString& t : triggers)
                    m_cnn.execute(QStringLiteral("drop trigger %1").arg(t));
                m_cnn.commitTrans();
            }
        }
        m_cnn.execute(QStringLiteral("drop table %1").arg(QLatin1String(kWrittenTable)));
    }
    WrittenTables(const WrittenTables&) = delete;
    WrittenTables& operator=(const WrittenTables&) = delete;

    // True when the triggers are in place: otherwise every table has to be read every time.
    bool watching() const { return m_installed; }

    // From now on only what is written from here counts.
    bool forget()
    {
        if (!m_installed)
            return false;
        if (!m_cnn.execute(QStringLiteral("delete from %1").arg(QLatin1String(kWrittenTable))))
            return false;
        m_schema = schemaPrint();
        return !m_schema.isEmpty();
    }

    // The tables (lower case) written since forget(), or nothing when that cannot be told (the schema changed,
    // the notes unreadable): `known` then false and every table has to be read.
    QSet<QString> written(bool& known)
    {
        known = false;
        if (!m_installed || schemaPrint() != m_schema)
            return {};
        QSet<QString> out;
        auto rs = m_cnn.query(QStringLiteral("select distinct name from %1").arg(QLatin1String(kWrittenTable)));
        if (!rs || !rs->isOpen())
            return {};
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString().toLower();
        known = true;
        return out;
    }

    // True when the table (any case) has triggers: a table not watched is always read.
    bool watches(const QString& table) const { return m_watched.contains(table.toLower()); }

private:
    // A text that changes with any change of the tables' definitions (empty: unreadable).
    QString schemaPrint()
    {
        if (m_cnn.backend() == db::Backend::SQLite)
            return m_cnn.scalar(QStringLiteral("pragma schema_version")).toString();
        // The tables of the schema by name, and every column of theirs with the transaction that last wrote its
        // catalog row: a table made, dropped or renamed, a column added, dropped or changed all show. (Not the
        // tables' own catalog rows: a truncate writes those, and its trigger notes it.)
        return m_cnn
            .scalar(QStringLiteral("select count(*) || ':' || coalesce(sum(cast(cast(a.xmin as text) as bigint)), 0) || ':' || "
                                   "coalesce(string_agg(distinct c.relname, ','), '') from pg_attribute a "
                                   "join pg_class c on c.oid = a.attrelid "
                                   "where c.relnamespace = cast(current_schema() as regnamespace) and c.relkind in ('r', 'p')"))
            .toString();
    }

    db::Connection& m_cnn;
    bool m_installed = false;
    QSet<QString> m_watched;
    QString m_schema;
};

// The rows of a set of tables as tableContents() gives them, read whole by baseline() and then by rows() again
// only where WrittenTables saw a write since (or, when that cannot be told, all of them).
class WatchedRows {
public:
    // `tables` answers the names of the tables compared (asked again when every table has to be read).
    WatchedRows(db::Connection& cnn, std::function<QStringList()> tables)
        : m_cnn(cnn), m_tables(std::move(tables)), m_written(cnn, compared())
    {
    }

    // Every row, read whole; from now on a table not written keeps these rows.
    QStringList baseline()
    {
        m_base.clear();
        m_baseTables = compared();
        if (!m_written.forget())
            m_baseTables.clear();
        QStringList all;
        for (const QString& t : m_baseTables) {
            const QStringList rows = tableContents(m_cnn, {t});
            m_base.insert(t, rows);
            all << rows;
        }
        if (m_baseTables.isEmpty())
            return tableContents(m_cnn, compared());
        std::sort(all.begin(), all.end());
        return all;
    }

    // Every row now: the tables written since the baseline read again, the others as the baseline read them.
    QStringList rows()
    {
        bool known = false;
        const QSet<QString> written = writtenSince(known);
        if (!known)
            return tableContents(m_cnn, compared());
        QStringList all;
        for (const QString& t : m_baseTables)
            all << (unchanged(t, written) ? m_base.value(t) : tableContents(m_cnn, {t}));
        std::sort(all.begin(), all.end());
        return all;
    }

    // The tables written since the baseline (`known` false: that cannot be told, every table counts as written).
    QSet<QString> writtenSince(bool& known)
    {
        known = false;
        return m_baseTables.isEmpty() ? QSet<QString>() : m_written.written(known);
    }
    // True when the table holds what the baseline read: watched, read by the baseline and not written since.
    bool unchanged(const QString& table, const QSet<QString>& written) const
    {
        return m_written.watches(table) && !written.contains(table.toLower()) && m_base.contains(table);
    }

private:
    // The tables `tables` names, but for the table of notes.
    QStringList compared() const
    {
        QStringList out = m_tables();
        out.removeIf([](const QString& t) { return t.compare(QLatin1String(WrittenTables::kWrittenTable), Qt::CaseInsensitive) == 0; });
        return out;
    }

    db::Connection& m_cnn;
    std::function<QStringList()> m_tables;
    WrittenTables m_written;
    QStringList m_baseTables;            // the tables of the baseline (empty: none taken, all read every time)
    QHash<QString, QStringList> m_base;  // their rows as the baseline read them
};

}  // namespace testsupport
