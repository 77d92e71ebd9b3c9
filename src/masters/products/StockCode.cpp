#include "masters/products/StockCode.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/mdlMain.h"
#include "masters/pattern/MasterData.h"

QString StockCode::prefix(const QString& category, const QString& brand)
{
    return Replicate(category, 4).left(4) + Replicate(brand, 3).left(3) + QLatin1Char('-');
}

int StockCode::counterAfter(const QString& highest)
{
    if (highest.size() < kDigits)
        return 1;
    const QString tail = highest.right(kDigits);
    int n = 0;
    for (const QChar c : tail) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n + 1;
}

QString StockCode::overflowMessage(const QString& prefix)
{
    return QStringLiteral("Nomor urut kode stock '") + prefix
           + QStringLiteral("' sudah mencapai 99999, kode baru tidak dapat dibuat...!!!");
}

StockCode::Result StockCode::next(const QString& category, const QString& brand)
{
    Result r;
    const QString pre = prefix(category, brand);
    QString pattern;
    for (const QChar c : pre) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
            pattern += QLatin1Char('!');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    // The prefix goes in as it is (no trimming): it is the literal start of every code it counts.
    const QString sql = QStringLiteral(" select StockId from Inv_Stock where StockId like ? escape '!'"
                                       " order by StockId desc LIMIT 1");
    const auto rs = oSystem->OpenRst(*oCnn, sql, {pattern});
    if (!rs->isOpen()) {
        r.failed = true;
        return r;
    }
    r.counter = counterAfter(rs->RecordCount() > 0 ? rs->text(QStringLiteral("StockId")) : QString());
    if (r.counter > kLastCounter) {
        r.overflow = true;
        return r;
    }
    r.code = pre + clsSystem::Str_Zero(r.counter, kDigits);
    return r;
}
