// The prints of the receivable invoice list on a recording printer: which template each opens, what it hands
// the template, the print marks set only by a real print, and the posting that the first real print of an
// unposted invoice runs through the posting gate.
#include "ARFixture.h"

#include "JobRender.h"
#include "WindowDriver.h"
#include "WordedFailure.h"
#include "admin/frmIdentitas.h"
#include "core/clsSystem.h"
#include "costing/PostingGate.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Recordset.h"
#include "receivables/ARPrints.h"

#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <QTemporaryDir>

#include <functional>

namespace {

class ARPrints : public ARTest {
protected:
    void SetUp() override
    {
        ARTest::SetUp();
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("DPJUAL"))] = QStringLiteral("2-1300");
        aLinkAcc[LinkAccounts::indexOf(QStringLiteral("SELISIHKURS"))] = QStringLiteral("7-1100");
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('USD', 'Dollar')");
        sPTName = QStringLiteral("PT Penjual Jaya");
        sReportCompany = QStringLiteral("PT Penjual Jaya Tbk");
        sLoAlamat = QStringLiteral("Jl. Niaga 1\r\nJakarta");
        sLoNPWP = QStringLiteral("01.234.567.8-901.000");
        dLoTglPKP = QDate(2010, 5, 4);
        sLoTelp = QStringLiteral("021-5550001");
        sLoKotaAlias = QStringLiteral("Jakarta");
        sPegNama = QStringLiteral("Andi");
        sPegJab = QStringLiteral("Direktur");
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset* rows) {
            jobs << job;
            rowCounts << (rows && rows->isOpen() ? rows->RecordCount() : -1);
            // Laid out on the shipped template: every parameter must be one it declares.
            if (renders)
                pages << testsupport::pagesText(testsupport::renderJob(job, rows));
        });
        documents::DocumentServices::setPrintedAnswer([this](const documents::PrintJob& job) { return !job.previewOnly && operatorPrints; });
        renders = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    }
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        documents::DocumentServices::setPrintedAnswer(nullptr);
        ARTest::TearDown();
    }

    // The invoice list of every GL date standing on invoice `no`, as the list window holds it.
    clsAR& listed(const QString& no)
    {
        m_ar = std::make_unique<clsAR>();
        m_ar->Tipe = QStringLiteral("S");
        m_ar->Periode1 = QDate(2020, 1, 1);
        m_ar->Periode2 = QDate(2030, 12, 31);
        m_ar->OpenData();
        db::Recordset* rs = m_ar->DataSource(0);
        EXPECT_TRUE(rs && rs->isOpen());
        for (rs->MoveFirst(); !rs->Eof() && rs->text(QStringLiteral("NoFaktur")) != no; rs->MoveNext()) {
        }
        EXPECT_FALSE(rs->Eof()) << no.toStdString();
        return *m_ar;
    }
    QVariant column(const char* col, const char* no = "A-1")
    {
        return scalar(QStringLiteral("select %1 from Inv_AR where NoFaktur=? and Tipe='S'").arg(QLatin1String(col)), {QLatin1String(no)});
    }
    void addTaxIdentity(const QString& cust, const QString& name, const QDate& kukuh)
    {
        exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FAtasNama, FAlamat, FTglKukuh) values (?, ?, ?, 'Jl. Pajak 9', ?)",
             {cust, QStringLiteral("NPWP-") + name, name, kukuh});
    }
    // Invoice `no` bills sale SJ-1: 4 PCS of ELEKMAJ-00001 "TV LED" at 5,000,000, 20,000,000 in all.
    void billSaleLines(const QString& no)
    {
        exec("insert into Inv_Stock (StockId, StockName, Unit, isaktif, isbuild) values ('ELEKMAJ-00001', 'TV LED', 'PCS', 0, 0)");
        addSale(QStringLiteral("SJ-1"), QDate(2026, 3, 2), true, QStringLiteral("C1"), QStringLiteral("IDR"), false,
                QStringLiteral("S"), QStringLiteral("0"), 20000000);
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, Harga, Amount, StockAlias) "
             "values (?, ?, 'SJ-1', 'S', 'ELEKMAJ-00001', 'PCS', 'W1', 4, 5000000, 20000000, '')",
             {sPTID, sLOID});
        exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN) values (?, ?, ?, 'S', 'SJ-1', 'S', 20000000, 0)",
             {sPTID, sLOID, no});
    }
    // A down payment of 1,500,000 (VAT 165,000) deducted on invoice `no`.
    void deductDownPayment(const QString& no)
    {
        exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN) values (?, ?, ?, 'S', 'DP-1', 'S', 1500000, 165000)",
             {sPTID, sLOID, no});
    }
    // The page's lines that hold `text`.
    static QStringList linesWith(const QString& page, const QString& text)
    {
        QStringList out;
        for (const QString& l : page.split(QLatin1Char('\n')))
            if (l.contains(text))
                out << l;
        return out;
    }
    void clearRun()
    {
        jobs.clear();
        rowCounts.clear();
        pages.clear();
    }

    QList<documents::PrintJob> jobs;
    QList<int> rowCounts;
    QStringList pages;
    bool operatorPrints = true;
    bool renders = false;

private:
    std::unique_ptr<clsAR> m_ar;
};
ERP_DB_TEST_SUITE(ARPrints);

