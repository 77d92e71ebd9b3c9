/*
 * Builds two report windows, the stock card with its balances and the stock aging. Each
 * constructor lays out the controls, loadDefaults() puts them in their starting state, and
 * request() turns the choices into a template, a row order, filters and title parameters. source()
 * then binds the filter names to setters or fields of the query class and names the query that
 * makes the rows. The filter names and the query name are plain strings written in both request()
 * and source(), so a change in one must be made in the other. On the stock card, the value mode
 * and the view together decide which other controls count.
 */
#include "reports/frmRepStock.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/products/frmStock.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"

using reports::ReportRequest;

namespace {

// The stock card builder with the two flags of its maximum and minimum lists, set like the other filters.
struct StockCardQuery : clsStock {
    // Both flags travel as fields because OpenReportDetail takes them as arguments; source() fills
    // them from the filters IsMax and IsMin, and at most one is true for a request.
    bool isMax = false;
    bool isMin = false;
};

// The template of each value mode (quantities, values) and view.
struct StockTemplate {
    // Used while "Tanpa Nilai" is chosen.
    const char* quantities;
    // Used while "Dengan Nilai" is chosen.
    const char* values;
};
// request() indexes this table by frmRepStock::View, so the rows must stay in the order of that
// enum and of the "Tampil" buttons. For example Detail is 2 and gives StockCard for quantities or
// StockFIFO for values. A new view needs its row here, its enum value and its button at the same
// position.
const StockTemplate kStockTemplates[] = {
    {"StockCard_Global", "StockFIFO_Rkp"},    // Rekap ("StockCard_Global2" with prices)
    {"StockCard_Rkp", "StockFIFO_Rkp"},       // Rekap Warehouse
    {"StockCard", "StockFIFO"},               // Detail
    {"StockCard_Kategori", "SC_Kategori_Bal"},  // Kategori+Merek+Tipe
    {"StockCard_Rkp", "STK_Kategori_Bal"},    // Rekap Kategori (offered with values only)
    {"StockCard_MaxMin", "StockCard_MaxMin"},  // > Max Qty
    {"StockCard_MaxMin", "StockCard_MaxMin"},  // < Min Qty
    {"StockCard_Rkp", "StockFIFO_Tax"},       // Tax Summary (offered with values only)
};

// The order each template's groups need (the builder gives date, kind, number).
QString stockSort(const QString& templ)
{
    // The order hangs on the template's whole name, not on the view, so views that share a
    // template share its order. StockFIFO_Tax and StockCard_Global do not match here although
    // their names begin alike; they fall through to the last return.
    if (templ == QLatin1String("StockCard") || templ == QLatin1String("StockFIFO"))
        return QStringLiteral("stockid, lonama, gudang_id, tgl, Tipe, nofaktur");
    if (templ == QLatin1String("StockCard_Rkp") || templ == QLatin1String("StockFIFO_Rkp"))
        return QStringLiteral("lonama, gudang_id, stockid");
    if (templ == QLatin1String("StockCard_Kategori") || templ == QLatin1String("SC_Kategori_Bal"))
        return QStringLiteral("Kategori_Id, merek_id, Tipe_Id, stockid");
    if (templ == QLatin1String("STK_Kategori_Bal"))
        return QStringLiteral("Kategori_Id, stockid");
    // The maximum and minimum lists share this template, and so this order.
    if (templ == QLatin1String("StockCard_MaxMin"))
        return QStringLiteral("lonama, stockid");
    return QStringLiteral("stockid");  // the product summaries
}

// request() puts this text in the refusal when no warehouse or no company is left to report on.
const QString kNoWarehouse = QStringLiteral("Tidak ada gudang atau perusahaan yang dipilih...!!!");

}  // namespace

// --- stock card ---------------------------------------------------------------------------------------------

