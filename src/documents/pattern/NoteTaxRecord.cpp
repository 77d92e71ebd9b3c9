#include "documents/pattern/NoteTaxRecord.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace notetax {

bool ownRecord(const QString& number, const char* documents, const char* lines, const char* sourceColumn, Record& own, QString& source)
{
    own = Record{QString(), oSystem->today(), 1};
    source.clear();
    const QString column = QString::fromLatin1(sourceColumn);
    auto rs = oCnn->query(QStringLiteral(" select a.TaxNo, a.TaxDate, a.TaxRate, d.") + column + QStringLiteral(" as Source from Inv_Tax a"
                          " inner join Inv_Tax_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.Autono=b.Autono) left join ")
                              + QString::fromLatin1(documents)
                              + QStringLiteral(" c on (c.PTID=b.PTID and c.LOID=b.LOID and c.NoFaktur=b.GRNNO and c.Tipe=b.GRNTipe) left join ")
                              + QString::fromLatin1(lines)
                              + QStringLiteral(" d on (d.PTID=c.PTID and d.LOID=c.LOID and d.NoFaktur=c.NoFaktur and d.Tipe=c.Tipe)"
                                               " where a.PTID=? and a.LOID=? and b.DocNo=? and b.DocTipe='R' order by b.GRNNO, case when d.")
                              + column + QStringLiteral(" is null then 1 else 0 end, d.") + column,
                          {sPTID, sLOID, number});
    if (!rs || !rs->isOpen() || rs->Eof())
        return false;
    own.taxNo = rs->value(QStringLiteral("TaxNo")).toString();
    const QVariant date = rs->value(QStringLiteral("TaxDate"));
    if (!date.isNull())
        own.taxDate = db::dateOf(date);
    const QVariant rate = rs->value(QStringLiteral("TaxRate"));
    if (!rate.isNull())
        own.rate = rate.toDouble();
    source = rs->value(QStringLiteral("Source")).toString();
    return true;
}

Record sourceRecord(const QString& source, const char* sourceKind)
{
    Record r{QString(), oSystem->today(), 1};
    auto rs = oCnn->query(QStringLiteral(" select a.TaxNo, a.TaxDate from Inv_Tax a where a.PTID=? and a.LOID=? and exists (select 1 from "
                                         "Inv_Tax_Detail b where b.PTID=a.PTID and b.LOID=a.LOID and b.Autono=a.Autono and b.GRNNO=? "
                                         "and b.GRNTipe=?) order by a.Autono"),
                          {sPTID, sLOID, source, QString::fromLatin1(sourceKind)});
    if (rs && rs->isOpen() && !rs->Eof()) {
        r.taxNo = rs->value(QStringLiteral("TaxNo")).toString();
        const QVariant date = rs->value(QStringLiteral("TaxDate"));
        if (!date.isNull())
            r.taxDate = db::dateOf(date);
    }
    return r;
}

}  // namespace notetax