TEST_P(ARPrints, EachPrintOpensTheTemplateOfItsLayoutYearAnswerKindAndCurrency)
{
    enum Print { Invoice, Receipt, TaxInvoice };
    struct Case {
        Print print;
        const char* mode;  // invoice layout, or the receipt's "1" / "2"
        QDate date;
        bool halfPage;
        const char* kind;
        const char* currency;
        const char* expected;
    };
    const QDate y2024(2024, 12, 31), y2025(2025, 1, 1), y2026(2026, 3, 5);
    const Case cases[] = {
        {Invoice, "", y2024, true, "1", "IDR", "Faktur"},
        {Invoice, "", y2024, false, "1", "IDR", "Faktur2"},
        {Invoice, "", y2025, true, "1", "IDR", "Faktur_2025"},
        {Invoice, "", y2026, false, "2", "USD", "Faktur2_2025"},
        {Invoice, "2", y2024, true, "1", "IDR", "FakturHF1"},
        {Invoice, "2", y2026, false, "1", "IDR", "FakturF1"},
        {Invoice, "3", y2024, true, "3", "USD", "FakturHF2"},
        {Invoice, "3", y2025, false, "1", "IDR", "FakturF2"},
        {Receipt, "1", y2026, false, "2", "IDR", "Kwitansi"},
        {Receipt, "2", y2024, false, "1", "USD", "Kwitansi2"},
        {TaxInvoice, "", y2026, false, "3", "IDR", "FakturPSTR_P"},
        {TaxInvoice, "", y2026, false, "3", "USD", "FakturPSTR_USD_P"},
        {TaxInvoice, "", y2024, false, "1", "IDR", "FakturPSTR"},
        {TaxInvoice, "", y2026, false, "2", "USD", "FakturPSTR_USD"},
    };
    addTaxIdentity(QStringLiteral("C1"), QStringLiteral("PT Satu Pajak"), QDate(2020, 1, 1));
    // Nothing is printed for real: only the choice of the template and what it is given are looked at.
    operatorPrints = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        exec("delete from Inv_AR");
        clearRun();
        addInvoice({.no = "A-1", .gl = c.date, .cur = QString::fromLatin1(c.currency), .kind = QString::fromLatin1(c.kind),
                    .freePpn = QByteArray(c.mode) == "2" || QByteArray(c.mode) == "3"});
        exec("update Inv_AR set PrnInv=1");  // the receipt wants the invoice printed first
        clsAR& ar = listed(QStringLiteral("A-1"));
        switch (c.print) {
        case Invoice:
            prompter.answer(c.halfPage);
            receivables::PrintFaktur(ar, QString::fromLatin1(c.mode));
            break;
        case Receipt:
            receivables::PrintKwitansi(ar, QByteArray(c.mode).toInt());
            break;
        case TaxInvoice:
            receivables::PrintFakturPajak(ar);
            break;
        }
        EXPECT_EQ(prompter.takeTexts(), c.print == Invoice
                                            ? QStringList{"Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"}
                                            : QStringList{});
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs[0].templateName, QString::fromLatin1(c.expected));
        EXPECT_EQ(jobs[0].number, QStringLiteral("A-1"));
        if (renders) {
            ASSERT_EQ(pages.size(), 1);
            EXPECT_FALSE(pages[0].isEmpty());
        }
    }
}

TEST_P(ARPrints, TheInvoicePrintHandsOverAmountsWordsDeliveriesDownPaymentsAndTheFacilityText)
{
    struct Case {
        const char* name;
        const char* mode;
        bool freePpn;
        double ppn;
        const char* kind;
        int taxDesc;  // the tax record's facility remark, -1 none
        const char* pt, *words, *ketppn;
    };
    const Case cases[] = {
        {"VAT collected", "", false, 110, "1", -1, "PT Penjual Jaya", "Seribu Seratus Sepuluh Rupiah ", ""},
        {"no VAT", "", false, 0, "1", -1, " ", "Seribu Rupiah ", ""},
        {"free receivable", "", false, 110, "2", -1, "PT Penjual Jaya", "Seribu Seratus Sepuluh Rupiah ", ""},
        {"VAT not collected", "", true, 110, "1", -1, "PT Penjual Jaya", "Seribu Rupiah  ( Free PPN ) ", ""},
        {"layout II names no Free PPN", "2", true, 110, "1", 18, "PT Penjual Jaya", "Seribu Rupiah ",
         "PAJAK PERTAMBAHAN NILAI TIDAK DIPUNGUT\r\nBERDASARKAN PP NOMOR 41 TAHUN 2021"},
        {"layout III", "3", true, 110, "1", 7, "PT Penjual Jaya", "Seribu Rupiah  ( Free PPN ) ",
         "PPN TIDAK DIPUNGUT SESUAI PP PENIMBUNAN TEMPAT BERIKAT"},
        {"layout III without a tax record", "3", true, 110, "1", -1, "PT Penjual Jaya", "Seribu Rupiah  ( Free PPN ) ",
         "PPN TIDAK DIPUNGUT SESUAI PP PENIMBUNAN TEMPAT BERIKAT"},
    };
    operatorPrints = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from Inv_AR");
        exec("delete from Inv_AR_Detail");
        exec("delete from Inv_AR_DP");
        exec("delete from Inv_Tax");
        exec("delete from Inv_Tax_Detail");
        clearRun();
        addInvoice({.no = "A-1", .ppn = c.ppn, .kind = QString::fromLatin1(c.kind), .freePpn = c.freePpn, .due = QDate(2026, 4, 4)});
        for (const char* sale : {"SJ-2", "SJ-1"})
            exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'A-1', 'S', ?, 'S')",
                 {sPTID, sLOID, QLatin1String(sale)});
        exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN) values (?, ?, 'A-1', 'S', 'DP-1', 'S', 250.5, 27.55)",
             {sPTID, sLOID});
        // Another location's deduction and a credit note's are not this invoice's.
        exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN) values (?, 'ZZ', 'A-1', 'S', 'DP-2', 'S', 1000, 0)",
             {sPTID});
        exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN) values (?, ?, 'A-1', 'R', 'DP-3', 'S', 1000, 0)",
             {sPTID, sLOID});
        if (c.taxDesc >= 0) {
            addTaxRecord(QStringLiteral("SX-1"), QStringLiteral("A-1"));
            exec("update Inv_Tax set ID_TaxDesc=?", {c.taxDesc});
        }
        prompter.answer(true);  // the half-page question
        if (*c.mode)
            receivables::PrintBondedFaktur(listed(QStringLiteral("A-1")), QString::fromLatin1(c.mode));
        else
            receivables::PrintFaktur(listed(QStringLiteral("A-1")), QString());
        ASSERT_EQ(jobs.size(), 1);
        prompter.takeTexts();
        const documents::PrintJob& j = jobs[0];
        EXPECT_EQ(j.caption, QStringLiteral("Laporan Nota Piutang"));
        EXPECT_EQ(j.parameter("PT"), QString::fromLatin1(c.pt));
        EXPECT_EQ(j.parameter("TERBILANG"), QString::fromLatin1(c.words));
        EXPECT_EQ(j.parameter("TOTAL"), QStringLiteral("1000"));
        // The plain layout does not print a VAT it does not collect.
        EXPECT_EQ(j.parameter("PPN"), c.ppn > 0 && !(c.freePpn && QByteArray(c.mode).isEmpty()) ? QStringLiteral("110") : QStringLiteral("0"));
        EXPECT_EQ(j.parameter("PANJAR"), QStringLiteral("250.5"));
        // The amount due the words state, as a figure: with VAT collected the amount and the VAT, else the amount.
        EXPECT_EQ(j.parameter("TAGIHAN"), c.freePpn || c.ppn == 0 ? QStringLiteral("1000") : QStringLiteral("1110"));
        EXPECT_EQ(j.parameter("DISC"), QStringLiteral("0"));
        EXPECT_EQ(j.parameter("DueDate"), QStringLiteral("04-04-2026"));
        EXPECT_EQ(j.parameter("SJ"), QStringLiteral(" Surat Jalan SJ-1,SJ-2"));
        // The seller's tax identity only where VAT is charged, as its name above.
        EXPECT_EQ(j.parameter("ALAMAT"), c.ppn > 0 ? QStringLiteral("Jl. Niaga 1\r\nJakarta\r\nNPWP/NPPKP : 01.234.567.8-901.000\r\nTgl PKP : 04-05-2010")
                                                   : QStringLiteral("Jl. Niaga 1\r\nJakarta"));
        EXPECT_EQ(j.parameter("Keterangan"), QStringLiteral("Faktur"));
        EXPECT_EQ(j.parameter("KETPPN"), QString::fromLatin1(c.ketppn));
        EXPECT_TRUE(j.parameter("PO").isEmpty());  // the invoice names no sales order
    }
    // An NPPKP of its own stands beside the NPWP; one equal to it is not said twice.
    for (const auto& [nppkp, shown] : {std::pair{"01.234.567.8-901.001", "NPWP/NPPKP : 01.234.567.8-901.000 / 01.234.567.8-901.001\r\n"},
                                       std::pair{"01.234.567.8-901.000", "NPWP/NPPKP : 01.234.567.8-901.000\r\n"}}) {
        sLoNPPKP = QLatin1String(nppkp);
        clearRun();
        prompter.answer(true);
        receivables::PrintFaktur(listed(QStringLiteral("A-1")), QString());
        prompter.takeTexts();
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_TRUE(jobs[0].parameter("ALAMAT").contains(QLatin1String(shown))) << jobs[0].parameter("ALAMAT").toStdString();
    }
}