frmRepStock::frmRepStock() : ReportWindow(QStringLiteral("frmRepStock"), QStringLiteral("Laporan Kartu Stock & Persediaan"))
{
    addPeriod();
    QPushButton *cmdVendor = nullptr, *cmdVendor2 = nullptr;
    txtFrom = addCode(QStringLiteral("txtEntri0"), QStringLiteral("Stock :"), QStringLiteral("cmdVendor"), &cmdVendor);
    txtTo = addCode(QStringLiteral("txtEntri1"), QStringLiteral("s/d Stock :"), QStringLiteral("cmdVendor2"), &cmdVendor2);
    txtMerek = addBrand();
    txtKategori = addCategory();

    // Made before List1, which takes the box in its constructor.
    chkALL = new QCheckBox(QStringLiteral("Check ALL"), this);
    chkALL->setObjectName(QStringLiteral("chkALL"));
    List1 = new reports::ReportCheckList(this, chkALL);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMaximumHeight(90);
    form().row(QStringLiteral("WareHouseId :"), {List1, chkALL}, QStringLiteral("lblList1"));
    List2 = new reports::ReportCheckList(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setMaximumHeight(70);
    // Never shown: it holds the company ids behind the names in List2, row for row, so that a
    // ticked name can be turned into its id.
    cboComId = new QComboBox(this);
    cboComId->setObjectName(QStringLiteral("cboComId"));
    cboComId->hide();
    form().row(QStringLiteral("Company :"), {List2}, QStringLiteral("lblList2"));

    // The positions matter: withValues() reads index 1 of this group, and index 0 is the quantity
    // mode.
    optCetak = addOptions(QStringLiteral("fraCetak"), QStringLiteral("Cetak :"), {{"optTanpa", "Tanpa Nilai"}, {"optNilai", "Dengan Nilai"}});
    // The buttons must follow the order of the View enum, since view() casts the chosen index
    // straight to it.
    optView = addOptions(QStringLiteral("fraTampil"), QStringLiteral("Tampil :"),
                         {{"optGlobal", "Rekap"},
                          {"optRekap", "Rekap Warehouse"},
                          {"optDetail", "Detail"},
                          {"optKategori", "Kategori+Merek+Tipe"},
                          {"optStkCat", "Rekap Kategori "},
                          {"optMax", "> Max Qty"},
                          {"optMin", "< Min Qty"},
                          {"optSumTax", "Tax Summary"}});
    ChkHarga = form().check(QStringLiteral("ChkHarga"), QStringLiteral("Inc Harga"));
    chkSaldo = form().check(QStringLiteral("chkSaldo"), QStringLiteral("Saldo Akhir Nol Ikut Cetak"));
    addButtons();

    // One stock picker serves both ends of the range; the two attachPicker calls tie it to each
    // button and its own code box.
    const int stock = addPicker<frmStock, clsStock>(
        [](frmStock& w, clsStock* d, const QString& seek) { w.ShowLookUp(d, seek, QStringLiteral("A")); },
        [](const clsStock& d) { return d.StockId(); });
    attachPicker(stock, cmdVendor, txtFrom);
    attachPicker(stock, cmdVendor2, txtTo);

    // clicked comes from the user's action and not from setChecked(), so code that sets these
    // buttons has to call valueModeChanged() itself, as the constructor and loadDefaults() do.
    for (QRadioButton* b : optCetak)
        connect(b, &QRadioButton::clicked, this, [this] { valueModeChanged(); });
    // viewChanged() is enough here, because choosing a view does not alter which views are
    // offered.
    for (QRadioButton* b : optView)
        connect(b, &QRadioButton::clicked, this, [this] { viewChanged(); });
    // The window as built is the window as loaded, so that a criteria table can drive it without a database.
    optCetak[1]->setVisible(false);
    optView[Rekap]->setChecked(true);
    chkSaldo->setChecked(true);
    chkALL->setChecked(true);
    valueModeChanged();
}

// Refills the lists from the database before setting the controls, and calls valueModeChanged()
// last so that the enabled states match the buttons just set.
void frmRepStock::loadDefaults()
{
    fillLists();
    chkALL->setChecked(true);
    // Set on every load, so the values mode does not stay chosen behind a hidden button when the
    // operator lacks the right tested below.
    optCetak[0]->setChecked(true);
    optView[Rekap]->setChecked(true);
    ChkHarga->setChecked(false);
    chkSaldo->setChecked(true);
    optCetak[1]->setVisible(allowed(QStringLiteral("INV_STOCK"), 5));
    valueModeChanged();
}

// Every warehouse code of every company and location, ticked; every company, the login company ticked.
void frmRepStock::fillLists()
{
    // addItem() appends, so ids left from an earlier load would push the new ones out of step with
    // the rows of List2.
    cboComId->clear();
    QStringList warehouses;
    // The grouping gives a code once even when several rows of Inv_Gudang carry it, for instance
    // the same code at two locations.
    auto gudang = oSystem->OpenRst(*oCnn, QStringLiteral("select Gudang_Id from Inv_Gudang group by Gudang_Id order by Gudang_Id"));
    // If the query gives no open recordset the list stays empty, and request() then answers with
    // the refusal instead of a report.
    if (gudang && gudang->isOpen())
        for (gudang->MoveFirst(); !gudang->Eof(); gudang->MoveNext())
            warehouses << gudang->text(QStringLiteral("Gudang_Id"));
    List1->setCodes(warehouses, true);
    QStringList companies;
    auto pt = oSystem->OpenRst(*oCnn, QStringLiteral("select * from setpt order by ptid"));
    if (pt && pt->isOpen())
        for (pt->MoveFirst(); !pt->Eof(); pt->MoveNext()) {
            // The name and the id are added in the same pass and in the same order; request()
            // relies on this when it reads row i of List2 as item i of cboComId. Skipping or
            // sorting one of them alone would report on the wrong company.
            companies << pt->text(QStringLiteral("PTNAMA"));
            cboComId->addItem(pt->text(QStringLiteral("PTID")));
        }
    List2->setCodes(companies, false);
    // findText() gives -1 when the login company is not in the table. No company is ticked then,
    // and the views that read the list are refused until the operator ticks one.
    if (const int login = cboComId->findText(sPTID); login >= 0)
        List2->item(login)->setCheckState(Qt::Checked);
    oSystem->IsError();
}

bool frmRepStock::withValues() const { return optCetak[1]->isChecked(); }

// A negative index, meaning no button is chosen, becomes 0 and so counts as Rekap. This keeps the
// index into kStockTemplates and optView in range.
frmRepStock::View frmRepStock::view() const { return View(std::max(0, chosen(optView))); }

// Decides two things that must agree: whether List2 is enabled in viewChanged(), and whether
// request() reads it or falls back on the login company.
bool frmRepStock::companiesUsed() const
{
    const View v = view();
    return !withValues() && (v == RekapWarehouse || v == MaxQty || v == MinQty);
}

// Quantities: the summaries with prices and by category, not the value-only views. Values: every view but the
// plain summary, starting on the detail; the company list and the prices are not used.
void frmRepStock::valueModeChanged()
{
    // The mode is read once, then the views are enabled, then a view that is no longer allowed is
    // replaced. The last two steps depend on that order, since the check in the else branch looks
    // at the enabled state just set.
    const bool values = withValues();
    optView[Rekap]->setEnabled(!values);
    ChkHarga->setEnabled(!values);
    optView[Kategori]->setEnabled(true);
    optView[RekapKategori]->setEnabled(values);
    optView[TaxSummary]->setEnabled(values);
    if (values) {
        // Going to values moves to Detail whatever was chosen before, even a view that both modes
        // offer, such as Kategori. Going back to quantities keeps the view unless it is one of the
        // value-only ones.
        optView[Detail]->setChecked(true);
        ChkHarga->setChecked(false);
    } else if (!optView[size_t(view())]->isEnabled()) {
        // A value-only view chosen before: back to the summary, so no disabled view stays chosen.
        optView[Rekap]->setChecked(true);
    }
    // Comes last because it reads the view, which the lines above may have changed without a
    // clicked signal.
    viewChanged();
}

void frmRepStock::viewChanged()
{
    List2->setEnabled(companiesUsed());
    // The price box follows the Rekap button: enabled for quantities, disabled for values, where
    // Rekap itself is disabled.
    if (view() == Rekap)
        ChkHarga->setEnabled(optView[Rekap]->isEnabled());
}

// Reads the controls without changing them. The template is settled first, as the order depends on
// it; the lists follow, then the filters and the title.
ReportRequest frmRepStock::request() const
{
    const View v = view();
    const bool values = withValues();
    ReportRequest r;
    r.caption = QStringLiteral("Laporan Daftar Saldo Stock");
    r.query = QStringLiteral("OpenReportDetail");
    const StockTemplate& t = kStockTemplates[v];
    r.templateName = QLatin1String(values ? t.values : t.quantities);
    // Mode and view are tested here as well as the tick, so a tick left in the price box under
    // another view has no effect on the template.
    if (!values && v == Rekap && ChkHarga->isChecked())
        r.templateName = QStringLiteral("StockCard_Global2");
    // Taken from the final name, after the price variant may have replaced the one from the table.
    r.sort = stockSort(r.templateName);

    const QStringList gudang = List1->ticked();
    QStringList company;
    if (companiesUsed()) {
        // Row numbers of List2 are turned into ids here: with rows 0 and 2 ticked, the ids at
        // items 0 and 2 of cboComId are sent, not the names.
        for (int i : List2->tickedRows())
            company << cboComId->itemText(i);
    } else {
        company << sPTID;
    }
    // The fallback above always holds one entry, so outside the views that read List2 only an
    // empty warehouse list leads to the refusal. The rest of the request is still filled in.
    if (gudang.isEmpty() || company.isEmpty())
        r.refusal = kNoWarehouse;
    // Each key needs a binding of the same name in source(). An empty stock box opens its end of
    // the range: both empty ask for "0" to "zzzzzzzzzz", and A100 in the first box alone asks for
    // A100 to "zzzzzzzzzz", not for that one product. An empty brand or category is passed on as
    // it is.
    r.filters = {
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("R_Date2"), dtpDate[1]->date()},
        {QStringLiteral("R_Stock1"), txtFrom->text().isEmpty() ? QStringLiteral("0") : txtFrom->text()},
        {QStringLiteral("R_Stock2"), txtTo->text().isEmpty() ? QStringLiteral("zzzzzzzzzz") : txtTo->text()},
        {QStringLiteral("R_Gudang"), gudang},
        {QStringLiteral("R_Company"), company},
        {QStringLiteral("R_SaldoNol"), chkSaldo->isChecked()},
        {QStringLiteral("R_Merek"), txtMerek->text()},
        {QStringLiteral("R_Kategori"), txtKategori->text()},
        {QStringLiteral("IsMax"), v == MaxQty},
        {QStringLiteral("IsMin"), v == MinQty},
    };
    // Pieces are joined to one line before the period. Detail without a brand gives "Laporan
    // Perincian Kartu Stock Dari "; any other ordinary view with brand X gives "Laporan Rekap
    // Merek : X Dari ", the brand taking the place of "Kartu Stock".
    QString title;
    if (v == MaxQty)
        title = QStringLiteral("Daftar Stock yang melebihi Max Qty Dari ");
    else if (v == MinQty)
        title = QStringLiteral("Daftar Stock yang dibawah Min Qty Dari ");
    else
        title = QStringLiteral("Laporan ") + (v == Detail ? QStringLiteral("Perincian") : QStringLiteral("Rekap"))
                + (txtMerek->text().isEmpty() ? QStringLiteral(" Kartu Stock") : QStringLiteral(" Merek : ") + txtMerek->text())
                + QStringLiteral(" Dari ");
    r.setParameter(QStringLiteral("TITLE2"), title + periodText());
    // Both lists print on StockCard_MaxMin, so the template needs this parameter to tell them
    // apart. The other views do not set it.
    if (v == MaxQty || v == MinQty)
        r.setParameter(QStringLiteral("ISMAX"), v == MaxQty ? QStringLiteral("Y") : QStringLiteral("N"));
    return r;
}

