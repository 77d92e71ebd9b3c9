/*
 * Offers the down-payment list as a window and turns its choices into a query on clsReport. The
 * purchase or sales choice decides the query, the partner picker and whether the salesman box is
 * open, while the grouping choice picks template and sort order from a table. Handlers tied to
 * clicks keep the controls consistent while the operator works; loadDefaults sets the same states
 * itself. request names the filters and the query, and source binds those same names to setters
 * and members.
 */
#include "reports/frmRepPanjar.h"

#include "core/clsSystem.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "printing/clsReport.h"

using reports::ReportRequest;

namespace {

// Templates by grouping button (Tanggal, Business Party, No Faktur, Salesman) and the order their groups need.
struct PanjarGrouping {
    const char* templ;
    const char* sort;
};
// Indexed by the position of the checked grouping button, so rows and buttons must keep the same
// order: No Faktur is button 2 and takes PanjarNo, sorted by NoFaktur.
const PanjarGrouping kPanjarGroupings[] = {
    {"PanjarTgl", ""}, {"PanjarCus", "BP_Name, TglFaktur, NoFaktur"}, {"PanjarNo", "NoFaktur"}, {"Panjarsales", "salesname, TglFaktur, NoFaktur"}};
// Position of Salesman both among the grouping buttons and in the table; it moves if either is
// reordered.
constexpr int kPanjarBySales = 3;

}  // namespace

frmRepPanjar::frmRepPanjar() : ReportWindow(QStringLiteral("frmRepPanjar"), QStringLiteral("Laporan Panjar"))
{
    optJenis = addOptions(QStringLiteral("fraJenis"), QStringLiteral("Jenis Laporan"), {{"optBeli0", "Pembelian"}, {"optJual0", "Penjualan"}});
    optBy = addOptions(QStringLiteral("fraBy"), QStringLiteral("Laporan Berdasarkan "),
                       {{"optBy0", "Tanggal"}, {"optBy1", "Business Party"}, {"optBy2", "No Faktur"}, {"optBy3", "Salesman"}});
    optPeriode = addOptions(QStringLiteral("fraPeriode"), QStringLiteral("By :"), {{"optPeriode", "Periode"}, {"optOS", "OutStanding"}});
    addPeriod();
    QPushButton* cmdVendor = nullptr;
    txtPartner = addCode(QStringLiteral("txtEntri1"), QStringLiteral("Business Party :"), QStringLiteral("cmdVendor"), &cmdVendor);
    cboSales = addPerson(Person::Anyone, QStringLiteral("cboSales"), QStringLiteral("cboSalesId"), QStringLiteral("Salesman :"));
    addButtons();
    m_supplierPicker = addPartnerPicker(Partner::Supplier);
    m_customerPicker = addPartnerPicker(Partner::Customer);
    // The lambda asks for the kind each time it is called, so one button serves both partner
    // registers; an index passed directly would be fixed at construction.
    attachPicker([this] { return sales() ? m_customerPicker : m_supplierPicker; }, cmdVendor, txtPartner);
    // Qt emits clicked for the operator's action but not for setChecked, so code that checks a
    // button must call kindChanged itself, as loadDefaults does.
    for (QRadioButton* b : optJenis)
        connect(b, &QRadioButton::clicked, this, [this] { kindChanged(); });
    connect(optPeriode[0], &QRadioButton::clicked, this, [this] { dtpDate[1]->setEnabled(true); });
    // Open down payments are listed at one cut-off date, today unless the operator changes it.
    connect(optPeriode[1], &QRadioButton::clicked, this, [this] {
        dtpDate[0]->setDate(oSystem->today());
        dtpDate[1]->setEnabled(false);
    });
}