// Every invoice layout as its customer reads it: each figure formatted on its own line under a label that names
// it (the amount left after the down payment is no amount "before" a deduction), and the amount due as a figure
// beside the words that state it.
TEST_P(ARPrints, TheInvoiceLayoutsPrintEveryFigureFormattedAndTheAmountDue)
{
    if (!renders)
        GTEST_SKIP() << "laid out on a widget application only";
    struct Case {
        const char* mode;
        bool halfPage;
        QDate date;
        const char* layout;
    };
    const Case cases[] = {
        {"", false, QDate(2026, 3, 5), "Faktur2_2025"}, {"", true, QDate(2026, 3, 5), "Faktur_2025"},
        {"", false, QDate(2024, 12, 31), "Faktur2"},    {"", true, QDate(2024, 12, 31), "Faktur"},
        {"2", false, QDate(2026, 3, 5), "FakturF1"},    {"2", true, QDate(2026, 3, 5), "FakturHF1"},
        {"3", false, QDate(2026, 3, 5), "FakturF2"},    {"3", true, QDate(2026, 3, 5), "FakturHF2"},
    };
    operatorPrints = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        exec("delete from Inv_AR");
        exec("delete from Inv_AR_DP");
        clearRun();
        const bool bonded = *c.mode != 0;
        // 20,000,000 billed, 1,500,000 of it paid down before: 18,500,000 with its VAT of 2,035,000.
        addInvoice({.no = "A-1", .gl = c.date, .dpp = 18500000, .ppn = 2035000, .kind = QStringLiteral("2"), .freePpn = bonded});
        exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN) values (?, ?, 'A-1', 'S', 'DP-1', 'S', 1500000, 165000)",
             {sPTID, sLOID});
        prompter.answer(c.halfPage);
        if (bonded)
            receivables::PrintBondedFaktur(listed(QStringLiteral("A-1")), QString::fromLatin1(c.mode));
        else
            receivables::PrintFaktur(listed(QStringLiteral("A-1")), QString());
        prompter.takeTexts();
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs[0].templateName, QLatin1String(c.layout));
        ASSERT_EQ(pages.size(), 1);
        const QString text = pages[0];
        const QString due = bonded ? QStringLiteral("Jumlah tagihan (IDR) 18,500,000.00") : QStringLiteral("Jumlah tagihan (IDR) 20,535,000.00");
        for (const QString& shown : {QStringLiteral("Uang muka -1,500,000.00"), QStringLiteral("Jumlah setelah uang muka 18,500,000.00"), due})
            EXPECT_TRUE(text.contains(shown) || text.contains(QString(shown).remove(QStringLiteral(" (IDR)"))))
                << "missing \"" << shown.toStdString() << "\" in\n" << text.toStdString();
        if (!bonded) {
            EXPECT_TRUE(text.contains(QStringLiteral("PPN 2,035,000.00"))) << text.toStdString();
        }
        EXPECT_FALSE(text.contains(QStringLiteral("sebelum potongan"))) << text.toStdString();
    }
}

// A down payment over a sales order prints the order's goods; the amount billed is named as that order's down
// payment. Without an order the down payment is its own line and its amount plainly the amount.
TEST_P(ARPrints, ADownPaymentOverAnOrderNamesItsAmountAsThatOrdersDownPayment)
{
    if (!renders)
        GTEST_SKIP() << "laid out on a widget application only";
    addOpenSalesOrder();
    struct Case {
        bool halfPage;
        QDate date;
        const char* order;  // "" a down payment without an order
        const char* layout;
        const char* amountLine;
    };
    const Case cases[] = {
        {false, QDate(2026, 3, 5), "SO-7", "Faktur2_2025", "Uang muka order SO-7 500.00"},
        {true, QDate(2026, 3, 5), "SO-7", "Faktur_2025", "Uang muka order SO-7 500.00"},
        {false, QDate(2024, 12, 31), "SO-7", "Faktur2", "Uang muka order SO-7 500.00"},
        {true, QDate(2024, 12, 31), "SO-7", "Faktur", "Uang muka order SO-7 500.00"},
        {false, QDate(2026, 3, 5), "", "Faktur2_2025", "Jumlah 500.00"},
    };
    operatorPrints = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.order);
        exec("delete from Inv_AR");
        clearRun();
        addInvoice({.no = "A-1", .gl = c.date, .dpp = 500, .ppn = 55, .kind = QStringLiteral("3")});
        exec("update Inv_AR set Order_No=? where NoFaktur='A-1'", {QString::fromLatin1(c.order)});
        prompter.answer(c.halfPage);
        receivables::PrintFaktur(listed(QStringLiteral("A-1")), QString());
        prompter.takeTexts();
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs[0].templateName, QLatin1String(c.layout));
        ASSERT_EQ(pages.size(), 1);
        const QString text = pages[0];
        EXPECT_TRUE(text.contains(QLatin1String(c.amountLine))) << text.toStdString();
        EXPECT_EQ(text.contains(QLatin1String("Uang muka order")), *c.order != 0) << text.toStdString();
    }
}

