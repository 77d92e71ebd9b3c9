/*
 * Builds the payable and receivable validation windows from one class, with a Side record carrying
 * whatever differs between them. request() turns the controls into a template name, filters and a
 * title, while source() binds filters of the same names to the fields of clsPayAP or clsPayAR and
 * runs OpenReportData on that object. A filter renamed or added in one of the two methods needs
 * the same change in the other.
 */
#include "reports/frmRepVal.h"

#include "payables/clsPayAP.h"
#include "platform/ui/FormBuilder.h"
#include "receivables/clsPayAR.h"

using reports::ReportRequest;

namespace {

const ValidationReportWindow::Side kPayableValidation{"frmRepValAP", "Laporan Validasi Hutang", "Laporan Daftar Validasi Hutang",
                                                      "Laporan Validasi Hutang Dari ", "AP", false};
const ValidationReportWindow::Side kReceivableValidation{"frmRepValAR", "Laporan Validasi Piutang", "Laporan Daftar Validasi Piutang",
                                                         "Laporan Validasi Piutang Dari ", "AR", true};

// The filters every validation class takes, and its partner range.
template <class Data>
std::vector<typename reports::DataClassSource<Data>::Binding> validationFilters(const char* range, QString Data::*from, QString Data::*to)
{
    using S = reports::DataClassSource<Data>;
    // The upper bound's key is the lower one's with "2" appended, so "R_Supplier" also yields
    // "R_Supplier2". The member pointers let one template serve data classes whose partner fields
    // have different names.
    return {S::text("R_Tipe", &Data::R_Tipe), S::date("R_Date1", &Data::R_Date1), S::date("R_Date2", &Data::R_Date2),
            S::text(QLatin1String(range), from), S::text(QLatin1String(range) + QStringLiteral("2"), to),
            S::text("R_Currency", &Data::R_Currency)};
}

}  // namespace

// The Side is copied, but its strings are held as pointers and must outlive the window, as the
// literals above do.
ValidationReportWindow::ValidationReportWindow(const Side& side)
    : ReportWindow(QLatin1String(side.windowClass), QLatin1String(side.caption)), m_side(side)
{
    addPeriod();
    addPartnerRange(side.customer ? Partner::Customer : Partner::Supplier);
    // Every currency code, the first one chosen.
    addCurrencyIdr(QStringLiteral("Currency :"), true);
    // The order of the options matters: loadDefaults() and request() address them by index, 0 for
    // the invoice date and 1 for the validation date.
    optCetak = addOptions(QStringLiteral("fraCetak"), QStringLiteral("Cetak Menurut :"),
                          {{"optTglFak", "Tanggal Faktur"}, {"optTglVal", "Tanggal Validasi"}});
    // On the supplier side the pointer stays null, which is why loadDefaults() and request() test
    // it before use.
    if (side.customer)
        chkPrintAddress = form().check(QStringLiteral("chkPrintAddress"), QStringLiteral("Print Alamat Customer"));
    addButtons();
}

void ValidationReportWindow::loadDefaults()
{
    optCetak[0]->setChecked(true);
    if (chkPrintAddress)
        chkPrintAddress->setChecked(false);
}

ReportRequest ValidationReportWindow::request() const
{
    // One flag picks both the template and R_Tipe, so layout and rows agree: on the payable window
    // the validation date gives "AP_Validasi_TglVal" with "2", the invoice date
    // "AP_Validasi_TglFak" with "1".
    const bool byValidation = optCetak[1]->isChecked();
    ReportRequest r;
    r.templateName = QLatin1String(m_side.templatePrefix) +
                     (byValidation ? QStringLiteral("_Validasi_TglVal") : QStringLiteral("_Validasi_TglFak"));
    r.caption = QLatin1String(m_side.viewer);
    r.query = QStringLiteral("OpenReportData");
    // The query's own order is the templates' (invoice number, or validation number).
    r.filters.insert(QStringLiteral("R_Tipe"), byValidation ? QStringLiteral("2") : QStringLiteral("1"));
    if (chkPrintAddress)
        r.filters.insert(QStringLiteral("R_Print_Address"), chkPrintAddress->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    putRangeFilters(r, m_side.customer ? QStringLiteral("R_Customer") : QStringLiteral("R_Supplier"));
    r.setParameter(QStringLiteral("TITLE2"), QLatin1String(m_side.subject) + periodText());
    return r;
}

std::unique_ptr<reports::ReportSource> ValidationReportWindow::source() const
{
    // Has to match the name request() puts in r.query.
    const QString query = QStringLiteral("OpenReportData");
    if (!m_side.customer) {
        using S = reports::DataClassSource<clsPayAP>;
        return S::single(validationFilters<clsPayAP>("R_Supplier", &clsPayAP::R_Supplier, &clsPayAP::R_Supplier2), query,
                         [](clsPayAP& d) { d.OpenReportData(); });
    }
    using S = reports::DataClassSource<clsPayAR>;
    auto filters = validationFilters<clsPayAR>("R_Customer", &clsPayAR::R_Customer, &clsPayAR::R_Customer2);
    // Bound for customers alone, as only their window has the box that request() reads for this
    // filter.
    filters.push_back(S::text("R_Print_Address", &clsPayAR::R_Print_Address));
    return S::single(std::move(filters), query, [](clsPayAR& d) { d.OpenReportData(); });
}

frmRepValAP::frmRepValAP() : ValidationReportWindow(kPayableValidation) {}

frmRepValAR::frmRepValAR() : ValidationReportWindow(kReceivableValidation) {}

#include "moc_frmRepVal.cpp"