void frmRepPanjar::loadDefaults()
{
    optJenis[0]->setChecked(true);
    optBy[2]->setChecked(true);
    optPeriode[0]->setChecked(true);
    dtpDate[1]->setEnabled(true);
    // Enabled again before the rights are tested, so that a button greyed by an earlier run does
    // not stay so.
    for (QRadioButton* b : optJenis)
        b->setEnabled(true);
    // An operator who holds right 4 on INV_AR but not on INV_AP finds Pembelian greyed and
    // Penjualan chosen; the next test is the mirror image.
    if (!allowed(QStringLiteral("INV_AP"), 4)) {
        optJenis[0]->setEnabled(false);
        optJenis[1]->setChecked(true);
    }
    if (!allowed(QStringLiteral("INV_AR"), 4)) {
        optJenis[1]->setEnabled(false);
        optJenis[0]->setChecked(true);
    }
    // Every person of the register, the empty entry last; none chosen.
    auto* codes = qobject_cast<QComboBox*>(cboSales->property("codes").value<QObject*>());
    // The box of names and the box of codes kept in its property get identical changes, so that a
    // row keeps the same position in both.
    for (QComboBox* box : {cboSales, codes}) {
        box->removeItem(0);
        box->addItem(QString());
        box->setCurrentIndex(-1);
    }
    // The setChecked calls above emit no clicked signal, so the salesman box is brought in line
    // here.
    kindChanged();
}

// The salesman narrows the sales list only.
void frmRepPanjar::kindChanged() { cboSales->setEnabled(sales()); }

ReportRequest frmRepPanjar::request() const
{
    const bool period = optPeriode[0]->isChecked();
    // A negative index, when no button is checked, falls back to row 0, the grouping by date.
    const PanjarGrouping& by = kPanjarGroupings[std::max(0, chosen(optBy))];
    const QDate from = dtpDate[0]->date(), to = dtpDate[1]->date();
    ReportRequest r;
    r.templateName = QLatin1String(by.templ);
    r.sort = QLatin1String(by.sort);
    // The purchase side's salesman columns are empty: nothing to sort by.
    if (chosen(optBy) == kPanjarBySales && !sales())
        r.sort.clear();
    r.caption = QStringLiteral("Laporan Daftar Panjar");
    r.query = sales() ? QStringLiteral("OpenPanjarJual") : QStringLiteral("OpenPanjarBeli");
    // The same five filters go out for either kind; R_Tipe tells a period ("P") from the open
    // items ("O").
    r.filters = {
        {QStringLiteral("R_Date1"), from},
        {QStringLiteral("R_Date2"), to},
        {QStringLiteral("R_Vendor"), txtPartner->text()},
        {QStringLiteral("R_Tipe"), period ? QStringLiteral("P") : QStringLiteral("O")},
        {QStringLiteral("R_Sales"), personCode(cboSales)},
    };
    // For open items the title names the first date alone, the cut-off, since the second box is
    // closed then.
    const QString dates = period ? QStringLiteral("Dari") + dmy(from) + QStringLiteral(" s/d ") + dmy(to) : QStringLiteral("s/d") + dmy(from);
    r.setParameter(QStringLiteral("TITLE2"),
                   (sales() ? QStringLiteral("Laporan Panjar Penjualan ") : QStringLiteral("Laporan Panjar Pembelian ")) + dates);
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepPanjar::source() const
{
    using S = reports::DataClassSource<clsReport>;
    // The map keys are the names request puts in its query field; a new list needs an entry here
    // and its name there.
    return std::make_unique<S>(
        std::vector<S::Binding>{S::setter("R_Date1", &clsReport::setR_Date1), S::setter("R_Date2", &clsReport::setR_Date2),
                                S::setter("R_Vendor", &clsReport::setR_Vendor), S::setter("R_Tipe", &clsReport::setR_Tipe),
                                S::setter("R_Sales", &clsReport::setR_Sales)},
        std::map<QString, S::Query>{{QStringLiteral("OpenPanjarBeli"), [](clsReport& d) { d.OpenPanjarBeli(); }},
                                    {QStringLiteral("OpenPanjarJual"), [](clsReport& d) { d.OpenPanjarJual(); }}},
        [](clsReport& d) { return d.DataSource(0); }, [](clsReport& d) { d.CloseData(); });
}

#include "moc_frmRepPanjar.cpp"
