/*
 * Turns the controls of one window into a report request for either stock adjustments or stock
 * transfers. The constructor lays out the controls and wires the pickers, and loadDefaults() fills
 * the operator list and restores the first kind and grouping. request() reads the controls into a
 * template, a sort order and named filters, while source() supplies the data class whose bindings
 * carry the same names. Both ask transfers() for the kind, so a request and its source agree only
 * when they are taken under the same choice of button.
 */
#include "reports/frmRepAdj.h"

#include "core/Globals.h"
#include "masters/products/frmStock.h"
#include "masters/reference/frmGudang.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "reports/ReportCheckList.h"
#include "stock/clsAdjust.h"
#include "stock/clsMutasi.h"

using reports::ReportRequest;

namespace {

// By grouping button (Tanggal, Gudang, Stock, Rekap Gudang Per User, User): the template of each kind and the
// order its groups need. An adjustment prints by product for the two operator groupings it does not offer.
struct AdjGrouping {
    const char* adjust;
    const char* transfer;
    const char* sort;
};
// The rows stand in the order of the optBy buttons, because request() indexes this table with the
// chosen button. A row or button added on one side alone would pair the later groupings with the
// wrong template.
const AdjGrouping kAdjGroupings[] = {
    {"Adjust_Tgl", "Mutasi_Tgl", "TglFaktur, NoFaktur"},
    {"Adjust_Gdg", "Mutasi_Gdg", "WareHouseId, TglFaktur, NoFaktur"},
    {"Adjust_Stock", "Mutasi_Stock", "StockId, TglFaktur, NoFaktur"},
    {"Adjust_Stock", "Mutasi_Gdg_Rekap", "Operator, WareHouseId, StockId, TglFaktur, NoFaktur"},
    {"Adjust_Stock", "Mutasi_User", "Operator, TglFaktur, NoFaktur"},
};

}  // namespace

