// One figure from the delivery to the tax office: for each kind of receivable invoice the amount billed, the
// stored tax base and VAT, the invoice, receipt and tax invoice (each page read as laid out, adding up from its
// lines) and both export layouts state the same amounts. Each invoice's figures are worked out as its window
// works them out (the outstanding list's offer, the totals routine the window runs on screen and again at the
// save), saved, printed and exported; every print is also laid out on its template and checked by the shared
// page reader.
#include "DbTest.h"
#include "JobRender.h"

#include "core/Globals.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "receivables/ARMath.h"
#include "receivables/ARPrints.h"
#include "receivables/ARSave.h"
#include "receivables/clsAR.h"
#include "tax/TaxExport.h"
#include "core/LinkAccounts.h"
#include "ledger/mdlGenGL.h"
#include "masters/pattern/WriteTransaction.h"
#include "printing/clsReport.h"
#include "receivables/NKSave.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/WindowHost.h"
#include "receivables/ReceivablesMenus.h"
#include "receivables/frmNK.h"
#include "receivables/clsNK.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "sales/ReturJualMenus.h"
#include "sales/clsReturJual.h"
#include "sales/frmReturJual.h"

#include <QAction>

#include <QFile>

#include <functional>

#include <cmath>
#include <QTemporaryDir>

#include "JobRender.h"
#include "QStringPrinters.h"
#include "platform/ui/ValueFormat.h"

#include <QApplication>

