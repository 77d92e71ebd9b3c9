/*
 * Serves the supplier and customer balance windows from one class. A Side constant passed by each
 * small subclass supplies captions, templates and column names, and its customer flag decides the
 * register, the address box and the data class. request chooses between summary and card and names
 * the filters. source instantiates one template for clsSupplier or clsCustomer, which binds those
 * filters to the members of that class and maps the two query names to its builders.
 */
#include "reports/frmRepSaldo.h"

#include "masters/partners/PartnerRelation.h"
#include "platform/ui/FormBuilder.h"

using reports::ReportRequest;

namespace {

// Filled by position, so the values must follow the field order of Side; the closing flag is false
// for suppliers and true for customers.
const PartnerBalanceWindow::Side kSupplierSide{"frmRepSupplier", "Laporan Saldo Supplier", "Supplier",
                                               "Laporan Daftar Saldo Supplier", "saldoSupDtl", "vendor_id", false};
const PartnerBalanceWindow::Side kCustomerSide{"frmRepCustomer", "Laporan Saldo Customer", "Customer",
                                               "Laporan Daftar Saldo Customer", "SaldoSupDtl", "cust_id", true};

// The source over one partner class: its filters, the two builders and the work table dropped on release.
template <class Data>
std::unique_ptr<reports::ReportSource> balanceSource(const char* range, QString Data::*from, QString Data::*to)
{
    using S = reports::DataClassSource<Data>;
    // The range name gives two bindings: "R_Customer" fills the lower bound and "R_Customer2" the
    // upper one. The address binding is there for both classes, though the supplier window sends
    // no such filter.
    return S::withWorkTable(
        std::vector<typename S::Binding>{S::text("R_Tipe", &Data::R_Tipe), S::text("R_Print_Address", &Data::R_Print_Address),
                                         S::date("R_Date1", &Data::R_Date1), S::date("R_Date2", &Data::R_Date2),
                                         S::text(QLatin1String(range), from),
                                         S::text(QLatin1String(range) + QStringLiteral("2"), to), S::text("R_Currency", &Data::R_Currency)},
        std::map<QString, typename S::Query>{{QStringLiteral("OpenReportRekap"), [](Data& d) { d.OpenReportRekap(); }},
                                             {QStringLiteral("OpenReportDetail"), [](Data& d) { d.OpenReportDetail(); }}});
}

}  // namespace

// The Side is copied into the window; its pointers refer to string literals, which last as long as
// the program.
PartnerBalanceWindow::PartnerBalanceWindow(const Side& side)
    : ReportWindow(QLatin1String(side.windowClass), QLatin1String(side.caption)), m_side(side)
{
    addPeriod();
    addPartnerRange(side.customer ? Partner::Customer : Partner::Supplier);
    addCurrency()->setEditable(true);
    optCetak = addOptions(QStringLiteral("fraCetak"), QStringLiteral("Cetak :"), {{"optSummary", "Rekap"}, {"optDetail", "Terperinci"}});
    // On the supplier window the pointer stays null, which is why loadDefaults and request test it
    // before use.
    if (side.customer)
        chkPrintAddress = form().check(QStringLiteral("chkPrintAddress"), QStringLiteral("Print Alamat "));
    addButtons();
}

void PartnerBalanceWindow::loadDefaults()
{
    optCetak[0]->setChecked(true);
    if (chkPrintAddress)
        chkPrintAddress->setChecked(false);
}

ReportRequest PartnerBalanceWindow::request() const
{
    const bool card = optCetak[1]->isChecked();
    const QString partner = QLatin1String(m_side.partner);
    // Leads the sort of the card and closes that of the summary: for customers "cust_id, tgl,
    // tipe, faktur" against "Currency_Id, cust_id".
    const QString id = QLatin1String(m_side.idColumn);
    // Must come out equal to the range name source passes to balanceSource: "R_" and "Customer"
    // give "R_Customer".
    const QString rangeFilter = QStringLiteral("R_") + partner;
    ReportRequest r;
    // Both sides share the summary template, so a change to it shows in both windows; the card
    // template comes from the Side.
    r.templateName = card ? QLatin1String(m_side.cardTemplate) : QStringLiteral("saldoSupRkp");
    r.caption = QLatin1String(m_side.viewer);
    r.query = card ? QStringLiteral("OpenReportDetail") : QStringLiteral("OpenReportRekap");
    // The summary in currency groups; the card per partner, its opening row first.
    r.sort = card ? id + QStringLiteral(", tgl, tipe, faktur") : QStringLiteral("Currency_Id, ") + id;
    // An empty code box leaves its side of the range open (the builders read an empty bound so).
    r.filters.insert(QStringLiteral("R_Tipe"), card ? QStringLiteral("2") : QStringLiteral("1"));
    putRangeFilters(r, rangeFilter);
    if (chkPrintAddress)
        r.filters.insert(QStringLiteral("R_Print_Address"), chkPrintAddress->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The partner word is reused in the title, so a supplier summary begins "Laporan Rekap Saldo
    // Supplier Dari ".
    r.setParameter(QStringLiteral("TITLE2"), (card ? QStringLiteral("Laporan Perincian Saldo ") : QStringLiteral("Laporan Rekap Saldo ")) +
                                                 partner + QStringLiteral(" Dari ") + periodText());
    return r;
}

std::unique_ptr<reports::ReportSource> PartnerBalanceWindow::source() const
{
    // The range name, the class and its two members belong together; this flag has to agree with
    // the partner word in the Side, from which request builds the filter name.
    if (m_side.customer)
        return balanceSource<clsCustomer>("R_Customer", &clsCustomer::R_Customer, &clsCustomer::R_Customer2);
    return balanceSource<clsSupplier>("R_Supplier", &clsSupplier::R_Supplier, &clsSupplier::R_Supplier2);
}

frmRepSupplier::frmRepSupplier() : PartnerBalanceWindow(kSupplierSide) {}

frmRepCustomer::frmRepCustomer() : PartnerBalanceWindow(kCustomerSide) {}

#include "moc_frmRepSaldo.cpp"
