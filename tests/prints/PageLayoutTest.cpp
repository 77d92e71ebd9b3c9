// How the documents' pages are laid out, read page by page from the PDF: a short invoice fits its half sheet
// with its words, remark and signer, the remark once; a long one runs over pages that each name the invoice and
// its customer and are numbered, with its totals on the last page only, adding up the lines of every page.
#include "DbTest.h"
#include "JobRender.h"

#include "core/Globals.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerLinks.h"
#include "receivables/ARPrints.h"
#include "receivables/ARSave.h"
#include "receivables/clsAR.h"

#include "QStringPrinters.h"

namespace page_layout {

const QDate kDay(2026, 3, 10);

class PageLayout : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sys().setToday(kDay);
        sPTName = QStringLiteral("PT Contoh Dagang");
        sLoAlamat = QStringLiteral("Jl. Niaga 1\r\nJakarta");
        sLoNPWP = QStringLiteral("01.234.567.8-901.000");
        sPegNama = QStringLiteral("Andi Wijaya");
        sPegJab = QStringLiteral("Direktur");
        dLoTglPKP = QDate(2010, 5, 4);
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");
        exec("insert into Inv_BP (BP_Id, BP_Name, Address, City, Terms) values ('C1', 'PT Pelanggan Setia', 'Jl. Sudirman 2', 'Bandung', 30)");
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C1")}, QStringLiteral("C"))) << sErrMsg.toStdString();
        exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FAtasNama, FAlamat, FTglKukuh) values "
             "('C1', '02.345.678.9-012.000', 'PT Pelanggan Setia', 'Jl. Pajak 9', ?)",
             {QDate(2015, 1, 1)});
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            m_jobs << job;
            m_pages = testsupport::renderJob(job, rows);
        });
        documents::DocumentServices::setPrintedAnswer([](const documents::PrintJob&) { return false; });
    }
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        documents::DocumentServices::setPrintedAnswer(nullptr);
        DbTest::TearDown();
    }
    void exec(const char* sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(QLatin1String(sql), params)) << sql << "\n" << cnn().errorText().toStdString();
    }

    // A posted delivery of C1 with `count` lines, line i of i pumps at 100,000, and the invoice over it (in a
    // bonded zone for `mode` "2" and "3") less `discount`, with VAT at 11 % and a remark; returns the sum of the lines.
    double invoiceOverDelivery(const QString& invoice, int count, const QString& mode = QString(), double discount = 0)
    {
        const QString sj = QStringLiteral("SJ-") + invoice;
        double sum = 0;
        for (int i = 1; i <= count; ++i) {
            const QString stock = QStringLiteral("P%1-%2").arg(invoice).arg(i, 2, 10, QLatin1Char('0'));
            exec("insert into Inv_Stock (StockId, StockName, Unit, isaktif, isbuild) values (?, ?, 'PCS', 0, 0)",
                 {stock, QStringLiteral("Pompa Air Tipe %1").arg(i)});
            exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, Qty, Harga, Amount, JlhDisc, Global_Disc) "
                 "values (?, ?, ?, 'S', ?, 'PCS', ?, 100000, ?, 0, 0)",
                 {sPTID, sLOID, sj, stock, i, i * 100000.0});
            sum += i * 100000.0;
        }
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, PCTPPN, PPN, "
             "PCTDISC, JLHDISC, Posted, IsCancel) values (?, ?, 'S', ?, ?, 'C1', 'IDR', 1, ?, 11, ?, 0, 0, 1, 0)",
             {sPTID, sLOID, sj, kDay, sum, sum * 0.11});
        receivables::InvoiceDraft d;
        d.number = invoice;
        d.customerId = QStringLiteral("C1");
        d.currency = QStringLiteral("IDR");
        d.kind = QStringLiteral("1");
        d.date = d.glDate = d.taxDate = kDay;
        d.dueDate = kDay.addDays(30);
        d.rate = d.taxRate = 1;
        d.amount = sum;
        d.vatPercent = 11;
        d.discount = discount;
        d.totalDppIdr = sum - discount;
        d.vat = d.totalPpnIdr = (sum - discount) * 0.11;
        d.freeVat = !mode.isEmpty();
        d.remark = QStringLiteral("Pompa air proyek Cikarang");
        d.accRevenue = d.accReceivable = QStringLiteral("1000");
        d.taxNo = QStringLiteral("010.000-26.%1").arg(++m_serial, 8, 10, QLatin1Char('0'));
        d.lines = {{sj, sum, d.vat, 1}};
        EXPECT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        return sum;
    }

    // Invoice `no` printed from its list in `mode` on a half or a full sheet; the text of each page.
    QStringList printInvoice(const QString& no, bool halfPage, const QString& mode = QString())
    {
        clsAR ar;
        ar.Tipe = QStringLiteral("S");
        ar.Periode1 = QDate(2020, 1, 1);
        ar.Periode2 = QDate(2030, 12, 31);
        ar.OpenData();
        EXPECT_TRUE(ar.DataSource(0)->Find(QStringLiteral("NoFaktur = '") + no + QLatin1Char('\'')));
        m_jobs.clear();
        m_pages.clear();
        prompter.answer(halfPage);
        receivables::PrintFaktur(ar, mode);
        prompter.takeTexts();
        EXPECT_EQ(m_jobs.size(), 1) << sErrMsg.toStdString();
        return m_pages;
    }

    QList<documents::PrintJob> m_jobs;
    QStringList m_pages;
    int m_serial = 0;
};
ERP_DB_TEST_SUITE(PageLayout);