namespace invoice_figures {

const QDate kDay(2026, 3, 10);

class InvoiceFigures : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sys().setToday(kDay);
        sPTName = QStringLiteral("PT Contoh Dagang");
        sLoNPWP = QStringLiteral("01.234.567.8-901.000");
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah'), ('USD', 'Dollar')");
        exec("insert into Inv_Stock (StockId, StockName, Unit, isaktif, isbuild) values ('P1', 'Pompa Air', 'PCS', 0, 0)");
        exec("insert into Inv_BP (BP_Id, BP_Name, Address, City, Terms) values ('C1', 'PT Pelanggan Setia', 'Jl. Sudirman 2', 'Bandung', 30)");
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C1")}, QStringLiteral("C"))) << sErrMsg.toStdString();
        exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FAtasNama, FAlamat, FTglKukuh) values "
             "('C1', '02.345.678.9-012.000', 'PT Pelanggan Setia', 'Jl. Pajak 9', ?)",
             {QDate(2015, 1, 1)});
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            m_jobs << job;
            // The sum of the lines the page lists above its totals.
            double sum = 0;
            if (rows && rows->isOpen() && rows->fieldIndex(QStringLiteral("Amount")) >= 0)
                for (int i = 0; i < rows->RecordCount(); ++i)
                    sum += rows->valueAt(i, rows->fieldIndex(QStringLiteral("Amount"))).toDouble();
            m_lineSums << sum;
            // Laid out on its template and read as its reader would (every page adds up, its figures formatted),
            // where prints are laid out.
            if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
                const auto rendered = testsupport::renderJob(job, rows);
                EXPECT_FALSE(rendered.isEmpty()) << job.templateName.toStdString();
                m_pages << testsupport::pagesText(rendered);
            }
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

    // A posted delivery of C1 in `currency` at `rate`: one line of `qty` pumps, `lines` after its own discount
    // `lineDisc`, less a header discount `headerDisc` spread on the line, and its VAT on what is left.
    void delivery(const char* no, double lines, double headerDisc, double lineDisc = 0, const char* currency = "IDR", double rate = 1,
                  double qty = 4)
    {
        const double vat = (lines - headerDisc) * 0.11;
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, PCTPPN, PPN, "
             "PCTDISC, JLHDISC, Posted, IsCancel) values (?, ?, 'S', ?, ?, 'C1', ?, ?, ?, 11, ?, 0, ?, 1, 0)",
             {sPTID, sLOID, QLatin1String(no), kDay, QLatin1String(currency), rate, lines, vat, headerDisc});
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, Qty, Harga, Amount, JlhDisc, Global_Disc) "
             "values (?, ?, ?, 'S', 'P1', 'PCS', ?, ?, ?, ?, ?)",
             {sPTID, sLOID, QLatin1String(no), qty, (lines + lineDisc) / qty, lines, lineDisc, headerDisc});
    }

    // A posted down-payment invoice of C1 taxed in February, outside the month exported.
    void downPayment(const char* no, const char* currency, double amount, double rate, double taxRate, const char* serial)
    {
        receivables::InvoiceDraft dp;
        dp.number = QLatin1String(no);
        dp.customerId = QStringLiteral("C1");
        dp.currency = QLatin1String(currency);
        dp.kind = QStringLiteral("3");
        dp.date = dp.glDate = dp.taxDate = dp.dueDate = QDate(2026, 2, 10);
        dp.rate = rate;
        dp.taxRate = taxRate;
        dp.amount = amount;
        dp.totalDppIdr = amount * rate;
        dp.vatPercent = 11;
        dp.vat = receivables::vatAmount(amount, 11, dp.currency);
        dp.totalPpnIdr = std::floor(amount * taxRate * 0.11 + 1e-6);
        dp.accRevenue = dp.accReceivable = QStringLiteral("1000");
        dp.taxNo = QLatin1String(serial);
        ASSERT_EQ(dp.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        exec("update Inv_AR set Posted=1 where NoFaktur=?", {dp.number});
    }

    // What the invoice window's outstanding list offers for sale `no`: its tax base and VAT.
    receivables::BilledLine offered(const QString& no, const QString& currency)
    {
        clsAR ar;
        ar.R_Date1 = kDay;
        ar.OpenDataDetail(QString(), QStringLiteral("C1"), currency, QString(), true);
        db::Recordset* rs = ar.DataSource(1);
        EXPECT_TRUE(rs && rs->isOpen());
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            if (rs->text(QStringLiteral("InvoiceNo")) == no)
                return {rs->number(QStringLiteral("DPP")), rs->number(QStringLiteral("PPN")), rs->number(QStringLiteral("Rate"))};
        ADD_FAILURE() << "not offered: " << no.toStdString();
        return {};
    }

    // The parameters of a print of invoice `no` as the list prints it (the sum of its lines in m_lineSums).
    QMap<QString, QString> printed(const QString& no, const std::function<void(clsAR&)>& print)
    {
        clsAR ar;
        ar.Tipe = QStringLiteral("S");
        ar.Periode1 = QDate(2020, 1, 1);
        ar.Periode2 = QDate(2030, 12, 31);
        ar.OpenData();
        EXPECT_TRUE(ar.DataSource(0)->Find(QStringLiteral("NoFaktur = '") + no + QLatin1Char('\'')));
        m_jobs.clear();
        m_lineSums.clear();
        m_pages.clear();
        print(ar);
        QMap<QString, QString> p;
        if (m_jobs.size() != 1) {
            ADD_FAILURE() << "nothing printed for " << no.toStdString() << ": " << sErrMsg.toStdString();
            return p;
        }
        for (const auto& [name, value] : m_jobs[0].parameters)
            p.insert(name, value);
        return p;
    }

    // The comma-record export of March: each invoice's FK record and its OF records, split into fields.
    QMap<QString, QList<QStringList>> commaExport()
    {
        QTemporaryDir dir;
        tax::ExportRequest r;
        r.folder = dir.path();
        r.from = QDate(2026, 3, 1);
        r.to = QDate(2026, 3, 31);
        r.now = QDateTime(QDate(2026, 4, 1), QTime(8, 0));
        const tax::ExportOutcome out = tax::runExport(tax::ExportKind::OutputTax, r);
        EXPECT_TRUE(out.ok) << out.error.toStdString();
        QMap<QString, QList<QStringList>> byInvoice;
        if (out.files.isEmpty())
            return byInvoice;
        QFile f(out.files[0]);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString current;
        for (const QString& line : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char('|'));
            if (fields[0] == QLatin1String("FK") && fields.size() > 18 && fields[1] != QLatin1String("KD_JENIS_TRANSAKSI"))
                current = fields[18].section(QLatin1Char(' '), 0, 0);
            else if (fields[0] != QLatin1String("OF") || fields[1] == QLatin1String("KODE_OBJEK"))
                continue;
            if (!current.isEmpty())
                byInvoice[current] << fields;
        }
        return byInvoice;
    }

    // The 2025-layout export of March: each invoice's detail rows, split into fields.
    QMap<QString, QList<QStringList>> export2025()
    {
        QTemporaryDir dir;
        tax::ExportRequest r;
        r.folder = dir.path();
        r.from = QDate(2026, 3, 1);
        r.to = QDate(2026, 3, 31);
        r.now = QDateTime(QDate(2026, 4, 1), QTime(8, 0));
        const tax::ExportOutcome out = tax::runExport(tax::ExportKind::OutputTax2025, r);
        EXPECT_TRUE(out.ok) << out.error.toStdString();
        QMap<QString, QList<QStringList>> byInvoice;
        if (out.files.size() != 2)
            return byInvoice;
        auto lines = [](const QString& path) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        };
        QMap<QString, QString> invoiceOfRow;
        for (const QString& line : lines(out.files[0])) {
            const QStringList f = line.split(QLatin1Char('|'));
            if (f.size() > 7)
                invoiceOfRow.insert(f[0], f[7].section(QLatin1Char(','), 0, 0));
        }
        for (const QString& line : lines(out.files[1])) {
            const QStringList f = line.split(QLatin1Char('|'));
            if (f.size() > 11 && invoiceOfRow.contains(f[0]))
                byInvoice[invoiceOfRow.value(f[0])] << f;
        }
        return byInvoice;
    }

    // A posted invoice `no` over delivery `sale`, its totals as the window works them out.
    void bill(const char* no, const char* sale, const char* currency, double rate, double taxRate, const char* serial)
    {
        const QString cur = QLatin1String(currency);
        const receivables::BilledLine line = offered(QLatin1String(sale), cur);
        receivables::TotalsInput in;
        in.lines = {line};
        in.currency = cur;
        in.invoiceDate = kDay;
        in.amount = line.dpp;
        in.ppnPercent = 11;
        in.taxRate = taxRate;
        const receivables::Totals t = receivables::calcTotals(in);
        receivables::InvoiceDraft d;
        d.number = QLatin1String(no);
        d.customerId = QStringLiteral("C1");
        d.currency = cur;
        d.kind = QStringLiteral("1");
        d.date = d.glDate = d.taxDate = d.dueDate = kDay;
        d.rate = rate;
        d.taxRate = taxRate;
        d.vatPercent = 11;
        d.accRevenue = d.accReceivable = QStringLiteral("1000");
        d.taxNo = QLatin1String(serial);
        d.amount = t.amount;
        d.vat = t.ppnAmount;
        d.totalDppIdr = t.totalDppIdr;
        d.totalPpnIdr = t.totalPpnIdr;
        d.lines = {{QLatin1String(sale), line.dpp, line.ppn, line.rate}};
        ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        exec("update Inv_AR set Posted=1 where NoFaktur=?", {d.number});
    }

    // `qty` units of the one line of sale `sale` come back on a posted return; its number, `credited` what it
    // credits.
    QString giveBack(const char* sale, const char* currency, double rate, double qty, double* credited)
    {
        clsReturJual::Line back;
        back.fakturJual = QLatin1String(sale);
        back.fakturSeqNo = cnn().scalar(QStringLiteral("select Seq_No from Inv_Penjualan_Detail where NoFaktur=? and Tipe='S'"),
                                        {back.fakturJual})
                               .toLongLong();
        back.stockId = QStringLiteral("P1");
        back.unit = QStringLiteral("PCS");
        back.wareHouseId = QStringLiteral("G1");
        back.qty = qty;
        clsReturJual::Draft ret;
        ret.date = kDay;
        ret.custId = QStringLiteral("C1");
        ret.currencyId = QLatin1String(currency);
        ret.rate = rate;
        ret.pctPPN = 11;
        ret.lines = {back};
        EXPECT_EQ(clsReturJual::SaveReturn(ret, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        cnn().execute(QStringLiteral("update Inv_Penjualan set Posted=1 where Tipe='R' and NoFaktur=?"), {ret.number});
        *credited = ret.amount;
        return ret.number;
    }

    // A credit note over return `ret` (crediting `amount`) as the window saves it, dated kDay at rates `rate` and
    // `taxRate` (the day's, as the window proposes them); its number.
    QString creditNote(const QString& ret, const char* currency, double amount, double rate, double taxRate, const QString& serial)
    {
        receivables::NoteDraft note;
        note.kind = QStringLiteral("1");
        note.date = note.glDate = note.dueDate = kDay;
        note.custId = QStringLiteral("C1");
        note.currency = QLatin1String(currency);
        note.rate = rate;
        note.taxRate = taxRate;
        note.remark = QStringLiteral("retur pompa");
        note.accRevenue = note.accReceivable = QStringLiteral("1000");
        note.accVat = QStringLiteral("2120");
        note.lines = {{QString(), QString(), ret, amount, clsSystem::XRound(amount * 11 / 100, 2), rate}};
        note.figures = receivables::noteFigures(note.lines, note.currency, kDay, {}, rate, taxRate);
        note.tax.taxNo = serial;
        note.tax.taxDate = kDay;
        EXPECT_EQ(receivables::saveCreditNote(note, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        return note.number;
    }

    // A stored figure of the credit note or invoice `no`.
    double arFigure(const QString& no, const char* column)
    {
        return cnn()
            .scalar(QStringLiteral("select %1 from Inv_AR where NoFaktur=?").arg(QLatin1String(column)), {no})
            .toDouble();
    }

    QList<documents::PrintJob> m_jobs;
    QList<double> m_lineSums;
    QStringList m_pages;

    // The page printed last reads `label` followed by `amount` as the page formats it (nothing to read where
    // prints are not laid out).
    void expectPageLine(const QString& label, double amount)
    {
        if (m_pages.isEmpty())
            return;
        const QString line = label + QLatin1Char(' ') + ui::ValueFormat::number(amount, QStringLiteral("#,##0.00"));
        EXPECT_TRUE(m_pages.last().contains(line)) << line.toStdString() << "\n" << m_pages.last().toStdString();
    }
};
ERP_DB_TEST_SUITE(InvoiceFigures);

// A dollar return prints and words its amount in dollars: two of five pumps billed 872.41 USD come back, and the
// priced print states the lines, the VAT and the amount with it under the return's currency, and words that
// amount in the currency's own name, as the credit note over the return does.
TEST_P(InvoiceFigures, AForeignReturnPrintsAndWordsItsOwnCurrency)
{
    delivery("SJ-UR", 872.41, 0, 0, "USD", 16310, 5);
    clsReturJual::Line back;
    back.fakturJual = QStringLiteral("SJ-UR");
    back.fakturSeqNo = cnn().scalar(QStringLiteral("select Seq_No from Inv_Penjualan_Detail where NoFaktur='SJ-UR' and Tipe='S'")).toLongLong();
    back.stockId = QStringLiteral("P1");
    back.unit = QStringLiteral("PCS");
    back.wareHouseId = QStringLiteral("G1");
    back.qty = 2;
    back.harga = 872.41 / 5;
    back.amount = clsSystem::XRound(back.harga * 2, 2);
    clsReturJual::Draft ret;
    ret.date = kDay;
    ret.custId = QStringLiteral("C1");
    ret.currencyId = QStringLiteral("USD");
    ret.rate = 16310;
    ret.pctPPN = 11;
    ret.amount = back.amount;
    ret.lines = {back};
    ASSERT_EQ(clsReturJual::SaveReturn(ret, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    EXPECT_DOUBLE_EQ(ret.amount, 348.96);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    registerSalesReturnWindows();
    ui::ChildWindow* list = ui::WindowHost::instance<frmReturJual>();
    list->ShowMe();
    QCoreApplication::processEvents();
    QAction* priced = list->findChild<QAction*>(QStringLiteral("tlbHarga"));
    ASSERT_TRUE(priced);
    m_jobs.clear();
    m_pages.clear();
    priced->trigger();
    QCoreApplication::processEvents();
    ui::WindowHost::clear();
    ASSERT_EQ(m_jobs.size(), 1) << sErrMsg.toStdString();
    EXPECT_TRUE(m_jobs[0].parameter("TERBILANG").startsWith(QStringLiteral("Tiga Ratus Delapan puluh Tujuh Dollar Tiga puluh Lima Sen")))
        << m_jobs[0].parameter("TERBILANG").toStdString();
    ASSERT_FALSE(m_pages.isEmpty());
    const QString page = m_pages.last();
    for (const char* line : {"Total (USD) 348.96", "PPN 11 % 38.39", "Jumlah (USD) 387.35", "Tiga Ratus Delapan puluh Tujuh Dollar"})
        EXPECT_TRUE(page.contains(QLatin1String(line))) << line << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Rupiah"))) << page.toStdString();
}

// The invoice and what it is worked out from, as its window holds them.
struct Shape {
    const char* what;
    const char* number;
    const char* kind;      // "1" over a delivery, "2" free, "3" a down payment
    const char* currency;
    const char* delivery;  // the sale billed (kind "1")
    double typedAmount;    // the amount typed on an invoice without billed sales
    double discount;       // the discount amount typed
    const char* deducted;  // a down payment deducted, with its tax base and VAT deducted
    double deduction, deductionVat;
    double rate, taxRate;
    bool vat, bonded;      // VAT charged; a bonded-zone sale (07), its VAT not collected
    // What every document states: amount, discount, VAT; the tax base and VAT declared in rupiah; the home
    // value booked (TotalDPP_IDR, at the sales' or the invoice's own rate).
    double amount, disc, ppn, dppIdr, ppnIdr, bookedIdr;
    // The discounts the invoice and receipt take off under the lines (the sales' header discounts with the
    // invoice's) and those of the tax form (the lines' own discounts too, its lines being quantity x price).
    double shownDisc, formDisc;
    // The comma export's JUMLAH_DPP and PPN (the goods before a down payment deducted, that down payment at the
    // value it was declared at) and its objects' sums.
    double fkDpp, fkPpn, ofDpp, ofPpn;
};

// Every kind of invoice: over a delivery with a header discount and a down payment deducted, over a delivery
// with its line discount and a discount typed, free with a discount, in dollars, a down payment, without VAT,
// bonded zone, in dollars over a delivery with a down payment deducted. The amount billed, what is stored, the
// invoice, receipt and tax invoice (each page adding up) and both export layouts state one set of figures.
TEST_P(InvoiceFigures, EveryKindStatesOneSetOfFiguresStoredPrintedAndExported)
{
    delivery("SJ-1", 33844000, 844000);
    delivery("SJ-2", 5500000, 0, 500000);
    delivery("SJ-U", 1000, 0, 0, "USD", 15000);
    // Seven pumps at 2,750,000 less 7.5 %, and 297,283 of the header discount on the line.
    delivery("SJ-R", 17806250, 297283, 1443750, "IDR", 1, 7);
    downPayment("DP-1", "IDR", 5000000, 1, 1, "010.000-26.00000001");
    downPayment("DP-U", "USD", 300, 14000, 14500, "010.000-26.00000020");
    const Shape shapes[] = {
        {"a delivery net of its header discount, a down payment deducted", "INV-1", "1", "IDR", "SJ-1", 0, 0, "DP-1", 5000000,
         550000, 1, 1, true, false,
         28000000, 0, 3080000, 28000000, 3080000, 28000000, 844000, 844000, 33000000, 3630000, 33000000, 3630000},
        {"a discount typed over a delivery with a line discount", "INV-2", "1", "IDR", "SJ-2", 0, 500000, nullptr, 0, 0, 1, 1,
         true, false,
         5500000, 500000, 550000, 5000000, 550000, 5000000, 500000, 1000000, 5000000, 550000, 5000000, 550000},
        {"a free invoice less 10 %", "INV-3", "2", "IDR", nullptr, 12000000, 1200000, nullptr, 0, 0, 1, 1, true, false,
         12000000, 1200000, 1188000, 10800000, 1188000, 10800000, 1200000, 1200000, 10800000, 1188000, 10800000, 1188000},
        {"a dollar invoice less its discount, at the tax rate", "INV-4", "2", "USD", nullptr, 1250, 50.5, nullptr, 0, 0, 16250, 16310,
         true, false,
         1250, 50.5, 131.95, 19563845, 2152022, 19491875, 50.5, 50.5, 19563845, 2152022, 19563845, 2152022},
        {"a down payment", "INV-5", "3", "IDR", nullptr, 3000000, 0, nullptr, 0, 0, 1, 1, true, false,
         3000000, 0, 330000, 3000000, 330000, 3000000, 0, 0, 3000000, 330000, 3000000, 330000},
        {"an invoice without VAT", "INV-6", "2", "IDR", nullptr, 2000000, 200000, nullptr, 0, 0, 1, 1, false, false,
         2000000, 200000, 0, 1800000, 0, 1800000, 200000, 200000, 0, 0, 0, 0},
        {"a bonded-zone invoice less its discount", "INV-7", "2", "IDR", nullptr, 8000000, 800000, nullptr, 0, 0, 1, 1, true, true,
         8000000, 800000, 792000, 7200000, 792000, 7200000, 800000, 800000, 7200000, 792000, 7200000, 792000},
        {"a dollar invoice over a delivery, a down payment deducted at the tax rate", "INV-8", "1", "USD", "SJ-U", 0, 0, "DP-U", 300,
         33, 15500, 16000, true, false,
         700, 0, 77, 11200000, 1232000, 10500000, 0, 0, 15550000, 1710500, 15550000, 1710500},
        {"a discount typed over a delivery of seven with a line and a header discount", "INV-9", "1", "IDR", "SJ-R", 0, 350000, nullptr,
         0, 0, 1, 1, true, false,
         17508967, 350000, 1887486, 17158967, 1887486, 17158967, 647283, 2091033, 17158967, 1887486, 17158967, 1887486},
    };
    int serial = 2;
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        const QString currency = QLatin1String(s.currency);
        receivables::InvoiceDraft d;
        d.number = QLatin1String(s.number);
        d.customerId = QStringLiteral("C1");
        d.currency = currency;
        d.kind = QLatin1String(s.kind);
        d.date = d.glDate = d.taxDate = d.dueDate = kDay;
        d.rate = s.rate;
        d.taxRate = s.taxRate;
        d.vatPercent = s.vat ? 11 : 0;
        d.discount = s.discount;
        d.accRevenue = d.accReceivable = QStringLiteral("1000");
        d.remark = QStringLiteral("Pompa air");
        if (s.vat)
            d.taxNo = QStringLiteral("%1.000-26.0000000%2").arg(s.bonded ? QStringLiteral("070") : QStringLiteral("010")).arg(serial++);
        if (s.bonded) {
            d.taxJenis = QStringLiteral("07");
            d.freeVat = true;
        }
        if (s.deducted) {
            receivables::InvoiceDraft::DownPayment dp;
            dp.dpNo = QLatin1String(s.deducted);
            dp.dpp = s.deduction;
            dp.ppn = s.deductionVat;
            // Valued in rupiah as the window values it, on the down-payment invoice's own figures.
            auto of = cnn().query(QStringLiteral("select JlhFaktur, TotalDPP_IDR, PPN, TotalPPN_IDR, Rate, TaxRate from Inv_AR "
                                                 "where NoFaktur=?"),
                                  {dp.dpNo});
            ASSERT_TRUE(of && of->isOpen() && !of->Eof());
            dp.rate = of->number(QStringLiteral("Rate"));
            dp.taxRate = of->number(QStringLiteral("TaxRate"));
            const receivables::DeductionHome home = receivables::deductionHome(
                dp.dpp, dp.ppn, dp.rate, dp.taxRate,
                {of->number(QStringLiteral("JlhFaktur")), of->number(QStringLiteral("TotalDPP_IDR")), of->number(QStringLiteral("PPN")),
                 of->number(QStringLiteral("TotalPPN_IDR"))});
            dp.idrDpp = home.dpp;
            dp.idrPpn = home.ppn;
            d.downPayments = {dp};
        }
        if (s.delivery) {
            // The sale as the outstanding list offers it, the totals as the window computes them on screen and at the save.
            const receivables::BilledLine line = offered(QLatin1String(s.delivery), currency);
            receivables::TotalsInput in;
            in.lines = {line};
            if (s.deducted)
                in.deductions = {{s.deduction, s.deductionVat}};
            in.currency = currency;
            in.invoiceDate = kDay;
            in.amount = line.dpp - s.deduction;
            in.ppnPercent = 11;
            in.taxRate = s.taxRate;
            in.discount = s.discount;
            in.discountPercent = line.dpp ? s.discount / line.dpp * 100 : 0;
            const receivables::Totals t = receivables::calcTotals(in);
            d.amount = t.amount;
            d.discount = t.discount;
            d.vat = t.ppnAmount;
            d.dpAr = t.dpAr;
            d.totalDppIdr = t.totalDppIdr;
            d.totalPpnIdr = t.totalPpnIdr;
            d.lines = {{QLatin1String(s.delivery), line.dpp, line.ppn, line.rate}};
        } else {
            d.amount = s.typedAmount;
            const double vat = receivables::vatAmount(s.typedAmount - s.discount, d.vatPercent, currency);
            const receivables::UnbilledHome h =
                receivables::unbilledHome(s.typedAmount, s.discount, d.vatPercent, vat, s.rate, s.taxRate, currency);
            d.vat = h.ppnAmount;
            d.totalDppIdr = h.totalDppIdr;
            d.totalPpnIdr = h.totalPpnIdr;
        }
        ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();

        // Stored.
        auto row = cnn().query(QStringLiteral("select JlhFaktur, JLHDISC, PPN, TotalDPP_IDR, TotalPPN_IDR from Inv_AR where NoFaktur=?"),
                               {d.number});
        ASSERT_TRUE(row && row->isOpen() && !row->Eof());
        EXPECT_DOUBLE_EQ(row->number(QStringLiteral("JlhFaktur")), s.amount);
        EXPECT_DOUBLE_EQ(row->number(QStringLiteral("JLHDISC")), s.disc);
        EXPECT_DOUBLE_EQ(row->number(QStringLiteral("PPN")), s.ppn);
        EXPECT_DOUBLE_EQ(row->number(QStringLiteral("TotalDPP_IDR")), s.bookedIdr);
        EXPECT_DOUBLE_EQ(row->number(QStringLiteral("TotalPPN_IDR")), s.ppnIdr);

        // The invoice and its receipt: from the lines down to the amount billed, which leaves out the VAT
        // where it is not collected.
        const double billed = s.amount - s.disc + (s.bonded ? 0 : s.ppn);
        prompter.answer(true);
        const QMap<QString, QString> inv = printed(d.number, [](clsAR& ar) { receivables::PrintFaktur(ar, QString()); });
        EXPECT_EQ(prompter.takeTexts().size(), 1);
        ASSERT_EQ(m_lineSums.size(), 1);
        EXPECT_DOUBLE_EQ(inv.value(QStringLiteral("DISC")).toDouble(), s.shownDisc);
        EXPECT_NEAR(m_lineSums[0] - inv.value(QStringLiteral("PANJAR")).toDouble(), inv.value(QStringLiteral("TOTAL")).toDouble(), 0.001);
        EXPECT_NEAR(inv.value(QStringLiteral("TOTAL")).toDouble() - s.shownDisc, s.amount - s.disc, 0.001);
        EXPECT_NEAR(inv.value(QStringLiteral("TOTAL")).toDouble() - s.shownDisc + inv.value(QStringLiteral("PPN")).toDouble(), billed, 0.001);
        EXPECT_DOUBLE_EQ(inv.value(QStringLiteral("TAGIHAN")).toDouble(), billed);
        expectPageLine(QStringLiteral("Sub Total (%1)").arg(currency), m_lineSums[0]);
        if (s.shownDisc != 0)
            expectPageLine(QStringLiteral("Potongan"), -s.shownDisc);
        expectPageLine(QStringLiteral("Jumlah tagihan (%1)").arg(currency), billed);
        exec("update Inv_AR set PrnInv=1");
        const QMap<QString, QString> receipt = printed(d.number, [](clsAR& ar) { receivables::PrintKwitansi(ar, 2); });
        ASSERT_EQ(m_lineSums.size(), 1);
        EXPECT_DOUBLE_EQ(receipt.value(QStringLiteral("DISC")).toDouble(), s.shownDisc);
        EXPECT_NEAR(m_lineSums[0] - receipt.value(QStringLiteral("PANJAR")).toDouble() - receipt.value(QStringLiteral("DISC")).toDouble()
                        + receipt.value(QStringLiteral("PPN")).toDouble(),
                    billed, 0.001);
        EXPECT_DOUBLE_EQ(receipt.value(QStringLiteral("TAGIHAN")).toDouble(), billed);
        if (s.shownDisc != 0)
            expectPageLine(QStringLiteral("Potongan"), -s.shownDisc);
        expectPageLine(QStringLiteral("Jumlah diterima"), billed);

        if (!s.vat)
            continue;  // no tax invoice without VAT
        // The tax invoice: its lines less the discounts and the down payments are the base the VAT stands on, in
        // its currency and in rupiah; the form states the base and rate the 2025 import states.
        const QMap<QString, QString> p = printed(d.number, [](clsAR& ar) { receivables::PrintFakturPajak(ar); });
        ASSERT_EQ(m_lineSums.size(), 1);
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("DPP")).toDouble(), s.amount - s.disc);
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("DISC")).toDouble(), s.formDisc);
        EXPECT_NEAR(m_lineSums[0] - p.value(QStringLiteral("DISC")).toDouble() - p.value(QStringLiteral("PANJAR")).toDouble(),
                    s.amount - s.disc, 0.001);
        expectPageLine(QStringLiteral("Dikurangi potongan harga"), s.formDisc);
        expectPageLine(QStringLiteral("Dasar Pengenaan Pajak"), s.amount - s.disc);
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("PPN")).toDouble(), s.ppn);
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("DPPIDR")).toDouble(), s.dppIdr);
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("PPNIDR")).toDouble(), s.ppnIdr);
        // Rupiah VAT in whole rupiah, rounded down, whatever the invoice's currency (the bases here are whole
        // rupiah: 11 % of them has no binary error to speak of).
        EXPECT_DOUBLE_EQ(std::floor(s.dppIdr * 11 / 100 + 1e-9), s.ppnIdr);
        EXPECT_TRUE(p.value(QStringLiteral("PPNLABEL")).startsWith(QStringLiteral("PPN = 12% x DPP Nilai Lain (11/12 x DPP) ")))
            << p.value(QStringLiteral("PPNLABEL")).toStdString();
    }

    // The comma-record export: the invoice's totals, and objects that add up to them as written, to the cent
    // (in rupiah); nothing of an invoice without VAT. A dollar down payment deducted is declared at its own tax
    // rate, as it was declared (300 x 14,500, not at the invoice's 16,000).
    const QMap<QString, QList<QStringList>> file = commaExport();
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        const QList<QStringList> records = file.value(QLatin1String(s.number));
        if (!s.vat) {
            EXPECT_TRUE(records.isEmpty());
            continue;
        }
        ASSERT_GT(records.size(), 1);
        EXPECT_EQ(records[0][10].toDouble(), s.fkDpp);
        EXPECT_EQ(records[0][11].toDouble(), s.fkPpn);
        qint64 dpp = 0, ppn = 0;  // in cents
        for (int i = 1; i < records.size(); ++i) {
            // Each object: price x quantity is its total, less its discount its tax base; written to the cent.
            const QStringList& o = records[i];
            EXPECT_NEAR(o[3].toDouble() * o[4].toDouble(), o[5].toDouble(), 0.01) << o.join(QLatin1Char('|')).toStdString();
            EXPECT_NEAR(o[5].toDouble() - o[6].toDouble(), o[7].toDouble(), 0.001) << o.join(QLatin1Char('|')).toStdString();
            for (int f : {7, 8})
                EXPECT_EQ(o[f].toDouble() * 100, std::round(o[f].toDouble() * 100)) << o.join(QLatin1Char('|')).toStdString();
            dpp += std::llround(o[7].toDouble() * 100);
            ppn += std::llround(o[8].toDouble() * 100);
        }
        EXPECT_EQ(dpp, std::llround(records[0][10].toDouble() * 100));
        EXPECT_EQ(ppn, std::llround(records[0][11].toDouble() * 100));
        EXPECT_EQ(dpp, std::llround(s.ofDpp * 100));
        EXPECT_EQ(ppn, std::llround(s.ofPpn * 100));
    }

    // The 2025 layout: every invoice with VAT written, its rows declaring what it bills (after a down payment
    // deducted, what is left), each row adding up, its VAT 12 % of its own other-value base (11/12 of its tax
    // base), both to the cent: the rows' VAT at or above the invoice's whole-rupiah VAT, less than a rupiah a row.
    const QMap<QString, QList<QStringList>> details = export2025();
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        const QList<QStringList> rows = details.value(QLatin1String(s.number));
        if (!s.vat) {
            EXPECT_TRUE(rows.isEmpty());
            continue;
        }
        ASSERT_FALSE(rows.isEmpty());
        double dpp = 0, ppn = 0;
        for (const QStringList& r : rows) {
            const QString line = r.join(QLatin1Char('|'));
            EXPECT_NEAR(r[5].toDouble() * r[6].toDouble() - r[7].toDouble(), r[8].toDouble(), 0.01) << line.toStdString();
            EXPECT_EQ(std::llround(r[9].toDouble() * 100), std::llround(r[8].toDouble() * 1100 / 12)) << line.toStdString();
            EXPECT_EQ(r[10], QStringLiteral("12"));
            EXPECT_EQ(std::llround(r[11].toDouble() * 100), std::llround(r[9].toDouble() * 12)) << line.toStdString();
            dpp += r[8].toDouble();
            ppn += r[11].toDouble();
        }
        EXPECT_NEAR(dpp, s.dppIdr, 0.001);
        // The rows state VAT to the sen; the invoice's whole rupiah drops what is below a rupiah.
        EXPECT_GE(ppn + 1e-6, s.ppnIdr);
        EXPECT_LT(ppn - s.ppnIdr, 1.0 * rows.size());
    }

    // Three of SJ-R's seven pumps come back, taken as the sale-line picker offers them (the line's amount over
    // its quantity). Credited at what they were billed: after the line's 7.5 %, their share of the header
    // discount and their share of INV-9's typed discount (INV-9 billing SJ-R alone: its tax base less that
    // discount, 17,158,967, for the seven). The return, its journal, the credit note over it, the note's tax
    // return form and the export's object of those pumps state the same figure.
    SCOPED_TRACE("a partial return of the discounted delivery");
    const double credited = 7353843;
    EXPECT_NEAR(file.value(QStringLiteral("INV-9")).value(1).value(7).toDouble() * 3 / 7, credited, 0.01);
    const int piutang = LinkAccounts::indexOf(QStringLiteral("PIUTANG"));
    const QString linkBefore = aLinkAcc[piutang];
    aLinkAcc[piutang] = QStringLiteral("1100");
    clsReturJual::Line back;
    back.fakturJual = QStringLiteral("SJ-R");
    back.fakturSeqNo = cnn().scalar(QStringLiteral("select Seq_No from Inv_Penjualan_Detail where NoFaktur='SJ-R' and Tipe='S'")).toLongLong();
    back.stockId = QStringLiteral("P1");
    back.unit = QStringLiteral("PCS");
    back.wareHouseId = QStringLiteral("G1");
    back.qty = 3;
    back.harga = 2543750;
    back.amount = 7631250;
    clsReturJual::Draft ret;
    ret.date = kDay;
    ret.custId = QStringLiteral("C1");
    ret.currencyId = QStringLiteral("IDR");
    ret.pctPPN = 11;
    ret.amount = back.amount;
    ret.lines = {back};
    ASSERT_EQ(clsReturJual::SaveReturn(ret, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    aLinkAcc[piutang] = linkBefore;
    EXPECT_DOUBLE_EQ(ret.amount, credited);
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select JlhFaktur from Inv_Penjualan where NoFaktur=? and Tipe='R'"), {ret.number}).toDouble(),
                     credited);
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select sum(Amount) from Inv_Penjualan_Detail where NoFaktur=? and Tipe='R'"), {ret.number})
                         .toDouble(),
                     credited);
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select sum(round(Qty*Harga, 2) - JlhDisc - Global_Disc) from Inv_Penjualan_Detail "
                                                 "where NoFaktur=? and Tipe='R'"),
                                  {ret.number})
                         .toDouble(),
                     credited);
    // The journal credits the receivable with it, with the discounts booked apart or not.
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "discounts booked apart" : "discounts not booked apart");
        testsupport::storeJournalRule(cnn(), apart);
        {
            WriteTransaction wt(WriteTransaction::Report::SharedError);
            GenGLReturJual(ret.number);
            ASSERT_TRUE(wt.commit()) << sErrMsg.toStdString();
        }
        EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select sum(GLKREDIT) from v_GLJURNAL where GLNOTA=? and GLNOACC='1100'"), {ret.number})
                             .toDouble(),
                         credited);
        exec("delete from v_GLJURNAL");
        exec("delete from v_GLNOTA");
    }
    // The credit note over the posted return, its lines as the note's picker offers the return.
    exec("update Inv_Penjualan set Posted=1 where Tipe='R'");
    receivables::NoteDraft note;
    note.kind = QStringLiteral("1");
    note.date = note.glDate = note.dueDate = kDay;
    note.custId = QStringLiteral("C1");
    note.currency = QStringLiteral("IDR");
    note.remark = QStringLiteral("retur pompa");
    note.accRevenue = note.accReceivable = QStringLiteral("1000");
    note.lines = {{QString(), QString(), ret.number, credited, clsSystem::XRound(credited * 11 / 100, 2), 1}};
    note.figures = receivables::noteFigures(note.lines, note.currency, kDay, {}, 1, 1);
    note.tax.taxNo = QStringLiteral("010.000-26.00000030");
    note.tax.taxDate = kDay;
    ASSERT_EQ(receivables::saveCreditNote(note, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    // Its VAT by the invoices' rule (808,922.73 in whole rupiah, rounded down), stored and stated by every print:
    // the note, its tax return form and the return's own print with prices.
    const double vat = 808922;
    EXPECT_DOUBLE_EQ(note.figures.jlhPPN, vat);
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select PPN from Inv_AR where NoFaktur=? and Tipe='R'"), {note.number}).toDouble(), vat);
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select TotalPPN_IDR from Inv_AR where NoFaktur=? and Tipe='R'"), {note.number}).toDouble(),
                     vat);
    const QString total = ui::ValueFormat::number(credited + vat, QStringLiteral("#,##0.00"));
    const auto fromList = [this](ui::ChildWindow* list, const char* action) {
        list->ShowMe();
        QCoreApplication::processEvents();
        QAction* a = list->findChild<QAction*>(QLatin1String(action));
        m_jobs.clear();
        m_pages.clear();
        if (!a) {
            ADD_FAILURE() << action;
            return;
        }
        a->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(m_jobs.size(), 1) << action << ": " << sErrMsg.toStdString();
    };
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        registerSalesReturnWindows();
        registerReceivablesWindows();
        fromList(ui::WindowHost::instance<frmReturJual>(), "tlbHarga");
        if (!m_jobs.isEmpty()) {
            EXPECT_DOUBLE_EQ(m_jobs[0].parameter("NILAIPPN").toDouble(), vat);
            EXPECT_DOUBLE_EQ(m_jobs[0].parameter("TOTAL").toDouble(), credited + vat);
            EXPECT_FALSE(m_jobs[0].parameter("TERBILANG").contains(QStringLiteral("Sen"))) << m_jobs[0].parameter("TERBILANG").toStdString();
        }
        EXPECT_TRUE(!m_pages.isEmpty() && m_pages.last().contains(total)) << m_pages.value(0).toStdString();
        fromList(ui::WindowHost::instance<frmNK>(), "tlbInvoice");
        EXPECT_TRUE(!m_pages.isEmpty() && m_pages.last().contains(total)) << m_pages.value(0).toStdString();
        // Its remark once, under its label.
        EXPECT_EQ(m_pages.value(0).count(QStringLiteral("retur pompa")), 1) << m_pages.value(0).toStdString();
        fromList(ui::WindowHost::instance<frmNK>(), "tlbFakturPajak");
        EXPECT_TRUE(!m_pages.isEmpty() && m_pages.last().contains(ui::ValueFormat::number(vat, QStringLiteral("#,##0.00"))))
            << m_pages.value(0).toStdString();
        ui::WindowHost::clear();
    }
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select JlhFaktur from Inv_AR where NoFaktur=? and Tipe='R'"), {note.number}).toDouble(),
                     credited);
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select TotalDPP_IDR from Inv_AR where NoFaktur=? and Tipe='R'"), {note.number}).toDouble(),
                     credited);
    // The tax return form lists the pumps returned at that.
    clsReport form;
    form.setFaktur(note.number);
    form.OpenPajakReturJual(QStringLiteral("1"));
    const db::Recordset* rows = form.DataSource(0);
    ASSERT_TRUE(rows && rows->isOpen());
    double listed = 0;
    for (int i = 0; i < rows->RecordCount(); ++i)
        listed += rows->valueAt(i, rows->fieldIndex(QStringLiteral("Amount"))).toDouble();
    EXPECT_DOUBLE_EQ(listed, credited);
}

