#include "admin/clsStockImages.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

bool clsStockImages::load(QList<Picture>& out) const
{
    out.clear();
    auto rs = oSystem->OpenRst(*oCnn,
                               QStringLiteral("SELECT ImagesNo, ImagesName, Name FROM Inv_Stock_Images WHERE StockId = ? "
                                              "ORDER BY ImagesNo"),
                               {m_stockId});
    if (nErrNo != 0 || !rs->isOpen())
        return false;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        out << Picture{rs->value(QStringLiteral("ImagesNo")).toInt(), rs->text(QStringLiteral("ImagesName")),
                       rs->text(QStringLiteral("Name"))};
    return true;
}

QByteArray clsStockImages::bytes(int no) const
{
    auto rs = oSystem->OpenRst(*oCnn, QStringLiteral("SELECT Images FROM Inv_Stock_Images WHERE StockId = ? AND ImagesNo = ?"),
                               {m_stockId, no});
    if (nErrNo != 0 || !rs->isOpen() || rs->Eof())
        return QByteArray();
    return rs->value(QStringLiteral("Images")).toByteArray();
}

int clsStockImages::save(int no, const QString& type, const QString& code, const QString& path, const QByteArray& bytes) const
{
    db::Connection& cnn = *oCnn;
    db::TransactionGuard tx(cnn);
    // The lock of the product orders two workstations' saves; the unique key would refuse the second anyway.
    if (tx.failed() || !cnn.lockUntilTransactionEnds(QStringLiteral("stock-images:") + m_stockId)) {
        tx.rollback();
        oSystem->SetError(cnn);
        return 0;
    }
    sSQL = QStringLiteral("SELECT COALESCE(MAX(ImagesNo), 0) AS Top, "
                          "COALESCE(SUM(CASE WHEN ImagesNo = ? THEN 1 ELSE 0 END), 0) AS Here "
                          "FROM Inv_Stock_Images WHERE StockId = ?");
    db::Recordset rs;
    if (!cnn.fill(sSQL, rs, {no, m_stockId}) || rs.Eof()) {
        tx.rollback();
        oSystem->SetError(cnn);
        return 0;
    }
    const bool exists = no > 0 && rs.value(QStringLiteral("Here")).toInt() > 0;
    if (no <= 0)
        no = rs.value(QStringLiteral("Top")).toInt() + 1;
    const QString name = db::Dialect::validText(type + code + QLatin1Char('.') + QString::number(no));
    const QString file = db::Dialect::validText(path.left(kPathWidth));
    sSQL = exists ? QStringLiteral("UPDATE Inv_Stock_Images SET ImagesName = ?, Name = ?, Images = ? WHERE StockId = ? AND ImagesNo = ?")
                  : QStringLiteral("INSERT INTO Inv_Stock_Images (ImagesName, Name, Images, StockId, ImagesNo) VALUES (?, ?, ?, ?, ?)");
    if (!tx.run(sSQL, {name, file, bytes, m_stockId, no}) || !tx.commit()) {
        oSystem->SetError(cnn);
        return 0;
    }
    return no;
}

bool clsStockImages::remove(int no) const
{
    sSQL = QStringLiteral("DELETE FROM Inv_Stock_Images WHERE StockId = ? AND ImagesNo = ?");
    if (oCnn->execute(sSQL, {m_stockId, no}))
        return true;
    oSystem->SetError(*oCnn);
    return false;
}
