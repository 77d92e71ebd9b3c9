/*
 * Builds the aging report windows for payables and receivables. Both offer a period, a partner
 * range, a currency and a payment status, and both send the status as a code from one shared
 * table. The receivable window adds a salesman, a payment date, a term or an age range, and a
 * choice of the date to check by. In each, request() gathers the controls into named filters and
 * source() binds those names to the fields of clsAP or clsAR before running the query, so the
 * names must match on both sides.
 */
#include "reports/frmRepUmur.h"

#include "core/clsSystem.h"
#include "payables/clsAP.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "receivables/clsAR.h"

using reports::ReportRequest;

namespace {

// "Lunas", "Tidak Lunas / Outstanding", "ALL" as the aging queries' R_Tipe.
const char* const kAgingStatus[] = {"1", "2", "3"};

}  // namespace

// --- payable ------------------------------------------------------------------------------------------------

frmRepUmurHtg::frmRepUmurHtg() : ReportWindow(QStringLiteral("frmRepUmurHtg"), QStringLiteral("Laporan Umur Hutang"))
{
    addPeriod();
    addPartnerRange(Partner::Supplier);
    addCurrencyIdr();
    // The order must follow kAgingStatus, and statusChanged() takes index 1 to be the outstanding
    // choice.
    optCetak = addOptions(QStringLiteral("fraCetak"), QStringLiteral("Cetak :"),
                          {{"optLunas", "Lunas"}, {"optTdkLunas", "Tidak Lunas / Outstanding"}, {"optAll", "ALL"}});
    addButtons();
    // A click by the user passes true and may put the first date back; loadDefaults() passes
    // false, so loading leaves the date as it is.
    for (QRadioButton* b : optCetak)
        connect(b, &QRadioButton::clicked, this, [this] { statusChanged(true); });
}

void frmRepUmurHtg::loadDefaults()
{
    optCetak[2]->setChecked(true);
    statusChanged(false);
}

// Open documents are listed at one cut-off date: the second date goes out of sight (it is still passed on).
void frmRepUmurHtg::statusChanged(bool resetDate)
{
    const bool open = optCetak[1]->isChecked();
    dtpDate[1]->setVisible(!open);
    // The labels are looked up by object name and the result is tested, so a label that is not
    // found is passed over. Renaming one would leave its text or visibility unchanged without any
    // error.
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblSd")))
        l->setVisible(!open);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblTanggal")))
        l->setText(open ? QStringLiteral("Tgl CutOff :") : QStringLiteral("Tanggal :"));
    // Clicking "Lunas" or "ALL" puts the first date back to the first of the month, as it may have
    // been used as a cut-off date. The second date keeps its value.
    if (!open && resetDate)
        dtpDate[0]->setDate(oSystem->FirstOfMonth(0));
}

