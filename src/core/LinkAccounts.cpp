#include "core/LinkAccounts.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"

namespace LinkAccounts {

const QStringList& keys()
{
    static const QStringList k{
        QStringLiteral("DISCBELI"),    QStringLiteral("DISCJUAL"),       QStringLiteral("HUTANG"),
        QStringLiteral("PEMBELIAN"),   QStringLiteral("PENJUALAN"),      QStringLiteral("PIUTANG"),
        QStringLiteral("PPNKELUARAN"), QStringLiteral("PPNMASUKAN"),     QStringLiteral("RETURBELI"),
        QStringLiteral("RETURJUAL"),   QStringLiteral("DPBELI"),         QStringLiteral("DPJUAL"),
        QStringLiteral("ADJUST"),      QStringLiteral("PERSEDIAAN"),     QStringLiteral("ILR"),
        QStringLiteral("SELISIHKURS"), QStringLiteral("BIAYALAIN"),      QStringLiteral("STOCKINTRANSIT"),
        QStringLiteral("HPP1"),        QStringLiteral("HPP2")};
    return k;
}

int indexOf(const QString& key)
{
    const QString k = key.trimmed().toUpper();
    return int(keys().indexOf(k));
}

QString account(const QString& key)
{
    const int i = indexOf(key);
    return i < 0 ? QString() : aLinkAcc[i];
}

void clear()
{
    for (QString& a : aLinkAcc)
        a.clear();
}

bool refresh()
{
    if (!oCnn || !oCnn->isOpen())
        return false;
    const auto rs = oCnn->query(QStringLiteral("SELECT SETPERK, GLNOACC FROM SetNoACC ORDER BY SETPERK"));
    if (!rs || !rs->isOpen())
        return false;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const int i = indexOf(rs->text(QStringLiteral("SETPERK")));
        if (i >= 0)
            aLinkAcc[i] = rs->text(QStringLiteral("GLNOACC"));
    }
    return true;
}

}  // namespace LinkAccounts