// The units of one line come back one at a time, each return under a credit note of its own. The returns
// credit the line's billed amount to the sen, the last taking exactly what the others left; the notes reclaim
// the VAT the invoice charged on the line to the rupiah, the last exactly the remainder (each note the VAT of
// the goods credited so far less that of those credited before, whole rupiah rounded down).
TEST_P(InvoiceFigures, ReturnsOfOneUnitAtATimeCreditTheLineAndItsVat)
{
    struct Case {
        const char* what;
        const char* sale;
        const char* invoice;
        const char* serial;
        double billed;
        int units;
        double credited, lastCredited;  // each return but the last; the last
        double invoiceVat;
        QList<double> vats;  // each note's VAT, worked out by hand
    };
    const Case cases[] = {
        // 6,999,999 / 7 = 999,999.857; 11 % of 6,999,999 is 769,999.89. The goods credited after k notes,
        // k x 999,999.86, carry 109,999.98, 219,999.97, ... 659,999.91 of VAT: 109,999, then 110,000 a note.
        {"seven pumps billed 6,999,999.00", "SJ-7", "INV-71", "010.000-26.00000071", 6999999, 7, 999999.86, 999999.84, 769999,
         {109999, 110000, 110000, 110000, 110000, 110000, 110000}},
        // 3,439,503.95 / 3 = 1,146,501.317; 11 % of the line 378,345.43; of 1,146,501.32 126,115.15, of
        // 2,293,002.64 252,230.29.
        {"three pumps billed 3,439,503.95", "SJ-3", "INV-31", "010.000-26.00000031", 3439503.95, 3, 1146501.32, 1146501.31, 378345,
         {126115, 126115, 126115}},
    };
    int serial = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        delivery(c.sale, c.billed, 0, 0, "IDR", 1, c.units);
        bill(c.invoice, c.sale, "IDR", 1, 1, c.serial);
        EXPECT_DOUBLE_EQ(arFigure(QLatin1String(c.invoice), "PPN"), c.invoiceVat);
        EXPECT_DOUBLE_EQ(arFigure(QLatin1String(c.invoice), "TotalPPN_IDR"), c.invoiceVat);
        qint64 base = 0, vat = 0;  // in sen
        for (int unit = 1; unit <= c.units; ++unit) {
            SCOPED_TRACE(unit);
            double credited = 0;
            const QString ret = giveBack(c.sale, "IDR", 1, 1, &credited);
            EXPECT_DOUBLE_EQ(credited, unit < c.units ? c.credited : c.lastCredited);
            const QString note = creditNote(ret, "IDR", credited, 1, 1, QStringLiteral("010.000-26.00000%1").arg(serial++));
            EXPECT_DOUBLE_EQ(arFigure(note, "JlhFaktur"), credited);
            EXPECT_DOUBLE_EQ(arFigure(note, "PPN"), c.vats.value(unit - 1));
            EXPECT_DOUBLE_EQ(arFigure(note, "TotalPPN_IDR"), c.vats.value(unit - 1));
            base += std::llround(credited * 100);
            vat += std::llround(arFigure(note, "PPN") * 100);
        }
        EXPECT_EQ(base, std::llround(c.billed * 100));
        EXPECT_EQ(vat, std::llround(c.invoiceVat * 100));
        // Nothing is left of the line to return.
        clsReturJual::Line back;
        back.fakturJual = QLatin1String(c.sale);
        back.fakturSeqNo = cnn().scalar(QStringLiteral("select Seq_No from Inv_Penjualan_Detail where NoFaktur=? and Tipe='S'"),
                                        {back.fakturJual}).toLongLong();
        back.stockId = QStringLiteral("P1");
        back.qty = 1;
        clsReturJual::Draft over;
        over.date = kDay;
        over.custId = QStringLiteral("C1");
        over.currencyId = QStringLiteral("IDR");
        over.lines = {back};
        EXPECT_EQ(clsReturJual::SaveReturn(over, true), DocumentSave::Result::Failed);
        EXPECT_EQ(sErrMsg, clsReturJual::kOverReturn);
        sErrMsg.clear();
        nErrNo = 0;
    }
}

