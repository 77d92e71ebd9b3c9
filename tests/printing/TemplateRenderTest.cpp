// Every document template printed from the record set of the member that feeds it, with the parameters its
// window sets: the PDF shows the document number, a line, the parameters and the total.
#include "PrintFixture.h"
#include "ReportTestSupport.h"

#include "core/Globals.h"
#include "platform/report/Report.h"
#include "printing/clsReport.h"

#include <QFile>

#include <functional>
#include <map>

using namespace printtest;

namespace {

struct RenderCase {
    const char* templateName;
    std::function<void(clsReport&)> open;  // writes the fixture and opens the member
    std::map<QString, QString> params;
    QStringList shown;   // texts found on the first page
    QStringList hidden;  // texts that must not be there
};

class TemplateRender : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addSupplier(QStringLiteral("V1"), QStringLiteral("CV Sumber Baut"));
        addCustomer(QStringLiteral("C1"), QStringLiteral("PT Pelanggan Setia"));
        addProduct(QStringLiteral("P1"), QStringLiteral("Baut M10"));
        addProduct(QStringLiteral("P2"), QStringLiteral("Mur M10"));
        addWarehouse(QStringLiteral("G1"), QStringLiteral("Gudang Pusat"));
        addWarehouse(QStringLiteral("G2"), QStringLiteral("Gudang Cabang"));
    }

    void render(const RenderCase& c)
    {
        SCOPED_TRACE(c.templateName);
        clsReport rpt;
        c.open(rpt);
        ASSERT_TRUE(rpt.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        ASSERT_GT(rpt.DataSource(0)->RecordCount(), 0);
        auto r = reporttest::reportFromFile(reporttest::reportsDir() + QLatin1Char('/') + QLatin1String(c.templateName)
                                            + QStringLiteral(".rpt"));
        ASSERT_TRUE(r);
        for (const auto& [name, value] : c.params)
            EXPECT_TRUE(r->setParameter(name, value)) << "no parameter " << name.toStdString();
        r->setDataSource(rpt.DataSource(0));
        const QString text = reporttest::lines(reporttest::renderPages(*r).value(0)).join(QLatin1Char('\n'));
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << text.toStdString();
        for (const QString& s : c.hidden)
            EXPECT_FALSE(text.contains(s)) << "unexpected \"" << s.toStdString() << "\" in\n" << text.toStdString();
        rpt.CloseData();
    }
};

void purchaseOrder(clsReport& rpt)
{
    addOrder(QStringLiteral("OP-0001"));
    addOrderLine(QStringLiteral("OP-0001"), 1, QStringLiteral("P1"), 3, 1000);
    addOrderLine(QStringLiteral("OP-0001"), 2, QStringLiteral("P2"), 2, 250, 10);
    addOrderCharge(QStringLiteral("OP-0001"), 1, QStringLiteral("6100"), 5000);
    rpt.setFaktur(QStringLiteral("OP-0001"));
    rpt.OpenOrderBeli();
}

const std::map<QString, QString> kOrderParams = {
    {"PT", "PT Contoh Dagang"}, {"DIBUAT", "ADMIN"}, {"TERBILANG", "Delapan Ribu Empat Ratus Lima puluh Rupiah"},
    {"PPN", "11"}, {"ALAMAT", "Jl. Gajah Mada 5"}, {"Contact", "Bu Rina"}, {"Keterangan", "Kirim pagi"},
    {"tglKirim", "10-03-2026"}, {"paymentterms", "30 hari"}};

std::map<QString, QString> with(std::map<QString, QString> params, const QString& name, const QString& value)
{
    params[name] = value;
    return params;
}

TEST_P(TemplateRender, DocumentTemplates)
{
    const RenderCase cases[] = {
        {"OrderBeli", purchaseOrder, with(kOrderParams, "Type", "1"),
         {"OP-0001", "Baut M10", "Ongkos 6100", "PT Contoh Dagang", "ADMIN", "Delapan Ribu Empat Ratus", "Bu Rina",
          "30 hari", "8,500.00"},
         {}},
        {"OrderBeli", purchaseOrder, with(kOrderParams, "Type", "0"),
         {"OP-0001", "Mur M10", "PT Contoh Dagang"},
         {"8,500.00", "1,000.00", "Harga"}},
    };
    for (const RenderCase& c : cases) {
        render(c);
        exec(QStringLiteral("DELETE FROM Inv_Order_Pembelian"));
        exec(QStringLiteral("DELETE FROM Inv_Order_Pembelian_Detail"));
        exec(QStringLiteral("DELETE FROM Inv_Order_Pembelian_Charges"));
    }
}

}  // namespace

ERP_DB_TEST_SUITE(TemplateRender);
