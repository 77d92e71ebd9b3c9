#include "purchasing/frmBeli.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/reference/clsCurrency.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ToolBar.h"
#include "printing/mdlTerbilang.h"

#include <QTableView>

frmBeli::frmBeli()
    : DocumentListWindowOf({.caption = QStringLiteral("Penerimaan Barang"),
                            .rightsModule = QStringLiteral("INV_BELI"),
                            .editRight = -1,
                            .deleteWord = QStringLiteral("Invoice")})
{
    setObjectName(QStringLiteral("frmBeli"));
    tlbMenu->addButton(QStringLiteral("Print"), QStringLiteral("Print"));
    tlbMenu->addButton(QStringLiteral("Posting"), QStringLiteral("Posting"));
    tlbMenu->addButton(QStringLiteral("UnPost"), QStringLiteral("Un Post"));
    tdbGrid->setToolTip(QStringLiteral("F3 = Periode, F5 = Change Transaction Number"));
}

frmBeli::~frmBeli() = default;

void frmBeli::ShowOrderBeli(const QString& orderNo)
{
    m_orderNo = orderNo;
    ShowMe();
}

void frmBeli::prepareData(clsBeli& d) const
{
    d.ID.clear();
    d.Tipe = QStringLiteral("B");
    if (!m_orderNo.isEmpty()) {
        d.Form_LookUp = true;
        d.ORDERNO = m_orderNo;
    }
}

QString frmBeli::caption() const
{
    if (m_orderNo.isEmpty())
        return QStringLiteral("Penerimaan Barang");
    return QStringLiteral("Penerimaan Barang - [ ") + m_orderNo + QStringLiteral(" ]");
}

void frmBeli::openData()
{
    if (dataClass()->Form_LookUp)
        dataClass()->OpenDataLookUp();
    else
        dataClass()->OpenData();
}

void frmBeli::afterBind()
{
    // The amount column only for the operator who may post payables.
    tdbGrid->setColumnHidden(6, !oSystem->AllowAccess(QStringLiteral("INV_AP"), 5, false));
}

bool frmBeli::refuseDelete()
{
    if (rowDate() <= dCloseDate) {
        oSystem->SayAlert(QStringLiteral("Transaksi Periode ini Telah ditutup...!!!"));
        return true;
    }
    return DocumentListWindow::refuseDelete();
}

QList<DocumentListWindow::ListKey> frmBeli::listKeys()
{
    return {
        {Qt::Key_F3, Both, [this] { showPeriod(); }, {}},
        {Qt::Key_F5, Both, [this] { swapNumber(QStringLiteral("B"), QStringLiteral("B"), true); }, QStringLiteral("frmCHFaktur")},
    };
}

void frmBeli::onToolbarButton(const QString& key)
{
    if (key == QLatin1String("Print"))
        PrintBeli();
    else if (key == QLatin1String("Posting"))
        PostRange(true);
    else if (key == QLatin1String("UnPost"))
        PostRange(false);
    else
        DocumentListWindow::onToolbarButton(key);
}

void frmBeli::PrintBeli()
{
    printDocument([](clsBeli& b, documents::PrintJob& job) {
        clsCurrency cur;
        const QString unit = cur.FindData(b.CurrencyId) ? cur.Description() : QStringLiteral("Rupiah");
        const double amount = b.DataSource(0)->number(QStringLiteral("Jumlah"));
        const QString words = mdlTerbilang::Terbilang(amount, unit, QString());
        const bool half = oSystem->AskDialog(QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"));
        job.templateName = half ? QStringLiteral("Beli") : QStringLiteral("BeliFull");
        job.caption = QStringLiteral("Laporan Pembelian");
        job.parameters = {{QStringLiteral("TERBILANG"), words},
                          {QStringLiteral("PPN"), QString::number(b.PPN)},
                          {QStringLiteral("DIBUAT"), oSystem->userid},
                          {QStringLiteral("PT"), sReportCompany},
                          {QStringLiteral("Keterangan"), b.Uraian},
                          {QStringLiteral("PONO"), b.ORDERNO},
                          {QStringLiteral("JthTempo"), b.DueDate.toString(QStringLiteral("dd-MM-yyyy"))},
                          // The footer: header discount, stored VAT amount, amount due.
                          {QStringLiteral("DISKON"), documents::PrintJob::amount(b.JlhDisc)},
                          {QStringLiteral("NILAIPPN"), documents::PrintJob::amount(b.JlhPPN)},
                          {QStringLiteral("TOTAL"), documents::PrintJob::amount(amount)}};
        return true;
    });
}