TEST_P(ARPrints, GroupedNumbersWithoutLinesAndWithoutDownPayments)
{
    addInvoice({.no = "A-1"});
    EXPECT_EQ(receivables::GetSuratJalanList(QStringLiteral("A-1")), QStringLiteral(" Surat Jalan"));
    EXPECT_EQ(receivables::GetPanjarTotal(QStringLiteral("A-1")), std::optional<double>(0.0));
    EXPECT_EQ(receivables::HasCharges(QStringLiteral("A-1")), std::optional<bool>(false));
    for (const auto& [value, text] : {std::pair{0.0, "0"}, std::pair{110.0, "110"}, std::pair{1234.5, "1234.5"},
                                      std::pair{-0.25, "-0.25"}, std::pair{1234567890.12, "1234567890.12"}})
        EXPECT_EQ(receivables::plainNumber(value), QString::fromLatin1(text));
}

TEST_P(ARPrints, TheFirstRealPrintMarksAndPostsTheInvoiceAloneThroughTheGate)
{
    struct Case {
        const char* name;
        bool posted, printedBefore;
        const char* arRights;     // add edit delete view print post
        const char* reprintRight;
        bool operatorPrints;
        const char* lockedTo;     // "" no supervisor lock
        bool closedElsewhere;     // another workstation closed March meanwhile
        bool preview, marked, postedAfter;
        const char* message;      // "" none; "gate:<text>" the gate's refusal; else a text the message holds
    };
    const QString tail = QStringLiteral("\r\rFaktur A-1 tercetak tetapi belum diposting...!!!");
    // The posting a print runs is said on the main window's status line, as a posting run's is.
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    ui::WindowHost::setMdiArea(area);
    const Case cases[] = {
        {"first print", false, false, "111111", "000000", true, "", false, false, true, true, ""},
        {"viewer closed without printing", false, false, "111111", "000000", false, "", false, false, false, false, ""},
        {"no post right", false, false, "111110", "000000", true, "", false, false, true, false, "gate:right"},
        {"GL date on the lock date", false, false, "111111", "000000", true, "2026-03-06", false, false, true, false, "gate:lock"},
        {"month closed elsewhere", false, false, "111111", "000000", true, "", true, false, true, false,
         "Tanggal yang dimasukkan telah mengalami tutup periode"},
        {"reprint without the reprint right", true, true, "111111", "000000", true, "", false, true, true, true, ""},
        {"reprint with the reprint right", true, true, "111111", "000010", true, "", false, false, true, true, ""},
        {"printed but left unposted, printed again", false, true, "111111", "000010", true, "", false, false, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"Inv_AR", "inv_Lock", "Inv_Close_Periode", "v_GLJURNAL", "v_GLNOTA"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        dCloseDate = QDate(2026, 1, 31);
        dLockDate = dCloseDate;
        clearRun();
        // The GL date differs from the invoice date; an unposted neighbour on the same GL date stays as it is.
        addInvoice({.no = "A-1", .gl = QDate(2026, 3, 6), .posted = c.posted, .date = QDate(2026, 3, 5)});
        addInvoice({.no = "A-0", .gl = QDate(2026, 3, 6)});
        if (c.printedBefore)
            exec("update Inv_AR set PrnInv=1 where NoFaktur='A-1'");
        if (*c.lockedTo)
            exec("insert into inv_Lock (PTID, LOID, LockDate) values (?, ?, ?)", {sPTID, sLOID, QDate::fromString(c.lockedTo, Qt::ISODate)});
        if (c.closedElsewhere)
            exec("insert into Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate) values (?, ?, 'ORV', ?, ?)",
                 {sPTID, sLOID, QDate(2026, 3, 31), QDate(2026, 2, 28)});
        rights({{"INV_AR", c.arRights}, {"INV_SJ_REPRINT", c.reprintRight}, {"INV_CLOSE", "000000"}});
        operatorPrints = c.operatorPrints;
        main.statusBar()->clearMessage();
        prompter.answer(false);
        const bool changed = receivables::PrintFaktur(listed(QStringLiteral("A-1")), QString());
        EXPECT_EQ(main.statusBar()->currentMessage(), c.postedAfter && !c.posted ? QStringLiteral("A-1 telah diposting") : QString());
        QStringList messages = prompter.takeTexts();
        ASSERT_FALSE(messages.isEmpty());
        messages.removeFirst();  // the layout question
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs[0].templateName, QStringLiteral("Faktur2_2025"));
        EXPECT_EQ(jobs[0].previewOnly, c.preview);
        EXPECT_FALSE(jobs[0].toPrinter);
        EXPECT_EQ(column("PrnInv").toInt(), c.marked ? 1 : 0);
        EXPECT_EQ(column("Posted").toInt(), c.postedAfter ? 1 : 0);
        EXPECT_EQ(changed, c.operatorPrints && !c.preview);
        EXPECT_EQ(column("Posted", "A-0").toInt(), 0);
        EXPECT_EQ(column("PrnInv", "A-0").toInt(), 0);
        EXPECT_EQ(journalNumbers(), c.postedAfter && !c.posted ? QStringList{"A-1"} : QStringList{});
        const QString message = QString::fromLatin1(c.message);
        if (message.isEmpty())
            EXPECT_EQ(messages, QStringList{});
        else if (message == QLatin1String("gate:right"))
            EXPECT_EQ(messages, QStringList{costing::PostingGate::noPostRightText() + tail});
        else if (message == QLatin1String("gate:lock"))
            EXPECT_EQ(messages, QStringList{costing::PostingGate::lockText(QDate(2026, 3, 6)) + tail});
        else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains(message)) << messages[0].toStdString();
        }
    }
    dCloseDate = QDate(2026, 1, 31);
    ui::WindowHost::setMdiArea(nullptr);
}

