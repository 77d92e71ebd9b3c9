#include "receivables/frmNK.h"

#include "core/Globals.h"
#include "core/FailureReport.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "ledger/clsGL.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/pattern/LookUp.h"
#include "masters/partners/clsBP.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ToolBar.h"
#include "printing/clsReport.h"
#include "printing/mdlTerbilang.h"

#include <QTableView>

frmNK::frmNK()
    : LedgerDocumentListOf({.caption = QStringLiteral("Nota Kredit"), .rightsModule = QStringLiteral("INV_NC")}, QString())
{
    setObjectName(QStringLiteral("frmNK"));
    tlbMenu->addSeparator();
    addPrintMenu(QStringLiteral("Print"), QStringLiteral("Print"),
                 {{QStringLiteral("tlbInvoice"), QStringLiteral("Credit Note"), [this] { PrintCreditNote(); }},
                  {QStringLiteral("tlbFakturPajak"), QStringLiteral("Faktur Pajak"), [this] { PrintTaxReturn(); }},
                  {QStringLiteral("tlbkwitansi"), QStringLiteral("Kwitansi"), [this] { PrintKwitansi(); }}});
    addPostingButtons();
    tdbGrid->setToolTip(QStringLiteral("F6=View Validasi"));
}

frmNK::~frmNK() = default;

void frmNK::afterBind() { showSettledToInvoiceViewers(); }

DocumentListWindow::PrintPreamble frmNK::printPreamble() const
{
    // A tax identity not found is told with the error state left as the read set it, as this list always has.
    return {.module = QStringLiteral("INV_NC"),
            .partner = PrintPartner::Customer,
            .partnerMissing = QStringLiteral("Data Customer tidak temukan...!!!"),
            .taxMissing = QStringLiteral("Data Pajak Customer tidak ditemukan...!!!")};
}

QList<DocumentListWindow::ListKey> frmNK::listKeys()
{
    return {periodKey(), drillDownKey(Qt::Key_F6, Both, QStringLiteral("AR"))};
}

bool frmNK::refuseDelete()
{
    // The ledger date, as for invoices: a new note dated in a closed period has its ledger date moved past it.
    // A note without a ledger date counts as closed too.
    if (dataClass()->GLDate <= dCloseDate) {
        oSystem->SayAlert(QStringLiteral("Transaksi Periode ini Telah ditutup...!!!"));
        return true;
    }
    return DocumentListWindow::refuseDelete();
}

double frmNK::total() const { return dataClass()->JUMLAH - dataClass()->JlhDisc + dataClass()->JlhPPN; }

std::optional<QString> frmNK::amountInWords(bool withRemark) const
{
    const clsNK* n = dataClass();
    const std::optional<QString> unit = documents::currencyWord(n->CurrencyId);
    if (!unit)
        return std::nullopt;
    QString words = mdlTerbilang::Terbilang(total(), *unit, QString());
    if (withRemark && n->IsARModul == QLatin1String("1"))
        words += QStringLiteral("\r\r") + n->Uraian;
    return words;
}

void frmNK::PrintCreditNote()
{
    auto start = startPrint(PrintNeeds::Partner, {.templateName = QStringLiteral("NotaCredit"), .caption = QStringLiteral("Laporan Nota Piutang")});
    if (!start)
        return;
    const clsNK* n = dataClass();
    const failure::Doing naming(documents::DocumentServices::printDoing(start->job.caption, start->job.number));
    // The remark is printed once, under its own label.
    const std::optional<QString> words = amountInWords(false);
    if (!words)
        return;
    clsGL gl;
    gl.setLookType(QStringLiteral("1"));
    // The income account names the note's remark: an account that cannot be read stops the print (told naming
    // the note), never printing the note as if it had none.
    const LookUp account = lookUp(gl, n->Acc_Pendapatan);
    if (account == LookUp::NotRead)
        return;
    const QString remark =
        (account == LookUp::Found ? n->Acc_Pendapatan + QStringLiteral(" / ") + gl.Description() + QStringLiteral("\r\n") : QString())
        + n->Uraian;
    start->job.parameters = documents::partnerNoteParameters(
        *start->partner, {n->NoFaktur, n->Tanggal, n->DueDate, n->CurrencyId, total(), *words, remark});
    documents::DocumentServices::print(start->job);
}

void frmNK::PrintKwitansi()
{
    auto start = startPrint(PrintNeeds::Partner, {.templateName = QStringLiteral("Kwitansi"), .caption = QStringLiteral("Laporan Nota Kwitansi")});
    if (!start)
        return;
    const clsNK* n = dataClass();
    const failure::Doing naming(documents::DocumentServices::printDoing(start->job.caption, start->job.number));
    const std::optional<QString> words = amountInWords(true);
    if (!words)
        return;
    start->job.parameters = {{QStringLiteral("PT"), sReportCompany},
                             {QStringLiteral("Faktur"), n->NoFaktur},
                             {QStringLiteral("Tanggal"), clsSystem::CalenderInd(n->Tanggal)},
                             {QStringLiteral("Customer"), start->partner->name()},
                             {QStringLiteral("Jumlah"), QStringLiteral("# ") + documents::currencyAmount(n->CurrencyId, total()) + QStringLiteral(" #")},
                             {QStringLiteral("Terbilang"), QStringLiteral("#") + *words + QStringLiteral(" #")},
                             {QStringLiteral("Keterangan"), QStringLiteral("Faktur : ") + n->NoFaktur},
                             // Signed by the location's signer, as the invoice's receipt.
                             {QStringLiteral("STAFF"), sPegNama},
                             {QStringLiteral("POSISI"), sPegJab}};
    documents::DocumentServices::print(start->job);
}

void frmNK::PrintTaxReturn()
{
    const clsNK* n = dataClass();
    // The company sells, the customer buys, at the note's own rate. A note without a tax invoice of its own
    // prints without numbers, both dates the empty date.
    const auto start = startTaxReturn({.caption = QStringLiteral("Laporan Faktur Pajak Retur Penjualan"), .undated = QDate(1899, 12, 30)}, [n] {
        documents::NoteTaxNumbers t = documents::noteTaxNumbers(*n);
        t.rate = n->TaxRate;
        return t;
    });
    if (start)
        documents::DocumentServices::print(start->job);
}

void frmNK::registerPrints()
{
    using documents::DocumentServices;
    DocumentServices::registerRows(QStringLiteral("NotaCredit"), [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenNCredit(clsReport::NoteTable::Ledger);
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
    // The tax return note lists the returned goods of a note over returns, the note itself otherwise.
    DocumentServices::registerRows(QStringLiteral("ReturSTD"), [](const QString& number) {
        const quint64 failures = db::Connection::failureCount();
        const QString kind = oCnn->scalar(QStringLiteral("select IsARModul from Inv_AR where PTID=? and LOID=? and Tipe='R' and NoFaktur=?"),
                                          {sPTID, sLOID, number})
                                 .toString();
        // The kind not read would list the other rows: no rows, and the print tells the failure.
        if (db::Connection::failureCount() != failures)
            return std::shared_ptr<const db::Recordset>();
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenPajakReturJual(kind);
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
    // The receipt's rows are those of the invoices (a note has none); the invoice side may have registered them.
    if (!DocumentServices::hasRows(QStringLiteral("Kwitansi")))
        DocumentServices::registerRows(QStringLiteral("Kwitansi"), [](const QString& number) {
            auto report = std::make_shared<clsReport>();
            report->setFaktur(number);
            report->OpenFaktur(QStringLiteral("1"));
            return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
        });
}

#include "moc_frmNK.cpp"
