/*
 * Lists the purchase returns and prints the current one, with or without prices. Both entries of
 * the print menu end in PrintReturBeli, which hands printDocument a callback that fills the job
 * from the return; the price choice reaches the template as the Type parameter.
 */
#include "purchasing/frmReturBeli.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ToolBar.h"
#include "printing/mdlTerbilang.h"

#include <QTableView>

frmReturBeli::frmReturBeli()
    : DocumentListWindowOf(documentOptions(QStringLiteral("Retur Pembelian"), QStringLiteral("INV_RETUR_BELI"), QStringLiteral("Retur")))
{
    setObjectName(QStringLiteral("frmReturBeli"));
    tlbMenu->addSeparator();
    // The Print button itself prints nothing: its menu chooses with or without prices.
    addPrintMenu(QStringLiteral("Print"), QStringLiteral("Print"),
                 {{QStringLiteral("tlbTanpa"), QStringLiteral("Tanpa Harga"), [this] { PrintReturBeli(QStringLiteral("0")); }},
                  {QStringLiteral("tlbHarga"), QStringLiteral("Dengan Harga"), [this] {
                       // Only the priced print asks this right here.
                       if (oSystem->AllowAccess(QStringLiteral("INV_AP"), 5, true))
                           PrintReturBeli(QStringLiteral("1"));
                   }}});
    addPostingButtons();
}

frmReturBeli::~frmReturBeli() = default;

QList<DocumentListWindow::ListKey> frmReturBeli::listKeys()
{
    return {{Qt::Key_F3, Browser, [this] { showPeriod(); }, {}, QStringLiteral("Pilih periode")}};
}

void frmReturBeli::PrintReturBeli(const QString& sType)
{
    // sType is captured by reference, so the callback may only run while this call lasts.
    printDocument([&sType](clsReturBeli& r, documents::PrintJob& job) {
        const std::optional<QString> unit = documents::currencyWord(r.CurrencyId);
        // Without a word for the currency the amount cannot be spelled out, and false is returned
        // before the job is touched.
        if (!unit)
            return false;
        // One figure feeds both the amount in words and the footer, so the two agree on paper.
        const double amount = r.DataSource(0)->number(QStringLiteral("Jumlah"));
        job.templateName = QStringLiteral("ReturBeli");
        job.caption = QStringLiteral("Laporan Retur Pembelian");
        job.parameters = documents::goodsPrintOpening(mdlTerbilang::Terbilang(amount, *unit, QString()), r.PPN);
        job.parameters += {{QStringLiteral("Type"), sType}, {QStringLiteral("Keterangan"), r.Uraian}};
        // The footer: header discount, stored VAT amount, amount due.
        job.parameters += documents::goodsPrintFooter(r.JlhDisc, r.JlhPPN, amount);
        return true;
    });
}

#include "moc_frmReturBeli.cpp"