TEST_P(ARPrints, TheReceiptFollowsTheInvoicePrintAndNeverPosts)
{
    addInvoice({.no = "A-1", .dpp = 1000, .ppn = 110, .disc = 100, .date = QDate(2026, 3, 5)});
    exec("update Inv_AR set JlhDisc=100");
    // Not before the invoice itself was printed.
    receivables::PrintKwitansi(listed(QStringLiteral("A-1")), 1);
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Anda harus melakukan print invoice terlebih dulu sebelum print Kwitansi...!!!"});
    EXPECT_TRUE(jobs.isEmpty());

    exec("update Inv_AR set PrnInv=1");
    operatorPrints = false;
    EXPECT_FALSE(receivables::PrintKwitansi(listed(QStringLiteral("A-1")), 1));
    EXPECT_EQ(column("PrnKW").toInt(), 0);
    operatorPrints = true;
    EXPECT_TRUE(receivables::PrintKwitansi(listed(QStringLiteral("A-1")), 1));
    ASSERT_EQ(jobs.size(), 2);
    const documents::PrintJob& j = jobs[1];
    EXPECT_EQ(j.templateName, QStringLiteral("Kwitansi"));
    EXPECT_EQ(j.caption, QStringLiteral("Laporan Nota Kwitansi"));
    EXPECT_FALSE(j.previewOnly);
    // 1000 less the discount 100 plus the VAT 110.
    EXPECT_EQ(j.parameter("Jumlah"), QStringLiteral("# IDR 1,010.00 #"));
    EXPECT_EQ(j.parameter("Terbilang"), QStringLiteral("#Seribu Sepuluh Rupiah#"));
    EXPECT_EQ(j.parameter("PT"), QStringLiteral("PT Penjual Jaya Tbk\r\nJl. Niaga 1\r\nJakarta\r021-5550001"));
    EXPECT_EQ(j.parameter("Customer"), QStringLiteral("PT Satu"));
    EXPECT_EQ(j.parameter("Tanggal"), clsSystem::CalenderInd(QDate(2026, 3, 5)));
    EXPECT_EQ(j.parameter("Keterangan"), QStringLiteral("Faktur : A-1"));
    EXPECT_EQ(j.parameter("Kota"), QStringLiteral("Jakarta, "));
    EXPECT_EQ(column("PrnKW").toInt(), 1);
    EXPECT_EQ(column("Posted").toInt(), 0);
    EXPECT_TRUE(journalNumbers().isEmpty());

    // Printed once: without the reprint right only a preview.
    rights({{"INV_AR", "111111"}, {"INV_SJ_REPRINT", "000000"}});
    EXPECT_FALSE(receivables::PrintKwitansi(listed(QStringLiteral("A-1")), 2));
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[2].templateName, QStringLiteral("Kwitansi2"));
    EXPECT_TRUE(jobs[2].previewOnly);

    // Without the print right of the invoices nothing at all.
    rights({{"INV_AR", "111101"}, {"INV_SJ_REPRINT", "000010"}});
    EXPECT_FALSE(receivables::PrintKwitansi(listed(QStringLiteral("A-1")), 1));
    EXPECT_EQ(prompter.takeTexts().size(), 1);
    EXPECT_EQ(jobs.size(), 3);
}

TEST_P(ARPrints, AnInvoiceOfAnUnknownCustomerOrALayoutForTaxedGoodsPrintsNothing)
{
    addInvoice({.no = "A-1", .cust = "C2"});
    addInvoice({.no = "A-2"});
    exec("update Inv_AR set PrnInv=1");
    // The customer leaves the location's register after the list was read.
    clsAR& listedBefore = listed(QStringLiteral("A-1"));
    exec("delete from Inv_Customer where Cust_Id='C2'");
    prompter.answer(true);
    receivables::PrintFaktur(listedBefore, QString());
    receivables::PrintKwitansi(listedBefore, 1);
    receivables::PrintFakturPajak(listedBefore);
    receivables::PrintBondedFaktur(listed(QStringLiteral("A-2")), QStringLiteral("2"));
    receivables::PrintBondedFaktur(listed(QStringLiteral("A-2")), QStringLiteral("3"));
    EXPECT_EQ(prompter.takeTexts(),
              (QStringList{"Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?", "Data Customer tidak temukan...!!!",
                           "Data Customer tidak temukan...!!!", "Data Customer tidak temukan...!!!",
                           "Hanya untuk print invoice kawasan berikat...!!!", "Hanya untuk print invoice kawasan berikat...!!!"}));
    EXPECT_TRUE(jobs.isEmpty());
}

// Each print of a foreign-currency invoice with a down payment, a failure at each of its reads in turn: either
// nothing is printed and the failure is told in the system's words, or what is printed is what the print without
// a failure prints; never a customer "not found", an amount in words in Rupiah or a down payment of nought.
TEST_P(ARPrints, AFailedReadIsToldAndNeverPrintsOtherFigures)
{
    addInvoice({.no = "A-1", .dpp = 1000, .ppn = 110, .date = QDate(2026, 3, 5)});
    exec("update Inv_AR set PrnInv=1, Currency_Id='USD', Rate=15000, TaxRate=15000");
    deductDownPayment(QStringLiteral("A-1"));
    addTaxIdentity(QStringLiteral("C1"), QStringLiteral("PT Satu Pajak"), QDate(2020, 1, 1));
    operatorPrints = false;  // nothing marked or posted between the runs
    const struct {
        const char* name;
        std::function<bool(clsAR&)> print;
        std::function<void()> before = {};  // what the invoice needs for this print
    } prints[] = {
        {"receipt", [](clsAR& ar) { return receivables::PrintKwitansi(ar, 1); }},
        {"tax invoice", [](clsAR& ar) { return receivables::PrintFakturPajak(ar); }},
        {"invoice", [](clsAR& ar) { return receivables::PrintFaktur(ar, QString()); }},
        // the bonded-zone layout (of an invoice without VAT collected) also reads the facility remark of the
        // invoice's tax record: a failed read never prints the other remark
        {"bonded-zone invoice", [](clsAR& ar) { return receivables::PrintBondedFaktur(ar, QStringLiteral("2")); },
         [this] {
             exec("update Inv_AR set FreePPN=1");
             addTaxRecord(QStringLiteral("SX-1"), QStringLiteral("A-1"));
             exec("update Inv_Tax set ID_TaxDesc=18");
         }},
    };
    const QString question = QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?");
    for (const auto& p : prints) {
        SCOPED_TRACE(p.name);
        if (p.before)
            p.before();
        clearRun();
        prompter.answer(true);
        p.print(listed(QStringLiteral("A-1")));
        prompter.clear();
        ASSERT_EQ(jobs.size(), 1);
        const documents::PrintJob whole = jobs.first();
        for (int n = 1;; ++n) {
            clsAR& ar = listed(QStringLiteral("A-1"));
            clearRun();
            const quint64 failures = db::Connection::failureCount();
            prompter.answer(true);
            cnn().failStatement(n);
            p.print(ar);
            cnn().failStatement(0);
            QStringList told = prompter.takeTexts();
            told.removeAll(question);
            prompter.clear();
            if (db::Connection::failureCount() == failures) {
                ASSERT_EQ(jobs.size(), 1);
                EXPECT_TRUE(told.isEmpty());
                break;
            }
            if (!jobs.isEmpty()) {
                EXPECT_EQ(jobs.first().parameters, whole.parameters) << n;
                continue;
            }
            ASSERT_FALSE(told.isEmpty()) << n;
            EXPECT_TRUE(testsupport::isWordedFailure(told.first())) << n << ": " << told.first().toStdString();
        }
    }
}

