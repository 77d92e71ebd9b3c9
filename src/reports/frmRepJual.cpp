/*
 * Collects the sales report's choices and turns them into a template name, a sort order, a set of
 * named filters and a title. The option groups are read by button position, and that position
 * indexes the constant tables below, so tables and buttons must keep the same order. The click
 * handlers keep the product and brand boxes in step with the grouping, because request() reads
 * those boxes whether they are open or shut. request() names the filters and the query, and
 * source() binds the same names to the members of clsJual, so a filter added to one belongs in the
 * other too.
 */
#include "reports/frmRepJual.h"

#include "masters/partners/frmSupplier.h"
#include "masters/products/frmStock.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "sales/clsJual.h"

using reports::ReportRequest;

namespace {

// The subject opens the title, print goes out as R_Print and tipe as R_Tipe. The combined kind has
// an empty tipe, which request() sends unchanged as the filter but turns into "A" for the
// template's TIPE parameter.
struct JualKind {
    const char* subject;
    const char* print;
    const char* tipe;
};
// By the kind buttons in their order: Penjualan, Retur Penjualan, Penjualan && Retur, Charges.
const JualKind kJualKinds[] = {
    {"Laporan Penjualan Dari ", "1", "S"},
    {"Laporan Retur Penjualan Dari ", "2", "R"},
    {"Laporan Penjualan & Retur Penjualan Dari ", "3", ""},
    {"Laporan Charges Penjualan Dari ", "4", "S"},
};

// A row is picked by button position, while printBy is the code the query receives, and the two do
// not run in step. Teknisi, for example, is the third row (position 2) but sends "7", and Merek is
// the last row (position 6) but sends "5".
struct JualGrouping {
    const char* marker;
    const char* printBy;
    const char* detail;
    const char* summary;
    const char* sort;  // the order of the templates' groups
};
// By the grouping buttons in their order on the window: Tanggal, Salesman, Teknisi, Customer, Product, Area, Merek.
const JualGrouping kJualGroupings[] = {
    {"[ Tanggal ]", "1", "Penjualan_Tgl", "Penjualan_RkpTgl", "TglFaktur, NoFaktur, seq"},
    {"[ Salesman ]", "2", "Penjualan_Sales", "Penjualan_RkpSales", "salesname, TglFaktur, NoFaktur, seq"},
    {"[ Teknisi ]", "7", "Penjualan_Teknisi", "Penjualan_RkpTeknisi", "salesname, TglFaktur, NoFaktur, seq"},
    {"[ Customer ]", "3", "Penjualan_Cus", "Penjualan_RkpCus", "cust_id, NoFaktur, seq"},
    {"[ Product ]", "4", "Penjualan_Prod", "Penjualan_RkpProd", "StockId, TglFaktur, NoFaktur, seq"},
    {"[ Area ]", "6", "Penjualan_Area", "Penjualan_RkpArea", "AreaCode, cust_id, TglFaktur, NoFaktur, seq"},
    {"[ Merek ]", "5", "Penjualan_Merek", "Penjualan_RkpMerek", "Merek_id, StockId, TglFaktur, NoFaktur, seq"},
};
// Positions in optBy and kJualGroupings, not R_Print_By codes: Area is at position 5 but sends
// "6", and Merek is at position 6 but sends "5".
constexpr int kJualByProduct = 4, kJualByArea = 5, kJualByMerek = 6;

// Indexed by the position in optBOP: the first text goes into the title, the second is the R_BOP
// filter.
const char* const kJualInvoice[][2] = {{" ( ALL ) ", "A"}, {" ( DIFAKTURKAN ) ", "Y"}, {" ( BELUM ADA FAKTUR ) ", "T"}};
// Indexed by the position in optCustType. The first row's text is empty, so a report on all
// customer types adds nothing to the title, while its filter still goes out as "0".
const char* const kJualCustType[][2] = {{"", "0"}, {"[ User ]", "1"}, {"[ Reseller ]", "2"}};

}  // namespace

