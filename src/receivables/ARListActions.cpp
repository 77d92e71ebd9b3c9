// The single-statement updates of the invoice list: follow-up notes, the E-Faktur upload mark and the print
// marks; and the facility remark of an invoice's output-tax record.
#include "receivables/clsAR.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {

// Runs one update built by the methods below. On failure the operator is alerted here and the
// shared nErrNo and sErrMsg are cleared afterwards, so a caller has only the false result to go by
// and need not report again.
bool runListUpdate(const MasterData::Sql& s)
{
    sSQL = s.text;
    if (oCnn->execute(s.text, s.params))
        return true;
    oSystem->SayAlert(oCnn->errorText());
    nErrNo = 0;
    sErrMsg.clear();
    return false;
}

}  // namespace

bool clsAR::SaveNotes()
{
    Sql s(" update Inv_AR set Notes=");
    // A null QString is swapped for an empty, non-null one, so unset notes are not bound as a null
    // string.
    s.bind(Notes.isNull() ? QString(QLatin1String("")) : Notes) << ", CustRecDate=";
    // An invalid date is bound as a null value, which clears CustRecDate. OpenReportData filters
    // on that column under basis "3", so an invoice without it drops out of that ageing.
    s.bind(NotesDate.isValid() ? QVariant(NotesDate) : QVariant()) << ", NotesPIC=";
    s.bind(NotesPIC.isNull() ? QString(QLatin1String("")) : NotesPIC) << ", NotesUpdate=getdate() where";
    s << documentCondition(QString(), QStringLiteral("NoFaktur"), NoFaktur) << " and Tipe='S'";
    return runListUpdate(s);
}

bool clsAR::CancelUpload()
{
    Sql s(" update Inv_AR set ISDO=0 where");
    s << documentCondition(QString(), QStringLiteral("NoFaktur"), NoFaktur) << " and Tipe='S'";
    return runListUpdate(s);
}

bool clsAR::UpdatePrint(const QString& xType)
{
    // Any type other than "1" or "2" marks PrnKW. The name is joined into the SQL text, not bound,
    // so it must come from these fixed literals and never from xType itself.
    const QString mark = xType == QLatin1String("1")   ? QStringLiteral("PrnInv")
                         : xType == QLatin1String("2") ? QStringLiteral("PrnFP")
                                                       : QStringLiteral("PrnKW");
    Sql s(QStringLiteral(" update Inv_AR set ") + mark + QStringLiteral("=1 where"));
    s << documentCondition(QString(), QStringLiteral("NoFaktur"), NoFaktur) << " and Tipe='S'";
    return runListUpdate(s);
}

bool clsAR::GetTaxData(const QString& xFaktur)
{
    // Set before the query, so "0" also stands when the read fails or finds no tax record.
    Tax_Desc = QStringLiteral("0");
    const QString sql = QStringLiteral(
        "select a.ID_TaxDesc from Inv_Tax a inner join Inv_Tax_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.Autono=b.Autono)"
        " where a.PTID=? and a.LOID=? and b.DocNo=? and b.DocTipe='S' order by a.Autono");
    sSQL = sql;
    const auto rs = oCnn->query(sql, {sPTID, sLOID, xFaktur});
    if (!rs || !rs->isOpen()) {
        oSystem->SayAlert(failure::worded(QStringLiteral("Membaca keterangan pajak faktur ") + xFaktur, oCnn->errorText(), true));
        nErrNo = 0;
        sErrMsg.clear();
        return false;
    }
    // Only the first row is read, the one with the lowest Autono. A null ID_TaxDesc also gives
    // "0".
    if (!rs->Eof())
        Tax_Desc = rs->value(0).isNull() ? QStringLiteral("0") : QString::number(rs->value(0).toInt());
    return true;
}
