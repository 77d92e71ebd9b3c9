/*
 * Supplies the constant setups that configure the service list windows, and the steps those lists
 * share on the current record. A window picks one setup when it is built and reads captions,
 * rights, date tests, approval texts and prints from it. A print fills a job from the setup and
 * the record, sends it through DocumentServices and, once something was really printed, posts the
 * document through UpdatePrint. Before a delete, refusedAsNamed asks the drawn-documents check
 * whether a later document holds the current one.
 */
#include "service/ServiceListSetup.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DrawnDocuments.h"
#include "service/clsService.h"

// The values are positional and follow the member order of ServiceListSetup. The four flags in a
// row are deleteDateChecks, postDateChecks, doubleClickEdits and cancel, here false, true, true,
// false; reordering the struct would shift them without a compile error.
const ServiceListSetup& ServiceListSetup::intake()
{
    // Built on the first call and kept until the program ends. The list window stores only a
    // reference to it, so the setup has to outlive the window.
    static const ServiceListSetup s{
        QStringLiteral("Tanda Terima Service"), QStringLiteral("SVC_TANDA_TERIMA"), QStringLiteral("Tanda Terima Service"),
        QStringLiteral("Hapus Data Tanda Terima '%1' Ini ?"), false, true, true, false, {},
        {{QString(), QString(), QStringLiteral("Svc_TandaTerima"), QStringLiteral("Laporan Tanda Terima Service"), QString(), false}},
        QString()};
    return s;
}

const ServiceListSetup& ServiceListSetup::diagnosis()
{
    // Two prints make the window build a menu, which is why these entries carry a key and a menu
    // text while the single print of another kind leaves both empty. The filled approval module is
    // what adds the Approve and Un Appr buttons.
    static const ServiceListSetup s{
        QStringLiteral("Hasil Diagnosa"), QStringLiteral("SVC_HASIL_DIAGNOSA"), QStringLiteral("Hasil Service"),
        QStringLiteral("Delete This '%1' Diagnosa Result ?"), true, false, true, true,
        {.module = QStringLiteral("SVC_HD_APPROVE"),
         .approveRight = 5,
         .withdrawRight = 5,
         .approvedBy = QStringLiteral("Maaf!, transaksi hasil kerja ini telah disetujui oleh "),
         .notApproved = QString(),
         .noRight = QStringLiteral("Maaf!, Anda tidak berhak menyetujui transaksi ini...!!!"),
         .noWithdrawRight = QString(),
         .approveWord = QStringLiteral("menyetujui"),
         .withdrawWord = QStringLiteral("menbatalin penyetujuan")},
        {{QStringLiteral("tlbHD"), QStringLiteral("Hasil Diagnosa"), QStringLiteral("Svc_Diagnosa"),
          QStringLiteral("Laporan Hasil Diagnosa"), QString(), false},
         {QStringLiteral("tlbQuo"), QStringLiteral("Quotation"), QStringLiteral("Svc_Quotation"),
          QStringLiteral("Laporan Quotation Service"), QStringLiteral("Apakah anda yakin untuk mencetak Quotation ini...?"), true}},
        QStringLiteral("F9 = Cancel Transaction")};
    return s;
}

const ServiceListSetup& ServiceListSetup::workOrder()
{
    // The empty braces after the flags are the approval: without a module the window adds no
    // approval buttons. Whether a posting run demands approval is decided apart from this, by
    // ServiceKind::approval, so the two must agree.
    static const ServiceListSetup s{
        QStringLiteral("Surat Perintah Kerja Service"), QStringLiteral("SVC_SPKS"), QStringLiteral("SPKS"),
        QStringLiteral("Delete This '%1' Order Request ?"), true, false, true, false, {},
        {{QString(), QString(), QStringLiteral("Svc_SPKS"), QStringLiteral("Laporan Surat Perintah Kerja Service"), QString(), false}},
        QString()};
    return s;
}

