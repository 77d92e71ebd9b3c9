#include "purchasing/frmReturBeli.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/reference/clsCurrency.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ToolBar.h"
#include "printing/mdlTerbilang.h"

#include <QMenu>
#include <QTableView>
#include <QToolButton>

frmReturBeli::frmReturBeli()
    : DocumentListWindowOf({.caption = QStringLiteral("Retur Pembelian"),
                            .rightsModule = QStringLiteral("INV_RETUR_BELI"),
                            .editRight = -1,
                            .deleteWord = QStringLiteral("Retur")})
{
    setObjectName(QStringLiteral("frmReturBeli"));
    tlbMenu->addSeparator();
    QAction* print = tlbMenu->addButton(QStringLiteral("Print"), QStringLiteral("Print"));
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuPrint"));
    QAction* tanpa = menu->addAction(QStringLiteral("Tanpa Harga"));
    tanpa->setObjectName(QStringLiteral("tlbTanpa"));
    QAction* harga = menu->addAction(QStringLiteral("Dengan Harga"));
    harga->setObjectName(QStringLiteral("tlbHarga"));
    print->setMenu(menu);
    if (auto* b = qobject_cast<QToolButton*>(tlbMenu->widgetForAction(print)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    connect(menu, &QMenu::triggered, this, [this](QAction* a) { printChosen(a->objectName()); });
    tlbMenu->addButton(QStringLiteral("Posting"), QStringLiteral("Posting"));
    tlbMenu->addButton(QStringLiteral("UnPost"), QStringLiteral("Un Post"));
}

frmReturBeli::~frmReturBeli() = default;

void frmReturBeli::afterBind()
{
    // The amount only for the operator who may post payables.
    const int jumlah = 5;
    const bool prices = oSystem->AllowAccess(QStringLiteral("INV_AP"), 5, false);
    tdbGrid->setColumnHidden(jumlah, !prices);
}

QList<DocumentListWindow::ListKey> frmReturBeli::listKeys()
{
    return {{Qt::Key_F3, Browser, [this] { showPeriod(); }, {}}};
}

void frmReturBeli::onToolbarButton(const QString& key)
{
    if (key == QLatin1String("Posting"))
        PostRange(true);
    else if (key == QLatin1String("UnPost"))
        PostRange(false);
    // The Print button itself prints nothing: its menu chooses with or without prices.
}

void frmReturBeli::printChosen(const QString& key)
{
    if (key.compare(QStringLiteral("tlbHarga"), Qt::CaseInsensitive) == 0) {
        if (oSystem->AllowAccess(QStringLiteral("INV_AP"), 5, true))
            PrintReturBeli(QStringLiteral("1"));
        return;
    }
    PrintReturBeli(QStringLiteral("0"));
}

bool frmReturBeli::refuseDelete()
{
    if (rowDate() <= dCloseDate) {
        oSystem->SayAlert(QStringLiteral("Transaksi Periode ini Telah ditutup...!!!"));
        return true;
    }
    if (rowPosted())
        return true;  // a posted return stays, without a word
    // No lock-date test for returns: straight to the masters' guard.
    return MasterListWindow::refuseDelete();
}

void frmReturBeli::PrintReturBeli(const QString& sType)
{
    printDocument([&sType](clsReturBeli& r, documents::PrintJob& job) {
        clsCurrency cur;
        const QString unit = cur.FindData(r.CurrencyId) ? cur.Description() : QStringLiteral("Rupiah");
        const double amount = r.DataSource(0)->number(QStringLiteral("Jumlah"));
        job.templateName = QStringLiteral("ReturBeli");
        job.caption = QStringLiteral("Laporan Retur Pembelian");
        job.parameters = {{QStringLiteral("TERBILANG"), mdlTerbilang::Terbilang(amount, unit, QString())},
                          {QStringLiteral("PPN"), QString::number(r.PPN)},
                          {QStringLiteral("DIBUAT"), oSystem->userid},
                          {QStringLiteral("PT"), sReportCompany},
                          {QStringLiteral("Type"), sType},
                          {QStringLiteral("Keterangan"), r.Uraian},
                          // The footer: header discount, stored VAT amount, amount due.
                          {QStringLiteral("DISKON"), documents::PrintJob::amount(r.JlhDisc)},
                          {QStringLiteral("NILAIPPN"), documents::PrintJob::amount(r.JlhPPN)},
                          {QStringLiteral("TOTAL"), documents::PrintJob::amount(amount)}};
        return true;
    });
}
