/*
 * A report window for the receivable validation list, built on ReportWindow. The constructor lays
 * out the controls and loadDefaults sets the options. request() turns the state of the controls
 * into a template, a title and named filters, and source() binds those same names to fields of
 * clsPayAR and runs its OpenReportData. A filter therefore has to be added or renamed in both
 * methods.
 */
#include "printing/reports/frmRepValAR.h"

#include "masters/partners/frmSupplier.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "receivables/clsPayAR.h"

using reports::ReportRequest;

frmRepValAR::frmRepValAR() : ReportWindow(QStringLiteral("frmRepValAR"), QStringLiteral("Laporan Validasi Piutang"))
{
    addPeriod();
    // addCode hands the buttons back through these pointers; they are needed only to attach the
    // picker further down.
    QPushButton *cmdVendor = nullptr, *cmdVendor2 = nullptr;
    txtFrom = addCode(QStringLiteral("txtEntri0"), QStringLiteral("Customer :"), QStringLiteral("cmdVendor"), &cmdVendor);
    txtTo = addCode(QStringLiteral("txtEntri1"), QStringLiteral("s/d Customer :"), QStringLiteral("cmdVendor2"), &cmdVendor2);
    addCurrencyIdr(QStringLiteral("Currency :"), true);
    // The order of the options matters: loadDefaults and request() address them by index, 0 for
    // the invoice date and 1 for the validation date.
    optCetak = addOptions(QStringLiteral("fraCetak"), QStringLiteral("Cetak Menurut :"),
                          {{"optTglFak", "Tanggal Faktur"}, {"optTglVal", "Tanggal Validasi"}});
    chkPrintAddress = form().check(QStringLiteral("chkPrintAddress"), QStringLiteral("Print Alamat Customer"));
    addButtons();
    // One customer picker serves both ends of the range. The first function opens the lookup with
    // the search text, the second gives the CUST_ID of the customer.
    const int picker = addPicker<frmCustomer, clsCustomer>([](frmCustomer& w, clsCustomer* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                                           [](const clsCustomer& d) { return d.CUST_ID; });
    attachPicker(picker, cmdVendor, txtFrom);
    attachPicker(picker, cmdVendor2, txtTo);
}

void frmRepValAR::loadDefaults()
{
    // The invoice date is the default, so an untouched window asks for R_Tipe "1".
    optCetak[0]->setChecked(true);
    chkPrintAddress->setChecked(false);
}

ReportRequest frmRepValAR::request() const
{
    // This one flag picks both the template and R_Tipe, which keeps the layout in step with the
    // rows: AR_Validasi_TglVal goes with "2", AR_Validasi_TglFak with "1".
    const bool byValidation = optCetak[1]->isChecked();
    ReportRequest r;
    r.templateName = byValidation ? QStringLiteral("AR_Validasi_TglVal") : QStringLiteral("AR_Validasi_TglFak");
    r.caption = QStringLiteral("Laporan Daftar Validasi Piutang");
    r.query = QStringLiteral("OpenReportData");
    // The query's own order is the templates' (invoice number, or validation number).
    r.filters = {
        {QStringLiteral("R_Tipe"), byValidation ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("R_Print_Address"), chkPrintAddress->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("R_Date2"), dtpDate[1]->date()},
        {QStringLiteral("R_Customer"), txtFrom->text()},
        {QStringLiteral("R_Customer2"), txtTo->text()},
        {QStringLiteral("R_Currency"), cboCur->currentText()},
    };
    r.setParameter(QStringLiteral("TITLE2"), QStringLiteral("Laporan Validasi Piutang Dari ") + periodText());
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepValAR::source() const
{
    using S = reports::DataClassSource<clsPayAR>;
    // Each name must match a filter name in request(). The two dates are bound as dates,
    // everything else as text, including the "0" or "1" of R_Print_Address.
    return S::single(
        std::vector<S::Binding>{S::text("R_Tipe", &clsPayAR::R_Tipe), S::text("R_Print_Address", &clsPayAR::R_Print_Address),
                                S::date("R_Date1", &clsPayAR::R_Date1), S::date("R_Date2", &clsPayAR::R_Date2),
                                S::text("R_Customer", &clsPayAR::R_Customer), S::text("R_Customer2", &clsPayAR::R_Customer2),
                                S::text("R_Currency", &clsPayAR::R_Currency)},
        QStringLiteral("OpenReportData"), [](clsPayAR& d) { d.OpenReportData(); });
}
