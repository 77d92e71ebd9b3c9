/*
 * Builds the window for the held-goods report, which runs either over a period or up to the
 * server's date, and is grouped by customer or by product. The two print buttons drive
 * choosePeriod(), which fills both date boxes and locks or opens them; request() later reads the
 * dates from those boxes in either mode. source() binds the filters to the public fields of
 * clsTitipDO and runs its report query, so the filter names in the two methods must stay the same.
 */
#include "reports/frmRepTitipDO.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/DateBox.h"
#include "sales/clsTitipDO.h"

using reports::ReportRequest;

frmRepTitipDO::frmRepTitipDO() : ReportWindow(QStringLiteral("frmRepTitipDO"), QStringLiteral("Laporan Titip DO"))
{
    const auto printBy = addOptions(QStringLiteral("fraPrintBy"), QStringLiteral("Print By :"),
                                    {{"optTgl", "Tanggal"}, {"optUpdatodate", "Up To date"}});
    optTgl = printBy[0];
    optUpdatodate = printBy[1];
    const auto sortBy = addOptions(QStringLiteral("fraSortBy"), QStringLiteral("Sort By :"), {{"Option1", "Customer"}, {"Option2", "Produk"}});
    Option1 = sortBy[0];
    Option2 = sortBy[1];
    addPeriod();
    addPartnerRange(Partner::Customer);
    // The range boxes are made by addPartnerRange(), so they can be taken over only after that
    // call.
    txtFrom = txtRangeFrom;
    txtTo = txtRangeTo;
    addButtons();
    // These signals do not fire on setChecked(), which is why loadDefaults() calls choosePeriod()
    // itself.
    connect(optTgl, &QRadioButton::clicked, this, [this] { choosePeriod(false); });
    connect(optUpdatodate, &QRadioButton::clicked, this, [this] { choosePeriod(true); });
}

void frmRepTitipDO::loadDefaults()
{
    optTgl->setChecked(true);
    Option1->setChecked(true);
    choosePeriod(false);
}

// "Tanggal": the current month, open to change; "Up To date": the server's date in both boxes, locked.
void frmRepTitipDO::choosePeriod(bool upToDate)
{
    const QDate first = oSystem->FirstOfMonth(0);
    // Falls back on the system's date when no valid server date is held.
    const QDate server = dServerDate.isValid() ? dServerDate.date() : oSystem->today();
    dtpDate[0]->setDate(upToDate ? server : first);
    // The last day is found by going one month on and one day back: from 1 February 2024 to 1
    // March, then to 29 February. This needs no table of month lengths.
    dtpDate[1]->setDate(upToDate ? server : first.addMonths(1).addDays(-1));
    for (ui::DateBox* d : dtpDate)
        d->setEnabled(!upToDate);
}

ReportRequest frmRepTitipDO::request() const
{
    const bool upToDate = optUpdatodate->isChecked();
    // Tested through the product button, so the customer layout also applies when neither is
    // chosen.
    const bool byCustomer = !Option2->isChecked();
    ReportRequest r;
    r.templateName = byCustomer ? QStringLiteral("rptTitipDOCust") : QStringLiteral("rptTitipDOStock");
    r.caption = QStringLiteral("Laporan Daftar Titip DO Customer");
    r.query = QStringLiteral("OpenReportData");
    // The query's own order is the templates' (customer or product, then sale).
    r.filters = {
        {QStringLiteral("R_Print"), upToDate ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("R_Print_By"), byCustomer ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("R_Date2"), dtpDate[1]->date()},
        {QStringLiteral("R_Customer"), txtFrom->text()},
        {QStringLiteral("R_Customer2"), txtTo->text()},
    };
    // One date is enough for the title up to date, as choosePeriod() puts the same day in both
    // boxes.
    r.setParameter(QStringLiteral("TITLE2"), upToDate ? QStringLiteral("Laporan Titip DO Customer Sampai ") + dmy(dtpDate[0]->date())
                                                      : QStringLiteral("Laporan Titip DO Customer Dari ") + periodText());
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepTitipDO::source() const
{
    using S = reports::DataClassSource<clsTitipDO>;
    return S::single(std::vector<S::Binding>{S::text("R_Print", &clsTitipDO::R_Print), S::text("R_Print_By", &clsTitipDO::R_Print_By),
                                             S::date("R_Date1", &clsTitipDO::R_Date1), S::date("R_Date2", &clsTitipDO::R_Date2),
                                             S::text("R_Customer", &clsTitipDO::R_Customer),
                                             S::text("R_Customer2", &clsTitipDO::R_Customer2)},
                     QStringLiteral("OpenReportData"), [](clsTitipDO& d) { d.OpenReportData(); });
}

#include "moc_frmRepTitipDO.cpp"