// Two units of the same line in one return, and a return edited after a later one took the line's last
// units: a line is never credited more than it billed.
TEST_P(InvoiceFigures, ReturnsOfALineNeverCreditMoreThanItBilled)
{
    // 0.05 for four units: 0.0125 a unit, each alone 0.01; two at once 0.03 (0.025 half up).
    delivery("SJ-S", 0.05, 0, 0, "IDR", 1, 4);
    double a = 0, b = 0, c = 0;
    giveBack("SJ-S", "IDR", 1, 2, &a);
    giveBack("SJ-S", "IDR", 1, 1, &b);
    giveBack("SJ-S", "IDR", 1, 1, &c);
    EXPECT_DOUBLE_EQ(a, 0.03);
    EXPECT_DOUBLE_EQ(b, 0.01);
    EXPECT_DOUBLE_EQ(c, 0.01);  // what the others left
    // 0.02 for four units: each unit alone would be 0.01, four 0.04: the third and fourth get what is left.
    delivery("SJ-T", 0.02, 0, 0, "IDR", 1, 4);
    double d[4] = {};
    for (double& x : d)
        giveBack("SJ-T", "IDR", 1, 1, &x);
    EXPECT_DOUBLE_EQ(d[0], 0.01);
    EXPECT_DOUBLE_EQ(d[1], 0.01);
    EXPECT_DOUBLE_EQ(d[2], 0);
    EXPECT_DOUBLE_EQ(d[3], 0);
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select sum(Amount) from Inv_Penjualan_Detail where Tipe='R' and FakturJual='SJ-T'"))
                         .toDouble(),
                     0.02);
}