// The three small adapters turn a setter of clsStock into a binding that converts the filter's
// QVariant to the setter's type. They take the derived StockCardQuery, on which the base class
// setters can be called, so that the same object also carries the two flags to OpenReportDetail.
std::unique_ptr<reports::ReportSource> frmRepStock::source() const
{
    using S = reports::DataClassSource<StockCardQuery>;
    using D = StockCardQuery;
    const auto list = [](void (clsStock::*set)(const QStringList&)) {
        return [set](D& d, const QVariant& v) { (d.*set)(v.toStringList()); };
    };
    const auto text = [](void (clsStock::*set)(const QString&)) {
        return [set](D& d, const QVariant& v) { (d.*set)(v.toString()); };
    };
    const auto date = [](void (clsStock::*set)(const QDate&)) {
        return [set](D& d, const QVariant& v) { (d.*set)(v.toDate()); };
    };
    // The work table variant is used because the builder leaves its rows in a table that has to
    // live as long as the viewer.
    auto src = S::withWorkTable(
        std::vector<S::Binding>{
            {QStringLiteral("R_Date1"), date(&clsStock::setR_Date1)},
            {QStringLiteral("R_Date2"), date(&clsStock::setR_Date2)},
            {QStringLiteral("R_Stock1"), text(&clsStock::setR_Stock1)},
            {QStringLiteral("R_Stock2"), text(&clsStock::setR_Stock2)},
            {QStringLiteral("R_Gudang"), list(&clsStock::setR_Gudang)},
            {QStringLiteral("R_Company"), list(&clsStock::setR_Company)},
            {QStringLiteral("R_SaldoNol"), [](D& d, const QVariant& v) { d.setR_SaldoNol(v.toBool()); }},
            {QStringLiteral("R_Merek"), text(&clsStock::setR_Merek)},
            {QStringLiteral("R_Kategori"), text(&clsStock::setR_Kategori)},
            {QStringLiteral("IsMax"), [](D& d, const QVariant& v) { d.isMax = v.toBool(); }},
            {QStringLiteral("IsMin"), [](D& d, const QVariant& v) { d.isMin = v.toBool(); }},
        },
        {{QStringLiteral("OpenReportDetail"), [](D& d) { d.OpenReportDetail(d.isMax, d.isMin); }}});
    // The builder tells a step that failed itself (in the system's words with its log reference: the message box
    // words the database's text it is given, failure::screen).
    src->setTellsItsFailures(true);
    return src;
}

