/*
 * Serves four order reports from one window, with the mode deciding which: "B", "S", "Q" or "R".
 * The constructor builds the controls for all modes, and loadDefaults() then shows, hides and
 * renames them for the current one. The click handlers keep the product box, the delivery check
 * box and the dates in step with the choices. request() sends a different set of filters for each
 * mode, and source() picks the data class and binds that same set, so both must be changed
 * together.
 */
#include "reports/frmRepOrder.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/partners/frmSupplier.h"
#include "masters/products/frmStock.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "reports/ReportWindowTable.h"
#include "purchasing/clsOrderBeli.h"
#include "purchasing/clsOrderBeliReq.h"
#include "sales/clsOrderJual.h"
#include "sales/clsQuotation.h"

#include <QLabel>

using reports::ReportRequest;

namespace {

// What a mode prints: the window's caption, the partner's word, the templates by grouping (Tanggal, Salesman,
// partner; nullptr where the grouping is not offered) with the order each template's groups need, the titles
// (period, cancelled, outstanding: nullptr when it reads as the period's) and the viewer's caption.
struct OrderMode {
    const char* mode;
    const char* caption;
    const char* partner;
    const char* templates[3];
    // Parallel to templates: entry n is the order template n needs, and it stays empty where there
    // is no template.
    const char* sorts[3];
    const char* title;
    const char* cancelled;
    const char* outstanding;
    const char* viewer;
};
// The first row also serves as the fallback of orderMode(), so its place matters. Purchase orders
// have no salesman template, and requests have only the one by date.
const OrderMode kOrderModes[] = {
    {"B", "Order Pembelian", "Supplier", {"Order_Beli_Tgl", nullptr, "Order_Beli_Supp"},
     {"Tgl_Order, Order_No", "", "Vendor_Id, Tgl_Order, Order_No"}, "Laporan Order Pembelian Dari ",
     "Laporan Order Pembelian Batal Dari ", "Laporan Order Pembelian Gantung s/d ", "Laporan Daftar Order Pembelian"},
    {"S", "Order Penjualan", "Customer", {"Order_Jual_Tgl", "Order_Jual_Sales", "Order_Jual_Cust"},
     {"Tgl_Order, Order_No", "sales_id, Tgl_Order, Order_No", "Customer_Id, Tgl_Order, Order_No"},
     "Laporan Order Penjualan Dari ", "Laporan Order Penjualan Cancel Dari ", nullptr, "Laporan Daftar Order Penjualan"},
    {"Q", "Laporan Quotation", "Customer", {"Quo_Tgl", "Quo_Sales", "Quo_Cust"},
     {"Tgl_Order, Order_No", "sales_id, Tgl_Order, Order_No", "Customer_Id, Tgl_Order, Order_No"},
     "Laporan Quotation Penjualan Dari ", "Laporan Quotation Penjualan Cancel Dari ", nullptr,
     "Laporan Daftar Order Penjualan"},
    {"R", "Request Pembelian", "Supplier", {"req_Beli_Tgl", nullptr, nullptr}, {"Tgl_Order, Order_No", "", ""},
     "Laporan Request Pembelian Dari ", "Laporan Request Pembelian Batal Dari ", "Laporan Request Pembelian Gantung s/d ",
     "Laporan Daftar Request Pembelian"},
};

// A mode not found in the table gets the first row, purchase orders, so callers can use the result
// without a test.
const OrderMode& orderMode(const QString& mode)
{
    for (const OrderMode& m : kOrderModes)
        if (mode == QLatin1String(m.mode))
            return m;
    return kOrderModes[0];
}

// Positions of the buttons in optCheck. They equal the R_OS codes that request() sends: "0", "1"
// and "2".
constexpr int kOrderPeriod = 0, kOrderOutstanding = 1, kOrderCancelled = 2;
// The partner's position both in optBy and in the templates and sorts of OrderMode.
constexpr int kOrderByPartner = 2;

}  // namespace

