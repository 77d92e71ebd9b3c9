/*
 * Builds a second set of finance tables next to the working database, lets a test fill and read
 * them, and removes them at the end. The tables are reached under a quoted name, as a PostgreSQL
 * schema or as an attached SQLite file. An empty m_file marks the PostgreSQL case, and the
 * attaching, detaching and clean-up all go by it. On SQLite each call attaches the file, works and
 * detaches again, so the name is free between calls. The connection is only borrowed and must
 * outlive the object.
 */
#pragma once

// A finance target for the transfer tests: on PostgreSQL a schema of the test database, on SQLite a database
// file beside the test database, both with the tables of finance_target.sql; removed again with the object.
#include "core/Globals.h"
#include "JournalRows.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

class FinanceTarget {
public:
    FinanceTarget(db::Connection& cnn, const QString& name) : m_cnn(cnn), m_name(name)
    {
        QFile f(QStringLiteral(ERP_FINANCE_SQL));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString script = QString::fromUtf8(f.readAll());
        // Puts the target's name before each table, so CREATE TABLE IF NOT EXISTS GLNota becomes
        // CREATE TABLE IF NOT EXISTS "ERP_Finance".GLNota. Only this exact wording is matched.
        script.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS "),
                       QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\".").arg(name));
        if (cnn.backend() == db::Backend::PostgreSQL) {
            EXPECT_TRUE(cnn.execute(QStringLiteral("CREATE SCHEMA \"%1\"").arg(name))) << cnn.errorText().toStdString();
            EXPECT_TRUE(cnn.executeScript(script)) << cnn.errorText().toStdString();
        } else {
            const QFileInfo working(cnn.settings().database);
            // With a working file work.db and the name ERP_Finance this gives ERP_Finance.db in
            // the same directory.
            m_file = working.absoluteDir().filePath(name + QStringLiteral(".") + working.suffix());
            // A file left from an earlier run would keep its tables and rows, because the script
            // creates only what does not exist.
            QFile::remove(m_file);
            attach();
            EXPECT_TRUE(cnn.executeScript(script)) << cnn.errorText().toStdString();
            detach();
        }
    }
    ~FinanceTarget()
    {
        if (!m_file.isEmpty())
            QFile::remove(m_file);
        else
            m_cnn.execute(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(m_name));
    }

    // Runs statements on the target's tables ("F." stands for the target).
    void run(const QString& sql)
    {
        attach();
        // A plain text replacement on a copy: it changes every "F." in the statement, inside
        // string literals too.
        EXPECT_TRUE(m_cnn.execute(QString(sql).replace(QStringLiteral("F."), QStringLiteral("\"%1\".").arg(m_name))))
            << sql.toStdString() << ": " << m_cnn.errorText().toStdString();
        detach();
    }

    // Every row of the six tables.
    QStringList rows()
    {
        attach();
        QStringList all;
        const QString f = QStringLiteral("\"%1\".").arg(m_name);
        // The leading literal tags each row with its table, so rows of all six can share one list
        // and still be told apart.
        all << testsupport::tableRows(QStringLiteral("SELECT 'N', PTID, GLNOTA, GLTGL, GLKET, GLTRANS, Post, OprBuat, OprGanti, GLUser FROM ") + f + QStringLiteral("GLNota"));
        all << testsupport::tableRows(QStringLiteral("SELECT 'J', PTID, ComId, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET FROM ") + f + QStringLiteral("GLJurnal"));
        for (const char* t : {"Inv_Validasi_Hutang", "Inv_Validasi_Piutang"}) {
            all << testsupport::tableRows(QStringLiteral("SELECT '%1', PTID, LOID, PayNo, PayDate, Rate, Keterangan, Posted, Operator FROM ").arg(QLatin1String(t)) + f + QLatin1String(t));
            all << testsupport::tableRows(QStringLiteral("SELECT '%1_Detail', PTID, LOID, PayNo, InvoiceNo, Tipe, Amount, PPN, Rate, Tax_Rate, Keterangan, Seqno, TotalDPP_IDR, TotalPPN_IDR FROM ").arg(QLatin1String(t)) + f + QLatin1String(t) + QStringLiteral("_Detail"));
        }
        detach();
        return all;
    }

    QString file() const { return m_file; }

private:
    void attach()
    {
        if (!m_file.isEmpty()) {
            // The path can be bound as a parameter, but the name is an identifier and must be
            // written into the statement.
            EXPECT_TRUE(m_cnn.execute(QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(m_name), {m_file})) << m_cnn.errorText().toStdString();
        }
    }
    void detach()
    {
        if (!m_file.isEmpty()) {
            EXPECT_TRUE(m_cnn.execute(QStringLiteral("DETACH DATABASE \"%1\"").arg(m_name))) << m_cnn.errorText().toStdString();
        }
    }

    db::Connection& m_cnn;
    QString m_name;
    QString m_file;
};
