// Criteria -> request of the stock card and stock aging windows, without a database: the template, the filters
// the builder gets (warehouses and companies as lists of ids, the maximum and minimum flags), the exact TITLE2,
// ISMAX and TYPE. The window's own data source must take every filter and run the query named.
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "reports/frmRepStock.h"
#include "platform/ui/DateBox.h"

#include "QStringPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>

namespace stockrequests {

using reports::ReportRequest;
using reports::ReportWindow;

// The stock card rows spell these two days out in TITLE2 as 01/05/2024 s/d 31/05/2024, so a change
// here means changing each of those titles too.
const QDate kFirst(2024, 5, 1), kLast(2024, 5, 31);

// Runs each test on known globals: company name, company id and system object are swapped in
// before the test and put back after it. The static helpers fill a window's lists and turn clicks
// and typed text into a request, which the tests compare with tables of expected values.
class StockReportRequests : public testing::Test {
protected:
    void SetUp() override
    {
        // The old values have to be kept before the next lines overwrite them, because TearDown
        // puts them back for whatever test runs next in the same process.
        m_ptName = sPTName;
        m_ptId = sPTID;
        sPTName = QStringLiteral("PT Contoh Dagang");
        // The stock card rows that expect the login company alone compare R_Company with exactly
        // this id.
        sPTID = QStringLiteral("GEN");
        m_saved = oSystem;
        oSystem = &m_sys;
        // A fixed day keeps the results from depending on the date of the run.
        m_sys.setToday(QDate(2024, 5, 15));
        // The rights check is set on the class, not on one window, so it is in place before a test
        // builds its first window. This one grants everything; TearDown replaces it with an empty
        // one.
        ReportWindow::setRights([](const QString&, int) { return true; });
    }
    void TearDown() override
    {
        sPTName = m_ptName;
        sPTID = m_ptId;
        // m_sys dies with the fixture, so the global pointer must leave it here or it would dangle
        // after the test.
        oSystem = m_saved;
        ReportWindow::setRights({});
    }