const ServiceListSetup& ServiceListSetup::result()
{
    // With doubleClickEdits false a double click does nothing, while Enter still opens the
    // document for editing.
    static const ServiceListSetup s{
        QStringLiteral("Hasil Service"), QStringLiteral("SVC_HS"), QStringLiteral("Hasil Service"),
        QStringLiteral("Delete This '%1' Service result ?"), true, false, false, false,
        {.module = QStringLiteral("SVC_HS_APPROVE"),
         .approveRight = 5,
         .withdrawRight = 5,
         .approvedBy = QStringLiteral("Maaf!, transaksi hasil kerja ini telah disetujui oleh "),
         .notApproved = QString(),
         .noRight = QStringLiteral("Maaf!, Anda tidak berhak menyetujui transaksi penyesuaian ini...!!!"),
         .noWithdrawRight = QString(),
         .approveWord = QStringLiteral("menyetujui"),
         .withdrawWord = QStringLiteral("menbatalin penyetujuan")},
        {{QString(), QString(), QStringLiteral("Svc_HS"), QStringLiteral("Laporan Hasil Service"), QString(), false}},
        QString()};
    return s;
}

namespace service {

QString letterheadAddress()
{
    const QString crlf = QStringLiteral("\r\n");
    return sLoAlamat + crlf + QStringLiteral("TEL.") + sLoTelp + QStringLiteral(" ( HUNTING ), ") + QStringLiteral("FAX. ")
           + sLoFax + crlf + QStringLiteral("Email. ") + sLoEmail;
}

bool printDocument(ServiceRecord& d, const ServicePrint& print)
{
    bool changed = false;
    documents::PrintJob job;
    job.templateName = print.templateName;
    job.caption = print.caption;
    job.parameters = {{QStringLiteral("PT"), sReportCompany}, {QStringLiteral("ALAMAT"), letterheadAddress()}};
    if (print.quotation) {
        // The cast is not checked at run time, so quotation may be set only in the setup of a list
        // whose record is a clsService.
        auto& diagnosis = static_cast<clsService&>(d);
        // Drawn before the template opens: it stays drawn even when nothing is printed.
        if (diagnosis.QuoNo.trimmed().isEmpty()) {
            diagnosis.UpdateQuotationNo();
            changed = true;
        }
        const QString crlf = QStringLiteral("\r\n");
        // The rate is looked up for the document's own date, not today's, and rounded to a whole
        // number: 10.6 is handed over as "11".
        job.parameters << qMakePair(QStringLiteral("PRINTBY"), oSystem->userid + crlf + QStringLiteral("Email : ") + oSystem->userEmail
                                                                   + crlf + QStringLiteral("HP : ") + oSystem->userHP)
                       << qMakePair(QStringLiteral("PPN"), QString::number(qRound(clsSystem::VAT(d.Tanggal))));
    }
    job.number = d.NoFaktur;
    // When either test fails the document is not posted, yet a quotation number drawn above still
    // returns true so that the list shows it.
    if (!documents::DocumentServices::print(job) || !documents::DocumentServices::printed())
        return changed;
    // The mark is the service document's whole posting: one not posted before is told posted, as a posting
    // run's document is.
    const bool wasPosted = d.Posted;
    if (d.UpdatePrint() && !wasPosted)
        documents::tellPostedByPrint(d.NoFaktur);
    // True even when UpdatePrint refused: the list is then read again and shows the stored state.
    return true;
}

bool refusedAsNamed(const ServiceRecord& d)
{
    if (!d.kind().heldAs)
        return false;
    nErrNo = 0;
    // Three outcomes: no value means the check could not be read and counts as refused, an empty
    // text means nothing holds the document, and other text is the refusal to show.
    const std::optional<QString> refusal = drawn::holderOf(d.kind().heldAs, d.NoFaktur, drawn::Change::SaveOrDelete);
    if (!refusal) {
        oSystem->IsError();
        return true;
    }
    if (refusal->isEmpty())
        return false;
    oSystem->SayAlert(*refusal);
    return true;
}

}  // namespace service
