/*
 * Lists release notes for one month at a time and adds month choice, a closed-period check on
 * deletion and printing to the generic document list. The month lives in the data object as Bulan
 * and Tahun together with the first and last day, Periode1 and Periode2. Both prepareData and
 * chooseMonth set all four, and they must stay in step.
 */
#include "sales/frmCabutDO.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmPeriode.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/ToolBar.h"

frmCabutDO::frmCabutDO()
    : DocumentListWindowOf({.caption = QStringLiteral("Cabut DO"),
                            .rightsModule = QStringLiteral("INV_JUAL"),
                            .search = Search::Seek,
                            .enter = GridAction::Edit,
                            .doubleClick = GridAction::Edit,
                            .deleteWord = QStringLiteral("Invoice")})
{
    setObjectName(QStringLiteral("frmCabutDO"));
    addToolButton(QStringLiteral("Print"), QStringLiteral("&Print"), [this] { PrintCabutDO(); });
}

frmCabutDO::~frmCabutDO() = default;

void frmCabutDO::prepareData(clsCabutDO& d) const
{
    // The month of the server's date.
    const QDate day = dServerDate.isValid() ? dServerDate.date() : oSystem->today();
    // When the server date is not valid, the day comes from oSystem->today() instead.
    d.Bulan = day.month();
    d.Tahun = day.year();
    d.Periode1 = QDate(day.year(), day.month(), 1);
    // One month on and one day back gives the last day at any month length: 1 February 2024
    // becomes 1 March, then 29 February.
    d.Periode2 = d.Periode1.addMonths(1).addDays(-1);
}

QList<DocumentListWindow::ListKey> frmCabutDO::listKeys()
{
    return {{Qt::Key_F3, Browser, [this] { chooseMonth(); }, {}, QStringLiteral("Pilih bulan")}};
}

void frmCabutDO::chooseMonth()
{
    if (!m_month)
        m_month = std::make_unique<frmPeriode>();
    clsCabutDO* d = dataClass();
    m_month->Bulan = d->Bulan;
    m_month->Tahun = d->Tahun;
    bool confirmed = false;
    // The lambda writes to a local variable by reference, so the connection is dropped as soon as
    // ShowMe returns; the dialog outlives this call and would otherwise write to a dead variable
    // at its next close.
    auto c = connect(m_month.get(), &frmPeriode::MeClose, this, [&confirmed](bool ok) { confirmed = ok; });
    m_month->ShowMe();
    disconnect(c);
    if (!confirmed)
        return;
    d->Bulan = m_month->Bulan;
    d->Tahun = m_month->Tahun;
    d->Periode1 = QDate(d->Tahun, d->Bulan, 1);
    d->Periode2 = d->Periode1.addMonths(1).addDays(-1);
    d->OpenData();
    // After a failed read the grid is not bound again.
    if (oSystem->IsError())
        return;
    rebind();
}

bool frmCabutDO::refuseDelete()
{
    // The close date itself counts as closed: with 31 January, a note of that day is refused and
    // one of 1 February goes on to the base class's checks.
    if (rowDate() <= dCloseDate) {
        oSystem->SayAlert(QStringLiteral("Transaksi Periode ini Telah ditutup...!!!"));
        return true;
    }
    return MasterListWindow::refuseDelete();
}

void frmCabutDO::PrintCabutDO()
{
    if (!hasRow() || !oSystem->AllowAccess(QStringLiteral("INV_JUAL"), 4, true))
        return;
    // Loads the current row into the data object, from which the number and remark are taken
    // below.
    getData();
    clsCabutDO* d = dataClass();
    documents::PrintJob job;
    job.templateName = QStringLiteral("CabutDO");
    job.caption = QStringLiteral("Laporan Cabut Order ");
    job.number = d->NoFaktur;
    job.parameters = {{QStringLiteral("PT"), sReportCompany}, {QStringLiteral("Keterangan"), d->Uraian}};
    documents::DocumentServices::print(job);
}

#include "moc_frmCabutDO.cpp"
