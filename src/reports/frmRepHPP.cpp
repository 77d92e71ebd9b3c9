/*
 * Prints the cost of goods sold of a period by product, Merek or customer, within two amount
 * limits. The "Print By :" buttons steer most of the window: they select the label of the single
 * code box, the register its button opens, and the template, query and order that request() sets.
 * source() maps the query name of the request to a call on clsReport, so the names in both methods
 * must stay equal. A detail print exists only by customer, and request() refuses it for the other
 * two.
 */
#include "reports/frmRepHPP.h"

#include "masters/partners/frmSupplier.h"
#include "masters/products/frmStock.h"
#include "masters/reference/frmMerek.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/ValueFormat.h"
#include "printing/clsReport.h"

#include <QLabel>

using reports::ReportRequest;

namespace {

// Positions of the "Print By :" buttons, which also index kHppCodeLabels; the three orders must
// agree.
constexpr int kHppByProduct = 0, kHppByMerek = 1, kHppByCustomer = 2;
constexpr int kHppDetail = 0;
// Used with both signs as the starting limits, so the range is wide open until the user narrows
// it.
constexpr double kHppBound = 999999999999.0;
const char* const kHppCodeLabels[] = {"Product : ", "Merek : ", "Customer : "};

}  // namespace

frmRepHPP::frmRepHPP() : ReportWindow(QStringLiteral("frmRepHPP"), QStringLiteral("Laporan Harga Pokok Penjualan"))
{
    addPeriod();
    optBy = addOptions(QStringLiteral("fraBy"), QStringLiteral("Print By :"),
                       {{"optproduk", "Product"}, {"optMerek", "Merek"}, {"optNofaktur", "Customer"}});
    optType = addOptions(QStringLiteral("fraType"), QStringLiteral("Print Type :"), {{"optDet", "Detail"}, {"optSum", "Summary"}});
    QPushButton* cmdStock = nullptr;
    txtCode = addCode(QStringLiteral("txtEntri0"), QLatin1String(kHppCodeLabels[kHppByCustomer]), QStringLiteral("cmdStock"), &cmdStock);
    cboSales = addPersonCodes(QStringLiteral("cboSales"), QStringLiteral("Salesman :"));
    const QString amountFormat = QStringLiteral("#,###,###,###,##0.00");
    tdbJumlah[0] = form().number(QStringLiteral("tdbJumlah0"), QStringLiteral("Amount :"), amountFormat);
    tdbJumlah[1] = form().number(QStringLiteral("tdbJumlah1"), QStringLiteral("s/d Amount :"), amountFormat);
    addButtons();

    m_stockPicker = addPicker<frmStock, clsStock>(
        [](frmStock& w, clsStock* d, const QString& seek) { w.ShowLookUp(d, seek, QStringLiteral("A")); },
        [](const clsStock& d) { return d.StockId(); });
    m_merekPicker = addPicker<frmMerek, clsMerek>([](frmMerek& w, clsMerek* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                                  [](const clsMerek& d) { return d.ID(); });
    m_customerPicker = addPicker<frmCustomer, clsCustomer>(
        [](frmCustomer& w, clsCustomer* d, const QString& seek) { w.ShowLookUp(d, seek); },
        [](const clsCustomer& d) { return d.CUST_ID; });
    // The one "---" button asks the register that fits "Print By :".
    attachPicker(
        [this] {
            // The choice is read when the function is called, so the register follows the current
            // button. Whatever is neither product nor Merek ends at the customers.
            const int by = chosen(optBy);
            return by == kHppByProduct ? m_stockPicker : by == kHppByMerek ? m_merekPicker : m_customerPicker;
        },
        cmdStock, txtCode);
    for (QRadioButton* b : optBy)
        connect(b, &QRadioButton::clicked, this, [this] { printByChanged(); });
    // This must follow the creation of the buttons and boxes it sets. Within the constructor the
    // call reaches this class's own version, even for a derived object.
    loadDefaults();
}

// By customer, summary, every margin (the choices of a fresh window, and again at each loading).
void frmRepHPP::loadDefaults()
{
    optBy[kHppByCustomer]->setChecked(true);
    optType[1]->setChecked(true);
    // Checking a button from code emits no clicked signal, so the label and the code box are
    // brought into line here, after the new choice is in place.
    printByChanged();
    tdbJumlah[0]->setValue(-kHppBound);
    tdbJumlah[1]->setValue(kHppBound);
}

// A code of one register is never passed as a code of another: a new choice empties the box.
void frmRepHPP::printByChanged()
{
    // Pressing the button already chosen also emits clicked, so the code is emptied then as well.
    txtCode->clear();
    if (auto* l = findChild<QLabel*>(QStringLiteral("lbltxtEntri0")))
        l->setText(QLatin1String(kHppCodeLabels[std::max(0, chosen(optBy))]));
}

ReportRequest frmRepHPP::request() const
{
    const int by = std::max(0, chosen(optBy));
    const bool detail = chosen(optType) == kHppDetail;
    ReportRequest r;
    // By customer the detail switch changes both the template and the query, while the order is
    // the same for the two.
    if (by == kHppByCustomer) {
        r.templateName = detail ? QStringLiteral("HPPNo_Det") : QStringLiteral("HPPNo");
        r.query = detail ? QStringLiteral("OpenHPPNoDetail") : QStringLiteral("OpenHPPNo");
        r.sort = QStringLiteral("cust_id, tglfaktur, nofaktur");
    } else {
        // The refusal is set but the method goes on, so the request still names the summary
        // template and its query.
        if (detail)
            r.refusal = QStringLiteral("Untuk report detail product/Merek tidak ada, detail hanya dicetak by customer...!!!");
        r.templateName = QStringLiteral("HPP");
        r.query = by == kHppByMerek ? QStringLiteral("OpenMEREK") : QStringLiteral("OpenHPP");
        r.sort = by == kHppByMerek ? QStringLiteral("merek_id") : QStringLiteral("stockid");
    }
    r.caption = QStringLiteral("Laporan HPP Stock ");
    // Each limit is turned into text once and used twice, as a filter and as a printed parameter,
    // so the page shows the very figures that were passed to the query.
    const QString limit1 = ui::ValueFormat::plain(tdbJumlah[0]->value());
    const QString limit2 = ui::ValueFormat::plain(tdbJumlah[1]->value());
    // R_Stock carries the code from the box whatever register it came from, and the query named
    // above gives it its meaning. By Merek, for example, a Merek code travels in R_Stock to
    // OpenMEREK().
    r.filters = {
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("R_Date2"), dtpDate[1]->date()},
        {QStringLiteral("R_Stock"), txtCode->text()},
        {QStringLiteral("R_Amount1"), limit1},
        {QStringLiteral("R_Amount2"), limit2},
        {QStringLiteral("R_Sales"), cboSales->currentText()},
    };
    const QString fmt = QStringLiteral("dd-MM-yyyy");
    r.setParameter(QStringLiteral("TITLE2"), QStringLiteral("Laporan Harga Pokok Penjualan Dari Tanggal ")
                                                 + dtpDate[0]->date().toString(fmt) + QStringLiteral(" s/d ")
                                                 + dtpDate[1]->date().toString(fmt));
    r.setParameter(QStringLiteral("LIMIT1"), limit1);
    r.setParameter(QStringLiteral("LIMIT2"), limit2);
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepHPP::source() const
{
    using S = reports::DataClassSource<clsReport>;
    // The four query names lead to three methods: both customer forms call OpenHPPNo(), with true
    // for the detail rows and false for the summary.
    return std::make_unique<S>(
        std::vector<S::Binding>{S::setter("R_Date1", &clsReport::setR_Date1), S::setter("R_Date2", &clsReport::setR_Date2),
                                S::setter("R_Stock", &clsReport::setR_Stock), S::setter("R_Amount1", &clsReport::setR_Amount1),
                                S::setter("R_Amount2", &clsReport::setR_Amount2), S::setter("R_Sales", &clsReport::setR_Sales)},
        std::map<QString, S::Query>{{QStringLiteral("OpenHPP"), [](clsReport& d) { d.OpenHPP(); }},
                                    {QStringLiteral("OpenMEREK"), [](clsReport& d) { d.OpenMEREK(); }},
                                    {QStringLiteral("OpenHPPNo"), [](clsReport& d) { d.OpenHPPNo(false); }},
                                    {QStringLiteral("OpenHPPNoDetail"), [](clsReport& d) { d.OpenHPPNo(true); }}},
        [](clsReport& d) { return d.DataSource(0); }, [](clsReport& d) { d.CloseData(); });
}

#include "moc_frmRepHPP.cpp"