    // The check lists as loading fills them: warehouses (ticked as given) and companies with their hidden ids.
    static void fillLists(frmRepStock& w, const std::vector<std::pair<const char*, bool>>& warehouses,
                          const std::vector<std::pair<const char*, bool>>& companies)
    {
        auto* list1 = w.findChild<QListWidget*>(QStringLiteral("List1"));
        auto* list2 = w.findChild<QListWidget*>(QStringLiteral("List2"));
        auto* ids = w.findChild<QComboBox*>(QStringLiteral("cboComId"));
        for (const auto& [code, on] : warehouses) {
            // Passing the list as parent appends the item and gives the list ownership, so the
            // items go away with the window.
            auto* item = new QListWidgetItem(QString::fromUtf8(code), list1);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
        for (const auto& [id, on] : companies) {
            auto* item = new QListWidgetItem(QStringLiteral("PT ") + QLatin1String(id), list2);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            // The id is added in the same pass as the visible row, so entry n of cboComId belongs
            // to row n of List2: "PT PT2" in row 1 has its id PT2 at index 1. Adding one without
            // the other would pair a tick with the wrong company.
            ids->addItem(QLatin1String(id));
        }
    }

    // Plays one table row on a window in a fixed order (dates, clicks, typed text), then takes the
    // request and checks it against the window's own data source before returning it for the
    // caller's comparisons.
    static ReportRequest read(ReportWindow& w, const QStringList& clicks, const std::map<QString, QString>& typed)
    {
        // The date boxes are optional here, so a window that lacks one can use the same helper.
        if (auto* d = w.findChild<ui::DateBox*>(QStringLiteral("dtpDate0")))
            d->setDate(kFirst);
        if (auto* d = w.findChild<ui::DateBox*>(QStringLiteral("dtpDate1")))
            d->setDate(kLast);
        // Clicks go in the order listed, and the order counts: Option5 followed by optALL must end
        // on every layer. A click on a check box toggles it from its loaded state.
        for (const QString& name : clicks) {
            auto* b = w.findChild<QAbstractButton*>(name);
            // click() does nothing on a disabled button, so this reports the name instead of
            // letting the row go on with a choice that was never made. The expectation does not
            // stop the test, hence the null test below.
            EXPECT_TRUE(b && b->isEnabled()) << name.toStdString();
            if (b)
                b->click();
        }
        // The text goes in after the clicks, so nothing a click does to the boxes can overwrite
        // it.
        for (const auto& [name, text] : typed)
            w.findChild<QLineEdit*>(name)->setText(text);
        const ReportRequest r = w.fullRequest();
        auto src = w.source();
        // Each filter key in the request must be one the source accepts, so a key spelled
        // differently on the two sides fails here by name, without a database.
        for (auto it = r.filters.constBegin(); it != r.filters.constEnd(); ++it)
            EXPECT_TRUE(src->takesFilter(it.key())) << it.key().toStdString();
        EXPECT_TRUE(src->runsQuery(r.query)) << r.query.toStdString();
        return r;
    }

    QString m_ptName, m_ptId;
    clsSystem m_sys;
    clsSystem* m_saved = nullptr;
};

// Builds the parameters in the order the request must hold them, since vectors compare element by
// element. A null ismax adds no entry at all, so such a row also proves that ISMAX is absent, not
// merely empty.
std::vector<std::pair<QString, QString>> expectedParams(const char* title2, const char* ismax)
{
    std::vector<std::pair<QString, QString>> out{{QStringLiteral("TITLE1"), QStringLiteral("PT Contoh Dagang")},
                                                 {QStringLiteral("TITLE2"), QString::fromUtf8(title2)}};
    if (ismax)
        out.emplace_back(QStringLiteral("ISMAX"), QLatin1String(ismax));
    return out;
}

TEST_F(StockReportRequests, StockCard)
{
    // The quote in G'02 must come through unchanged: the filter carries the plain id, not an
    // escaped one.
    const QStringList both{"G01", "G'02"};
    const QStringList login{"GEN"};
    const QStringList ticked{"GEN", "PT2"};
    // The ticked companies are expected only for optRekap, optMax and optMin without optNilai;
    // every other row expects the login company, whatever is ticked.
    const struct {
        const char* what;
        QStringList clicks;
        std::map<QString, QString> typed;
        const char* templ;
        const char* title2;
        const char* ismax;  // nullptr: not set
        QStringList companies;
        // These agree with ismax: "Y" goes with isMax, "N" with isMin, and a null ismax with both
        // false.
        bool isMax, isMin;
    } rows[] = {
        {"as loaded: the summary", {}, {}, "StockCard_Global", "Laporan Rekap Kartu Stock Dari 01/05/2024 s/d 31/05/2024", nullptr,
         login, false, false},
        {"the detail without a brand", {"optDetail"}, {}, "StockCard",
         "Laporan Perincian Kartu Stock Dari 01/05/2024 s/d 31/05/2024", nullptr, login, false, false},
        {"the summary of one brand", {}, {{"txtEntri2", "ABC"}}, "StockCard_Global",
         "Laporan Rekap Merek : ABC Dari 01/05/2024 s/d 31/05/2024", nullptr, login, false, false},
        {"the summary with prices", {"ChkHarga"}, {}, "StockCard_Global2",
         "Laporan Rekap Kartu Stock Dari 01/05/2024 s/d 31/05/2024", nullptr, login, false, false},
        {"prices count only with the summary", {"ChkHarga", "optDetail"}, {}, "StockCard",
         "Laporan Perincian Kartu Stock Dari 01/05/2024 s/d 31/05/2024", nullptr, login, false, false},
        {"category, brand and type", {"optKategori"}, {{"txtEntri3", "KAT"}}, "StockCard_Kategori",
         "Laporan Rekap Kartu Stock Dari 01/05/2024 s/d 31/05/2024", nullptr, login, false, false},
        {"per warehouse: the ticked companies", {"optRekap"}, {}, "StockCard_Rkp",
         "Laporan Rekap Kartu Stock Dari 01/05/2024 s/d 31/05/2024", nullptr, ticked, false, false},
        {"over the maximum", {"optMax"}, {}, "StockCard_MaxMin", "Daftar Stock yang melebihi Max Qty Dari 01/05/2024 s/d 31/05/2024",
         "Y", ticked, true, false},
        {"under the minimum, a brand does not name the title", {"optMin"}, {{"txtEntri2", "ABC"}}, "StockCard_MaxMin",
         "Daftar Stock yang dibawah Min Qty Dari 01/05/2024 s/d 31/05/2024", "N", ticked, false, true},
        {"values: the detail at cost", {"optNilai"}, {}, "StockFIFO",
         "Laporan Perincian Kartu Stock Dari 01/05/2024 s/d 31/05/2024", nullptr, login, false, false},
        {"values per warehouse: the login company alone", {"optNilai", "optRekap"}, {}, "StockFIFO_Rkp",
         "Laporan Rekap Kartu Stock Dari 01/05/2024 s/d 31/05/2024", nullptr, login, false, false},
        {"values by category, brand and type", {"optNilai", "optKategori"}, {}, "SC_Kategori_Bal",
         "Laporan Rekap Kartu Stock Dari 01/05/2024 s/d 31/05/2024", nullptr, login, false, false},
        {"values per category", {"optNilai", "optStkCat"}, {}, "STK_Kategori_Bal",
         "Laporan Rekap Kartu Stock Dari 01/05/2024 s/d 31/05/2024", nullptr, login, false, false},
        {"the tax summary", {"optNilai", "optSumTax"}, {}, "StockFIFO_Tax",
         "Laporan Rekap Kartu Stock Dari 01/05/2024 s/d 31/05/2024", nullptr, login, false, false},
        {"values over the maximum: the login company alone", {"optNilai", "optMax"}, {}, "StockCard_MaxMin",
         "Daftar Stock yang melebihi Max Qty Dari 01/05/2024 s/d 31/05/2024", "Y", login, true, false},
        {"values under the minimum", {"optNilai", "optMin"}, {}, "StockCard_MaxMin",
         "Daftar Stock yang dibawah Min Qty Dari 01/05/2024 s/d 31/05/2024", "N", login, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new window for each row, so no option or text carries over from the row before.
        frmRepStock w;
        // The last warehouse and the last company are unticked, so a filter that took whole lists
        // would show G03 or PT3 and fail.
        fillLists(w, {{"G01", true}, {"G'02", true}, {"G03", false}}, {{"GEN", true}, {"PT2", true}, {"PT3", false}});
        const ReportRequest r = read(w, row.clicks, row.typed);
        EXPECT_EQ(r.refusal, QString());
        EXPECT_EQ(r.templateName, QLatin1String(row.templ));
        EXPECT_EQ(r.query, QStringLiteral("OpenReportDetail"));
        EXPECT_EQ(r.caption, QStringLiteral("Laporan Daftar Saldo Stock"));
        EXPECT_EQ(r.parameters, expectedParams(row.title2, row.ismax));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Gudang")).toStringList(), both);
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Company")).toStringList(), row.companies);
        // A missing key also reads as false, so the false rows accept a flag that is left out as
        // well as one set to false.
        EXPECT_EQ(r.filters.value(QStringLiteral("IsMax")).toBool(), row.isMax);
        EXPECT_EQ(r.filters.value(QStringLiteral("IsMin")).toBool(), row.isMin);
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date1")).toDate(), kFirst);
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Date2")).toDate(), kLast);
        // Gives the text the row typed into a box, or an empty string if it typed none, so
        // untouched boxes are checked to yield an empty filter.
        const auto typed = [&](const char* box) {
            const auto it = row.typed.find(QLatin1String(box));
            return it == row.typed.end() ? QString() : it->second;
        };
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Merek")).toString(), typed("txtEntri2"));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Kategori")).toString(), typed("txtEntri3"));
    }
}

