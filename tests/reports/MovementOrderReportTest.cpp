// The adjustment and transfer report, the sales cost report and the order and request lists: their criteria
// read into requests without a database (template, filters, title, right parameters), their choices driven
// offscreen, and their prints on both backends from a small fixture: what each list holds, the refusals before
// any query, a failing query, and every template they open laid out with its title and rows.
#include "ListFixture.h"
#include "ReportTestSupport.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/WindowHost.h"
#include "reports/ReportCheckList.h"
#include "reports/ReportMenus.h"
#include "reports/frmRepAdj.h"
#include "reports/frmRepHPP.h"
#include "reports/frmRepOrder.h"

#include "QStringPrinters.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <map>
#include <set>

using reports::ReportRequest;
using reports::ReportWindow;

namespace movementreports {

// Drives three report windows through their widgets and compares the request each one builds with
// literal expected values. A test grants rights with hold(), builds a window and passes it with a
// Criteria to read(), which applies the choices, takes fullRequest() and puts its filters and
// query to the window's own data source. The company name, the system object behind "today" and
// the rights function are global, so the fixture swaps them before a test and resets them after
// it. The larger tests are tables with a fresh window per row, so no choice carries over; the
// smaller ones follow one window through a chain of clicks.
const QDate kMay1(2024, 5, 1), kMay31(2024, 5, 31);

using Held = std::set<std::pair<QString, int>>;
using Texts = std::vector<std::pair<const char*, const char*>>;

// read() applies the three parts in a fixed order: clicks, then text, then list entries. Clicks
// must come first because an option may empty a box, as the "Print By" options do with txtEntri0,
// and would wipe text typed earlier. The two maps run in key order, not in the order a row writes
// them, so a row can't rely on one box being filled before another.
struct Criteria {
    QStringList clicks;                // buttons clicked in order (object names)
    std::map<QString, QString> typed;  // box -> text
    std::map<QString, QString> combos; // combo -> entry (added to the list first; a person list's code is "ID-" + name)
};

// The window's data class must take every filter the request sets and run its query.
void expectSourceTakes(const ReportWindow& w, const ReportRequest& r)
{
    auto src = w.source();
    // EXPECT goes on after a miss, so one run names every filter the source doesn't know.
    for (auto it = r.filters.constBegin(); it != r.filters.constEnd(); ++it)
        EXPECT_TRUE(src->takesFilter(it.key())) << it.key().toStdString();
    EXPECT_TRUE(src->runsQuery(r.query)) << r.query.toStdString();
}

// Holds the replaced globals for the length of one test and the helpers the tables share. Its
// helpers are static: they work on the window and request passed in and on the globals that
// SetUp() has prepared.
class MovementOrderRequests : public testing::Test {
protected:
    // Saves each global before replacing it. Today is set to 15 May, which is neither of the
    // period dates 1 and 31 May, so "s/d 15/05/2024" in a title can only have come from the system
    // date.
    void SetUp() override
    {
        m_ptName = sPTName;
        sPTName = QStringLiteral("PT Contoh Dagang");
        m_saved = oSystem;
        oSystem = &m_sys;
        m_sys.setToday(QDate(2024, 5, 15));
    }
    // oSystem points into this fixture object, so it must be put back before the fixture is
    // destroyed. Clearing the rights function keeps one test's rights out of the next.
    void TearDown() override
    {
        sPTName = m_ptName;
        oSystem = m_saved;
        ReportWindow::setRights({});
    }
    // Grants exactly the listed pairs of module and right number. The numbers don't include one
    // another: holding {"INV_QUOTATION", 5} says nothing about right 4 of the same module.
    static void hold(const Held& held)
    {
        // The set is captured by copy, so the function stays valid after the caller's row or
        // temporary is gone.
        ReportWindow::setRights([held](const QString& m, int r) { return held.count({m, r}) > 0; });
    }
    // Sets the criteria on a window that was never shown (its start values as built) and reads the request.
    static ReportRequest read(ReportWindow& w, const Criteria& c)
    {
        // The dates go in before the clicks, so a choice that changes a date has the last word.
        // Both boxes are used without a null check: a window passed here must have dtpDate0 and
        // dtpDate1.
        w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"))->setDate(kMay1);
        w.findChild<ui::DateBox*>(QStringLiteral("dtpDate1"))->setDate(kMay31);
        for (const QString& name : c.clicks) {
            auto* b = w.findChild<QAbstractButton*>(name);
            // In Qt, click() on a disabled button does nothing. Without this check a row could
            // name a closed option and go on to test the default choice instead.
            EXPECT_TRUE(b && b->isEnabled()) << name.toStdString();
            if (b)
                b->click();
        }
        // setText() also fills a disabled box, so a typed entry doesn't prove that the operator
        // could have reached it. The tests of the choices check isEnabled() for that.
        for (const auto& [name, text] : c.typed)
            w.findChild<QLineEdit*>(name)->setText(text);
        // The entry is appended and picked by the last index, so this works whether or not the
        // list already holds entries.
        for (const auto& [name, entry] : c.combos) {
            auto* box = w.findChild<QComboBox*>(name);
            box->addItem(entry);
            box->setCurrentIndex(box->count() - 1);
            // A person list carries a second combo in its "codes" property, matched by index.
            // Without the property the cast gives null and the step is skipped.
            if (auto* codes = qobject_cast<QComboBox*>(box->property("codes").value<QObject*>())) {
                // Pads the codes until the new one lands on the entry's own index. With one entry
                // in the list beforehand, the name goes to index 1; an empty code list gets one
                // blank, and "ID-Budi" then also takes index 1.
                while (codes->count() < box->count() - 1)
                    codes->addItem(QString());
                codes->addItem(QStringLiteral("ID-") + entry);
            }
        }
        const ReportRequest r = w.fullRequest();
        expectSourceTakes(w, r);
        return r;
    }
    // TITLE1 is put first here, so rows list only what follows it. The result is compared as a
    // whole vector, which makes order, a missing parameter and an extra one all count.
    static std::vector<std::pair<QString, QString>> expected(const Texts& list)
    {
        std::vector<std::pair<QString, QString>> out{{QStringLiteral("TITLE1"), QStringLiteral("PT Contoh Dagang")}};
        for (const auto& [n, v] : list)
            out.emplace_back(QLatin1String(n), QString::fromUtf8(v));
        return out;
    }
    // A filter that isn't in the request reads as an empty string, so an expected "" passes for an
    // empty filter and for an absent one. Where the difference matters, the tests ask contains()
    // as well.
    static void expectFilters(const ReportRequest& r, const Texts& filters)
    {
        for (const auto& [n, v] : filters)
            EXPECT_EQ(r.filters.value(QLatin1String(n)).toString(), QString::fromUtf8(v)) << n;
    }

