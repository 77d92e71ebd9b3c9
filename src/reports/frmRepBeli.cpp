/*
 * Serves two forms of one window, told apart by mode(): a purchase report over a period and, in
 * modes "2" and "3", a list of documents without an invoice up to one date. The constructor builds
 * the controls of both forms, and loadDefaults() hides, disables and relabels them to suit the
 * mode. request() and source() branch on the same cutOff() test, so the query and filter names of
 * a request match the data class that answers it. groupingChanged() and kindChanged() keep the
 * product box and the product grouping in step with the chosen buttons.
 */
#include "reports/frmRepBeli.h"

#include "masters/partners/frmSupplier.h"
#include "masters/products/frmStock.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "printing/clsReport.h"
#include "purchasing/clsBeli.h"

using reports::ReportRequest;

namespace {

// What a kind button adds to a period report: the start of the title line and the values of the
// R_Print and R_Tipe filters.
struct BeliKind {
    const char* subject;
    const char* print;
    // Purchases and charges both carry "B", so only the print value, "1" or "4", tells them apart.
    // The empty text belongs to purchases and returns together.
    const char* tipe;
};
// By the kind buttons: Pembelian, Retur Pembelian, Pembelian && Retur, Charges.
const BeliKind kBeliKinds[] = {
    {"Laporan Pembelian Dari ", "1", "B"},
    {"Laporan Retur Pembelian Dari ", "2", "R"},
    {"Laporan Pembelian & Retur Pembelian Dari ", "3", ""},
    {"Laporan Charges Pembelian Dari ", "4", "B"},
};

// The cut-off lists, by mode and kind (the first two kind buttons).
struct NoInvoiceKind {
    const char* tipe;
    const char* subject;
};
// Both tables use "R" for returns. Purchase and sales returns are kept apart by the query that
// cutOffRequest() names, not by this letter.
const NoInvoiceKind kBeliNoInvoice[] = {{"B", "Laporan Pembelian belum ada faktur s/d "},
                                        {"R", "Laporan Retur Pembelian belum ada faktur s/d "}};
const NoInvoiceKind kJualNoInvoice[] = {{"S", "Laporan Penjualan belum ada faktur s/d "},
                                        {"R", "Laporan Retur Penjualan belum ada faktur s/d "}};

// Templates by grouping button (Tanggal, Supplier, Product): detail, summary, and the order of their groups.
struct BeliGrouping {
    const char* detail;
    const char* summary;
    const char* sort;
};
// The rows follow the positions of the optBy buttons. The product row names one template twice, so
// the detail and summary layouts print alike for that grouping.
const BeliGrouping kBeliGroupings[] = {
    {"Pembelian_Tgl", "Pembelian_RkpTgl", "TglFaktur, NoFaktur, seqno"},
    {"Pembelian_Supp", "Pembelian_RkpSupp", "Vendor_Id, NoFaktur, seqno"},
    {"Pembelian_Stock", "Pembelian_Stock", "StockId, TglFaktur, NoFaktur, seqno"},
};
// Position of the product button in optBy and of its row in kBeliGroupings; the two must move
// together.
constexpr int kBeliByProduct = 2;

}  // namespace

