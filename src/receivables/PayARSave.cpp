/*
 * Checks and saves a validation that settles receivable invoices (kind "S") and credit notes (kind
 * "R") of one customer and currency. The check reads each settled document through its own class
 * and supplies a pricing function that works out a line's home-currency amounts. The save is given
 * that same check, so both apply one set of rules, and the shared validation code does the rest.
 */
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

double validationNet(const QList<ValidationLine>& lines) { return validation::net(lines); }

bool netsToZero(const QList<ValidationLine>& lines) { return validation::netsToZero(lines); }

namespace {
const QList<validation::SettledKind> kReceivableKinds{
    {"S", {"No AR", " Sisa DPP AR", " Sisa PPN AR"}, "Tgl Faktur ", false},
    {"R", {"Nota Credit", " Sisa DPP Nota Credit", " Sisa PPN Nota Credit"}, "Tgl Nota Kredit ", true}};
}  // namespace

// Apart from the payable side's check: an invoice's home amounts change only where it carries home totals.
QString checkDocuments(ValidationDraft& d, bool hold)
{
    // Only invoice lines with a number are tested for a minus; a blank number or a credit note
    // line passes on to the shared check.
    for (const ValidationLine& l : d.lines)
        if (l.tipe == QLatin1String("S") && !l.invoiceNo.trimmed().isEmpty() && (cents(l.dpp) < 0 || cents(l.ppn) < 0))
            return QStringLiteral("Jumlah AR : '") + l.invoiceNo + QStringLiteral("' tidak boleh minus...!!!");
    const validation::Wanted wanted{QString(), d.number.trimmed(), d.custId, d.currency};
    return validation::checkSettled(d.lines, kReceivableKinds, QStringLiteral("Inv_AR"), hold, d.date, wanted, [](const QString& tipe, const validation::Wanted& w) {
        if (tipe == QLatin1String("S")) {
            clsAR ar;
            validation::FoundDocument f = validation::readSettled(ar, &clsAR::CUST_ID, w);
            // The totals are captured by value because the pricing function leaves this lambda in
            // `f`, while `ar` ends with it.
            f.price = [jumlah = ar.JUMLAH, totalDpp = ar.Total_DPP, jlhPpn = ar.JlhPPN, totalPpn = ar.Total_PPN, free = ar.FreePPN](ValidationLine& l) {
                // The line takes its share of the home total: 50 of a base of 200 with a home
                // total of 3,000,000 gives 750,000.
                if (totalDpp != 0 && jumlah != 0)
                    l.homeDpp = clsSystem::XRound(l.dpp / jumlah * totalDpp, 2);
                if (totalPpn != 0 && !free && jlhPpn != 0)
                    l.homePpn = clsSystem::XRound(l.ppn / jlhPpn * totalPpn, 2);
            };
            return f;
        }
        clsNK nk;
        validation::FoundDocument f = validation::readSettled(nk, &clsNK::CUST_ID, w);
        f.price = [jumlah = nk.JUMLAH, totalDpp = nk.Total_DPP, jlhPpn = nk.JlhPPN, totalPpn = nk.Total_PPN](ValidationLine& l) {
            // Only the divisor is tested, so a note whose home total is 0 sets the line's home
            // amount to 0, where an invoice would leave it unchanged.
            if (jumlah != 0)
                l.homeDpp = clsSystem::XRound(l.dpp / jumlah * totalDpp, 2);
            if (jlhPpn != 0)
                l.homePpn = clsSystem::XRound(l.ppn / jlhPpn * totalPpn, 2);
        };
        return f;
    });
}

DocumentSave::Result saveValidation(ValidationDraft& d, bool isNew)
{
    validation::Save save{"Inv_Validasi_Piutang", "Inv_Validasi_Piutang_Detail", "Cust_Id", "VP"};
    save.take(d, d.custId);
    // A changed validation is rewritten only while it is unposted or nets to 0 as stored.
    save.updateGuard = save.unpostedOrNetZero();
    save.stillOpen = [](const QString& no) { return clsPayAR::isPost(no) ? validation::takenOverText() : QString(); };
    save.recheckBy(d, checkDocuments);
    return save.runFor(d, isNew);
}

}  // namespace receivables