ReportRequest frmRepUmurHtg::request() const
{
    ReportRequest r;
    r.templateName = QStringLiteral("UmurHtg");
    r.caption = QStringLiteral("Laporan Daftar Umur Hutang");
    r.query = QStringLiteral("OpenReportData");
    r.sort = QStringLiteral("vendor_id, NoFaktur");
    // The status code comes from the button's index: "Tidak Lunas / Outstanding" at index 1 gives
    // "2". No button chosen counts as index 0, "Lunas".
    r.filters.insert(QStringLiteral("R_Tipe"), QLatin1String(kAgingStatus[std::max(0, chosen(optCetak))]));
    // Supplies the period, the supplier range and the currency, which source() binds but which are
    // not inserted by name here.
    putRangeFilters(r, QStringLiteral("R_Supplier"));
    r.setParameter(QStringLiteral("TITLE2"), QStringLiteral("Laporan Umur Hutang Dari ") + periodText());
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepUmurHtg::source() const
{
    using S = reports::DataClassSource<clsAP>;
    return S::single(
        std::vector<S::Binding>{S::text("R_Tipe", &clsAP::R_Tipe), S::date("R_Date1", &clsAP::R_Date1),
                                S::date("R_Date2", &clsAP::R_Date2), S::text("R_Supplier", &clsAP::R_Supplier),
                                S::text("R_Supplier2", &clsAP::R_Supplier2), S::text("R_Currency", &clsAP::R_Currency)},
        QStringLiteral("OpenReportData"), [](clsAP& d) { d.OpenReportData(); });
}

// --- receivable ---------------------------------------------------------------------------------------------

frmRepUmurPtg::frmRepUmurPtg() : ReportWindow(QStringLiteral("frmRepUmurPtg"), QStringLiteral("Laporan Umur Piutang"))
{
    // The first date carries a tick box: unticked, the list runs from the start.
    chkDate0 = new QCheckBox(this);
    chkDate0->setObjectName(QStringLiteral("chkDate0"));
    // The tick box has to exist before this call, which takes it in to place it with the period.
    addPeriod(QStringLiteral("Tanggal :"), chkDate0);
    addPartnerRange(Partner::Customer);
    addCurrencyIdr();
    optCetak = addOptions(QStringLiteral("fraCetak"), QStringLiteral("Cetak :"),
                          {{"optLunas", "Lunas"}, {"optTdkLunas", "Tidak Lunas/ Outstanding"}, {"optAll", "ALL"}});
    cboSalesName = addPerson(Person::Anyone, QStringLiteral("cboSalesName"), QStringLiteral("cboSales"), QStringLiteral("Salesman :"));
    // A date of its own, sent as R_PayDate and separate from the two dates of the period.
    dtpPay = form().date(QStringLiteral("dtpDate2"), QStringLiteral("Tgl Bayar :"));
    txtTermin = new QLineEdit(this);
    txtTermin->setObjectName(QStringLiteral("txtTermin"));
    txtTermin2 = new QLineEdit(this);
    txtTermin2->setObjectName(QStringLiteral("txtTermin2"));
    form().row(QStringLiteral("Termin Due :"), {txtTermin, txtTermin2}, QStringLiteral("lblTermin"));
    Check1 = new QCheckBox(QStringLiteral("Termin :"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    txtTerm = new QLineEdit(this);
    txtTerm->setObjectName(QStringLiteral("txtTerm"));
    form().row(QString(), {Check1, txtTerm}, QStringLiteral("lblTerm"));
    optSort = addOptions(QStringLiteral("fraSort"), QStringLiteral("Sort By :"), {{"optCust", "Customer"}, {"optSales", "Sales"}});
    // The index matters to request(), which sends it plus one and treats index 0 differently from
    // the rest.
    optCheck = addOptions(QStringLiteral("fraCheck"), QStringLiteral("Check By :"),
                          {{"optTgl", "Date"}, {"optDueDate", "Duedate"}, {"optCustDate", "Cust Date"}, {"optCustDueDate", "Cust DueDate"}});
    chkPrintAddress = form().check(QStringLiteral("chkPrintAddress"), QStringLiteral("Print Alamat Customer"));
    addButtons();
    // toggled also fires when code changes the tick, unlike clicked, but not when the tick is set
    // to the state it already has.
    connect(Check1, &QCheckBox::toggled, this, [this] { termChanged(); });
    connect(chkDate0, &QCheckBox::toggled, dtpDate[0], &QWidget::setEnabled);
}

void frmRepUmurPtg::loadDefaults()
{
    chkDate0->setChecked(true);
    // Set outright because ticking a box that is already ticked sends no signal, and the date box
    // would then keep whatever state it had.
    dtpDate[0]->setEnabled(true);
    dtpPay->setDate(oSystem->today());
    txtTermin->setText(QStringLiteral("0"));
    txtTermin2->setText(QStringLiteral("0"));
    txtTerm->setText(QStringLiteral("0"));
    Check1->setChecked(false);
    optCetak[2]->setChecked(true);
    optSort[0]->setChecked(true);
    optCheck[0]->setChecked(true);
    chkPrintAddress->setChecked(false);
    // Called for the same reason: unticking Check1 when it was not ticked does not run it.
    termChanged();
}

// One payment term, or an age range: never both.
void frmRepUmurPtg::termChanged()
{
    // Only the enabled states change. request() sends the text of all three boxes whichever is
    // active, together with R_IsTerm, which tells the query which choice was made.
    txtTerm->setEnabled(Check1->isChecked());
    txtTermin->setEnabled(!Check1->isChecked());
    txtTermin2->setEnabled(!Check1->isChecked());
}

ReportRequest frmRepUmurPtg::request() const
{
    const bool fromStart = !chkDate0->isChecked();
    const int check = std::max(0, chosen(optCheck));
    ReportRequest r;
    const bool bySales = optSort[1]->isChecked();
    // Template and order are chosen by the same flag, since the sales layout groups on Sales first
    // and needs its rows in that order.
    r.templateName = bySales ? QStringLiteral("UmurPtg_Sales") : QStringLiteral("UmurPtg");
    r.sort = bySales ? QStringLiteral("Sales, cust_id, NoFaktur") : QStringLiteral("cust_id, NoFaktur");
    r.caption = QStringLiteral("Laporan Daftar Umur Piutang");
    r.query = QStringLiteral("OpenReportData");
    putRangeFilters(r, QStringLiteral("R_Customer"));
    // Must follow putRangeFilters(): insert() replaces the value under an existing key, so the
    // fixed early date takes the place of the one in the disabled box.
    if (fromStart)
        r.filters.insert(QStringLiteral("R_Date1"), QDate(2000, 1, 1));
    r.filters.insert(QStringLiteral("R_Tipe"), QLatin1String(kAgingStatus[std::max(0, chosen(optCetak))]));
    // Sent as the text "1" or "0", since the field is bound as text, while R_IsTerm below goes as
    // a true boolean.
    r.filters.insert(QStringLiteral("R_Print_Address"), chkPrintAddress->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    r.filters.insert(QStringLiteral("R_PayDate"), dtpPay->date());
    const QVariantMap more{
        {QStringLiteral("R_Sales"), personCode(cboSalesName)},
        {QStringLiteral("R_Termin"), txtTermin->text()},
        {QStringLiteral("R_Termin2"), txtTermin2->text()},
        {QStringLiteral("R_IsTerm"), Check1->isChecked()},
        {QStringLiteral("R_Term"), txtTerm->text()},
        {QStringLiteral("R_Check"), QString::number(check + 1)},
    };
    // Merges the second map into the first; a key present in both would take its value from this
    // one.
    r.filters.insert(more);
    r.setParameter(QStringLiteral("TITLE2"), fromStart ? QStringLiteral("Laporan Umur Piutang s/d ") + dmy(dtpDate[1]->date())
                                                       : QStringLiteral("Laporan Umur Piutang Dari ") + periodText());
    // The query gets four different codes but the template only two: "Date" gives R_Check "1" and
    // CHECK "1", while "Cust Date" at index 2 gives R_Check "3" and CHECK "2".
    r.setParameter(QStringLiteral("CHECK"), check == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepUmurPtg::source() const
{
    using S = reports::DataClassSource<clsAR>;
    // R_IsTerm has a binding written out by hand because its field is a bool, which the text and
    // date helpers do not cover. A filter added in request() needs its entry in this list to reach
    // clsAR.
    return S::single(
        std::vector<S::Binding>{S::text("R_Tipe", &clsAR::R_Tipe), S::text("R_Print_Address", &clsAR::R_Print_Address),
                                S::date("R_Date1", &clsAR::R_Date1), S::date("R_Date2", &clsAR::R_Date2),
                                S::date("R_PayDate", &clsAR::R_PayDate), S::text("R_Customer", &clsAR::R_Customer),
                                S::text("R_Customer2", &clsAR::R_Customer2), S::text("R_Currency", &clsAR::R_Currency),
                                S::text("R_Sales", &clsAR::R_Sales), S::text("R_Termin", &clsAR::R_Termin),
                                S::text("R_Termin2", &clsAR::R_Termin2),
                                {QStringLiteral("R_IsTerm"), [](clsAR& d, const QVariant& v) { d.R_IsTerm = v.toBool(); }},
                                S::text("R_Term", &clsAR::R_Term), S::text("R_Check", &clsAR::R_Check)},
        QStringLiteral("OpenReportData"), [](clsAR& d) { d.OpenReportData(); });
}

#include "moc_frmRepUmur.cpp"