frmRepBeli::frmRepBeli() : ReportWindow(QStringLiteral("frmRepBeli"), QStringLiteral("Laporan Pembelian dan Retur Pembelian"))
{
    optJenis = addOptions(QStringLiteral("fraJenis"), QStringLiteral("Jenis Laporan"),
                          {{"optJenis0", "Pembelian"}, {"optJenis1", "Retur Pembelian"}, {"optJenis2", "Pembelian && Retur"},
                           {"optJenis3", "Charges"}});
    // The code works with positions in this list, not with the digits in the object names:
    // "optBy3" is at position 2, which is kBeliByProduct.
    optBy = addOptions(QStringLiteral("fraBy"), QStringLiteral("Laporan Berdasarkan "),
                       {{"optBy0", "Tanggal"}, {"optBy2", "Supplier"}, {"optBy3", "Product"}});
    optLayout = addOptions(QStringLiteral("fraLayout"), QStringLiteral("Layout"),
                           {{"optDetail", "Detail"}, {"optRekap", "Rekap"}, {"optRkpUser", "Rekap User Gudang"}});
    addPeriod();
    addCurrency();
    txtPartner = addCode(QStringLiteral("txtEntri1"), QStringLiteral("Bisnis Partner :"), QStringLiteral("cmdVendor"), &cmdVendor);
    txtProduct = addCode(QStringLiteral("txtEntri0"), QStringLiteral("Product :"), QStringLiteral("cmdStock"), &cmdStock);
    cboGudang = addWarehouse();
    addButtons();

    // Both partner registers are added here and their numbers kept, because the choice between
    // them is made later, by a function that reads the mode when it is called.
    m_supplierPicker = addPicker<frmSupplier, clsSupplier>([](frmSupplier& w, clsSupplier* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                                           [](const clsSupplier& d) { return d.VENDOR_ID; });
    m_customerPicker = addPicker<frmCustomer, clsCustomer>([](frmCustomer& w, clsCustomer* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                                           [](const clsCustomer& d) { return d.CUST_ID; });
    // The partner button asks the customers in mode "3", the suppliers otherwise.
    attachPicker([this] { return mode() == QLatin1String("3") ? m_customerPicker : m_supplierPicker; }, cmdVendor, txtPartner);
    attachPicker(addPicker<frmStock, clsStock>(
                     [](frmStock& w, clsStock* d, const QString& seek) { w.ShowLookUp(d, seek, QStringLiteral("B")); },
                     [](const clsStock& d) { return d.StockId(); }),
                 cmdStock, txtProduct);
    // These connections answer only to clicks by the user. Code that checks a button itself, as
    // loadDefaults() and kindChanged() do, must call the handler afterwards.
    for (QRadioButton* b : optBy)
        connect(b, &QRadioButton::clicked, this, [this] { groupingChanged(); });
    for (QRadioButton* b : optJenis)
        connect(b, &QRadioButton::clicked, this, [this] { kindChanged(); });
}

void frmRepBeli::loadDefaults()
{
    const bool three = mode() == QLatin1String("3");
    // The choices return to the first buttons before others are hidden below, so a hidden kind or
    // grouping cannot remain selected.
    optJenis[0]->setChecked(true);
    optBy[0]->setChecked(true);
    optLayout[0]->setChecked(true);
    // The cut-off form of modes "2" and "3": one date, two kinds, no product grouping, no product or warehouse.
    const bool cut = cutOff();
    // Labels are looked up by object name, and one that is not found is skipped.
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblTanggal")))
        l->setText(cut ? QStringLiteral("S/d Tanggal : ") : QStringLiteral("Tanggal :"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblSd")))
        l->setVisible(!cut);
    // With the second date hidden, dtpDate[0] alone serves as the cut-off date, and
    // cutOffRequest() reads only that one.
    dtpDate[1]->setVisible(!cut);
    optJenis[2]->setVisible(!cut);
    optJenis[3]->setVisible(!cut);
    optBy[kBeliByProduct]->setVisible(!cut);
    // The product and warehouse controls go together with their labels; the null test below covers
    // a label that the lookup did not find.
    for (QWidget* w : std::initializer_list<QWidget*>{txtProduct, cmdStock, findChild<QLabel*>(QStringLiteral("lbltxtEntri0")),
                                                       cboGudang, findChild<QLabel*>(QStringLiteral("lblcboGudang"))})
        if (w)
            w->setVisible(!cut);
    optLayout[2]->setEnabled(!cut);
    cboGudang->setEnabled(!cut);
    // Only the texts change between purchases and sales. The positions keep their meaning, so
    // cutOffRequest() can read the same buttons in both modes.
    optJenis[0]->setText(three ? QStringLiteral("Penjualan") : QStringLiteral("Pembelian"));
    optJenis[1]->setText(three ? QStringLiteral("Retur Penjualan") : QStringLiteral("Retur Pembelian"));
    optBy[1]->setText(three ? QStringLiteral("Customer") : QStringLiteral("Supplier"));
    const QString caption = mode() == QLatin1String("2")   ? QStringLiteral("Pembelian Belum Ada Faktur")
                            : mode() == QLatin1String("3") ? QStringLiteral("Penjualan Belum Ada Faktur")
                                                           : QStringLiteral("Laporan Pembelian dan Retur Pembelian");
    setWindowTitle(caption);
    // The title is also set on the enclosing subwindow, when there is one.
    if (subWindow())
        subWindow()->setWindowTitle(caption);
    // Both handlers read the chosen buttons, so they run after the defaults are set; checking the
    // buttons above did not trigger them.
    kindChanged();
    groupingChanged();
}

void frmRepBeli::groupingChanged()
{
    // The box is emptied on every change of grouping and enabled only for products. A code typed
    // under the product grouping is therefore not carried as a hidden filter into a report by date
    // or supplier.
    txtProduct->clear();
    const bool product = chosen(optBy) == kBeliByProduct;
    txtProduct->setEnabled(product);
    cmdStock->setEnabled(product);
}

void frmRepBeli::kindChanged()
{
    const bool charges = chosen(optJenis) == 3;
    // Charges have no product grouping, so the choice falls back to the date before that button is
    // disabled below. This happens for the supplier grouping too, which can be chosen again
    // afterwards. The button is checked first because groupingChanged() reads it to clear and lock
    // the product box.
    if (charges) {
        optBy[0]->setChecked(true);
        groupingChanged();
    }
    optBy[kBeliByProduct]->setEnabled(!charges);
}

ReportRequest frmRepBeli::request() const
{
    return cutOff() ? cutOffRequest() : periodRequest();
}

ReportRequest frmRepBeli::periodRequest() const
{
    // The lower bounds of 0 here and below make a missing choice count as the first button instead
    // of a negative index.
    const BeliKind& kind = kBeliKinds[std::max(0, chosen(optJenis))];
    const BeliGrouping& by = kBeliGroupings[std::max(0, chosen(optBy))];
    const int layout = std::max(0, chosen(optLayout));
    ReportRequest r;
    // The user and warehouse summary has one template and one order of its own and ignores the
    // grouping buttons. Otherwise layout and grouping combine: Supplier with Rekap gives
    // "Pembelian_RkpSupp" ordered by "Vendor_Id, NoFaktur, seqno".
    if (layout == 2) {
        r.templateName = QStringLiteral("Pembelian_RkpUserGdg");
        r.sort = QStringLiteral("Operator, WareHouseId, TglFaktur, NoFaktur, seqno");
    } else {
        r.templateName = QLatin1String(layout == 0 ? by.detail : by.summary);
        r.sort = QLatin1String(by.sort);
    }
    r.caption = QStringLiteral("Laporan Daftar Pemebelian & Retur Pembelian");
    r.query = QStringLiteral("OpenReportData");
    const QString tipe = QLatin1String(kind.tipe);
    // The names must match the clsBeli bindings in source(). For purchase returns, R_Print is "2"
    // and R_Tipe is "R".
    r.filters = {
        {QStringLiteral("R_Print"), QLatin1String(kind.print)},
        {QStringLiteral("R_Tipe"), tipe},
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("R_Date2"), dtpDate[1]->date()},
        {QStringLiteral("R_Product"), txtProduct->text()},
        {QStringLiteral("R_Supplier"), txtPartner->text()},
        {QStringLiteral("R_Currency"), cboCur->currentText()},
        {QStringLiteral("R_Gudang"), cboGudang->currentText()},
    };
    r.setParameter(QStringLiteral("TITLE2"), QLatin1String(kind.subject) + periodText());
    // The filter and the printed parameter differ for purchases and returns together: R_Tipe stays
    // empty while the template receives "A".
    r.setParameter(QStringLiteral("TIPE"), tipe.isEmpty() ? QStringLiteral("A") : tipe);
    return r;
}

ReportRequest frmRepBeli::cutOffRequest() const
{
    const bool sales = mode() == QLatin1String("3");
    // Any choice but the second button counts as the first, which keeps the index inside the
    // two-row tables. In mode "3" the second button gives "R" with the sales return title, and the
    // query becomes "OpenJualNoInvoice".
    const NoInvoiceKind& kind = (sales ? kJualNoInvoice : kBeliNoInvoice)[chosen(optJenis) == 1 ? 1 : 0];
    const bool byPartner = chosen(optBy) == 1;
    ReportRequest r;
    if (sales) {
        r.templateName = byPartner ? QStringLiteral("Penjualan_Cus") : QStringLiteral("Penjualan_Tgl");
        r.sort = byPartner ? QStringLiteral("cust_id, NoFaktur, seq") : QStringLiteral("TglFaktur, NoFaktur, seq");
        r.caption = QStringLiteral("Laporan Daftar Penjualan & Retur Penjualan Belum ada Faktur");
        r.query = QStringLiteral("OpenJualNoInvoice");
    } else {
        // These templates also serve the period report, but the rows come from clsReport here and
        // are ordered by seq where the clsBeli rows use seqno.
        r.templateName = byPartner ? QStringLiteral("Pembelian_Supp") : QStringLiteral("Pembelian_Tgl");
        r.sort = byPartner ? QStringLiteral("Vendor_Id, NoFaktur, seq") : QStringLiteral("TglFaktur, NoFaktur, seq");
        r.caption = QStringLiteral("Laporan Daftar Pembelian & Retur Pembelian Belum ada Faktur");
        r.query = QStringLiteral("OpenBeliNoInvoice");
    }
    // R_Date1 carries the end of the range here, not its start as in periodRequest(), and there is
    // no R_Date2. R_Vendor takes the partner code in both modes, so in mode "3" it holds a
    // customer.
    r.filters = {
        {QStringLiteral("R_Tipe"), QLatin1String(kind.tipe)},
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("R_Vendor"), txtPartner->text()},
        {QStringLiteral("R_Currency"), cboCur->currentText()},
    };
    r.setParameter(QStringLiteral("TITLE2"), QLatin1String(kind.subject) + dmy(dtpDate[0]->date()));
    r.setParameter(QStringLiteral("TIPE"), QLatin1String(kind.tipe));
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepBeli::source() const
{
    if (cutOff()) {
        using S = reports::DataClassSource<clsReport>;
        // clsReport takes its filters through setters and offers two queries, so the map selects
        // one by the name that cutOffRequest() put in the request. The last two functions hand out
        // the rows and close the data.
        return std::make_unique<S>(
            std::vector<S::Binding>{S::setter("R_Tipe", &clsReport::setR_Tipe), S::setter("R_Date1", &clsReport::setR_Date1),
                                    S::setter("R_Vendor", &clsReport::setR_Vendor), S::setter("R_Currency", &clsReport::setR_Currency)},
            std::map<QString, S::Query>{{QStringLiteral("OpenBeliNoInvoice"), [](clsReport& d) { d.OpenBeliNoInvoice(); }},
                                        {QStringLiteral("OpenJualNoInvoice"), [](clsReport& d) { d.OpenJualNoInvoice(); }}},
            [](clsReport& d) { return d.DataSource(0); }, [](clsReport& d) { d.CloseData(); });
    }
    using S = reports::DataClassSource<clsBeli>;
    // A single query needs no map, and its name must equal the one set in periodRequest().
    return S::single(
        std::vector<S::Binding>{S::text("R_Print", &clsBeli::R_Print), S::text("R_Tipe", &clsBeli::R_Tipe),
                                S::date("R_Date1", &clsBeli::R_Date1), S::date("R_Date2", &clsBeli::R_Date2),
                                S::text("R_Product", &clsBeli::R_Product), S::text("R_Supplier", &clsBeli::R_Supplier),
                                S::text("R_Currency", &clsBeli::R_Currency), S::text("R_Gudang", &clsBeli::R_Gudang)},
        QStringLiteral("OpenReportData"), [](clsBeli& d) { d.OpenReportData(); });
}

#include "moc_frmRepBeli.cpp"