TEST_P(ARPrints, TheTaxInvoiceShowsTheNewestTaxIdentityTheDecreeAndTheChargesCross)
{
    addInvoice({.no = "A-1", .ppn = 110});
    // Without a tax identity of the customer nothing is shown.
    receivables::PrintFakturPajak(listed(QStringLiteral("A-1")));
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Data Pajak Customer tidak ditemukan...!!!"});
    EXPECT_TRUE(jobs.isEmpty());

    addTaxIdentity(QStringLiteral("C1"), QStringLiteral("Nama Lama"), QDate(2019, 1, 1));
    addTaxIdentity(QStringLiteral("C1"), QStringLiteral("Nama Baru"), QDate(2024, 6, 1));
    // No tax record yet: serial, decree and both dates unset.
    operatorPrints = false;
    receivables::PrintFakturPajak(listed(QStringLiteral("A-1")));
    ASSERT_EQ(jobs.size(), 1);
    for (const char* p : {"NOPAJAK", "TANGGAL", "NoKMK", "TglKMK"})
        EXPECT_TRUE(jobs[0].parameter(QLatin1String(p)).isEmpty()) << p;
    EXPECT_EQ(jobs[0].parameter("CROSS"), QString(50, QLatin1Char('-')));
    EXPECT_EQ(column("PrnFP").toInt(), 0);

    addTaxRecord(QStringLiteral("SX-1"), QStringLiteral("A-1"), QStringLiteral("010.900-26.00000007"), QDate(2026, 3, 7));
    // The decree in force on the tax date, not a later one.
    exec("insert into Inv_Currency_Detail (Currency_Id, CurTipe, CurDate, ForexRate, NoKMK, TglKMK) values ('IDR', '1', ?, 1, 'KMK-9/2026', ?)",
         {QDate(2026, 3, 4), QDate(2026, 3, 2)});
    exec("insert into Inv_Currency_Detail (Currency_Id, CurTipe, CurDate, ForexRate, NoKMK, TglKMK) values ('IDR', '1', ?, 1, 'KMK-10/2026', ?)",
         {QDate(2026, 3, 9), QDate(2026, 3, 8)});
    // A sale the invoice bills has a charge line.
    exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'A-1', 'S', 'SJ-1', 'S')", {sPTID, sLOID});
    exec("insert into Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe, AccId, Description, Amount) values (?, ?, 'SJ-1', 'S', '4-1', 'Ongkos', 5)",
         {sPTID, sLOID});
    operatorPrints = true;
    EXPECT_TRUE(receivables::PrintFakturPajak(listed(QStringLiteral("A-1"))));
    ASSERT_EQ(jobs.size(), 2);
    const documents::PrintJob& j = jobs[1];
    EXPECT_EQ(j.templateName, QStringLiteral("FakturPSTR"));
    EXPECT_EQ(j.caption, QStringLiteral("Laporan Faktur Pajak"));
    EXPECT_EQ(j.parameter("NOPAJAK"), QStringLiteral("010.900-26.00000007"));
    EXPECT_EQ(j.parameter("TANGGAL"), clsSystem::CalenderInd(QDate(2026, 3, 7)));
    EXPECT_EQ(j.parameter("NAMAPBKP"), QStringLiteral("Nama Baru"));
    EXPECT_EQ(j.parameter("NPWPPBKP"), QStringLiteral("NPWP-Nama Baru"));
    EXPECT_EQ(j.parameter("ALAMATPBKP"), QStringLiteral("Jl. Pajak 9"));
    EXPECT_EQ(j.parameter("NAMAPKP"), QStringLiteral("PT Penjual Jaya"));
    EXPECT_EQ(j.parameter("TGLPKP"), clsSystem::CalenderInd(QDate(2010, 5, 4)));
    EXPECT_EQ(j.parameter("NoKMK"), QStringLiteral("KMK-9/2026"));
    EXPECT_EQ(j.parameter("TglKMK"), QStringLiteral("02-03-2026"));
    EXPECT_EQ(j.parameter("CROSS"), QString(30, QLatin1Char('-')));
    EXPECT_EQ(j.parameter("PPN"), QStringLiteral("110"));
    // The VAT line: from 2025 the other value base at 12 %, as the tax office's import of the invoice states it;
    // before, the percent of the tax base.
    EXPECT_EQ(j.parameter("PPNLABEL"), QStringLiteral("PPN = 12% x DPP Nilai Lain (11/12 x DPP) 916.67"));
    EXPECT_EQ(j.parameter("RATE"), QStringLiteral("1"));
    EXPECT_EQ(j.parameter("STAFF"), QStringLiteral("Andi"));
    EXPECT_EQ(j.parameter("POSISI"), QStringLiteral("Direktur"));
    EXPECT_EQ(column("PrnFP").toInt(), 1);
    EXPECT_EQ(column("Posted").toInt(), 0);
    EXPECT_EQ(column("PrnInv").toInt(), 0);
    if (renders) {
        EXPECT_TRUE(pages[1].contains(QStringLiteral("010.900-26.00000007"))) << pages[1].toStdString();
    }
    addInvoice({.no = "A-2", .gl = QDate(2024, 12, 20), .ppn = 110});
    operatorPrints = false;
    receivables::PrintFakturPajak(listed(QStringLiteral("A-2")));
    ASSERT_FALSE(jobs.isEmpty());
    EXPECT_EQ(jobs.last().parameter("PPNLABEL"), QStringLiteral("PPN = 11% x Dasar Pengenaan Pajak"));
    operatorPrints = true;
}

// The seller's identity as the location holds it; a date never set prints empty; a tax identity without a name
// prints the partner's own.
TEST_P(ARPrints, TheTaxInvoiceNamesBothPartiesAndLeavesADateNotSetEmpty)
{
    addInvoice({.no = "A-1", .ppn = 110});
    exec("insert into Inv_BP_Tax (BP_Id, FNpwp, FAtasNama, FAlamat, FTglKukuh) values ('C1', '02.222.222.2-222.000', '', 'Jl. Pajak 9', ?)",
         {QDate(2024, 6, 1)});
    sLoNPWP = QStringLiteral("01.234.567.8-901.000");
    dLoTglPKP = QDate();
    operatorPrints = false;
    receivables::PrintFakturPajak(listed(QStringLiteral("A-1")));
    ASSERT_EQ(jobs.size(), 1);
    const documents::PrintJob& j = jobs[0];
    EXPECT_EQ(j.parameter("NAMAPBKP"), QStringLiteral("PT Satu"));
    EXPECT_EQ(j.parameter("TGLPKP"), QString());
    EXPECT_EQ(j.parameter("NPWPPKP"), QStringLiteral("01.234.567.8-901.000"));
    if (renders) {
        ASSERT_EQ(pages.size(), 1);
        for (const char* shown : {": PT Satu", ": 01.234.567.8-901.000", ": 02.222.222.2-222.000", "110.00"})
            EXPECT_TRUE(pages[0].contains(QLatin1String(shown))) << shown << "\n" << pages[0].toStdString();
    }
}