// Short invoices on a half sheet: one page with the lines, the figures, the words, the remark once and the
// signer, also with a discount, and on the bonded-zone half sheet with its VAT statement.
TEST_P(PageLayout, AShortInvoiceFitsItsHalfSheetWithTheRemarkOnce)
{
    const struct {
        const char* what;
        const char* number;
        double discount;
        const char* mode;
        const char* templateName;
    } cases[] = {
        {"three lines", "INV-A", 0, "", "Faktur_2025"},
        {"three lines less a discount", "INV-B", 60000, "", "Faktur_2025"},
        {"three lines in a bonded zone", "INV-C", 0, "2", "FakturHF1"},
        {"three lines in a bonded zone, layout III", "INV-D", 0, "3", "FakturHF2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        invoiceOverDelivery(QLatin1String(c.number), 3, QLatin1String(c.mode), c.discount);
        const QStringList pages = printInvoice(QLatin1String(c.number), true, QLatin1String(c.mode));
        ASSERT_EQ(m_jobs.size(), 1);
        EXPECT_EQ(m_jobs[0].templateName, QLatin1String(c.templateName));
        ASSERT_EQ(pages.size(), 1) << testsupport::pagesText(pages).toStdString();
        const QString page = testsupport::pagesText(pages);
        for (const char* shown : {"Pompa Air Tipe 3", "Jumlah tagihan", "Terbilang:", "( Andi Wijaya )", "Halaman 1 dari 1"})
            EXPECT_TRUE(page.contains(QLatin1String(shown))) << shown << "\n" << page.toStdString();
        EXPECT_EQ(page.count(QStringLiteral("Pompa air proyek Cikarang")), 1) << page.toStdString();
    }
}

// Long invoices on either sheet: every page after the first names the invoice and its customer and every page
// is numbered; the figures stand on the last page only (the page reader adds the lines of every page up to
// the sub total).
TEST_P(PageLayout, ALongInvoiceNamesItselfOnEveryPageAndTotalsOnTheLast)
{
    const double sum = invoiceOverDelivery(QStringLiteral("INV-40"), 40);
    EXPECT_DOUBLE_EQ(sum, 82000000);
    for (const bool half : {true, false}) {
        SCOPED_TRACE(half ? "half sheet" : "full sheet");
        const QStringList pages = printInvoice(QStringLiteral("INV-40"), half);
        ASSERT_GE(pages.size(), 2);
        for (int i = 0; i < pages.size(); ++i) {
            const QString page = testsupport::pagesText({pages[i]});
            EXPECT_TRUE(page.contains(QStringLiteral("Halaman %1 dari %2").arg(i + 1).arg(pages.size()))) << page.toStdString();
            if (i > 0) {
                EXPECT_TRUE(page.contains(QStringLiteral("FAKTUR No. INV-40 - PT Pelanggan Setia (lanjutan)"))) << page.toStdString();
            }
            const bool last = i + 1 == pages.size();
            for (const char* figure : {"Sub Total (IDR) 82,000,000.00", "Jumlah tagihan (IDR) 91,020,000.00"})
                EXPECT_EQ(page.contains(QLatin1String(figure)), last) << figure << "\n" << page.toStdString();
        }
    }
}

}  // namespace page_layout