// --- stock aging --------------------------------------------------------------------------------------------

frmRepUmurstock::frmRepUmurstock() : ReportWindow(QStringLiteral("frmRepUmurstock"), QStringLiteral("Laporan Umur Stock"))
{
    // The order of the buttons is the numbering of the bands, as request() sends the index plus
    // one: "ALL" is 1, "> 6 Bulan - 1 Tahun" at index 2 is 3, and "> 2 Tahun" is 5. Moving a
    // button changes what is asked for.
    optUmur = addOptions(QStringLiteral("fraUmur"), QStringLiteral("Umur :"),
                         {{"optALL", "ALL"},
                          {"Option2", "<= 6 Bulan"},
                          {"Option3", "> 6 Bulan - 1 Tahun"},
                          {"Option4", "> 1 Tahun - 2 Tahun"},
                          {"Option5", "> 2 Tahun"}});
    txtMerek = addBrand();
    txtKategori = addCategory();
    addButtons();
}

void frmRepUmurstock::loadDefaults() { optUmur[0]->setChecked(true); }

// With no button chosen the index is raised to 0, which gives band 1, "ALL". There is no period
// and no refusal here.
ReportRequest frmRepUmurstock::request() const
{
    // The band's number is both the builder's report kind and the template's TYPE.
    const QString band = QString::number(std::max(0, chosen(optUmur)) + 1);
    ReportRequest r;
    r.templateName = QStringLiteral("StockAging");
    r.caption = QStringLiteral("Laporan Daftar Umur Stock");
    r.query = QStringLiteral("OpenReportUmurStock");
    r.sort = QStringLiteral("stockid, warehouseid, tanggal, NoFaktur");
    r.filters = {
        {QStringLiteral("R_Type"), band},
        {QStringLiteral("R_Merek"), txtMerek->text()},
        {QStringLiteral("R_Kategori"), txtKategori->text()},
    };
    r.setParameter(QStringLiteral("TITLE2"), QStringLiteral("Laporan Umur Stock"));
    r.setParameter(QStringLiteral("TYPE"), band);
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepUmurstock::source() const
{
    using S = reports::DataClassSource<clsStock>;
    // No flags are passed to this builder, so plain clsStock is enough and the ready-made setter
    // bindings do the conversion.
    auto src = S::withWorkTable(
        std::vector<S::Binding>{S::setter<QString>("R_Type", &clsStock::setR_Type), S::setter<QString>("R_Merek", &clsStock::setR_Merek),
                                S::setter<QString>("R_Kategori", &clsStock::setR_Kategori)},
        {{QStringLiteral("OpenReportUmurStock"), [](clsStock& d) { d.OpenReportUmurStock(); }}});
    src->setTellsItsFailures(true);
    return src;
}

#include "moc_frmRepStock.cpp"