frmRepAdj::frmRepAdj() : ReportWindow(QStringLiteral("frmRepAdj"), QStringLiteral("Laporan Adjustment & Mutasi Stock"))
{
    optJenis = addOptions(QStringLiteral("fraJenis"), QStringLiteral("Jenis Laporan"),
                          {{"optAdj", "Adjustment"}, {"optMutasi", "Mutasi Stock"}});
    optBy = addOptions(QStringLiteral("fraBy"), QStringLiteral("Laporan Berdasarkan "),
                       {{"optBy0", "Tanggal"}, {"optBy1", "Gudang"}, {"optBy2", "Stock"}, {"optBy3", "Rekap Gudang Per User"},
                        {"optBy4", "User"}});
    addPeriod();
    QPushButton *cmdVendor = nullptr, *cmdStock = nullptr;
    txtGudang = addCode(QStringLiteral("txtEntri1"), QStringLiteral("Gudang :"), QStringLiteral("cmdVendor"), &cmdVendor);
    txtProduct = addCode(QStringLiteral("txtEntri0"), QStringLiteral("Product :"), QStringLiteral("cmdStock"), &cmdStock);
    List1 = reports::ReportCheckList::add(form(), QStringLiteral("List1"), QStringLiteral("User :"), QStringLiteral("chkALL"),
                                          QStringLiteral("Check ALL User"));
    addButtons();

    // A picker is a pair of functions: one opens the lookup window on a data object, the other
    // reads the code from that object. attachPicker() then ties the pair to a button and the box
    // that goes with it.
    attachPicker(addPicker<frmGudang, clsGudang>([](frmGudang& w, clsGudang* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                                 [](const clsGudang& d) { return d.ID(); }),
                 cmdVendor, txtGudang);
    attachPicker(addPicker<frmStock, clsStock>(
                     [](frmStock& w, clsStock* d, const QString& seek) { w.ShowLookUp(d, seek, QStringLiteral("A")); },
                     [](const clsStock& d) { return d.StockId(); }),
                 cmdStock, txtProduct);
    for (QRadioButton* b : optJenis)
        connect(b, &QRadioButton::clicked, this, [this] { kindChanged(); });
    kindChanged();
    List1->checkAll()->setChecked(true);
}

bool frmRepAdj::transfers() const { return chosen(optJenis) == 1; }

void frmRepAdj::loadDefaults()
{
    // Setting a button from code does not emit clicked, so kindChanged() has to be called by hand
    // here.
    optJenis[0]->setChecked(true);
    kindChanged();
    // Every operator name once (an operator of several companies or locations has a row for each), ticked.
    QStringList operators;
    // A null or closed recordset is passed over and the list stays empty. The window still loads,
    // and since "Check ALL" is ticked below, request() does not refuse a transfer report for want
    // of a ticked user.
    if (auto rs = oCnn->query(QStringLiteral("select distinct OPR from v_operator order by OPR")); rs && rs->isOpen())
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            operators << rs->value(0).toString();
    nErrNo = 0;
    List1->setCodes(operators, true);
    List1->checkAll()->setChecked(true);
}

// Each kind starts at the date grouping; the operator groupings belong to the transfers.
void frmRepAdj::kindChanged()
{
    const bool m = transfers();
    optBy[3]->setEnabled(m);
    optBy[4]->setEnabled(m);
    // Disabling a button does not uncheck it, so without this step an operator grouping could stay
    // chosen after a switch to adjustments.
    optBy[0]->setChecked(true);
}

ReportRequest frmRepAdj::request() const
{
    const bool m = transfers();
    ReportRequest r;
    // Only one refusal is kept, and the missing right comes before the empty user list. A refusal
    // does not end the method: the template, filters and titles are still filled in.
    if (!allowed(m ? QStringLiteral("INV_MUTASI") : QStringLiteral("INV_ADJUST"), 4))
        r.refusal = QStringLiteral("Maaf, anda tidak berhak untuk mencetak data ini...!!!");
    else if (m && !List1->checkAll()->isChecked() && List1->ticked().isEmpty())
        r.refusal = QStringLiteral("Tidak ada user yang dipilih...!!!");
    // The lower bound of 0 keeps a negative result of chosen() from indexing before the table, so
    // no choice counts as the date grouping.
    const AdjGrouping& by = kAdjGroupings[std::max(0, chosen(optBy))];
    r.templateName = QLatin1String(m ? by.transfer : by.adjust);
    r.sort = QLatin1String(by.sort);
    // Rows 3 and 4 give an adjustment the product template but an order that starts with Operator,
    // which would break up the product groups. Index 3, for example, yields "Adjust_Stock", and
    // its order is replaced here by "StockId, TglFaktur, NoFaktur".
    if (!m && chosen(optBy) > 2)
        r.sort = QLatin1String(kAdjGroupings[2].sort);
    r.caption = m ? QStringLiteral("Laporan Daftar Mutasi Stock") : QStringLiteral("Laporan Daftar Adjustment Stock");
    r.query = QStringLiteral("OpenReportData");
    r.filters = {
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("R_Date2"), dtpDate[1]->date()},
        {QStringLiteral("R_Product"), txtProduct->text()},
        {QStringLiteral("R_Gudang"), txtGudang->text()},
    };
    // Only the transfer bindings in source() know these two names, so they are left out of an
    // adjustment request.
    if (m) {
        r.filters.insert(QStringLiteral("R_User"), List1->ticked());
        r.filters.insert(QStringLiteral("R_CheckALL"), List1->checkAll()->isChecked());
    }
    r.setParameter(QStringLiteral("TITLE2"),
                   (m ? QStringLiteral("Laporan Mutasi Stock Dari ") : QStringLiteral("Laporan Adjustment Dari ")) + periodText());
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepAdj::source() const
{
    if (transfers()) {
        using S = reports::DataClassSource<clsMutasi>;
        // The last two bindings are written out because their members take a string list and a
        // bool, where the others are plain dates and texts.
        return S::single({S::date("R_Date1", &clsMutasi::R_Date1), S::date("R_Date2", &clsMutasi::R_Date2),
                          S::text("R_Product", &clsMutasi::R_Product), S::text("R_Gudang", &clsMutasi::R_Gudang),
                          {QStringLiteral("R_User"), [](clsMutasi& d, const QVariant& v) { d.R_User = v.toStringList(); }},
                          {QStringLiteral("R_CheckALL"), [](clsMutasi& d, const QVariant& v) { d.R_CheckALL = v.toBool(); }}},
                         QStringLiteral("OpenReportData"), [](clsMutasi& d) { d.OpenReportData(); });
    }
    using S = reports::DataClassSource<clsAdjust>;
    return S::single({S::date("R_Date1", &clsAdjust::R_Date1), S::date("R_Date2", &clsAdjust::R_Date2),
                      S::text("R_Product", &clsAdjust::R_Product), S::text("R_Gudang", &clsAdjust::R_Gudang)},
                     QStringLiteral("OpenReportData"), [](clsAdjust& d) { d.OpenReportData(); });
}

#include "moc_frmRepAdj.cpp"