// The product range, the zero balances and the boxes reach the builder as typed; an empty list of warehouses,
// or of companies where they are read, is refused before anything opens.
TEST_F(StockReportRequests, StockCardRangesAndRefusals)
{
    const char* refused = "Tidak ada gudang atau perusahaan yang dipilih...!!!";
    const struct {
        const char* what;
        std::vector<std::pair<const char*, bool>> warehouses, companies;
        QStringList clicks;
        std::map<QString, QString> typed;
        // Empty boxes are expected to become the bounds "0" and "zzzzzzzzzz"; typed codes must
        // arrive as they are, including the quote and the single backslash of P'01\.
        const char* stock1, *stock2;
        // True as loaded; one click on chkSaldo turns it false.
        bool saldoNol;
        // An empty string means the request is accepted.
        const char* refusal;
    } rows[] = {
        {"empty boxes: the whole range", {{"G01", true}}, {{"GEN", true}}, {}, {}, "0", "zzzzzzzzzz", true, ""},
        {"typed codes with a quote and a backslash; zero balances left out", {{"G01", true}}, {{"GEN", true}}, {"chkSaldo"},
         {{"txtEntri0", "P'01\\"}, {"txtEntri1", "P99"}}, "P'01\\", "P99", false, ""},
        {"no warehouse ticked", {{"G01", false}}, {{"GEN", true}}, {}, {}, "0", "zzzzzzzzzz", true, refused},
        {"Check ALL cleared", {{"G01", true}, {"G02", true}}, {{"GEN", true}}, {"chkALL"}, {}, "0", "zzzzzzzzzz", true, refused},
        {"no company ticked where the companies count", {{"G01", true}}, {{"GEN", false}}, {"optRekap"}, {}, "0", "zzzzzzzzzz", true,
         refused},
        {"no company ticked where they do not count", {{"G01", true}}, {{"GEN", false}}, {"optDetail"}, {}, "0", "zzzzzzzzzz", true, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        frmRepStock w;
        fillLists(w, row.warehouses, row.companies);
        // Refused rows pass through the same source checks, and their range and zero balance
        // filters are still compared below.
        const ReportRequest r = read(w, row.clicks, row.typed);
        EXPECT_EQ(r.refusal, QLatin1String(row.refusal));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Stock1")).toString(), QString::fromUtf8(row.stock1));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Stock2")).toString(), QString::fromUtf8(row.stock2));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_SaldoNol")).toBool(), row.saldoNol);
    }
}