    QString m_ptName;
    clsSystem m_sys;
    // Not owned; only kept so that TearDown() can put it back.
    clsSystem* m_saved = nullptr;
};

// Refused rows go through the same comparisons as the others: the refusal is a text in the
// request, and template, sort and titles are still filled in beside it.
TEST_F(MovementOrderRequests, AdjustmentAndTransferReport)
{
    // The two sets differ only in right 5 of INV_STOCK, which turns the ISHARGA parameter from "N"
    // to "Y". Printing itself rests on right 4 of the kind chosen.
    const Held both{{"INV_ADJUST", 4}, {"INV_MUTASI", 4}, {"INV_STOCK", 5}};
    const Held noPrices{{"INV_ADJUST", 4}, {"INV_MUTASI", 4}};
    const char* refused = "Maaf, anda tidak berhak untuk mencetak data ini...!!!";
    const struct {
        const char* what;
        Criteria criteria;
        QStringList untick;  // operators cleared in the list
        bool allBox;         // "Check ALL User" as left (set without touching the ticks)
        Held held;
        const char* templ;
        const char* sort;
        const char* isHarga;
        const char* refusal;
        QStringList users;  // R_User of a transfer print
        // Expected R_CheckALL, which follows the check box and not the ticks: with ADI unticked
        // and the box left on, it is true while R_User holds only BUDI and CICI.
        bool checkAll;
        Texts filters;
    } rows[] = {
        {"adjustments by date", {{}, {}, {}}, {}, true, both, "Adjust_Tgl", "TglFaktur, NoFaktur", "Y", "", {}, true,
         {{"R_Product", ""}, {"R_Gudang", ""}}},
        {"adjustments of a warehouse and product, without the price right", {{"optBy1"}, {{"txtEntri1", "G1"}, {"txtEntri0", "P'1"}}, {}},
         {}, true, noPrices, "Adjust_Gdg", "WareHouseId, TglFaktur, NoFaktur", "N", "", {}, true,
         {{"R_Product", "P'1"}, {"R_Gudang", "G1"}}},
        {"adjustments by product; the operator list plays no part", {{"optBy2", "chkALL"}, {}, {}}, {}, true, both, "Adjust_Stock",
         "StockId, TglFaktur, NoFaktur", "Y", "", {}, true, {}},
        {"adjustments need the print right of adjustments", {{}, {}, {}}, {}, true, {{"INV_MUTASI", 4}}, "Adjust_Tgl",
         "TglFaktur, NoFaktur", "N", refused, {}, true, {}},
        {"transfers by date, every operator", {{"optMutasi"}, {}, {}}, {"BUDI"}, true, both, "Mutasi_Tgl", "TglFaktur, NoFaktur", "Y",
         "", {"ADI", "CICI"}, true, {}},
        {"transfers by sending warehouse", {{"optMutasi", "optBy1"}, {{"txtEntri1", "G2"}}, {}}, {}, true, both, "Mutasi_Gdg",
         "WareHouseId, TglFaktur, NoFaktur", "Y", "", {"ADI", "BUDI", "CICI"}, true, {{"R_Gudang", "G2"}}},
        {"transfers by product", {{"optMutasi", "optBy2"}, {}, {}}, {}, true, both, "Mutasi_Stock", "StockId, TglFaktur, NoFaktur", "Y",
         "", {"ADI", "BUDI", "CICI"}, true, {}},
        {"transfers per operator and warehouse, two operators", {{"optMutasi", "optBy3"}, {}, {}}, {"BUDI"}, false, both,
         "Mutasi_Gdg_Rekap", "Operator, WareHouseId, StockId, TglFaktur, NoFaktur", "Y", "", {"ADI", "CICI"}, false, {}},
        {"transfers by operator, the ticked ones", {{"optMutasi", "optBy4"}, {}, {}}, {"ADI"}, true, noPrices, "Mutasi_User",
         "Operator, TglFaktur, NoFaktur", "N", "", {"BUDI", "CICI"}, true, {}},
        {"transfers need the print right of transfers", {{"optMutasi"}, {}, {}}, {}, true, {{"INV_ADJUST", 4}}, "Mutasi_Tgl",
         "TglFaktur, NoFaktur", "N", refused, {"ADI", "BUDI", "CICI"}, true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Set before the window is built, so it doesn't matter whether rights are read in the
        // constructor or when the request is made.
        hold(row.held);
        frmRepAdj w;
        auto* list = w.findChild<reports::ReportCheckList*>(QStringLiteral("List1"));
        // The second argument starts the operators ticked; rows that untick nobody expect all
        // three in R_User.
        list->setCodes({"ADI", "BUDI", "CICI"}, true);
        for (const QString& u : row.untick)
            list->setTicked(u, false);
        // setChecked() sends no clicked() signal, unlike the click() in OperatorSelection, so the
        // ticks stay as set above. BUDI can thus be unticked under a ticked box, and the request
        // must still list ADI and CICI alone.
        list->checkAll()->setChecked(row.allBox);
        const ReportRequest r = read(w, row.criteria);
        // The kind is taken from the expected template: "Mutasi_Gdg" is a transfer, "Adjust_Gdg"
        // is not. A new row's template must keep one of these prefixes, or the caption and title
        // checks pick the wrong text.
        const bool transfer = QLatin1String(row.templ).startsWith(QLatin1String("Mutasi"));
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.sort, QLatin1String(row.sort));
        EXPECT_EQ(r.refusal, QLatin1String(row.refusal));
        EXPECT_EQ(r.query, QStringLiteral("OpenReportData"));
        EXPECT_EQ(r.caption, transfer ? QStringLiteral("Laporan Daftar Mutasi Stock") : QStringLiteral("Laporan Daftar Adjustment Stock"));
        EXPECT_EQ(r.parameters,
                  expected({{"TITLE2", transfer ? "Laporan Mutasi Stock Dari 01/05/2024 s/d 31/05/2024"
                                                : "Laporan Adjustment Dari 01/05/2024 s/d 31/05/2024"},
                            {"ISHARGA", row.isHarga}}));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date1")).toDate(), kMay1);
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date2")).toDate(), kMay31);
        expectFilters(r, row.filters);
        // For adjustments the filter has to be absent, not just empty, since the operator list has
        // no part in that print.
        EXPECT_EQ(r.filters.contains(QStringLiteral("R_User")), transfer);
        if (transfer) {
            // Compared as a list, so the operators must also keep the order of the check list.
            EXPECT_EQ(r.filters.value(QStringLiteral("R_User")).toStringList(), row.users);
            EXPECT_EQ(r.filters.value(QStringLiteral("R_CheckALL")).toBool(), row.checkAll);
        }
    }
}

// The operator list: "Check ALL User" ticks and clears every operator; with it cleared and nothing ticked a
// transfer print is refused before any query, an adjustment print is not.
TEST_F(MovementOrderRequests, OperatorSelection)
{
    hold({{"INV_ADJUST", 4}, {"INV_MUTASI", 4}});
    frmRepAdj w;
    auto* list = w.findChild<reports::ReportCheckList*>(QStringLiteral("List1"));
    list->setCodes({"ADI", "BUDI"}, true);
    auto* all = w.findChild<QCheckBox*>(QStringLiteral("chkALL"));
    // ASSERT because the steps below toggle the box: had it started cleared, the first click would
    // tick everyone and every later expectation would be turned round.
    ASSERT_TRUE(all->isChecked());
    all->click();
    EXPECT_EQ(list->ticked(), QStringList());
    // The kind is still adjustments here, so an empty selection is no reason to refuse.
    EXPECT_EQ(w.fullRequest().refusal, QString());
    w.findChild<QAbstractButton*>(QStringLiteral("optMutasi"))->click();
    EXPECT_EQ(w.fullRequest().refusal, QStringLiteral("Tidak ada user yang dipilih...!!!"));
    // One tick is enough to lift the refusal, though the "all" box itself is still cleared.
    list->setTicked(QStringLiteral("BUDI"), true);
    EXPECT_EQ(w.fullRequest().refusal, QString());
    EXPECT_EQ(w.fullRequest().filters.value(QStringLiteral("R_User")).toStringList(), QStringList{"BUDI"});
    // The second click sets the box again and must tick ADI as well as BUDI, who was already
    // ticked.
    all->click();
    EXPECT_EQ(list->ticked(), (QStringList{"ADI", "BUDI"}));
}

// The operator groupings belong to the transfers; choosing a kind goes back to the date grouping.
TEST_F(MovementOrderRequests, AdjustmentKindChoices)
{
    frmRepAdj w;
    auto button = [&](const char* n) { return w.findChild<QAbstractButton*>(QLatin1String(n)); };
    EXPECT_FALSE(button("optBy3")->isEnabled());
    EXPECT_FALSE(button("optBy4")->isEnabled());
    button("optMutasi")->click();
    EXPECT_TRUE(button("optBy3")->isEnabled());
    button("optBy4")->click();
    // optBy4 is checked at this point and is about to be disabled. The grouping has to move to
    // optBy0, or the window would keep a choice that belongs to transfers only.
    button("optAdj")->click();
    EXPECT_TRUE(button("optBy0")->isChecked());
    EXPECT_FALSE(button("optBy4")->isEnabled());
    button("optMutasi")->click();
    button("optBy2")->click();
    // optMutasi is already the chosen kind, so this asks for the reset on a repeated click too,
    // not just on a change of kind.
    button("optMutasi")->click();
    EXPECT_TRUE(button("optBy0")->isChecked());
}

// Runs without a single right, so the refusals in the table come from the combination of choices
// alone. The customer code travels in R_Stock, just as product and brand codes do; the query name
// tells which of them it is.
TEST_F(MovementOrderRequests, SalesCostReport)
{
    hold({});
    const char* refused = "Untuk report detail product/Merek tidak ada, detail hanya dicetak by customer...!!!";
    const struct {
        const char* what;
        Criteria criteria;
        double bounds[2];
        const char* templ;
        const char* query;
        const char* sort;
        const char* refusal;
        // The bounds as text, written out in full: 1500.5 becomes "1500.5", 0 becomes "0", and the
        // wide bound must not turn into an exponent such as "1e+12".
        const char* limit1;
        const char* limit2;
        Texts filters;
    } rows[] = {
        {"customers, summary: every margin", {{}, {}, {}}, {-999999999999.0, 999999999999.0}, "HPPNo", "OpenHPPNo",
         "cust_id, tglfaktur, nofaktur", "", "-999999999999", "999999999999", {{"R_Stock", ""}, {"R_Sales", ""}}},
        {"a customer's sales with lines, of a salesman, margins 0 to 1500.5",
         {{"optDet"}, {{"txtEntri0", "C1"}}, {{"cboSales", "S1"}}}, {0, 1500.5}, "HPPNo_Det", "OpenHPPNoDetail",
         "cust_id, tglfaktur, nofaktur", "", "0", "1500.5", {{"R_Stock", "C1"}, {"R_Sales", "S1"}, {"R_Amount2", "1500.5"}}},
        {"products", {{"optproduk"}, {{"txtEntri0", "P1"}}, {}}, {-1, 1}, "HPP", "OpenHPP", "stockid", "", "-1", "1",
         {{"R_Stock", "P1"}, {"R_Amount1", "-1"}}},
        {"brands", {{"optMerek"}, {{"txtEntri0", "MRK"}}, {}}, {-999999999999.0, 999999999999.0}, "HPP", "OpenMEREK", "merek_id",
         "", "-999999999999", "999999999999", {{"R_Stock", "MRK"}}},
        {"product detail is refused", {{"optproduk", "optDet"}, {}, {}}, {-999999999999.0, 999999999999.0}, "HPP", "OpenHPP",
         "stockid", refused, "-999999999999", "999999999999", {}},
        {"brand detail is refused", {{"optDet", "optMerek"}, {}, {}}, {-999999999999.0, 999999999999.0}, "HPP", "OpenMEREK",
         "merek_id", refused, "-999999999999", "999999999999", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        frmRepHPP w;
        // Criteria has no place for numeric boxes, so the bounds are set first; the clicks that
        // read() makes afterwards must leave them alone.
        w.findChild<ui::NumericBox*>(QStringLiteral("tdbJumlah0"))->setValue(row.bounds[0]);
        w.findChild<ui::NumericBox*>(QStringLiteral("tdbJumlah1"))->setValue(row.bounds[1]);
        const ReportRequest r = read(w, row.criteria);
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.query, QLatin1String(row.query));
        EXPECT_EQ(r.sort, QLatin1String(row.sort));
        // Product with detail still expects template "HPP" and query "OpenHPP" beside the refusal:
        // the detail choice changes neither of them outside the customer print.
        EXPECT_EQ(r.refusal, QLatin1String(row.refusal));
        EXPECT_EQ(r.caption, QStringLiteral("Laporan HPP Stock "));
        EXPECT_EQ(r.parameters, expected({{"TITLE2", "Laporan Harga Pokok Penjualan Dari Tanggal 01-05-2024 s/d 31-05-2024"},
                                          {"LIMIT1", row.limit1}, {"LIMIT2", row.limit2}}));
        // The filter must equal the printed LIMIT1, so the report states the same bound that its
        // query uses.
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Amount1")).toString(), QLatin1String(row.limit1));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date1")).toDate(), kMay1);
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date2")).toDate(), kMay31);
        expectFilters(r, row.filters);
    }
}

