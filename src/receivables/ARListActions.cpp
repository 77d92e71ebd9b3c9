// The single-statement updates of the invoice list: follow-up notes and the E-Faktur upload mark.
#include "receivables/clsAR.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

namespace {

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
    s.bind(Notes.isNull() ? QString(QLatin1String("")) : Notes) << ", CustRecDate=";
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