// The tax invoice laid out as the form is: the goods lines with quantity, unit and unit price, their sum, the
// discount and the down payments deducted, the tax base, the VAT with its rate, the luxury-goods tax, and the
// seller's NPPKP; the seller's address beside its label. A foreign-currency invoice adds its tax base and VAT in
// rupiah as the invoice stores them.
TEST_P(ARPrints, TheTaxInvoiceFollowsTheFormFromTheLinesToTheTaxBaseAndTheVat)
{
    if (!renders)
        GTEST_SKIP() << "laid out on a widget application only";
    sLoNPPKP = QStringLiteral("01.234.567.8-901.001");
    struct Case {
        const char* kind;
        const char* currency;
        const char* layout;
        bool goodsLines;
    };
    const Case cases[] = {
        {"1", "IDR", "FakturPSTR", true},       {"2", "IDR", "FakturPSTR", false},
        {"3", "IDR", "FakturPSTR_P", false},    {"1", "USD", "FakturPSTR_USD", true},
        {"3", "USD", "FakturPSTR_USD_P", false},
    };
    operatorPrints = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        for (const char* table : {"Inv_AR", "Inv_AR_DP", "Inv_AR_Detail", "Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Stock", "Inv_BP_Tax"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        clearRun();
        // 20,000,000 billed, 1,500,000 paid down before, 500,000 off: a tax base of 18,000,000 and 11 % VAT.
        addInvoice({.no = "A-1", .dpp = 18500000, .ppn = 1980000, .disc = 500000, .cur = QLatin1String(c.currency),
                    .kind = QLatin1String(c.kind)});
        if (c.goodsLines)
            billSaleLines(QStringLiteral("A-1"));
        else
            exec("update Inv_AR set Keterangan='Uang muka proyek' where NoFaktur='A-1'");
        deductDownPayment(QStringLiteral("A-1"));
        addTaxIdentity(QStringLiteral("C1"), QStringLiteral("PT Satu"), QDate(2024, 6, 1));
        receivables::PrintFakturPajak(listed(QStringLiteral("A-1")));
        ASSERT_EQ(jobs.size(), 1) << prompter.takeTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(jobs[0].templateName, QLatin1String(c.layout));
        ASSERT_EQ(pages.size(), 1);
        const QString& page = pages[0];
        QStringList shown{QStringLiteral("Alamat : Jl. Niaga 1"), QStringLiteral("NPPKP : 01.234.567.8-901.001"),
                          QStringLiteral("Dikurangi potongan harga 500,000.00"),
                          QStringLiteral("Dikurangi uang muka yang telah diterima 1,500,000.00"),
                          QStringLiteral("Dasar Pengenaan Pajak 18,000,000.00"),
                          // A 2026 invoice: the base and rate the tax office's 2025 import states.
                          QStringLiteral("PPN = 12% x DPP Nilai Lain (11/12 x DPP) 16,500,000.00 1,980,000.00"),
                          QStringLiteral("Total PPnBM (Pajak Penjualan atas Barang Mewah) 0.00")};
        shown << (QLatin1String(c.kind) == QLatin1String("3") ? QStringLiteral("Uang Muka *) 20,000,000.00")
                                                             : QStringLiteral("Harga Jual / Penggantian / Uang Muka / Termin *) 20,000,000.00"));
        if (c.goodsLines)
            shown << QStringLiteral("1 TV LED 4 PCS 5,000,000.00 20,000,000.00");
        else
            shown << QStringLiteral("1 Uang muka proyek 20,000,000.00");
        if (QLatin1String(c.currency) == QLatin1String("USD"))
            shown << QStringLiteral("Dasar Pengenaan Pajak (IDR): 18,000,000.00") << QStringLiteral("PPN (IDR): 1,980,000.00");
        for (const QString& s : shown)
            EXPECT_TRUE(page.contains(s)) << "missing \"" << s.toStdString() << "\" in\n" << page.toStdString();
        // The address's second line stands under its first, not beside the NPWP.
        for (const QString& l : linesWith(page, QStringLiteral("NPWP")))
            EXPECT_FALSE(l.contains(QStringLiteral("Jakarta"))) << page.toStdString();
    }
}

// A line break the data carries starts a new line on the page: the words of the amount and the invoice's
// remark, the receipt's company, address, city and telephone.
TEST_P(ARPrints, LineBreaksOfTheDataStartNewLines)
{
    if (!renders)
        GTEST_SKIP() << "laid out on a widget application only";
    addInvoice({.no = "A-1", .gl = QDate(2026, 3, 5), .ppn = 0, .kind = QStringLiteral("2")});
    exec("update Inv_AR set Keterangan='Pompa air 10 unit' where NoFaktur='A-1'");
    operatorPrints = false;
    prompter.answer(true);
    receivables::PrintFaktur(listed(QStringLiteral("A-1")), QString());
    prompter.takeTexts();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].templateName, QStringLiteral("Faktur_2025"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(linesWith(pages[0], QStringLiteral("Rupiah Pompa")).isEmpty()) << pages[0].toStdString();
    EXPECT_FALSE(linesWith(pages[0], QStringLiteral("Pompa air 10 unit")).isEmpty()) << pages[0].toStdString();

    exec("update Inv_AR set PrnInv=1 where NoFaktur='A-1'");
    operatorPrints = true;
    for (int layout : {1, 2}) {
        SCOPED_TRACE(layout);
        clearRun();
        ASSERT_TRUE(receivables::PrintKwitansi(listed(QStringLiteral("A-1")), layout));
        ASSERT_EQ(pages.size(), 1);
        // Company, street, city and telephone each on a line of their own.
        const QStringList phone = linesWith(pages[0], QStringLiteral("021-5550001"));
        const QStringList street = linesWith(pages[0], QStringLiteral("Jl. Niaga 1"));
        ASSERT_EQ(phone.size(), 1) << pages[0].toStdString();
        ASSERT_EQ(street.size(), 1) << pages[0].toStdString();
        for (const QString& l : phone + street)
            EXPECT_FALSE(l.contains(QStringLiteral("Jakarta")) || l.contains(QStringLiteral("Penjual Jaya"))) << pages[0].toStdString();
    }
}

// The full-page receipt's figures add up to the amount received: the lines' sum, less the down payment, plus the
// VAT.
TEST_P(ARPrints, TheFullPageReceiptAddsUpToTheAmountReceived)
{
    if (!renders)
        GTEST_SKIP() << "laid out on a widget application only";
    addInvoice({.no = "A-1", .dpp = 18500000, .ppn = 2035000});
    billSaleLines(QStringLiteral("A-1"));
    deductDownPayment(QStringLiteral("A-1"));
    exec("update Inv_AR set PrnInv=1 where NoFaktur='A-1'");
    ASSERT_TRUE(receivables::PrintKwitansi(listed(QStringLiteral("A-1")), 2));
    ASSERT_EQ(pages.size(), 1);
    for (const char* shown : {"4 PCS", "Jumlah (IDR) 20,000,000.00", "Uang muka -1,500,000.00", "PPN 2,035,000.00",
                              "Jumlah diterima 20,535,000.00", "# IDR 20,535,000.00 #"})
        EXPECT_TRUE(pages[0].contains(QLatin1String(shown))) << shown << "\n" << pages[0].toStdString();
}

// The half-page invoice before 2025 names the seller's address, tax number and PKP date as the full page does;
// every invoice layout names its signer under "Hormat kami"; a code and its name, a quantity and its unit stand
// apart.
TEST_P(ARPrints, EveryInvoiceLayoutNamesTheSellerAndTheSignerAndKeepsItsColumnsApart)
{
    if (!renders)
        GTEST_SKIP() << "laid out on a widget application only";
    struct Case {
        const char* mode;
        bool halfPage;
        QDate date;
    };
    const Case cases[] = {
        {"", true, QDate(2024, 12, 31)}, {"", false, QDate(2024, 12, 31)}, {"", true, QDate(2026, 3, 5)},
        {"", false, QDate(2026, 3, 5)},  {"2", true, QDate(2026, 3, 5)},   {"3", false, QDate(2026, 3, 5)},
    };
    operatorPrints = false;
    for (const Case& c : cases) {
        for (const char* table : {"Inv_AR", "Inv_AR_Detail", "Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Stock"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        clearRun();
        const bool bonded = *c.mode != 0;
        addInvoice({.no = "A-1", .gl = c.date, .dpp = 20000000, .ppn = 2200000, .freePpn = bonded});
        billSaleLines(QStringLiteral("A-1"));
        exec("update Inv_Penjualan_Detail set PctDisc=10, PctDisc2=2");
        prompter.answer(c.halfPage);
        if (bonded)
            receivables::PrintBondedFaktur(listed(QStringLiteral("A-1")), QString::fromLatin1(c.mode));
        else
            receivables::PrintFaktur(listed(QStringLiteral("A-1")), QString());
        prompter.takeTexts();
        ASSERT_EQ(jobs.size(), 1);
        SCOPED_TRACE(jobs[0].templateName.toStdString());
        ASSERT_EQ(pages.size(), 1);
        const QString& page = pages[0];
        for (const char* shown : {"Jl. Niaga 1", "NPWP/NPPKP : 01.234.567.8-901.000", "Tgl PKP : 04-05-2010", "( Andi )", "Direktur",
                                  "ELEKMAJ-00001 TV LED", "4 PCS"})
            EXPECT_TRUE(page.contains(QLatin1String(shown))) << shown << "\n" << page.toStdString();
        if (bonded) {
            EXPECT_TRUE(page.contains(QStringLiteral("PPN tidak dipungut 2,200,000.00"))) << page.toStdString();
        }
        // The price and every percent of its cascade stand apart (the older half page prints no discount).
        if (jobs[0].templateName != QLatin1String("Faktur")) {
            EXPECT_TRUE(page.contains(QStringLiteral("5,000,000.00 10%+2%"))) << page.toStdString();
        }
    }
}

// A down-payment invoice saved without a sales order prints as itself: its number, date, buyer and amount.
TEST_P(ARPrints, ADownPaymentInvoiceWithoutASalesOrderPrintsItsOwnHeader)
{
    addInvoice({.no = "A-1", .dpp = 5000000, .ppn = 550000, .kind = QStringLiteral("3")});
    exec("update Inv_AR set Keterangan='Uang muka proyek' where NoFaktur='A-1'");
    operatorPrints = false;
    prompter.answer(false);
    receivables::PrintFaktur(listed(QStringLiteral("A-1")), QString());
    prompter.takeTexts();
    ASSERT_EQ(jobs.size(), 1);
    ASSERT_EQ(rowCounts, QList<int>{1});
    if (renders) {
        for (const char* shown : {"A-1", "05-03-2026", "PT Satu", "Uang muka proyek", "5,000,000.00"})
            EXPECT_TRUE(pages[0].contains(QLatin1String(shown))) << shown << "\n" << pages[0].toStdString();
    }
}

// The identity a supervisor saves in its window is the seller of the next tax invoice, without a new login.
TEST_P(ARPrints, TheIdentitySavedInItsWindowIsTheSellerOfTheNextTaxInvoice)
{
    QTemporaryDir settings;
    sys().setSettingsFolder(settings.path());
    {
        frmIdentitas w;
        testsupport::WindowDriver d(&w);
        testsupport::onNextModal([&](QWidget*) {
            d.type(QStringLiteral("txtCOMPANYNAME"), QStringLiteral("PT Sentosa Abadi"));
            d.type(QStringLiteral("txtNPWP"), QStringLiteral("03.333.333.3-333.000"));
            d.type(QStringLiteral("txtPKPDATE"), QStringLiteral("2019-08-17"));
            d.type(QStringLiteral("txtADDRESS"), QStringLiteral("Jl. Gatot Subroto 5"));
            d.type(QStringLiteral("txtCITY"), QStringLiteral("Surabaya"));
            d.type(QStringLiteral("txtSIGNER"), QStringLiteral("Siti Rahma"));
            d.click(QStringLiteral("cmdSave"));
        });
        w.ShowMe();
        ASSERT_TRUE(w.isSaved());
    }
    addInvoice({.no = "A-1", .ppn = 110});
    addTaxIdentity(QStringLiteral("C1"), QStringLiteral("PT Satu"), QDate(2024, 6, 1));
    operatorPrints = false;
    receivables::PrintFakturPajak(listed(QStringLiteral("A-1")));
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].parameter("NAMAPKP"), QStringLiteral("PT Sentosa Abadi"));
    if (renders) {
        ASSERT_EQ(pages.size(), 1);
        for (const char* shown : {"PT Sentosa Abadi", "03.333.333.3-333.000", "Jl. Gatot Subroto 5", "Surabaya", "Siti Rahma"})
            EXPECT_TRUE(pages[0].contains(QLatin1String(shown))) << shown << "\n" << pages[0].toStdString();
        EXPECT_FALSE(pages[0].contains(QLatin1String("PT Penjual Jaya"))) << pages[0].toStdString();
    }
}

}  // namespace
