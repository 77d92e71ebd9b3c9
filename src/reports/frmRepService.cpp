/*
 * Lists service documents by stage, either for a period or as those outstanding at a cut-off date.
 * A table row per stage holds the right, template, query member and titles, and the checked stage
 * button is the index into it. stageChosen and listChosen keep the list choice and the second date
 * box in step with the buttons. request builds a query name from the member and the list kind, and
 * source registers a call under each name that can be asked for.
 */
#include "reports/frmRepService.h"

#include "masters/partners/frmBP.h"
#include "platform/ui/DateBox.h"
#include "printing/clsReport.h"

using reports::ReportRequest;

namespace {

struct ServiceStage {
    const char* module;   // print right 4 needed
    const char* templ;
    const char* query;    // the clsReport member
    const char* title;
    const char* caption;  // of the viewer
    bool outstanding;     // offers the list of documents waiting for the next stage
};

// The rows, the stage buttons in the constructor and the member array in source share one order; a
// stage added or moved in one must be changed in all three.
const ServiceStage kStages[] = {
    {"SVC_TANDA_TERIMA", "SvcTT", "OpenSVCTandaTerima", "Laporan Tanda Terima Service", "Laporan Daftar Tanda Terima Service", true},
    {"SVC_HASIL_DIAGNOSA", "SvcHD", "OpenSVCHasilDiagnosa", "Laporan Tanda Hasil Diagnosa", "Laporan Daftar Hasil Diagnosa", true},
    {"SVC_SPKS", "SvcSPKS", "OpenSVCSPKS", "Laporan Surat Perintah Kerja Service", "Laporan Daftar Surat Perintah Kerja Service", true},
    {"SVC_HS", "SvcHS", "OpenSVCHS", "Laporan Hasil Service", "Laporan Daftar Hasil Service", false},
};

// The name a query is asked by: the member and the list kind ("0" the period, "1" outstanding).
QString queryName(const char* member, bool outstanding)
{
    // The result is a lookup key, not a call: "OpenSVCSPKS" with outstanding gives
    // "OpenSVCSPKS(1)". request and source both use this function, so their keys agree.
    return QLatin1String(member) + (outstanding ? QStringLiteral("(1)") : QStringLiteral("(0)"));
}

}  // namespace

frmRepService::frmRepService() : ReportWindow(QStringLiteral("frmRepService"), QStringLiteral("Laporan Service"))
{
    optStage = addOptions(QStringLiteral("fraStage"), QString(),
                          {{"optTandaTerima", "Tanda Terima"}, {"optHD", "Hasil Diagnosa"}, {"optSPKS", "Surat Perintah Kerja Service"},
                           {"optHS", "Hasil Service"}});
    const auto list = addOptions(QStringLiteral("fraList"), QString(), {{"optPeriod", "Periode"}, {"optOS", "Outstanding"}});
    optPeriod = list[0];
    optOS = list[1];
    addPeriod();
    QPushButton* cmdVendor = nullptr;
    txtPartner = addCode(QStringLiteral("txtEntri1"), QStringLiteral("Business Party :"), QStringLiteral("cmdVendor"), &cmdVendor);
    addButtons();
    // The picked partner's BP_Id is what ends up in the text box, and request sends that text as
    // R_Vendor.
    attachPicker(addPicker<frmBP, clsBP>([](frmBP& w, clsBP* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                         [](const clsBP& d) { return d.BP_Id; }),
                 cmdVendor, txtPartner);
    // toggled fires for the button going off as well as for the one going on; testing the flag
    // runs the handler once per change. Unlike clicked, it also answers to setChecked.
    for (QRadioButton* b : optStage)
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                stageChosen();
        });
    for (QRadioButton* b : list)
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                listChosen();
        });
}

void frmRepService::loadDefaults()
{
    optStage[0]->setChecked(true);
    optPeriod->setChecked(true);
    // Checking a button that is already checked emits no toggled signal, so both handlers are
    // called outright to set the boxes whatever the state was before.
    stageChosen();
    listChosen();
}

// The result stage has no outstanding list: choosing it goes back to the period.
void frmRepService::stageChosen()
{
    const int stage = chosen(optStage);
    // A negative index means no stage is checked; testing it first keeps it from being used on the
    // table.
    const bool offered = stage < 0 || kStages[stage].outstanding;
    // Moving from Outstanding to Periode here fires toggled, so listChosen runs and opens the
    // second date again before the Outstanding button is greyed.
    if (!offered)
        optPeriod->setChecked(true);
    optOS->setEnabled(offered);
}

// The outstanding list works at one cut-off date, the first.
void frmRepService::listChosen() { dtpDate[1]->setEnabled(!optOS->isChecked()); }

ReportRequest frmRepService::request() const
{
    const ServiceStage& s = kStages[std::max(0, chosen(optStage))];
    // The table is asked again so that a name source has not registered, "OpenSVCHS(1)", is never
    // requested.
    const bool outstanding = optOS->isChecked() && s.outstanding;
    ReportRequest r;
    if (!allowed(QLatin1String(s.module), 4))
        r.refusal = QStringLiteral("Maaf, anda tidak berhak untuk mencetak data ini...!!!");
    r.templateName = QLatin1String(s.templ);
    r.caption = QLatin1String(s.caption);
    r.query = queryName(s.query, outstanding);
    r.filters = {
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("R_Date2"), dtpDate[1]->date()},
        {QStringLiteral("R_Vendor"), txtPartner->text()},
    };
    // The outstanding title carries the first date alone, in line with the closed second box; the
    // period title carries the whole period.
    r.setParameter(QStringLiteral("TITLE2"),
                   QLatin1String(s.title)
                       + (outstanding ? QStringLiteral(" Outstanding s/d ") + dmy(dtpDate[0]->date())
                                      : QStringLiteral(" Periode Dari ") + periodText()));
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepService::source() const
{
    using S = reports::DataClassSource<clsReport>;
    using Member = void (clsReport::*)(const QString&);
    // Paired with kStages by index: members[2] must be the member that row 2 names, since the name
    // makes the key and the pointer makes the call.
    const Member members[] = {&clsReport::OpenSVCTandaTerima, &clsReport::OpenSVCHasilDiagnosa, &clsReport::OpenSVCSPKS,
                              &clsReport::OpenSVCHS};
    std::map<QString, S::Query> queries;
    // Four stages with two kinds, less the outstanding list of the last one, make seven entries.
    for (std::size_t i = 0; i < std::size(kStages); ++i)
        for (const bool outstanding : {false, true})
            if (!outstanding || kStages[i].outstanding) {
                // Member and kind are captured by value because the lambda is kept in the map and
                // runs after these loop variables are gone.
                const Member m = members[i];
                const QString kind = outstanding ? QStringLiteral("1") : QStringLiteral("0");
                queries.emplace(queryName(kStages[i].query, outstanding), [m, kind](clsReport& d) { (d.*m)(kind); });
            }
    return std::make_unique<S>(
        std::vector<S::Binding>{S::setter("R_Date1", &clsReport::setR_Date1), S::setter("R_Date2", &clsReport::setR_Date2),
                                S::setter("R_Vendor", &clsReport::setR_Vendor)},
        std::move(queries), [](clsReport& d) { return d.DataSource(0); }, [](clsReport& d) { d.CloseData(); });
}

#include "moc_frmRepService.cpp"
