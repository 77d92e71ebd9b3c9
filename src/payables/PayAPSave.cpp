#include "payables/PayAPSave.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "ledger/mdlGenGL.h"
#include "payables/clsAP.h"
#include "payables/clsDB.h"
#include "payables/clsPayAP.h"
#include "costing/mdlSysFlow.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <cmath>

namespace payables {

using validation::cents;

namespace {
const QList<validation::SettledKind> kPayableKinds{{"B", {"No AP", " Sisa AP", " Sisa PPN AP"}, "Tgl Faktur ", false},
                                                   {"R", {"Nota Debet", " Sisa DPP Nota Debet", " Sisa PPN Nota Debet"}, "Tgl Nota Debet ", true}};
}  // namespace

// Apart from the receivable side's check: a payable's home amounts follow its booked base and a note's are negative.
QString checkPayables(PayableValidation& v, bool hold)
{
    const validation::Wanted wanted{QString(), v.number.trimmed(), v.supplierId, v.currency};
    return validation::checkSettled(v.lines, kPayableKinds, QStringLiteral("Inv_AP"), hold, v.date, wanted, [](const QString& tipe, const validation::Wanted& w) {
        if (tipe == QLatin1String("B")) {
            clsAP ap;
            validation::FoundDocument f = validation::readSettled(ap, &clsAP::VENDOR_ID, w);
            f.price = [jumlah = ap.JUMLAH, base = ap.TOTALGRN_DPP - ap.Total_ADJ, jlhPpn = ap.JlhPPN, totalPpn = ap.Total_PPN](validation::Line& l) {
                l.homeDpp = jumlah != 0 ? clsSystem::XRound(l.dpp / jumlah * base, 2) : clsSystem::XRound(base, 2);
                l.homePpn = jlhPpn != 0 ? clsSystem::XRound(l.ppn / jlhPpn * totalPpn, 2) : clsSystem::XRound(totalPpn, 2);
            };
            return f;
        }
        clsDB db;
        validation::FoundDocument f = validation::readSettled(db, &clsDB::VENDOR_ID, w);
        f.price = [jumlah = db.JUMLAH, totalDpp = db.Total_DPP, jlhPpn = db.JlhPPN, totalPpn = db.Total_PPN](validation::Line& l) {
            l.homeDpp = jumlah != 0 ? -std::fabs(clsSystem::XRound(l.dpp / jumlah * totalDpp, 2)) : clsSystem::XRound(-std::fabs(totalDpp), 2);
            l.homePpn = jlhPpn != 0 ? -std::fabs(clsSystem::XRound(l.ppn / jlhPpn * totalPpn, 2)) : clsSystem::XRound(-std::fabs(totalPpn), 2);
        };
        return f;
    });
}

DocumentSave::Result savePayableValidation(PayableValidation& v, bool isNew)
{
    validation::Save save{"Inv_Validasi_Hutang", "Inv_Validasi_Hutang_Detail", "Vendor_Id", "VH"};
    save.take(v, v.supplierId);
    save.settles = settledflag::payables();
    // A changed validation is rewritten only while it is unapproved and unposted or nets to 0 as stored.
    save.updateGuard = QStringLiteral("isnull(Approve_By,'')='' and ") + save.unpostedOrNetZero();
    save.stillOpen = [](const QString& no) {
        // Taken over with a net other than 0 as stored.
        if (!clsPayAP::isPost(no))
            return QString();
        const QVariant stored = oCnn->scalar(QStringLiteral("select sum(isnull(Amount,0) + isnull(PPN,0)) from Inv_Validasi_Hutang_Detail "
                                                            "where PTID=? and LOID=? and PayNo=?"),
                                             {sPTID, sLOID, no});
        if (!stored.isValid()) {
            oSystem->SetError(*oCnn);
            return QString();
        }
        return cents(stored.toDouble()) != 0 ? validation::takenOverText() : QString();
    };
    // The home-currency amounts written are those of the documents as read under their hold, whatever the lines
    // carried.
    save.recheckBy(v, checkPayables);
    // Its journal goes, and is written again from the lines just saved when it is saved posted.
    save.after = [](const QString& no, bool posted) {
        try {
            bookValidationJournal(no, posted);
        } catch (const std::exception& e) {
            if (nErrNo == 0) {
                nErrNo = 1;
                sErrMsg = QString::fromUtf8(e.what());
            }
            return false;
        }
        return true;
    };
    return save.runFor(v, isNew);
}

void bookValidationJournal(const QString& number, bool posted)
{
    GenGLValidasiHutang(number, true);
    if (!posted)
        return;
    // The lines as stored (the save has just written them; the posting holds the validation): only one that nets
    // to 0 books a journal, as its save books it.
    const QString net = QStringLiteral("select sum(isnull(Amount,0) + isnull(PPN,0)) as Net from Inv_Validasi_Hutang_Detail "
                                       "where PTID=? and LOID=? and PayNo=?");
    const auto rs = oCnn->query(net, {sPTID, sLOID, number});
    if (!rs || !rs->isOpen())
        throw costing::DatabaseError(oCnn->errorText());
    rs->MoveFirst();
    if (!rs->Eof() && cents(rs->number(QStringLiteral("Net"))) == 0)
        GenGLValidasiHutang(number, false);
}

}  // namespace payables