// A fresh window lets every margin through; "Print By" names the box and empties it.
TEST_F(MovementOrderRequests, SalesCostPrintBy)
{
    frmRepHPP w;
    // An exact comparison holds for these doubles, as whole numbers of this size are represented
    // without rounding.
    EXPECT_EQ(w.findChild<ui::NumericBox*>(QStringLiteral("tdbJumlah0"))->value(), -999999999999.0);
    EXPECT_EQ(w.findChild<ui::NumericBox*>(QStringLiteral("tdbJumlah1"))->value(), 999999999999.0);
    auto* label = w.findChild<QLabel*>(QStringLiteral("lbltxtEntri0"));
    auto* box = w.findChild<QLineEdit*>(QStringLiteral("txtEntri0"));
    EXPECT_EQ(label->text(), QStringLiteral("Customer : "));
    const struct {
        const char* option;
        const char* label;
    } rows[] = {{"optproduk", "Product : "}, {"optMerek", "Merek : "}, {"optNofaktur", "Customer : "}};
    for (const auto& row : rows) {
        // Filled again before each click, so every option has to empty the box itself. The last
        // one also brings back the label the window started with.
        box->setText(QStringLiteral("X1"));
        w.findChild<QAbstractButton*>(QLatin1String(row.option))->click();
        EXPECT_EQ(label->text(), QLatin1String(row.label));
        EXPECT_EQ(box->text(), QString()) << row.option;
    }
}

