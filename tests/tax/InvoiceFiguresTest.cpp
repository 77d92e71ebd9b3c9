// One figure from the delivery to the tax office: for each kind of receivable invoice the amount billed, the
// stored tax base and VAT, the tax invoice's figures and the comma-record export state the same amounts. Each
// invoice's figures are worked out as its window works them out (the outstanding list's offer, the totals
// routine the window runs on screen and again at the save), saved, printed and exported; every print is laid
// out on its template and its pages read as their reader reads them (each total the sum of the figures above it).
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

#include <QFile>

#include <functional>

#include <cmath>
#include <QTemporaryDir>

#include "QStringPrinters.h"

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
            // Laid out on its template and read as its reader would: every page adds up, its figures formatted.
            EXPECT_FALSE(testsupport::renderJob(job, rows).isEmpty()) << job.templateName.toStdString();
            // The sum of the lines the page lists above its totals.
            double sum = 0;
            if (rows && rows->isOpen() && rows->fieldIndex(QStringLiteral("Amount")) >= 0)
                for (int i = 0; i < rows->RecordCount(); ++i)
                    sum += rows->valueAt(i, rows->fieldIndex(QStringLiteral("Amount"))).toDouble();
            m_lineSums << sum;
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

    // A posted delivery of C1: one line of `lines`, less a header discount `headerDisc` spread on the line, and
    // its VAT on what is left.
    void delivery(const char* no, double lines, double headerDisc)
    {
        const double vat = (lines - headerDisc) * 0.11;
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, PCTPPN, PPN, "
             "PCTDISC, JLHDISC, Posted, IsCancel) values (?, ?, 'S', ?, ?, 'C1', 'IDR', 1, ?, 11, ?, 0, ?, 1, 0)",
             {sPTID, sLOID, QLatin1String(no), kDay, lines, vat, headerDisc});
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, Qty, Harga, Amount, JlhDisc, Global_Disc) "
             "values (?, ?, ?, 'S', 'P1', 'PCS', 4, ?, ?, 0, ?)",
             {sPTID, sLOID, QLatin1String(no), lines / 4, lines, headerDisc});
    }

    // What the invoice window's outstanding list offers for sale `no`: its tax base and VAT.
    receivables::BilledLine offered(const QString& no)
    {
        clsAR ar;
        ar.R_Date1 = kDay;
        ar.OpenDataDetail(QString(), QStringLiteral("C1"), QStringLiteral("IDR"), QString(), true);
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

    QList<documents::PrintJob> m_jobs;
    QList<double> m_lineSums;
};
ERP_DB_TEST_SUITE(InvoiceFigures);

// The invoice and what it is worked out from, as its window holds them.
struct Shape {
    const char* what;
    const char* number;
    const char* currency;
    const char* delivery;  // billed sale, or none for an invoice without billed sales
    double typedAmount;    // the amount typed on an invoice without billed sales
    double discount;       // the discount amount typed
    double deduction;      // a down payment deducted (tax base; its VAT at 11 %)
    double rate, taxRate;
    // What every document states: amount, discount, VAT; the tax base and VAT in rupiah.
    double amount, disc, vat, dppIdr, ppnIdr;
    // The export's JUMLAH_DPP (the goods before a down payment deducted) and its objects' sums.
    double fkDpp, fkPpn, ofDpp, ofPpn;
};

