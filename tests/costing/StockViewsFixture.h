#pragma once

// Shared by the tests of the stock views and the rebuild of cost layers: a database test with the fixture
// members of the replay registered, the dates of a running month (February 2024 after a January close) and
// small helpers to write layers, masters and rights.
#include "DbTest.h"
#include "DocumentRows.h"
#include "FixtureMembers.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

#include <algorithm>

namespace testsupport {

class StockViewsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        dCloseDate = QDate(2024, 1, 31);
        registerFixtureMembers();
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }

    // A layer carried in by the last close (or, with initQty 0, one of the running month).
    void carriedLayer(const QString& doc, const QString& stock, const QString& wh, const QDate& date, double initQty,
                      double initBal, const QString& batchNo = QStringLiteral("X"), const QString& ptid = QString(),
                      const QString& loid = QString())
    {
        exec(QStringLiteral("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InitQty,"
                            " InitBal, Harga) values (?, ?, ?, 'B', ?, ?, ?, ?, ?, ?, ?)"),
             {ptid.isEmpty() ? sPTID : ptid, loid.isEmpty() ? sLOID : loid, doc, stock, wh, date, batchNo, initQty, initBal,
              initQty == 0 ? 0.0 : initBal / initQty});
    }

    void product(const QString& code, const QString& name = QString(), const QString& kategori = QString(),
                 const QString& merek = QString())
    {
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Kategori_Id, Merek_Id, Unit) values (?, ?, ?, ?, 'PCS')"),
             {code, name.isEmpty() ? code : name, kategori, merek});
    }

    void warehouse(const QString& id, const QString& ptid = QString(), const QString& loid = QString())
    {
        exec(QStringLiteral("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc) values (?, ?, ?, ?)"),
             {ptid.isEmpty() ? sPTID : ptid, loid.isEmpty() ? sLOID : loid, id, QStringLiteral("Gudang ") + id});
    }

    // The login switched to an access group that holds only the listed flags per module ("000100": view).
    void loginWithRights(const QMap<QString, QString>& rights)
    {
        exec(QStringLiteral("delete from SetOtorisasi where OTORTIPE = 'LIMITED'"));
        for (auto it = rights.begin(); it != rights.end(); ++it) {
            const QString& f = it.value();
            exec(QStringLiteral("insert into SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post)"
                                " values ('LIMITED', ?, ?, ?, ?, ?, ?, ?)"),
                 {it.key(), f.mid(0, 1).toInt(), f.mid(1, 1).toInt(), f.mid(2, 1).toInt(), f.mid(3, 1).toInt(),
                  f.mid(4, 1).toInt(), f.mid(5, 1).toInt()});
        }
        sUserGroup = QStringLiteral("LIMITED");
    }

    // The rows of a query as "a|b|c" texts, numbers with at most 4 decimals, sorted unless asked otherwise.
    QStringList rows(const QString& sql, const QVariantList& params = {}, bool sorted = true)
    {
        QStringList out;
        auto rs = cnn().query(sql, params);
        EXPECT_TRUE(rs && rs->isOpen()) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
        if (!rs || !rs->isOpen())
            return out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rowText(*rs);
        if (sorted)
            std::sort(out.begin(), out.end());
        return out;
    }

    static QString cell(const QVariant& v)
    {
        if (v.isNull())
            return QStringLiteral("-");
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok && v.metaType().id() != QMetaType::QString)
            return QString::number(std::round(d * 10000) / 10000, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
        if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
            return v.toDate().toString(Qt::ISODate);
        const QString s = v.toString();
        bool num = false;
        const double n = s.toDouble(&num);
        if (num)
            return QString::number(std::round(n * 10000) / 10000, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
        return s.left(10).contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"))) ? s.left(10) : s;
    }

    static QString rowText(const db::Recordset& rs)
    {
        QStringList cells;
        for (int c = 0; c < rs.fieldCount(); ++c)
            cells << cell(rs.value(c));
        return cells.join(QLatin1Char('|'));
    }
};

}  // namespace testsupport
