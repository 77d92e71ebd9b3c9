/*
 * Prints the charges on sales of a period for the partner code entered, in one of three groupings.
 * request() turns the chosen button into a template and an order and puts the dates and the
 * partner into named filters. source() binds those names to setters of clsReport and runs
 * OpenCharges(), so a filter renamed in one of the two must be renamed in the other.
 */
#include "reports/frmRepCharges.h"

#include "masters/partners/frmBP.h"
#include "platform/ui/DateBox.h"
#include "printing/clsReport.h"

using reports::ReportRequest;

frmRepCharges::frmRepCharges() : ReportWindow(QStringLiteral("frmRepCharges"), QStringLiteral("Laporan Charges"))
{
    // The buttons are not kept, since with a single kind there is no choice for request() to read.
    addOptions(QStringLiteral("fraJenis"), QStringLiteral("Jenis Laporan :"), {{"optJual", "Penjualan"}});
    optBy = addOptions(QStringLiteral("fraBy"), QStringLiteral("Laporan Berdasarkan "),
                       {{"optBy0", "Tanggal"}, {"optBy1", "Customer"}, {"optBy2", "No Faktur"}});
    addPeriod();
    QPushButton* cmdVendor = nullptr;
    txtPartner = addCode(QStringLiteral("txtEntri1"), QStringLiteral("Bisnis Partner :"), QStringLiteral("cmdVendor"), &cmdVendor);
    addButtons();
    attachPicker(addPicker<frmBP, clsBP>([](frmBP& w, clsBP* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                         [](const clsBP& d) { return d.BP_Id; }),
                 cmdVendor, txtPartner);
}

// The window starts at the grouping by document number, the last button.
void frmRepCharges::loadDefaults() { optBy[2]->setChecked(true); }

ReportRequest frmRepCharges::request() const
{
    ReportRequest r;
    // The default branch serves the customer button, at position 1, and also any result that
    // matches no button, so the request always has a template.
    switch (chosen(optBy)) {
    case 0:
        r.templateName = QStringLiteral("ChargesTgl");
        r.sort = QStringLiteral("TglFaktur, NoFaktur");
        break;
    case 2:
        r.templateName = QStringLiteral("ChargesNo");  // the query's order: by delivery
        break;
    default:
        r.templateName = QStringLiteral("ChargesCus");
        r.sort = QStringLiteral("cust_id, NoFaktur");
        break;
    }
    r.caption = QStringLiteral("Laporan Daftar Charges Penjualan");
    r.query = QStringLiteral("OpenCharges");
    r.filters = {
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("R_Date2"), dtpDate[1]->date()},
        {QStringLiteral("R_Vendor"), txtPartner->text()},
    };
    r.setParameter(QStringLiteral("TITLE2"), QStringLiteral("Laporan Charges Penjualan Dari ") + periodText());
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepCharges::source() const
{
    using S = reports::DataClassSource<clsReport>;
    // The partner code from the box reaches the query through the R_Vendor setter, although the
    // grouping column is cust_id.
    return S::single(std::vector<S::Binding>{S::setter("R_Date1", &clsReport::setR_Date1), S::setter("R_Date2", &clsReport::setR_Date2),
                                             S::setter("R_Vendor", &clsReport::setR_Vendor)},
                     QStringLiteral("OpenCharges"), [](clsReport& d) { d.OpenCharges(); });
}

#include "moc_frmRepCharges.cpp"