frmRepJual::frmRepJual() : ReportWindow(QStringLiteral("frmRepJual"), QStringLiteral("Laporan Penjualan dan Retur Penjualan"))
{
    optJenis = addOptions(QStringLiteral("fraJenis"), QStringLiteral("Jenis Laporan"),
                          {{"optJenis0", "Penjualan"}, {"optJenis1", "Retur Penjualan"}, {"optJenis2", "Penjualan && Retur"},
                           {"optJenis3", "Charges"}});
    // The widget names do not follow the positions: optBy6 (Teknisi) stands third. The handlers
    // and request() go by the place in this list, so moving an entry means moving its row in
    // kJualGroupings and adjusting the kJualBy constants.
    optBy = addOptions(QStringLiteral("fraBy"), QStringLiteral("Laporan Berdasarkan "),
                       {{"optBy0", "Tanggal"}, {"optBy1", "Salesman"}, {"optBy6", "Teknisi"}, {"optBy2", "Customer"},
                        {"optBy3", "Product"}, {"optBy4", "Area"}, {"optBy5", "Merek"}});
    // Despite its widget name, optFormat3 is optFormat[1], the entry that request() tests for the
    // summary.
    optFormat = addOptions(QStringLiteral("fraLayout"), QStringLiteral("Layout"),
                           {{"optFormat1", "Rincian"}, {"optFormat3", "Rekap"}});
    optCustType = addOptions(QStringLiteral("fraCustType"), QStringLiteral("Cust Type :"),
                             {{"optCustType0", "All"}, {"optCustType1", "User"}, {"optCustType2", "Reseller"}});
    addPeriod();
    txtCustomer = addCode(QStringLiteral("txtEntri1"), QStringLiteral("Customer :"), QStringLiteral("cmdVendor"), &cmdVendor);
    txtProduct = addCode(QStringLiteral("txtEntri0"), QStringLiteral("Product :"), QStringLiteral("cmdStock"), &cmdStock);
    addCurrency();
    cboSalesName = addPerson(Person::Salesman, QStringLiteral("cboSalesName"), QStringLiteral("cboSales"), QStringLiteral("Salesman :"));
    cboTeknisi = addPerson(Person::Technician, QStringLiteral("cboTeknisi"), QStringLiteral("cboTeknisiID"), QStringLiteral("Teknisi :"));
    cboArea = addArea();
    txtMerek = addBrand(&cmdMerek);
    cboGudang = addWarehouse();
    optBOP = addOptions(QStringLiteral("fraInvoice"), QStringLiteral("Invoice"),
                        {{"optBOPAll", "All"}, {"optBOPYa", "Ya"}, {"optBOPTidak", "Tidak"}});
    chkPrintAddress = form().check(QStringLiteral("chkPrintAddress"), QStringLiteral("Print Alamat Customer"));
    addButtons();

    // The first function opens the lookup with the text sought, the second says which field of the
    // picked record is the code for the box.
    attachPicker(addPicker<frmCustomer, clsCustomer>([](frmCustomer& w, clsCustomer* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                                     [](const clsCustomer& d) { return d.CUST_ID; }),
                 cmdVendor, txtCustomer);
    attachPicker(addPicker<frmStock, clsStock>(
                     [](frmStock& w, clsStock* d, const QString& seek) { w.ShowLookUp(d, seek, QStringLiteral("A")); },
                     [](const clsStock& d) { return d.StockId(); }),
                 cmdStock, txtProduct);
    // clicked comes from the operator's clicks and not from setChecked(), so code that checks a
    // button itself must also call the handler, as loadDefaults() and kindChanged() do.
    for (QRadioButton* b : optBy)
        connect(b, &QRadioButton::clicked, this, [this] { groupingChanged(); });
    for (QRadioButton* b : optJenis)
        connect(b, &QRadioButton::clicked, this, [this] { kindChanged(); });
}

void frmRepJual::loadDefaults()
{
    optJenis[0]->setChecked(true);
    optBy[0]->setChecked(true);
    optFormat[0]->setChecked(true);
    optCustType[0]->setChecked(true);
    optBOP[0]->setChecked(true);
    chkPrintAddress->setChecked(false);
    // Rekap depends on right 4 of INV_GEN_GL. Rincian has been checked just above, so shutting
    // Rekap does not leave a shut button as the choice.
    optFormat[1]->setEnabled(allowed(QStringLiteral("INV_GEN_GL"), 4));
    // The setChecked() calls above ran no handler. With Penjualan and Tanggal chosen, these two
    // calls open all the groupings and then empty and shut the product and brand boxes.
    kindChanged();
    groupingChanged();
}

// Both boxes are emptied on each call, even when the same grouping is clicked again. request()
// sends their text without looking at whether they are open, so a code left in a shut box would go
// on narrowing the report unseen.
void frmRepJual::groupingChanged()
{
    txtProduct->clear();
    txtMerek->clear();
    const int by = chosen(optBy);
    txtProduct->setEnabled(by == kJualByProduct);
    cmdStock->setEnabled(by == kJualByProduct);
    txtMerek->setEnabled(by == kJualByMerek);
    cmdMerek->setEnabled(by == kJualByMerek);
}

// Charges cannot be grouped by product, area or brand. The choice is moved to Tanggal before those
// buttons are shut, since a shut button would otherwise stay chosen and request() would still use
// its row. Going back to another kind opens the buttons again but leaves the grouping on Tanggal.
void frmRepJual::kindChanged()
{
    const bool charges = chosen(optJenis) == 3;
    if (charges) {
        optBy[0]->setChecked(true);
        groupingChanged();
    }
    for (int i : {kJualByProduct, kJualByArea, kJualByMerek})
        optBy[std::size_t(i)]->setEnabled(!charges);
}

// Retur Penjualan by Customer as Rekap, with invoice Ya and type Reseller, gives template
// Penjualan_RkpCus, R_Print "2", R_Tipe "R", R_Print_By "3", R_BOP "Y" and R_CustType "2".
ReportRequest frmRepJual::request() const
{
    // A group with no button chosen gives a negative position; raising it to 0 takes the first row
    // instead of reading before the table.
    const JualKind& kind = kJualKinds[std::max(0, chosen(optJenis))];
    const JualGrouping& by = kJualGroupings[std::max(0, chosen(optBy))];
    const int bop = std::max(0, chosen(optBOP));
    const int custType = std::max(0, chosen(optCustType));
    const bool summary = optFormat[1]->isChecked();

    ReportRequest r;
    r.templateName = QLatin1String(summary ? by.summary : by.detail);
    r.caption = QStringLiteral("Laporan Daftar Penjualan & Retur Penjualan");
    r.query = QStringLiteral("OpenReportData");
    // Detail and summary share one order, because it follows the grouping and not the layout.
    r.sort = QLatin1String(by.sort);
    const QString tipe = QLatin1String(kind.tipe);
    r.filters = {
        {QStringLiteral("R_Print"), QLatin1String(kind.print)},
        {QStringLiteral("R_Tipe"), tipe},
        {QStringLiteral("R_Print_By"), QLatin1String(by.printBy)},
        {QStringLiteral("R_BOP"), QLatin1String(kJualInvoice[bop][1])},
        {QStringLiteral("R_CustType"), QLatin1String(kJualCustType[custType][1])},
        {QStringLiteral("R_Print_Address"), chkPrintAddress->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("R_Date2"), dtpDate[1]->date()},
        {QStringLiteral("R_Product"), txtProduct->text()},
        {QStringLiteral("R_Customer"), txtCustomer->text()},
        {QStringLiteral("R_Currency"), cboCur->currentText()},
        {QStringLiteral("R_Sales"), personCode(cboSalesName)},
        {QStringLiteral("R_Teknisi"), personCode(cboTeknisi)},
        {QStringLiteral("R_Area"), cboArea->currentText()},
        {QStringLiteral("R_Merek"), txtMerek->text()},
        {QStringLiteral("R_Gudang"), cboGudang->currentText()},
    };
    // For the example above the title reads "Laporan Retur Penjualan Dari ", the period, " (
    // DIFAKTURKAN ) ", "-", "[ Customer ]" and "[ Reseller ]", joined in that order.
    r.setParameter(QStringLiteral("TITLE2"), QLatin1String(kind.subject) + periodText() + QLatin1String(kJualInvoice[bop][0]) +
                                                 QStringLiteral("-") + QLatin1String(by.marker) + QLatin1String(kJualCustType[custType][0]));
    r.setParameter(QStringLiteral("TIPE"), tipe.isEmpty() ? QStringLiteral("A") : tipe);
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepJual::source() const
{
    using S = reports::DataClassSource<clsJual>;
    // The names on the left must be those request() puts into its filters, and the query name must
    // equal its r.query. Text and date members need their own kind of binding.
    return S::single(
        std::vector<S::Binding>{S::text("R_Print", &clsJual::R_Print), S::text("R_Tipe", &clsJual::R_Tipe),
                                S::text("R_Print_By", &clsJual::R_Print_By), S::text("R_BOP", &clsJual::R_BOP),
                                S::text("R_CustType", &clsJual::R_CustType), S::text("R_Print_Address", &clsJual::R_Print_Address),
                                S::date("R_Date1", &clsJual::R_Date1), S::date("R_Date2", &clsJual::R_Date2),
                                S::text("R_Product", &clsJual::R_Product), S::text("R_Customer", &clsJual::R_Customer),
                                S::text("R_Currency", &clsJual::R_Currency), S::text("R_Sales", &clsJual::R_Sales),
                                S::text("R_Teknisi", &clsJual::R_Teknisi), S::text("R_Area", &clsJual::R_Area),
                                S::text("R_Merek", &clsJual::R_Merek), S::text("R_Gudang", &clsJual::R_Gudang)},
        QStringLiteral("OpenReportData"), [](clsJual& d) { d.OpenReportData(); });
}

#include "moc_frmRepJual.cpp"
