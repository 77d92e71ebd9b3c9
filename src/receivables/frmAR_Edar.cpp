/*
 * Shows the salesman receipts of one month and prints the current one in either of two layouts.
 * The month is kept in the data class: prepareData sets it from the server date, chooseMonth
 * replaces it, and OpenData reads again after the change. The month dialog is kept between uses
 * and released when the window unloads.
 */
#include "receivables/frmAR_Edar.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmPeriode.h"
#include "documents/pattern/MonthChoice.h"
#include "platform/ui/ToolBar.h"

#include <QMenu>
#include <QTableView>
#include <QToolButton>

frmAR_Edar::frmAR_Edar()
    : HandOverList({.caption = QStringLiteral("AR Tanda Terima Salesman"),
                    .rightsModule = QStringLiteral("INV_CUST_TT"),
                    .search = Search::Seek,
                    .enter = GridAction::Edit,
                    .doubleClick = GridAction::Edit,
                    .deleteWord = QStringLiteral("Tanda Terima")})
{
    setObjectName(QStringLiteral("frmAR_Edar"));
    QList<MenuEntry> prints;
    for (const auto& [key, caption] : {std::pair{"tlb1", "Layout 1"}, std::pair{"tlb2", "Layout 2"}})
        prints.append({QString::fromLatin1(key), QString::fromLatin1(caption),
                       [this, k = QString::fromLatin1(key)] { PrintLayout(k); }});
    m_printMenu = addPrintMenu(QStringLiteral("Print"), QStringLiteral("Print"), prints);
    addPostingButtons();
}

frmAR_Edar::~frmAR_Edar() = default;

void frmAR_Edar::onUnload()
{
    // The month dialog goes with the window, not with the program.
    m_month.reset();
    HandOverList::onUnload();
}

// Without a valid server date oSystem->today() steps in, so a month is set in either case. A
// server date of 15 March 2024 gives setMonth(3, 2024).
void frmAR_Edar::prepareData(clsAR_Edar& d) const
{
    const QDate server = dServerDate.isValid() ? dServerDate.date() : oSystem->today();
    d.setMonth(server.month(), server.year());
}

QList<DocumentListWindow::ListKey> frmAR_Edar::listKeys() { return {{Qt::Key_F3, Browser, [this] { chooseMonth(); }, {}, QStringLiteral("Pilih bulan")}}; }

// The dialog works on the local month and year, so a cancelled choice leaves the data class as it
// was. The new month has to be set before OpenData, and a failed read returns before the grid is
// bound again.
void frmAR_Edar::chooseMonth()
{
    clsAR_Edar* d = dataClass();
    int bulan = d->Bulan, tahun = d->Tahun;
    if (!documents::chooseMonth(m_month, bulan, tahun))
        return;
    d->setMonth(bulan, tahun);
    d->OpenData();
    if (oSystem->IsError())
        return;
    rebind();
}

void frmAR_Edar::PrintLayout(const QString& key)
{
    if (!hasRow())
        return;
    // The receipt number in the print job comes from the data class, so the row has to be read
    // first.
    getData();
    documents::PrintJob job;
    job.templateName = key.compare(QLatin1String("tlb1"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Tanda_Terima")
                                                                                  : QStringLiteral("Tanda_Terima2");
    job.caption = QStringLiteral("Laporan Tanda Terima Salesman");
    job.number = dataClass()->NoFaktur;
    job.parameters = {{QStringLiteral("DIBUAT"), oSystem->userid}, {QStringLiteral("PT"), sReportCompany}};
    printReceipt(job, &clsReport::OpenTandaTerima);
}

#include "moc_frmAR_Edar.cpp"
