#include "receivables/PayARSave.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "receivables/clsAR.h"
#include "receivables/clsNK.h"
#include "receivables/clsPayAR.h"

#include <cmath>

namespace receivables {

using validation::cents;
using validation::sameCode;

double validationNet(const QList<ValidationLine>& lines) { return validation::net(lines); }

bool netsToZero(const QList<ValidationLine>& lines) { return validation::netsToZero(lines); }


// Apart from the payable side's check: an invoice's home amounts change only where it carries home totals.
QString checkDocuments(ValidationDraft& d, bool hold)
{
    for (const ValidationLine& l : d.lines)
        if (l.tipe == QLatin1String("S") && !l.invoiceNo.trimmed().isEmpty() && (cents(l.dpp) < 0 || cents(l.ppn) < 0))
            return QStringLiteral("Jumlah AR : '") + l.invoiceNo + QStringLiteral("' tidak boleh minus...!!!");
    const QList<validation::Settled> docs = validation::settledDocuments(d.lines, {QStringLiteral("S"), QStringLiteral("R")});
    const QString own = d.number.trimmed();
    for (const validation::Settled& s : hold ? validation::inHoldOrder(docs) : docs) {
        if (hold && !validation::holdDocument(QStringLiteral("Inv_AR"), s.tipe, s.number))
            return sErrMsg;
        if (s.tipe == QLatin1String("S")) {
            clsAR ar;
            const bool found = ar.FindData(s.number, own) && sameCode(ar.CUST_ID, d.custId) && sameCode(ar.CurrencyId, d.currency);
            const QString refused = validation::refuseSettled({"No AR", " Sisa DPP AR", " Sisa PPN AR"}, s.number, found, hold, ar.Posted,
                                                              ar.JUMLAH - ar.BayarDPP, ar.FreePPN ? 0 : ar.JlhPPN - ar.BayarPPN, s.dpp, s.ppn);
            if (!refused.isEmpty())
                return refused;
            for (int i : s.lines) {
                ValidationLine& l = d.lines[i];
                if (ar.Total_DPP != 0 && ar.JUMLAH != 0)
                    l.homeDpp = clsSystem::XRound(l.dpp / ar.JUMLAH * ar.Total_DPP, 2);
                if (ar.Total_PPN != 0 && !ar.FreePPN && ar.JlhPPN != 0)
                    l.homePpn = clsSystem::XRound(l.ppn / ar.JlhPPN * ar.Total_PPN, 2);
            }
            if (ar.Tanggal > d.date)
                return QStringLiteral("Tgl Faktur ") + s.number + QStringLiteral(" lebih besar dari tanggal validasi");
        } else {
            clsNK nk;
            const bool found = nk.FindData(s.number, own) && sameCode(nk.CUST_ID, d.custId) && sameCode(nk.CurrencyId, d.currency);
            const QString refused =
                validation::refuseSettled({"Nota Credit", " Sisa DPP Nota Credit", " Sisa PPN Nota Credit"}, s.number, found, hold, nk.Posted,
                                          std::fabs(nk.JUMLAH - nk.BayarDPP), std::fabs(nk.JlhPPN - nk.BayarPPN), s.absDpp, s.absPpn);
            if (!refused.isEmpty())
                return refused;
            for (int i : s.lines) {
                ValidationLine& l = d.lines[i];
                if (nk.JUMLAH != 0)
                    l.homeDpp = clsSystem::XRound(l.dpp / nk.JUMLAH * nk.Total_DPP, 2);
                if (nk.JlhPPN != 0)
                    l.homePpn = clsSystem::XRound(l.ppn / nk.JlhPPN * nk.Total_PPN, 2);
            }
            if (nk.Tanggal > d.date)
                return QStringLiteral("Tgl Nota Kredit ") + s.number + QStringLiteral(" lebih besar dari tanggal validasi");
        }
    }
    return QString();
}

DocumentSave::Result saveValidation(ValidationDraft& d, bool isNew)
{
    validation::Save save{"Inv_Validasi_Piutang", "Inv_Validasi_Piutang_Detail", "Cust_Id", "VP"};
    save.take(d, d.custId);
    // A changed validation is rewritten only while it is unposted or nets to 0 as stored.
    save.updateGuard = QStringLiteral("(Posted=0 or abs(isnull((select sum(isnull(v.Amount,0) + isnull(v.PPN,0))"
                                      " from Inv_Validasi_Piutang_Detail v where v.PTID=Inv_Validasi_Piutang.PTID"
                                      " and v.LOID=Inv_Validasi_Piutang.LOID and v.PayNo=Inv_Validasi_Piutang.PayNo),0))<0.005)");
    save.stillOpen = [](const QString& no) { return clsPayAR::isPost(no) ? validation::takenOverText() : QString(); };
    save.recheck = [&d](const QString& no) {
        ValidationDraft work = d;
        work.number = no;
        return checkDocuments(work, true);
    };
    return save.runFor(d, isNew);
}

}  // namespace receivables
