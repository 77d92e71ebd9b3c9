/*
 * Runs the goods-receipt list and builds the print of a receipt. prepareData puts the window's
 * mode into the data class: an order number to show sets Form_LookUp, and openData reads that flag
 * to choose between the lookup query and the ordinary one. PrintBeli fills the print job from the
 * receipt that printDocument hands to its callback.
 */
#include "purchasing/frmBeli.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ToolBar.h"
#include "printing/mdlTerbilang.h"

#include <QTableView>

frmBeli::frmBeli()
    : DocumentListWindowOf(documentOptions(QStringLiteral("Penerimaan Barang"), QStringLiteral("INV_BELI"), QStringLiteral("Invoice")))
{
    setObjectName(QStringLiteral("frmBeli"));
    addToolButton(QStringLiteral("Print"), QStringLiteral("Print"), [this] { PrintBeli(); });
    addPostingButtons();
    tdbGrid->setToolTip(QStringLiteral("F3 = Periode, F5 = Change Transaction Number"));
}

frmBeli::~frmBeli() = default;

void frmBeli::prepareData(clsBeli& d) const
{
    d.ID.clear();
    d.Tipe = QStringLiteral("B");
    if (!orderShown().isEmpty()) {
        // Flag and order number are set together, because openData takes the lookup path on the
        // flag alone.
        d.Form_LookUp = true;
        d.ORDERNO = orderShown();
    }
}

void frmBeli::openData()
{
    if (dataClass()->Form_LookUp)
        dataClass()->OpenDataLookUp();
    else
        dataClass()->OpenData();
}

QList<DocumentListWindow::ListKey> frmBeli::listKeys()
{
    return {
        {Qt::Key_F3, Both, [this] { showPeriod(); }, {}, QStringLiteral("Pilih periode")},
        {Qt::Key_F5, Both, [this] { swapNumber(QStringLiteral("B"), QStringLiteral("B"), true); }, QStringLiteral("frmCHFaktur"), QStringLiteral("Ganti nomor")},
    };
}

void frmBeli::PrintBeli()
{
    printDocument([](clsBeli& b, documents::PrintJob& job) {
        const double amount = b.DataSource(0)->number(QStringLiteral("Jumlah"));
        // The currency word is resolved before the layout question, so a receipt without one ends
        // with false and the operator is not asked.
        const std::optional<QString> unit = documents::currencyWord(b.CurrencyId);
        if (!unit)
            return false;
        // The same amount is spelled out here and passed to the footer as the amount due, so words
        // and figure agree.
        const QString words = mdlTerbilang::Terbilang(amount, *unit, QString());
        const bool half = oSystem->AskDialog(QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"));
        job.templateName = half ? QStringLiteral("Beli") : QStringLiteral("BeliFull");
        job.caption = QStringLiteral("Laporan Pembelian");
        // This assigns the parameter list and the steps after it append, so it has to come first.
        job.parameters = documents::goodsPrintOpening(words, b.PPN);
        job.parameters += {{QStringLiteral("Keterangan"), b.Uraian},
                           {QStringLiteral("PONO"), b.ORDERNO},
                           {QStringLiteral("JthTempo"), b.DueDate.toString(QStringLiteral("dd-MM-yyyy"))}};
        // The footer: header discount, stored VAT amount, amount due.
        job.parameters += documents::goodsPrintFooter(b.JlhDisc, b.JlhPPN, amount);
        return true;
    });
}

#include "moc_frmBeli.cpp"
