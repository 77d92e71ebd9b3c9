/*
 * Prints the cash and cheque receipts from one data object that opens several record sets for a
 * single report. request() picks one of two templates and gathers the filters, and KasGiroSource
 * hands those to KasGiroData, runs its queries in a fixed order and then offers the main rows, the
 * subreports' rows and the cheque total. The filters must be applied before run(), and the rows
 * and the total are meaningful only once run() has returned true.
 */
#include "reports/frmRepKasGIro.h"

#include "core/Globals.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/ValueFormat.h"
#include "reports/KasGiroData.h"

using reports::ReportRequest;

namespace {

// Shared by request(), which asks for the query, and runsQuery(), which recognises it, so the two
// cannot drift apart.
const char* const kKasGiroQuery = "OpenValKasGiro";

// The five record sets: the main lines, four subreports and the cheque total as the GIRO parameter.
class KasGiroSource : public reports::ReportSource {
public:
    // This list guards apply(): a name added here needs its own branch there, or its value would
    // land in R_Print_Address.
    bool takesFilter(const QString& name) const override
    {
        return QStringList{"R_Date1", "R_Date2", "R_Customer", "R_Customer2", "R_Sales", "R_Print_Address"}.contains(name);
    }
    bool runsQuery(const QString& name) const override { return name == QLatin1String(kKasGiroQuery); }
    // A name outside the list throws instead of being dropped, so a report cannot come out wider
    // than was asked for. The map is walked in key order, so filters with smaller keys are already
    // stored when it throws.
    void apply(const QVariantMap& filters) override
    {
        for (auto it = filters.constBegin(); it != filters.constEnd(); ++it) {
            if (!takesFilter(it.key()))
                throw std::logic_error("report filter not taken: " + it.key().toStdString());
            const QString k = it.key();
            if (k == QLatin1String("R_Date1"))
                m_data.R_Date1 = it.value().toDate();
            else if (k == QLatin1String("R_Date2"))
                m_data.R_Date2 = it.value().toDate();
            else if (k == QLatin1String("R_Customer"))
                m_data.R_Customer = it.value().toString();
            else if (k == QLatin1String("R_Customer2"))
                m_data.R_Customer2 = it.value().toString();
            else if (k == QLatin1String("R_Sales"))
                m_data.R_Sales = it.value().toString();
            else
                m_data.R_Print_Address = it.value().toString();
        }
    }
    // The notes, the cheques (their total first), the cash and then the main lines; the first failure ends it.
    bool run(const QString& query) override
    {
        // A wrong query name is a programming error and throws, while a query that does not open
        // is reported by returning false.
        if (!runsQuery(query))
            throw std::logic_error("report query not run: " + query.toStdString());
        m_data.OpenValBukti();
        if (!reports::queryOpened(m_data.Notes()))
            return false;
        m_data.OpenValGiro();
        if (!reports::queryOpened(m_data.Cheques()))
            return false;
        m_data.OpenValKasTunai();
        // One call fills two sets, the cash totals and the cash lines, and both must be open
        // before the main query runs.
        if (!reports::queryOpened(m_data.CashTotals()) || !reports::queryOpened(m_data.CashLines()))
            return false;
        m_data.OpenValKasGiro();
        return reports::queryOpened(m_data.Main());
    }
    db::Recordset* rows() override { return m_data.Main(); }
    // The names tie each set to its subreport. The pointers are handed on from m_data unchecked,
    // and after a failed run() the later sets have not been opened by that run, so its result has
    // to be tested first.
    std::vector<std::pair<QString, db::Recordset*>> subreports() override
    {
        return {{QStringLiteral("KasTunai"), m_data.CashLines()},
                {QStringLiteral("Giro"), m_data.Cheques()},
                {QStringLiteral("NoBukti"), m_data.Notes()},
                {QStringLiteral("TotalKas"), m_data.CashTotals()}};
    }
    // The total is known only after the cheques have been read, so this must be called after
    // run(). It goes to the template as formatted text, not as a number.
    std::vector<std::pair<QString, QString>> parameters() override
    {
        return {{QStringLiteral("GIRO"), ui::ValueFormat::number(m_data.GiroTotal, QStringLiteral("#,##0.00"))}};
    }
    void close() override { m_data.CloseData(); }

private:
    KasGiroData m_data;
};

}  // namespace

frmRepKasGIro::frmRepKasGIro() : ReportWindow(QStringLiteral("frmRepKasGIro"), QStringLiteral("Laporan Kas Tunai & GIro"))
{
    // request() relies on these positions: 0 is Salesman, 1 is No Validasi.
    optTemplate = addOptions(QStringLiteral("fraTemplate"), QStringLiteral("Template"), {{"optSales", "Salesman"}, {"optNo", "No Validasi"}});
    addPeriod(QStringLiteral("Tanggal Validasi :"));
    addPartnerRange(Partner::Customer);
    cboSales = addPersonCodes(QStringLiteral("cboSales"), QStringLiteral("Salesman :"));
    chkPrintAddress = form().check(QStringLiteral("chkPrintAddress"), QStringLiteral("Print Alamat "));
    addButtons();
}

void frmRepKasGIro::loadDefaults()
{
    optTemplate[0]->setChecked(true);
    chkPrintAddress->setChecked(false);
}

ReportRequest frmRepKasGIro::request() const
{
    ReportRequest r;
    const bool byNumber = optTemplate[1]->isChecked();
    r.templateName = byNumber ? QStringLiteral("ValKasGiro_No") : QStringLiteral("ValKasGiro");
    // The salesman template groups by salesman; the other keeps the query's order (date, validation).
    if (!byNumber)
        r.sort = QStringLiteral("sales_id, PayDate, PayNo");
    r.caption = QStringLiteral("Laporan Daftar Pelunasan Kas Tunai & Giro");
    r.query = QLatin1String(kKasGiroQuery);
    // The GIRO parameter comes from the data itself, so the query has to run before the template
    // can receive its parameters.
    r.queryFirst = true;
    // The range filters start with the name R_Customer, and the salesman and address choices are
    // added after them. Every name put in here must be one that takesFilter() accepts, or apply()
    // throws.
    putRangeFilters(r, QStringLiteral("R_Customer"));
    r.filters.insert(QStringLiteral("R_Sales"), cboSales->currentText());
    r.filters.insert(QStringLiteral("R_Print_Address"), chkPrintAddress->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    r.setParameter(QStringLiteral("TITLE2"), QStringLiteral("Laporan Pelunasan Kas & Giro Dari Validasi Tanggal ") + periodText());
    return r;
}

// Each call builds a new source with its own KasGiroData, so filters and record sets are not
// shared between runs.
std::unique_ptr<reports::ReportSource> frmRepKasGIro::source() const { return std::make_unique<KasGiroSource>(); }

#include "moc_frmRepKasGIro.cpp"
