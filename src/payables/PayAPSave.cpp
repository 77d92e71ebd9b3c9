#include "payables/PayAPSave.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "ledger/mdlGenGL.h"
#include "payables/clsAP.h"
#include "payables/clsDB.h"
#include "payables/clsPayAP.h"
#include "platform/db/Connection.h"

#include <cmath>

namespace payables {

using validation::cents;
using validation::sameCode;


// Apart from the receivable side's check: a payable's home amounts follow its booked base and a note's are negative.
QString checkPayables(PayableValidation& v, bool hold)
{
    const QString own = v.number.trimmed();
    const QList<validation::Settled> docs = validation::settledDocuments(v.lines, {QStringLiteral("B"), QStringLiteral("R")});
    for (const validation::Settled& s : hold ? validation::inHoldOrder(docs) : docs) {
        if (hold && !validation::holdDocument(QStringLiteral("Inv_AP"), s.tipe, s.number))
            return sErrMsg;
        if (s.tipe == QLatin1String("B")) {
            clsAP ap;
            const bool found = ap.FindData(s.number, own) && sameCode(ap.VENDOR_ID, v.supplierId) && sameCode(ap.CurrencyId, v.currency);
            const QString refused = validation::refuseSettled({"No AP", " Sisa AP", " Sisa PPN AP"}, s.number, found, hold, ap.Posted,
                                                              ap.JUMLAH - ap.BayarDPP, ap.FreePPN ? 0 : ap.JlhPPN - ap.BayarPPN, s.dpp, s.ppn);
            if (!refused.isEmpty())
                return refused;
            const double base = ap.TOTALGRN_DPP - ap.Total_ADJ;
            for (int i : s.lines) {
                validation::Line& l = v.lines[i];
                l.homeDpp = ap.JUMLAH != 0 ? clsSystem::XRound(l.dpp / ap.JUMLAH * base, 2) : clsSystem::XRound(base, 2);
                l.homePpn = ap.JlhPPN != 0 ? clsSystem::XRound(l.ppn / ap.JlhPPN * ap.Total_PPN, 2) : clsSystem::XRound(ap.Total_PPN, 2);
            }
            if (ap.Tanggal > v.date)
                return QStringLiteral("Tgl Faktur ") + s.number + QStringLiteral(" lebih besar dari tanggal validasi");
        } else {
            clsDB db;
            const bool found = db.FindData(s.number, own) && sameCode(db.VENDOR_ID, v.supplierId) && sameCode(db.CurrencyId, v.currency);
            const QString refused =
                validation::refuseSettled({"Nota Debet", " Sisa DPP Nota Debet", " Sisa PPN Nota Debet"}, s.number, found, hold, db.Posted,
                                          std::fabs(db.JUMLAH - db.BayarDPP), std::fabs(db.JlhPPN - db.BayarPPN), s.absDpp, s.absPpn);
            if (!refused.isEmpty())
                return refused;
            for (int i : s.lines) {
                validation::Line& l = v.lines[i];
                l.homeDpp = db.JUMLAH != 0 ? -std::fabs(clsSystem::XRound(l.dpp / db.JUMLAH * db.Total_DPP, 2))
                                           : clsSystem::XRound(-std::fabs(db.Total_DPP), 2);
                l.homePpn = db.JlhPPN != 0 ? -std::fabs(clsSystem::XRound(l.ppn / db.JlhPPN * db.Total_PPN, 2))
                                           : clsSystem::XRound(-std::fabs(db.Total_PPN), 2);
            }
            if (db.Tanggal > v.date)
                return QStringLiteral("Tgl Nota Debet ") + s.number + QStringLiteral(" lebih besar dari tanggal validasi");
        }
    }
    return QString();
}

DocumentSave::Result savePayableValidation(PayableValidation& v, bool isNew)
{
    validation::Save save{"Inv_Validasi_Hutang", "Inv_Validasi_Hutang_Detail", "Vendor_Id", "VH"};
    save.take(v, v.supplierId);
    // The home-currency amounts as the documents give them now, whatever the lines carried.
    PayableValidation priced = v;
    nErrNo = 0;
    const QString refusal = checkPayables(priced);
    if (nErrNo == 0 && !refusal.isEmpty()) {
        nErrNo = 1;
        sErrMsg = refusal;
    }
    if (nErrNo != 0)
        return DocumentSave::Result::Failed;
    save.lineRows = priced.lines;
    // A changed validation is rewritten only while it is unapproved and unposted or nets to 0 as stored.
    save.updateGuard = QStringLiteral("isnull(Approve_By,'')='' and (Posted=0 or abs(isnull((select sum(isnull(d.Amount,0) + isnull(d.PPN,0))"
                                      " from Inv_Validasi_Hutang_Detail d where d.PTID=Inv_Validasi_Hutang.PTID"
                                      " and d.LOID=Inv_Validasi_Hutang.LOID and d.PayNo=Inv_Validasi_Hutang.PayNo),0))<0.005)");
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
    save.recheck = [&v](const QString& no) {
        PayableValidation work = v;
        work.number = no;
        return checkPayables(work, true);
    };
    // Its journal goes, and is written again from the lines just saved when it is saved posted.
    save.after = [](const QString& no, bool posted) {
        try {
            GenGLValidasiHutang(no, true);
            if (posted)
                GenGLValidasiHutang(no, false);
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

}  // namespace payables