// A dollar invoice taxed at 16,310; two of its five pumps come back and are credited on a day whose tax rate
// is 16,450. The note reduces the invoice's tax invoice: its rupiah VAT at 16,310 (348.96 x 16,310 =
// 5,691,537.60, 11 % 626,069.14), not at the day's rate (631,443), and the tax rate it states is the invoice's.
// The note over the other three takes what is left of the invoice's VAT, in dollars and in rupiah.
TEST_P(InvoiceFigures, ForeignNoteReclaimsTheVatItsInvoiceCharged)
{
    delivery("SJ-US", 872.41, 0, 0, "USD", 16250, 5);
    bill("INV-US", "SJ-US", "USD", 16250, 16310, "010.000-26.00000090");
    // 872.41 x 16,310 = 14,229,007.10, its 11 % 1,565,190.78; in dollars 95.97.
    EXPECT_DOUBLE_EQ(arFigure(QStringLiteral("INV-US"), "PPN"), 95.97);
    EXPECT_DOUBLE_EQ(arFigure(QStringLiteral("INV-US"), "TotalPPN_IDR"), 1565190);
    double credited = 0;
    const QString ret = giveBack("SJ-US", "USD", 16250, 2, &credited);
    EXPECT_DOUBLE_EQ(credited, 348.96);
    const QString note = creditNote(ret, "USD", credited, 16450, 16450, QStringLiteral("010.000-26.00000091"));
    EXPECT_DOUBLE_EQ(arFigure(note, "PPN"), 38.39);
    EXPECT_DOUBLE_EQ(arFigure(note, "TotalPPN_IDR"), 626069);
    EXPECT_DOUBLE_EQ(arFigure(note, "TaxRate"), 16310);
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select a.TaxRate from Inv_Tax a join Inv_Tax_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID "
                                                 "and a.Autono=b.Autono) where b.DocNo=? and b.DocTipe='R'"),
                                  {note})
                         .toDouble(),
                     16310);
    // The journal reclaims that VAT.
    {
        WriteTransaction wt(WriteTransaction::Report::SharedError);
        GenGLNK(note);
        ASSERT_TRUE(wt.commit()) << sErrMsg.toStdString();
    }
    EXPECT_DOUBLE_EQ(cnn().scalar(QStringLiteral("select sum(GLDEBET) from v_GLJURNAL where GLNOTA=? and GLNOACC='2120'"), {note}).toDouble(),
                     626069);
    // Its tax return form states it in rupiah, at the invoice's rate.
    clsNK n;
    ASSERT_TRUE(n.FindData(note));
    const documents::NoteTaxNumbers t = documents::noteTaxNumbers(n);
    EXPECT_EQ(t.vatIdr, QStringLiteral("626069"));
    EXPECT_DOUBLE_EQ(t.rate, 16310);
    EXPECT_DOUBLE_EQ(t.vat, 38.39);

    // The other three: 523.45 dollars, what is left of the invoice's VAT (95.97 - 38.39, 1,565,190 - 626,069).
    const QString rest = giveBack("SJ-US", "USD", 16250, 3, &credited);
    EXPECT_DOUBLE_EQ(credited, 523.45);
    const QString last = creditNote(rest, "USD", credited, 16450, 16450, QStringLiteral("010.000-26.00000092"));
    EXPECT_DOUBLE_EQ(arFigure(last, "PPN"), 57.58);
    EXPECT_DOUBLE_EQ(arFigure(last, "TotalPPN_IDR"), 939121);
}