// A delivery with a header discount billed with a down payment deducted, a discount typed over a delivery, a
// free invoice with a discount, a dollar invoice with a discount: stored, printed and exported in both layouts
// alike.
TEST_P(InvoiceFigures, EveryKindStatesOneSetOfFiguresStoredPrintedAndExported)
{
    delivery("SJ-1", 33844000, 844000);
    delivery("SJ-2", 5500000, 0);
    // The down payment deducted: its own invoice of 5,000,000 and 550,000 VAT, taxed in February.
    {
        receivables::InvoiceDraft dp;
        dp.number = QStringLiteral("DP-1");
        dp.customerId = QStringLiteral("C1");
        dp.currency = QStringLiteral("IDR");
        dp.kind = QStringLiteral("3");
        dp.date = dp.glDate = dp.taxDate = dp.dueDate = QDate(2026, 2, 10);
        dp.amount = dp.totalDppIdr = 5000000;
        dp.vatPercent = 11;
        dp.vat = dp.totalPpnIdr = 550000;
        dp.accRevenue = dp.accReceivable = QStringLiteral("1000");
        dp.taxNo = QStringLiteral("010.000-26.00000001");
        ASSERT_EQ(dp.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        exec("update Inv_AR set Posted=1 where NoFaktur='DP-1'");
    }
    const Shape shapes[] = {
        {"a delivery net of its header discount, a down payment deducted", "INV-1", "IDR", "SJ-1", 0, 0, 5000000, 1, 1,
         28000000, 0, 3080000, 28000000, 3080000, 33000000, 3630000, 33000000, 3630000},
        {"a discount typed over a delivery", "INV-2", "IDR", "SJ-2", 0, 500000, 0, 1, 1,
         5500000, 500000, 550000, 5000000, 550000, 5000000, 550000, 5000000, 550000},
        {"a free invoice less 10 %", "INV-3", "IDR", nullptr, 12000000, 1200000, 0, 1, 1,
         12000000, 1200000, 1188000, 10800000, 1188000, 10800000, 1188000, 10800000, 1188000},
        {"a dollar invoice less its discount, at the tax rate", "INV-4", "USD", nullptr, 1250, 50, 0, 16250, 16310,
         1250, 50, 132, 19572000, 2152920, 19572000, 2152920, 19572000, 2152920},
    };
    int serial = 2;
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        const QString currency = QLatin1String(s.currency);
        receivables::InvoiceDraft d;
        d.number = QLatin1String(s.number);
        d.customerId = QStringLiteral("C1");
        d.currency = currency;
        d.date = d.glDate = d.taxDate = d.dueDate = kDay;
        d.rate = s.rate;
        d.taxRate = s.taxRate;
        d.vatPercent = 11;
        d.discount = s.discount;
        d.accRevenue = d.accReceivable = QStringLiteral("1000");
        d.remark = QStringLiteral("Pompa air");
        d.taxNo = QStringLiteral("010.000-26.0000000%1").arg(serial++);
        if (s.delivery) {
            // The sale as the outstanding list offers it, the totals as the window computes them on screen and at the save.
            const receivables::BilledLine line = offered(QLatin1String(s.delivery));
            receivables::TotalsInput in;
            in.lines = {line};
            if (s.deduction > 0)
                in.deductions = {{s.deduction, s.deduction * 0.11}};
            in.currency = currency;
            in.invoiceDate = kDay;
            in.amount = line.dpp - s.deduction;
            in.ppnPercent = 11;
            in.discount = s.discount;
            in.discountPercent = line.dpp ? s.discount / line.dpp * 100 : 0;
            const receivables::Totals t = receivables::calcTotals(in);
            d.kind = QStringLiteral("1");
            d.amount = t.amount;
            d.discount = t.discount;
            d.vat = t.ppnAmount;
            d.dpAr = t.dpAr;
            d.totalDppIdr = t.totalDppIdr;
            d.totalPpnIdr = t.totalPpnIdr;
            d.lines = {{QLatin1String(s.delivery), line.dpp, line.ppn, line.rate}};
            if (s.deduction > 0) {
                receivables::InvoiceDraft::DownPayment dp;
                dp.dpNo = QStringLiteral("DP-1");
                dp.dpp = dp.idrDpp = s.deduction;
                dp.ppn = dp.idrPpn = s.deduction * 0.11;
                dp.rate = dp.taxRate = 1;
                d.downPayments = {dp};
            }
        } else {
            d.kind = QStringLiteral("2");
            d.amount = s.typedAmount;
            const double vat = receivables::vatAmount(s.typedAmount - s.discount, 11, currency);
            const receivables::UnbilledHome h = receivables::unbilledHome(s.typedAmount, s.discount, 11, vat, s.rate, s.taxRate, currency);
            d.vat = h.ppnAmount;
            d.totalDppIdr = h.totalDppIdr;
            d.totalPpnIdr = h.totalPpnIdr;
        }
        ASSERT_EQ(d.save(true), DocumentSave::Result::Saved) << sErrMsg.toStdString();

        // Stored.
        auto row = cnn().query(QStringLiteral("select JlhFaktur, JLHDISC, PPN, TotalPPN_IDR from Inv_AR where NoFaktur=?"), {d.number});
        ASSERT_TRUE(row && row->isOpen() && !row->Eof());
        EXPECT_DOUBLE_EQ(row->number(QStringLiteral("JlhFaktur")), s.amount);
        EXPECT_DOUBLE_EQ(row->number(QStringLiteral("JLHDISC")), s.disc);
        EXPECT_DOUBLE_EQ(row->number(QStringLiteral("PPN")), s.vat);
        EXPECT_DOUBLE_EQ(row->number(QStringLiteral("TotalPPN_IDR")), s.ppnIdr);

        // The tax invoice: the base the VAT stands on, in its currency and in rupiah.
        const QMap<QString, QString> p = printed(d.number, [](clsAR& ar) { receivables::PrintFakturPajak(ar); });
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("DPP")).toDouble(), s.amount - s.disc);
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("PPN")).toDouble(), s.vat);
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("DISC")).toDouble(), s.disc);
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("DPPIDR")).toDouble(), s.dppIdr);
        EXPECT_DOUBLE_EQ(p.value(QStringLiteral("PPNIDR")).toDouble(), s.ppnIdr);
        // VAT is the rate of the base, as the form says; the form states the base and rate the 2025 import states.
        EXPECT_DOUBLE_EQ(std::floor(s.dppIdr * 0.11 + 1e-6), s.ppnIdr);
        EXPECT_TRUE(p.value(QStringLiteral("PPNLABEL")).startsWith(QStringLiteral("PPN = 12% x DPP Nilai Lain (11/12 x DPP) ")))
            << p.value(QStringLiteral("PPNLABEL")).toStdString();

        // The invoice and its receipt: the lines less the down payment deducted are the amount, less the discount
        // and with the VAT the amount billed.
        const double billed = s.amount - s.disc + s.vat;
        prompter.answer(true);
        const QMap<QString, QString> inv = printed(d.number, [](clsAR& ar) { receivables::PrintFaktur(ar, QString()); });
        EXPECT_EQ(prompter.takeTexts().size(), 1);
        EXPECT_DOUBLE_EQ(inv.value(QStringLiteral("TOTAL")).toDouble(), s.amount);
        EXPECT_DOUBLE_EQ(inv.value(QStringLiteral("TAGIHAN")).toDouble(), billed);
        ASSERT_EQ(m_lineSums.size(), 1);
        EXPECT_NEAR(m_lineSums[0] - inv.value(QStringLiteral("PANJAR")).toDouble(), s.amount, 0.001);
        exec("update Inv_AR set PrnInv=1");
        const QMap<QString, QString> receipt = printed(d.number, [](clsAR& ar) { receivables::PrintKwitansi(ar, 2); });
        ASSERT_EQ(m_lineSums.size(), 1);
        EXPECT_NEAR(m_lineSums[0] - receipt.value(QStringLiteral("PANJAR")).toDouble() - receipt.value(QStringLiteral("DISC")).toDouble()
                        + receipt.value(QStringLiteral("PPN")).toDouble(),
                    billed, 0.001);
        EXPECT_DOUBLE_EQ(receipt.value(QStringLiteral("TAGIHAN")).toDouble(), billed);
    }

    // The comma-record export: the invoice's totals, and objects that add up to them (in rupiah).
    const QMap<QString, QList<QStringList>> file = commaExport();
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        const QList<QStringList> records = file.value(QLatin1String(s.number));
        ASSERT_FALSE(records.isEmpty());
        EXPECT_EQ(records[0][10].toDouble(), s.fkDpp);
        EXPECT_EQ(records[0][11].toDouble(), s.fkPpn);
        double dpp = 0, ppn = 0;
        for (int i = 1; i < records.size(); ++i) {
            // Each object: price x quantity is its total, less its discount its tax base.
            const QStringList& o = records[i];
            EXPECT_NEAR(o[3].toDouble() * o[4].toDouble(), o[5].toDouble(), 0.01) << o.join(QLatin1Char('|')).toStdString();
            EXPECT_NEAR(o[5].toDouble() - o[6].toDouble(), o[7].toDouble(), 0.01) << o.join(QLatin1Char('|')).toStdString();
            dpp += o[7].toDouble();
            ppn += o[8].toDouble();
        }
        EXPECT_NEAR(dpp, s.ofDpp, 0.01);
        EXPECT_NEAR(ppn, s.ofPpn, 0.5);
    }

    // The 2025 layout: every invoice written, its rows declaring what it bills (after a down payment deducted,
    // what is left), each row adding up, the VAT to the cent of the invoice's.
    const QMap<QString, QList<QStringList>> details = export2025();
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        const QList<QStringList> rows = details.value(QLatin1String(s.number));
        ASSERT_FALSE(rows.isEmpty());
        double dpp = 0, ppn = 0;
        for (const QStringList& r : rows) {
            const QString line = r.join(QLatin1Char('|'));
            EXPECT_NEAR(r[5].toDouble() * r[6].toDouble() - r[7].toDouble(), r[8].toDouble(), 0.01) << line.toStdString();
            EXPECT_EQ(r[11].toDouble(), std::round(r[11].toDouble() * 100) / 100) << line.toStdString();
            dpp += r[8].toDouble();
            ppn += r[11].toDouble();
        }
        EXPECT_NEAR(dpp, s.dppIdr, 0.001);
        EXPECT_NEAR(ppn, s.ppnIdr, 0.001);
    }
}

}  // namespace invoice_figures