TEST_F(StockReportRequests, StockAging)
{
    const struct {
        const char* what;
        QStringList clicks;
        std::map<QString, QString> typed;
        // The same digit is expected twice, as the TYPE parameter and as the R_Type filter:
        // Option3 gives "3" in both, optALL gives "1".
        const char* band;
    } rows[] = {
        {"as loaded: every layer", {}, {}, "1"},
        {"up to six months, one brand", {"Option2"}, {{"txtEntri2", "ABC"}}, "2"},
        {"six months to a year, one category", {"Option3"}, {{"txtEntri3", "K'1"}}, "3"},
        {"one to two years", {"Option4"}, {}, "4"},
        {"over two years", {"Option5"}, {{"txtEntri2", "ABC"}, {"txtEntri3", "KAT"}}, "5"},
        {"back to every layer", {"Option5", "optALL"}, {}, "1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        frmRepUmurstock w;
        const ReportRequest r = read(w, row.clicks, row.typed);
        EXPECT_EQ(r.templateName, QStringLiteral("StockAging"));
        EXPECT_EQ(r.query, QStringLiteral("OpenReportUmurStock"));
        EXPECT_EQ(r.caption, QStringLiteral("Laporan Daftar Umur Stock"));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments. TITLE2 is the same for every band and names no dates.
        EXPECT_EQ(r.parameters, (std::vector<std::pair<QString, QString>>{{QStringLiteral("TITLE1"), QStringLiteral("PT Contoh Dagang")},
                                                                          {QStringLiteral("TITLE2"), QStringLiteral("Laporan Umur Stock")},
                                                                          {QStringLiteral("TYPE"), QLatin1String(row.band)}}));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Type")).toString(), QLatin1String(row.band));
        const auto typed = [&](const char* box) {
            const auto it = row.typed.find(QLatin1String(box));
            return it == row.typed.end() ? QString() : it->second;
        };
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Merek")).toString(), typed("txtEntri2"));
        EXPECT_EQ(r.filters.value(QStringLiteral("R_Kategori")).toString(), typed("txtEntri3"));
    }
}

}  // namespace stockrequests
