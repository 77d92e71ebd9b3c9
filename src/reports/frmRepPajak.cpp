/*
 * Offers the tax list of one month as a window, turning its option buttons and month box into a
 * report request. The constructor builds the controls, loadDefaults presets them, and request
 * packs their state into named filters. source then supplies the bindings that load those filters
 * into a TaxList and the call that runs the list. request and source are joined by strings, so a
 * filter or query name has to be spelled alike in both.
 */
#include "reports/frmRepPajak.h"

#include "core/clsSystem.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "printing/clsReport.h"

using reports::ReportRequest;

namespace {

// The tax list's query takes the side and the month test as arguments; they travel as filters with the month.
struct TaxList {
    clsReport report;
    QString side, periode;
};

}  // namespace

frmRepPajak::frmRepPajak() : ReportWindow(QStringLiteral("frmRepPajak"), QStringLiteral("Laporan Masa Pajak"))
{
    optPajak = addOptions(QStringLiteral("fraPajak"), QStringLiteral("Pajak :"), {{"optIn", "Masukan"}, {"Option2", "Keluaran"}});
    optPeriode = addOptions(QStringLiteral("fraPeriode"), QStringLiteral("Periode :"), {{"optPeriode", "Periode"}, {"optTidakSama", "Tidak Sama"}});
    // The format shows month and year, while the value handed on as R_Date1 is still a whole date.
    dtpDate[0] = new ui::DateBox(this, QStringLiteral("MMM yyyy"));
    dtpDate[0]->setObjectName(QStringLiteral("dtpDate0"));
    form().row(QStringLiteral("Masa Pajak :"), {dtpDate[0]}, QStringLiteral("lblMasa"));
    addButtons();
}

void frmRepPajak::loadDefaults()
{
    dtpDate[0]->setDate(oSystem->today());
    optPajak[0]->setChecked(true);
    optPeriode[0]->setChecked(true);
}

ReportRequest frmRepPajak::request() const
{
    // Whatever is not Masukan counts as Keluaran, for the right, the filter and the query alike.
    const bool input = optPajak[0]->isChecked();
    ReportRequest r;
    // Input tax needs the post right of payables; output tax the delete right of receivables.
    if (!(input ? allowed(QStringLiteral("INV_AP"), 5) : allowed(QStringLiteral("INV_AR"), 2)))
        r.refusal = QStringLiteral("Maaf, anda tidak punya hak untuk melihat laporan ini...!!!");
    // A refusal does not end the method: its text travels in the request, which is filled in as
    // usual.
    r.templateName = QStringLiteral("ESPT");
    r.caption = QStringLiteral("Laporan Daftar E-SPT");
    r.query = QStringLiteral("ESPT");
    // The choices go out as digits: Keluaran with Tidak Sama gives Pajak "2" and Periode "2".
    r.filters = {
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("Pajak"), input ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("Periode"), optPeriode[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("2")},
    };
    r.setParameter(QStringLiteral("TITLE2"), QStringLiteral("Laporan E-SPT Periode ") + dtpDate[0]->date().toString(QStringLiteral("MM yyyy")));
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepPajak::source() const
{
    using S = reports::DataClassSource<TaxList>;
    // The month goes through a lambda because its setter sits on the nested report; side and
    // periode are held in TaxList until ESPT takes them as arguments.
    return std::make_unique<S>(
        std::vector<S::Binding>{{QStringLiteral("R_Date1"), [](TaxList& d, const QVariant& v) { d.report.setR_Date1(v.toDate()); }},
                                S::text("Pajak", &TaxList::side), S::text("Periode", &TaxList::periode)},
        std::map<QString, S::Query>{{QStringLiteral("ESPT"), [](TaxList& d) { d.report.ESPT(d.side, d.periode); }}},
        [](TaxList& d) { return d.report.DataSource(0); }, [](TaxList& d) { d.report.CloseData(); });
}

#include "moc_frmRepPajak.cpp"