frmRepOrder::frmRepOrder() : ReportWindow(QStringLiteral("frmRepOrder"), QStringLiteral("Order Pembelian"))
{
    optBy = addOptions(QStringLiteral("fraBy"), QStringLiteral("Laporan Berdasarkan "),
                       {{"optBy0", "Tanggal"}, {"optBy1", "Salesman"}, {"optBy2", "Supplier"}});
    optCheck = addOptions(QStringLiteral("fraCheck"), QStringLiteral("Check By"),
                          {{"optPeriode", "Periode"}, {"optOS", "OutStanding"}, {"optCancel", "Cancel"}});
    addPeriod();
    txtPartner = addCode(QStringLiteral("txtEntri1"), QStringLiteral("Supplier"), QStringLiteral("cmdVendor"), &cmdVendor);
    txtProduct = addCode(QStringLiteral("txtEntri0"), QStringLiteral("Product :"), QStringLiteral("cmdStock"), &cmdStock);
    txtMerek = addBrand(&cmdMerek);
    addCurrencyIdr();
    cboSales = addPerson(Person::Anyone, QStringLiteral("cboSales"), QStringLiteral("cboSalesId"), QStringLiteral("Salesman :"));
    cboGroup = form().combo(QStringLiteral("cboGroup"), QStringLiteral("BP Group :"));
    ChkOrder = form().check(QStringLiteral("ChkOrder"), QStringLiteral("Print Data Order"));
    chkCharges = form().check(QStringLiteral("chkCharges"), QStringLiteral("Print Data Charges"));
    chkKirim = form().check(QStringLiteral("chkKirim"), QStringLiteral("Filter Rencana Kirim"));
    addButtons();

    // The partner box holds a supplier or a customer depending on the mode, so both pickers are
    // registered here and their numbers kept. The box is then attached through a function that
    // chooses between them.
    m_supplierPicker = addPicker<frmSupplier, clsSupplier>([](frmSupplier& w, clsSupplier* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                                           [](const clsSupplier& d) { return d.VENDOR_ID; });
    m_customerPicker = addPicker<frmCustomer, clsCustomer>([](frmCustomer& w, clsCustomer* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                                           [](const clsCustomer& d) { return d.CUST_ID; });
    // Suppliers for purchase orders and requests, customers for sales orders and quotations.
    attachPicker([this] { return is("B") || is("R") ? m_supplierPicker : m_customerPicker; }, cmdVendor, txtPartner);
    attachPicker(addPicker<frmStock, clsStock>(
                     [](frmStock& w, clsStock* d, const QString& seek) { w.ShowLookUp(d, seek, QStringLiteral("A")); },
                     [](const clsStock& d) { return d.StockId(); }),
                 cmdStock, txtProduct);
    // These handlers answer the operator's clicks only. The setChecked() calls in startValues() do
    // not run them, so that method sets the dependent controls itself.
    for (QRadioButton* b : optBy)
        connect(b, &QRadioButton::clicked, this, [this] { groupingChanged(); });
    for (QRadioButton* b : optCheck)
        connect(b, &QRadioButton::clicked, this, [this] { selectionChanged(); });
    connect(chkKirim, &QCheckBox::clicked, this, [this] { kirimChanged(); });
    startValues();
}

void frmRepOrder::loadDefaults()
{
    const OrderMode& m = orderMode(mode());
    setWindowTitle(QLatin1String(m.caption));
    // The title is also put on the enclosing subwindow, if the window already sits in one.
    if (subWindow())
        subWindow()->setWindowTitle(windowTitle());
    const bool sales = is("S") || is("Q");
    const bool purchase = is("B");
    const bool request = is("R");
    // This runs before the buttons are hidden. It chooses Tanggal, which every mode offers, so no
    // hidden grouping is left as the choice.
    startValues();
    optBy[1]->setVisible(sales);
    optBy[kOrderByPartner]->setVisible(!request);
    optBy[kOrderByPartner]->setText(QLatin1String(m.partner));
    // The box's label is found by its object name. If there is none the text is simply left alone.
    if (auto* l = findChild<QLabel*>(QStringLiteral("lbltxtEntri1")))
        l->setText(QLatin1String(m.partner));
    txtPartner->setEnabled(!request);
    cmdVendor->setEnabled(!request);
    // Requests have no brand filter: the brand box is shut rather than ignored.
    txtMerek->setEnabled(!request);
    cmdMerek->setEnabled(!request);
    cboSales->setEnabled(sales);
    cboGroup->setEnabled(sales);
    cboCur->setEnabled(!request);
    // Orders and charges can be chosen only for the purchase and sales orders, the same two modes
    // for which request() sends R_Data_Print.
    ChkOrder->setVisible(purchase || is("S"));
    chkCharges->setVisible(purchase || is("S"));
    // Every person of the register, then the empty entry, chosen (the names and their hidden codes alike).
    auto* codes = qobject_cast<QComboBox*>(cboSales->property("codes").value<QObject*>());
    // Names and codes are changed in the same way so that a name and its code stay on the same
    // row. An empty entry at the top is dropped first, because the empty choice belongs at the end
    // here.
    for (QComboBox* box : {cboSales, codes}) {
        if (box->count() > 0 && box->itemText(0).isEmpty())
            box->removeItem(0);
        box->addItem(QString());
        box->setCurrentIndex(box->count() - 1);
    }
    cboCur->setCurrentText(QStringLiteral("IDR"));
    fillGroups();
}

// The choices every instance starts with: the date grouping, the period, both contents, no delivery range;
// the product box open whatever the grouping until a grouping is chosen.
void frmRepOrder::startValues()
{
    optBy[0]->setChecked(true);
    optCheck[kOrderPeriod]->setChecked(true);
    ChkOrder->setChecked(true);
    chkCharges->setChecked(true);
    // The delivery filter belongs to the outstanding selection. Periode has just been chosen, so
    // the box starts unticked and hidden.
    chkKirim->setChecked(false);
    chkKirim->setVisible(false);
    txtProduct->setEnabled(true);
    cmdStock->setEnabled(true);
    // Matches what selectionChanged() does for Periode. Without it, dates shut by an earlier
    // outstanding choice would stay shut.
    for (int i : {0, 1})
        dtpDate[i]->setEnabled(true);
}

// The partner groups of the register in the sales modes: an empty entry, then each group; none chosen.
void frmRepOrder::fillGroups()
{
    // Emptied before the mode is tested, so a window without partner groups does not keep entries
    // from an earlier fill.
    cboGroup->clear();
    if (!is("S") && !is("Q"))
        return;
    cboGroup->addItem(QString());
    // If the query fails, the list holds just the empty entry and the report can still be run
    // without a group.
    if (auto rs = oCnn->query(QStringLiteral("select BP_Group from Inv_BP where BP_Group<>'' Group by BP_Group")); rs && rs->isOpen())
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            cboGroup->addItem(rs->value(0).toString());
    // The shared error number is reset whatever the outcome, so a failed group list is not taken
    // for an error by later code.
    nErrNo = 0;
    // With no entry chosen the current text is empty, and request() sends that as R_BP_Group.
    cboGroup->setCurrentIndex(-1);
}

// A grouping empties the product box, which only the partner grouping offers.
void frmRepOrder::groupingChanged()
{
    // request() sends the product text even when the box is shut, so an old code must not remain
    // in it. This also means that clicking Tanggal shuts a box that was open at the start.
    txtProduct->clear();
    const bool partner = chosen(optBy) == kOrderByPartner;
    txtProduct->setEnabled(partner);
    cmdStock->setEnabled(partner);
}

void frmRepOrder::selectionChanged()
{
    // Periode and Cancel always use the dates. Outstanding uses them only as a delivery range,
    // once chkKirim is ticked. Quotations and requests never show that box, so their dates stay
    // shut under Outstanding.
    const bool outstanding = chosen(optCheck) == kOrderOutstanding;
    if (!outstanding) {
        // Unticking matters as much as hiding, because request() reads the tick and would
        // otherwise send R_Kirim "Y" for a box nobody can see.
        chkKirim->setChecked(false);
        chkKirim->setVisible(false);
    } else if (is("B") || is("S")) {
        chkKirim->setVisible(true);
    }
    for (int i : {0, 1})
        dtpDate[i]->setEnabled(!outstanding || chkKirim->isChecked());
}

// The box can be seen only under Outstanding, so its tick alone decides here and the selection
// need not be asked again.
void frmRepOrder::kirimChanged()
{
    for (int i : {0, 1})
        dtpDate[i]->setEnabled(chkKirim->isChecked());
}

ReportRequest frmRepOrder::request() const
{
    const OrderMode& m = orderMode(mode());
    ReportRequest r;
    const bool content = is("B") || is("S");
    QString dataPrint;
    // With neither box ticked a refusal is set, but the method goes on and fills in the rest, so
    // the caller has to look at the refusal first. Otherwise both give "1", orders alone "2" and
    // charges alone "3".
    if (content) {
        if (!ChkOrder->isChecked() && !chkCharges->isChecked())
            r.refusal = QStringLiteral("Mohon pilih salah satu data yang mau di print...!!!");
        dataPrint = ChkOrder->isChecked() && chkCharges->isChecked() ? QStringLiteral("1")
                    : ChkOrder->isChecked()                          ? QStringLiteral("2")
                                                                     : QStringLiteral("3");
    }
    const int by = std::max(0, chosen(optBy));
    // Template and sort fall back to the date grouping together, since a template printed in
    // another grouping's order would break up its groups. In mode "B", position 1 has no template,
    // which gives Order_Beli_Tgl with "Tgl_Order, Order_No".
    r.templateName = QLatin1String(m.templates[by] ? m.templates[by] : m.templates[0]);
    r.sort = QLatin1String(m.templates[by] ? m.sorts[by] : m.sorts[0]);
    r.caption = QLatin1String(m.viewer);
    r.query = QStringLiteral("OpenReportData");

    const int check = std::max(0, chosen(optCheck));
    QString title;
    // Outstanding purchase orders and requests are titled up to today's date, not with the period.
    // Sales orders and quotations have no such title, so under Outstanding they fall through to
    // the period's title.
    if (check == kOrderCancelled)
        title = QLatin1String(m.cancelled) + periodText();
    else if (check == kOrderOutstanding && m.outstanding)
        title = QLatin1String(m.outstanding) + dmy(oSystem->today());
    else
        title = QLatin1String(m.title) + periodText();
    r.setParameter(QStringLiteral("TITLE2"), title);

    const QString os = check == kOrderOutstanding ? QStringLiteral("1") : check == kOrderCancelled ? QStringLiteral("2")
                                                                                                   : QStringLiteral("0");
    // These filters, with R_Right below, are the ones every mode sends, and orderBindings() lists
    // the same names. The dates go out even when their boxes are shut.
    r.filters = {
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("R_Date2"), dtpDate[1]->date()},
        {QStringLiteral("R_Product"), txtProduct->text()},
        {QStringLiteral("R_OS"), os},
    };
    // The mode's rights flag, stored in the data class as the template receives it.
    const reports::Printing* p = reports::printingOf(windowClass());
    // The flag stays "0" when the window has no printing entry or no rule names this mode. If
    // several rules name it, the last one decides.
    QString right = QStringLiteral("0");
    if (p)
        for (const reports::RightParameter& rp : p->rights)
            if (rp.modes.contains(mode()))
                right = allowed(rp.module, rp.right) ? rp.yes : rp.no;
    r.filters.insert(QStringLiteral("R_Right"), right);
    // Requests stop here, because clsOrderBeliReq is bound to the common filters only.
    if (is("R"))
        return r;
    r.filters.insert(QStringLiteral("R_Currency"), cboCur->currentText());
    r.filters.insert(QStringLiteral("R_Merek"), txtMerek->text());
    // The same box feeds a different filter: a supplier for purchase orders, a customer for the
    // sales modes. Salesman and partner group go out only with the latter.
    if (is("B")) {
        r.filters.insert(QStringLiteral("R_Supplier"), txtPartner->text());
    } else {
        r.filters.insert(QStringLiteral("R_Customer"), txtPartner->text());
        r.filters.insert(QStringLiteral("R_Sales"), personCode(cboSales));
        r.filters.insert(QStringLiteral("R_BP_Group"), cboGroup->currentText());
    }
    // Quotations do not get these two, and source() has no bindings for them in that mode.
    if (content) {
        r.filters.insert(QStringLiteral("R_Kirim"), chkKirim->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
        r.filters.insert(QStringLiteral("R_Data_Print"), dataPrint);
    }
    return r;
}

namespace {

// The filters every order class takes alike.
template <class Data>
std::vector<typename reports::DataClassSource<Data>::Binding> orderBindings()
{
    using S = reports::DataClassSource<Data>;
    // Works for any order class whose members carry these names and types; a class without one of
    // them does not compile.
    return {S::date("R_Date1", &Data::R_Date1), S::date("R_Date2", &Data::R_Date2), S::text("R_Product", &Data::R_Product),
            S::text("R_OS", &Data::R_OS), S::text("R_Right", &Data::R_Right)};
}

// Joins the common bindings with those of one mode. The query name is the one request() puts into
// r.query, and each data class answers it with its own OpenReportData().
template <class Data>
std::unique_ptr<reports::ReportSource> orderSource(std::initializer_list<typename reports::DataClassSource<Data>::Binding> more)
{
    using S = reports::DataClassSource<Data>;
    auto bindings = orderBindings<Data>();
    bindings.insert(bindings.end(), more.begin(), more.end());
    return S::single(std::move(bindings), QStringLiteral("OpenReportData"), [](Data& d) { d.OpenReportData(); });
}

}  // namespace

std::unique_ptr<reports::ReportSource> frmRepOrder::source() const
{
    // The list must cover what request() sends for sales orders: the common filters, currency,
    // brand, customer, salesman and group, and then the delivery and content choices.
    if (is("S")) {
        using S = reports::DataClassSource<clsOrderJual>;
        return orderSource<clsOrderJual>(
            {S::text("R_Currency", &clsOrderJual::R_Currency), S::text("R_Merek", &clsOrderJual::R_Merek),
             S::text("R_Customer", &clsOrderJual::R_Customer), S::text("R_Sales", &clsOrderJual::R_Sales),
             S::text("R_BP_Group", &clsOrderJual::R_BP_Group), S::text("R_Kirim", &clsOrderJual::R_Kirim),
             S::text("R_Data_Print", &clsOrderJual::R_Data_Print)});
    }
    // The same as for sales orders but without R_Kirim and R_Data_Print.
    if (is("Q")) {
        using S = reports::DataClassSource<clsQuotation>;
        return orderSource<clsQuotation>(
            {S::text("R_Currency", &clsQuotation::R_Currency), S::text("R_Merek", &clsQuotation::R_Merek),
             S::text("R_Customer", &clsQuotation::R_Customer), S::text("R_Sales", &clsQuotation::R_Sales),
             S::text("R_BP_Group", &clsQuotation::R_BP_Group)});
    }
    // The empty list leaves just the common bindings, matching the early return in request().
    if (is("R"))
        return orderSource<clsOrderBeliReq>({});
    using S = reports::DataClassSource<clsOrderBeli>;
    // Reached for "B" and for any mode not tested above, in line with the fallback of orderMode().
    // The partner is bound as R_Supplier here.
    return orderSource<clsOrderBeli>({S::text("R_Currency", &clsOrderBeli::R_Currency), S::text("R_Merek", &clsOrderBeli::R_Merek),
                                      S::text("R_Supplier", &clsOrderBeli::R_Supplier), S::text("R_Kirim", &clsOrderBeli::R_Kirim),
                                      S::text("R_Data_Print", &clsOrderBeli::R_Data_Print)});
}

#include "moc_frmRepOrder.cpp"