// One window serves four modes: "B" and "S" for orders, "Q" for quotations, "R" for requests.
// Where R_Data_Print applies, both content boxes start ticked and give "1"; clicking chkCharges
// off gives "2", clicking ChkOrder off gives "3", and clearing both is refused.
TEST_F(MovementOrderRequests, OrderAndRequestLists)
{
    const Held all{{"INV_ORDER_BELI", 5}, {"INV_GEN_GL", 4}, {"INV_QUOTATION", 5}, {"INV_PR", 5}};
    const struct {
        const char* what;
        const char* mode;
        Criteria criteria;
        Held held;
        const char* templ;
        const char* sort;
        // Outstanding purchase orders and requests are titled up to today, 15 May, while R_Date1
        // and R_Date2 still carry 1 and 31 May. Sales orders and quotations keep the period in the
        // title.
        const char* title2;
        // Expected both as the RIGHT parameter and as the R_Right filter. It isn't a refusal: a
        // user without the right can still print, with "0" in both places.
        const char* right;
        const char* refusal;
        Texts filters;
        QStringList absent;  // filters the mode's class does not take
    } rows[] = {
        {"purchase orders of the period", "B", {{}, {}, {{"cboCur", "USD"}}}, all, "Order_Beli_Tgl", "Tgl_Order, Order_No",
         "Laporan Order Pembelian Dari 01/05/2024 s/d 31/05/2024", "1", "",
         {{"R_OS", "0"}, {"R_Currency", "USD"}, {"R_Data_Print", "1"}, {"R_Kirim", "N"}, {"R_Supplier", ""}, {"R_Right", "1"}},
         {"R_Customer", "R_Sales", "R_BP_Group"}},
        {"purchase orders outstanding by supplier, delivery range, lines only", "B",
         {{"optBy2", "optOS", "chkKirim", "chkCharges"}, {{"txtEntri1", "V1"}, {"txtEntri0", "P1"}, {"txtEntri2", "MRK"}}, {}}, {},
         "Order_Beli_Supp", "Vendor_Id, Tgl_Order, Order_No", "Laporan Order Pembelian Gantung s/d 15/05/2024", "0", "",
         {{"R_OS", "1"}, {"R_Kirim", "Y"}, {"R_Data_Print", "2"}, {"R_Supplier", "V1"}, {"R_Product", "P1"}, {"R_Merek", "MRK"},
          {"R_Right", "0"}},
         {}},
        {"cancelled purchase orders, charges only", "B", {{"optCancel", "ChkOrder"}, {}, {}}, all, "Order_Beli_Tgl",
         "Tgl_Order, Order_No", "Laporan Order Pembelian Batal Dari 01/05/2024 s/d 31/05/2024", "1", "",
         {{"R_OS", "2"}, {"R_Data_Print", "3"}}, {}},
        {"purchase orders without content", "B", {{"ChkOrder", "chkCharges"}, {}, {}}, all, "Order_Beli_Tgl", "Tgl_Order, Order_No",
         "Laporan Order Pembelian Dari 01/05/2024 s/d 31/05/2024", "1", "Mohon pilih salah satu data yang mau di print...!!!", {},
         {}},
        {"sales orders by salesman: the ledger print right gives RIGHT", "S",
         {{"optBy1"}, {}, {{"cboSales", "Budi"}, {"cboGroup", "GRP"}, {"cboCur", "IDR"}}}, {{"INV_GEN_GL", 4}},
         "Order_Jual_Sales", "sales_id, Tgl_Order, Order_No", "Laporan Order Penjualan Dari 01/05/2024 s/d 31/05/2024", "1", "",
         {{"R_Sales", "ID-Budi"}, {"R_BP_Group", "GRP"}, {"R_Customer", ""}, {"R_Data_Print", "1"}}, {"R_Supplier"}},
        {"sales orders outstanding keep the period's title", "S", {{"optBy2", "optOS"}, {{"txtEntri1", "C1"}}, {}},
         {{"INV_ORDER_JUAL", 5}}, "Order_Jual_Cust", "Customer_Id, Tgl_Order, Order_No",
         "Laporan Order Penjualan Dari 01/05/2024 s/d 31/05/2024", "0", "", {{"R_OS", "1"}, {"R_Kirim", "N"}, {"R_Customer", "C1"}},
         {}},
        {"cancelled sales orders", "S", {{"optCancel"}, {}, {}}, all, "Order_Jual_Tgl", "Tgl_Order, Order_No",
         "Laporan Order Penjualan Cancel Dari 01/05/2024 s/d 31/05/2024", "1", "", {{"R_OS", "2"}}, {}},
        {"quotations by customer print without the content check", "Q",
         {{"optBy2"}, {{"txtEntri1", "C1"}}, {{"cboSales", "Budi"}}}, all, "Quo_Cust", "Customer_Id, Tgl_Order, Order_No",
         "Laporan Quotation Penjualan Dari 01/05/2024 s/d 31/05/2024", "1", "",
         {{"R_Customer", "C1"}, {"R_Sales", "ID-Budi"}, {"R_OS", "0"}}, {"R_Data_Print", "R_Kirim", "R_Supplier"}},
        {"quotations by salesman, cancelled", "Q", {{"optBy1", "optCancel"}, {}, {}}, {{"INV_QUOTATION", 4}}, "Quo_Sales",
         "sales_id, Tgl_Order, Order_No", "Laporan Quotation Penjualan Cancel Dari 01/05/2024 s/d 31/05/2024", "0", "",
         {{"R_OS", "2"}}, {}},
        {"quotations outstanding", "Q", {{"optOS"}, {}, {}}, all, "Quo_Tgl", "Tgl_Order, Order_No",
         "Laporan Quotation Penjualan Dari 01/05/2024 s/d 31/05/2024", "1", "", {{"R_OS", "1"}}, {}},
        {"requests of the period", "R", {{}, {{"txtEntri0", "P1"}}, {}}, all, "req_Beli_Tgl", "Tgl_Order, Order_No",
         "Laporan Request Pembelian Dari 01/05/2024 s/d 31/05/2024", "1", "", {{"R_OS", "0"}, {"R_Product", "P1"}},
         {"R_Currency", "R_Merek", "R_Supplier", "R_Data_Print", "R_Kirim"}},
        {"requests outstanding without the post right", "R", {{"optOS"}, {}, {}}, {{"INV_ORDER_BELI", 5}}, "req_Beli_Tgl",
         "Tgl_Order, Order_No", "Laporan Request Pembelian Gantung s/d 15/05/2024", "0", "", {{"R_OS", "1"}}, {}},
        {"cancelled requests", "R", {{"optCancel"}, {}, {}}, all, "req_Beli_Tgl", "Tgl_Order, Order_No",
         "Laporan Request Pembelian Batal Dari 01/05/2024 s/d 31/05/2024", "1", "", {{"R_OS", "2"}}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        hold(row.held);
        frmRepOrder w;
        // The mode comes before the criteria because filters, data source and titles depend on it.
        w.setMode(QLatin1String(row.mode));
        const ReportRequest r = read(w, row.criteria);
        const bool request = QLatin1String(row.mode) == QLatin1String("R");
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.sort, QLatin1String(row.sort));
        EXPECT_EQ(r.refusal, QLatin1String(row.refusal));
        EXPECT_EQ(r.query, QStringLiteral("OpenReportData"));
        const QString mode = QLatin1String(row.mode);
        // Sales orders and quotations share a caption, so "S" and "Q" both fall through to the
        // last text.
        EXPECT_EQ(r.caption, mode == QLatin1String("B")   ? QStringLiteral("Laporan Daftar Order Pembelian")
                             : mode == QLatin1String("R") ? QStringLiteral("Laporan Daftar Request Pembelian")
                                                          : QStringLiteral("Laporan Daftar Order Penjualan"));
        // Built from the request's own currency, so TITLE3 and R_Currency are held to the same
        // value: USD gives "Currency : USD", no choice gives "Currency : ".
        const QString currency = QStringLiteral("Currency : ") + r.filters.value(QStringLiteral("R_Currency")).toString();
        // Texts stores bare char pointers, so the bytes need a named owner that outlives the
        // comparison.
        const QByteArray title3 = currency.toUtf8();
        // Requests have no currency, so their parameters must go straight from TITLE2 to RIGHT.
        EXPECT_EQ(r.parameters, request ? expected({{"TITLE2", row.title2}, {"RIGHT", row.right}})
                                        : expected({{"TITLE2", row.title2}, {"TITLE3", title3.constData()}, {"RIGHT", row.right}}));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Right")).toString(), QLatin1String(row.right));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date1")).toDate(), kMay1);
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date2")).toDate(), kMay31);
        expectFilters(r, row.filters);
        // contains() is needed here, since value() would read an absent filter and an empty one
        // alike.
        for (const QString& f : row.absent)
            EXPECT_FALSE(r.filters.contains(f)) << f.toStdString();
    }
}

