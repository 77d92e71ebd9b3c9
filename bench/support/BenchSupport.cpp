/*
 * Gives the benchmarks their common tools for stopping on an error, filling tables, painting a
 * grid, summing up timings and comparing results. A failed step ends in a thrown Failure: check
 * throws it for a false condition, and the prompter throws it in place of showing a box, so
 * nothing waits for a click. insertRows sends each prepare and each exec through check, so a fill
 * either completes or throws. rowsDigest reads a whole record set through its cursor and boils it
 * down to one hash.
 */
#include "BenchSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QCryptographicHash>

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

#include <algorithm>

namespace bench {

void check(bool ok, const QString& what, db::Connection* cnn)
{
    if (!ok)
        throw Failure((what + (cnn ? QStringLiteral(": ") + cnn->errorText() : QString())).toStdString());
}

void FailingPrompter::showError(const QString& m) { throw Failure(("error box: " + m).toStdString()); }
void FailingPrompter::showAlert(const QString& m) { throw Failure(("alert box: " + m).toStdString()); }
bool FailingPrompter::showQuestion(const QString& m) { throw Failure(("question box: " + m).toStdString()); }

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    // The first three fields are the averages: "0.52 0.48 0.40 2/345 6789" gives "0.52 0.48 0.40".
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // The vector is a copy, so sorting leaves the caller's order alone. No runs give -1, {3, 1, 2}
    // gives 2 and {1, 2, 3, 4} gives 2.5.
    return v.empty() ? -1 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void showNow(QTableView* grid)
{
    QApplication::processEvents();
    // repaint draws at once, where update would only queue the work; the second processEvents
    // handles what the painting itself posted.
    grid->viewport()->repaint();
    QApplication::processEvents();
}

SetupInfo setupInfo()
{
    SetupInfo info;
    info.companyName = QStringLiteral("Bench");
    info.locationName = QStringLiteral("Bench");
    info.adminPassword = QStringLiteral("bench-only");
    return info;
}

void insertRows(db::Connection& cnn, const QString& head, int columns, int rows,
                const std::function<void(int row, QVariantList& values)>& make)
{
    const int batch = cnn.backend() == db::Backend::SQLite ? 1 : 200;
    auto sqlFor = [&](int n) {
        QStringList one, all;
        for (int c = 0; c < columns; ++c)
            one << QStringLiteral("?");
        for (int i = 0; i < n; ++i)
            all << QLatin1Char('(') + one.join(QLatin1Char(',')) + QLatin1Char(')');
        return head + QStringLiteral(" VALUES ") + all.join(QLatin1Char(','));
    };
    QSqlQuery full(cnn.database());
    check(full.prepare(sqlFor(batch)), head + QStringLiteral(": ") + full.lastError().text());
    QVariantList values;
    for (int done = 0; done < rows;) {
        const int n = std::min(batch, rows - done);
        QSqlQuery rest(cnn.database());
        // With a batch of 200, 450 rows go as 200, 200 and 50: the first two reuse `full`, the
        // last prepares its own shorter statement.
        QSqlQuery& q = n == batch ? full : rest;
        if (n != batch)
            check(q.prepare(sqlFor(n)), head + QStringLiteral(": ") + q.lastError().text());
        // The position runs on across all rows of the statement, so `make` has to append exactly
        // `columns` values; one too few would shift every later row.
        int p = 0;
        for (int i = 0; i < n; ++i) {
            values.clear();
            make(done + i, values);
            for (const QVariant& v : values)
                q.bindValue(p++, v);
        }
        check(q.exec(), head + QStringLiteral(": ") + q.lastError().text());
        done += n;
    }
}

QString rowsDigest(db::Recordset& rs, const QStringList& skip)
{
    std::vector<bool> taken;
    for (int i = 0; i < rs.fieldCount(); ++i)
        taken.push_back(!skip.contains(rs.fieldName(i), Qt::CaseInsensitive));
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            if (!taken[size_t(i)])
                continue;
            const QVariant v = rs.value(i);
            const int type = v.typeId();
            if (v.isNull())
                row << QString();
            else if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
                     || type == QMetaType::ULongLong || type == QMetaType::Float)
                row << QString::number(v.toDouble(), 'f', 4);
            else if (type == QMetaType::QDate || type == QMetaType::QDateTime)
                row << v.toDate().toString(Qt::ISODate);
            else
                row << v.toString();
        }
        // The separator keeps the cells "ab", "c" apart from "a", "bc".
        hash.addData(row.join(QChar(0x1f)).toUtf8());
        hash.addData(QByteArrayView("\n"));
    }
    return QString::fromLatin1(hash.result().toHex());
}

}  // namespace bench
