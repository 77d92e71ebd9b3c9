#include "payables/frmAP.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/reference/clsCurrency.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ToolBar.h"
#include "printing/clsReport.h"
#include "printing/mdlTerbilang.h"

#include <QLocale>
#include <QTableView>

frmAP::frmAP()
    : DocumentListWindowOf({.caption = QStringLiteral("Nota Hutang"),
                            .rightsModule = QStringLiteral("INV_AP"),
                            .editRight = -1,
                            .search = Search::Seek,
                            .enter = GridAction::Edit,
                            .doubleClick = GridAction::Edit,
                            .deleteWord = QStringLiteral("Nota Hutang")})
{
    setObjectName(QStringLiteral("frmAP"));
    tlbMenu->addButton(QStringLiteral("tlbPrint"), QStringLiteral("Print"));
    tlbMenu->addButton(QStringLiteral("tlbPosting"), QStringLiteral("Posting"));
    tlbMenu->addButton(QStringLiteral("tlbUnPost"), QStringLiteral("Un Post"));
    tlbMenu->addButton(QStringLiteral("tlbEditFP"), QStringLiteral("Edit FP"));
    tdbGrid->setToolTip(QStringLiteral("F6=View Validasi , F7=Show Panjar Offset"));
    openersChanged();
}

frmAP::~frmAP() = default;

void frmAP::afterBind() { openersChanged(); }

void frmAP::openersChanged()
{
    // "Edit FP" only once its editor is there.
    if (QAction* a = tlbMenu->button(QStringLiteral("tlbEditFP")))
        a->setEnabled(OpenerRegistry::instance().has(QStringLiteral("frmAPEditFP")));
}

void frmAP::onToolbarButton(const QString& key)
{
    if (key == QLatin1String("tlbPrint"))
        PrintInvoice();
    else if (key == QLatin1String("tlbPosting"))
        PostRange(true);
    else if (key == QLatin1String("tlbUnPost"))
        PostRange(false);
    else if (key == QLatin1String("tlbEditFP"))
        EditTaxInvoice();
}

QList<DocumentListWindow::ListKey> frmAP::listKeys()
{
    return {
        {Qt::Key_F3, Both, [this] { showPeriod(); }, {}},
        {Qt::Key_F6, Both, [this] { showValidations(QStringLiteral("AP")); }, QStringLiteral("frmShowValidasi")},
        {Qt::Key_F7, Both, [this] { showValidations(QStringLiteral("PJAP")); }, QStringLiteral("frmShowValidasi")},
    };
}

void frmAP::showValidations(const QString& mode)
{
    if (!hasRow())
        return;
    getData();
    OpenerRegistry::instance().open(QStringLiteral("frmShowValidasi"),
                                    {{QStringLiteral("mode"), mode}, {QStringLiteral("code"), dataClass()->NoFaktur}});
}

void frmAP::EditTaxInvoice()
{
    if (!OpenerRegistry::instance().has(QStringLiteral("frmAPEditFP")) || !oSystem->AllowAccess(QStringLiteral("INV_AP"), 1, true)
        || !hasRow())
        return;
    getData();
    // Only an invoice of a period still open.
    if (dCloseDate.isValid() && dataClass()->Tanggal <= dCloseDate)
        return;
    OpenerRegistry::instance().open(QStringLiteral("frmAPEditFP"),
                                    {{QStringLiteral("number"), dataClass()->NoFaktur}, {QStringLiteral("currency"), dataClass()->CurrencyId}});
}

void frmAP::PrintInvoice()
{
    if (!hasRow() || !oSystem->AllowAccess(QStringLiteral("INV_AP"), 4, true))
        return;
    getData();
    const clsAP* n = dataClass();
    clsSupplier supplier;
    if (!supplier.FindData(n->VENDOR_ID)) {
        nErrNo = 0;
        sErrMsg.clear();
        oSystem->SayAlert(QStringLiteral("Data Supplier tidak temukan...!!!"));
        return;
    }
    clsCurrency cur;
    const QString unit = cur.FindData(n->CurrencyId) ? cur.Description() : QStringLiteral("Rupiah");
    nErrNo = 0;
    sErrMsg.clear();
    const double amount = n->JUMLAH - n->JlhDisc + n->JlhPPN;
    documents::PrintJob job;
    job.templateName = QStringLiteral("NotaHutang");
    job.caption = QStringLiteral("Laporan Nota Hutang");
    job.number = n->NoFaktur;
    job.parameters = {{QStringLiteral("PT"), sReportCompany},
                      {QStringLiteral("Tanggal"), n->Tanggal.toString(QStringLiteral("dd-MMM-yyyy"))},
                      {QStringLiteral("Customer"), supplier.Vendor_Name},
                      // The shipped template shows the addressee under this name.
                      {QStringLiteral("Supplier"), supplier.Vendor_Name},
                      {QStringLiteral("Alamat"), supplier.Address + QLatin1Char(' ') + supplier.City},
                      {QStringLiteral("JthTempo"), n->DueDate.toString(QStringLiteral("dd-MMM-yyyy"))},
                      {QStringLiteral("Jumlah"), n->CurrencyId + QLatin1Char(' ') + QLocale(QLocale::English).toString(amount, 'f', 2)},
                      {QStringLiteral("Terbilang"), mdlTerbilang::Terbilang(amount, unit, QString())},
                      {QStringLiteral("Keterangan"), n->Uraian}};
    // Printing neither tests nor changes the posted state.
    documents::DocumentServices::print(job);
}

void frmAP::registerPrints()
{
    documents::DocumentServices::registerRows(QStringLiteral("NotaHutang"), [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenNHutang();
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
}
