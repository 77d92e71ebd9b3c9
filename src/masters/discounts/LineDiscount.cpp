/*
 * Finds the winning customer discount and its scheme in a single query, then reports the outcome
 * in steps: failed, no row, row without scheme, or row with six percentages.
 */
#include "masters/discounts/LineDiscount.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/MasterData.h"
#include "platform/db/Recordset.h"

CustomerDiscount customerLineDiscount(const QString& ptid, const QString& loid, const QString& custId,
                                      const QString& kategoriId, const QString& merekId, const QString& tipeId)
{
    // The codes are bound as the rows store them: trimmed, an empty one as the empty text.
    const auto v = [](const QString& s) { return MasterData::value(s.isNull() ? QString(QLatin1String("")) : s); };
    // After the filter each code is either the product's or empty, and empty text sorts last in
    // descending order. With rows (A, empty, empty) and (empty, B, T) for product A, B, T, the
    // first wins on its category. The left join keeps a winner whose scheme is gone.
    const QString sql = QStringLiteral(
        "select a.Disc_Id, b.Disc_Id as SchemeId, b.Disc1, b.Disc2, b.Disc3, b.Disc4, b.Disc5, b.Disc6 "
        "from Inv_Customer_Disc a "
        "left join Inv_SetDisc b on ( a.ptid=b.ptid and a.loid=b.loid and a.disc_id=b.disc_id ) "
        "where a.Ptid=? and a.loid=? and a.cust_id=? "
        "and ( a.kategori_id=? or a.kategori_id='') "
        "and ( a.merek_id=? or a.merek_id='') "
        "and ( a.tipe_id=? or a.tipe_id='') "
        "order by a.kategori_id desc ,a.merek_id desc ,a.tipe_id desc LIMIT 1");
    CustomerDiscount out;
    const auto rs = oSystem->OpenRst(*oCnn, sql, {v(ptid), v(loid), v(custId), v(kategoriId), v(merekId), v(tipeId)});
    if (!rs->isOpen()) {
        out.failed = true;
        return out;
    }
    if (rs->Eof())
        return out;
    out.matched = true;
    // SchemeId comes from the joined scheme, so null means that the join found none.
    if (rs->isNull(QStringLiteral("SchemeId")))
        return out;
    out.schemeFound = true;
    for (int i = 0; i < 6; ++i)
        out.disc[i] = rs->number(QStringLiteral("Disc%1").arg(i + 1));
    return out;
}