// Rupiah VAT in whole rupiah rounded down on every kind that states it: a rupiah invoice, a dollar invoice's
// rupiah VAT, a down payment in either, a credit note in either, at half a rupiah (170.50) and at 99 sen
// (198.99). Stored, printed on the tax invoice and written to the comma export alike.
TEST_P(InvoiceFigures, RupiahVatIsRoundedDownOnEveryKind)
{
    struct Case {
        const char* what;
        const char* number;
        const char* kind;  // "2" free invoice, "3" down payment, "N" credit note without lines
        const char* currency;
        double amount, taxRate;
        double vat, vatIdr;
    };
    const Case cases[] = {
        {"a rupiah invoice, 170.50", "R-1", "2", "IDR", 1550, 1, 170, 170},
        {"a rupiah invoice, 198.99", "R-2", "2", "IDR", 1809, 1, 198, 198},
        {"a dollar invoice, 1,550 rupiah of base", "R-3", "2", "USD", 10, 155, 1.1, 170},
        {"a dollar invoice, 1,809 rupiah of base", "R-4", "2", "USD", 10, 180.9, 1.1, 198},
        {"a rupiah down payment, 170.50", "R-5", "3", "IDR", 1550, 1, 170, 170},
        {"a dollar down payment, 198.99", "R-6", "3", "USD", 10, 180.9, 1.1, 198},
        {"a rupiah credit note, 170.50", nullptr, "N", "IDR", 1550, 1, 170, 170},
        {"a dollar credit note, 198.99", nullptr, "N", "USD", 10, 180.9, 1.1, 198},
    };
    int serial = 200;
    QMap<QString, double> exported;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString currency = QLatin1String(c.currency);
        if (QLatin1String(c.kind) == QLatin1String("N")) {
            receivables::NoteDraft note;
            note.kind = QStringLiteral("2");
            note.date = note.glDate = note.dueDate = kDay;
            note.custId = QStringLiteral("C1");
            note.currency = currency;
            note.rate = note.taxRate = c.taxRate;
            note.accRevenue = note.accReceivable = QStringLiteral("1000");
            const receivables::NoteFigures typed{c.amount, 11, receivables::vatAmount(c.amount, 11, currency), 0, 0};
            note.figures = receivables::noteFigures({}, currency, kDay, typed, c.taxRate, c.taxRate);
            note.tax.taxNo = QStringLiteral("010.000-26.00000%1").arg(serial++);
            note.tax.taxDate = kDay;
            ASSERT_EQ(receivables::saveCreditNote(note, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
            EXPECT_DOUBLE_EQ(arFigure(note.number, "PPN"), c.vat);
            EXPECT_DOUBLE_EQ(arFigure(note.number, "TotalPPN_IDR"), c.vatIdr);
            continue;
        }
        receivables::InvoiceDraft d;
        d.number = QLatin1String(c.number);
        d.customerId = QStringLiteral("C1");
        d.currency = currency;
        d.kind = QLatin1String(c.kind);
        d.date = d.glDate = d.taxDate = d.dueDate = kDay;
        d.rate = d.taxRate = c.taxRate;
        d.vatPercent = 11;
        d.accRevenue = d.accReceivable = QStringLiteral("1000");
        d.taxNo = QStringLiteral("010.000-26.00000%1").arg(serial++);
        d.amount = c.amount;
        const receivables::UnbilledHome h = receivables::unbilledHome(c.amount, 0, 11, receivables::vatAmount(c.amount, 11, currency),
                                                                      c.taxRate, c.taxRate, currency);
        d.vat = h.ppnAmount;
        d.totalDppIdr = h.totalDppIdr;
        d.totalPpnIdr = h.totalPpnIdr;
        ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        EXPECT_DOUBLE_EQ(arFigure(d.number, "PPN"), c.vat);
        EXPECT_DOUBLE_EQ(arFigure(d.number, "TotalPPN_IDR"), c.vatIdr);
        const QMap<QString, QString> p = printed(d.number, [](clsAR& ar) { receivables::PrintFakturPajak(ar); });
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("PPNIDR")).toDouble(), c.vatIdr);
        exported.insert(d.number, c.vatIdr);
    }
    const QMap<QString, QList<QStringList>> file = commaExport();
    for (auto it = exported.cbegin(); it != exported.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QList<QStringList> records = file.value(it.key());
        ASSERT_FALSE(records.isEmpty());
        EXPECT_EQ(records[0][11].toDouble(), it.value());
    }
}

}  // namespace invoice_figures