// The selection choices: "OutStanding" shuts the dates (a delivery range opens them again), "Periode" and
// "Cancel" open them and drop the delivery range; a grouping empties the product box, which only the partner
// grouping offers.
TEST_F(MovementOrderRequests, OrderSelectionChoices)
{
    frmRepOrder w;
    w.setMode(QStringLiteral("B"));
    auto button = [&](const char* n) { return w.findChild<QAbstractButton*>(QLatin1String(n)); };
    auto* d0 = w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0"));
    auto* kirim = w.findChild<QCheckBox*>(QStringLiteral("chkKirim"));
    auto* product = w.findChild<QLineEdit*>(QStringLiteral("txtEntri0"));
    EXPECT_TRUE(product->isEnabled());
    button("optOS")->click();
    EXPECT_FALSE(d0->isEnabled());
    // Children of a window that was never shown all report isVisible() as false; isHidden() tells
    // whether the box itself is hidden.
    EXPECT_FALSE(kirim->isHidden());
    kirim->click();
    EXPECT_TRUE(d0->isEnabled());
    kirim->click();
    EXPECT_FALSE(d0->isEnabled());
    // Ticked once more so that "Periode" has something to clear. Hiding the box without clearing
    // it would leave R_Kirim at "Y" with no way for the operator to see it.
    kirim->click();
    button("optPeriode")->click();
    EXPECT_TRUE(d0->isEnabled());
    EXPECT_TRUE(kirim->isHidden());
    EXPECT_FALSE(kirim->isChecked());
    EXPECT_EQ(w.fullRequest().filters.value(QStringLiteral("R_Kirim")).toString(), QStringLiteral("N"));
    product->setText(QStringLiteral("P1"));
    button("optBy0")->click();
    EXPECT_EQ(product->text(), QString());
    EXPECT_FALSE(product->isEnabled());
    button("optBy2")->click();
    EXPECT_TRUE(product->isEnabled());

    // Quotations never offer the delivery range.
    frmRepOrder q;
    q.setMode(QStringLiteral("Q"));
    // "OutStanding" is the choice that brings up the delivery range for purchase orders, so the
    // box has to stay hidden even after this click.
    q.findChild<QAbstractButton*>(QStringLiteral("optOS"))->click();
    EXPECT_TRUE(q.findChild<QCheckBox*>(QStringLiteral("chkKirim"))->isHidden());
}

}  // namespace movementreports
