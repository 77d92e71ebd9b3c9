// Every print of the program against the shipped templates: each parameter a print sets must be declared by the
// template it opens (the runtime leaves an undeclared one out, so the value would never reach the page). The
// prints below run through the report runtime; the last test reads every print call of the sources.
#include "BackendDatabase.h"
#include "DbTest.h"
#include "ReportTestSupport.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/frmCrViewer.h"
#include "platform/ui/WindowHost.h"
#include "printing/StockSheetPrint.h"
#include "purchasing/BeliMenus.h"
#include "purchasing/OrderStates.h"
#include "purchasing/clsReturBeli.h"
#include "purchasing/frmBeli.h"
#include "purchasing/frmOrderBeli.h"
#include "purchasing/frmReturBeli.h"
#include "sales/ReturJualMenus.h"
#include "sales/frmCabutDO.h"
#include "sales/frmReturJual.h"
#include "sales/JualPrints.h"
#include "sales/OrderJualMenus.h"
#include "sales/clsJual.h"
#include "sales/frmOrderJual.h"
#include "sales/frmPrintProforma.h"
#include "stock/AdjustMenus.h"
#include "stock/frmAdjust.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMenu>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

using testsupport::WindowDriver;

namespace {

const QDate kToday(2026, 3, 10);

}  // namespace

class PrintParameters : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sys().setToday(kToday);
        dCloseDate = QDate(2026, 1, 31);
        sReportCompany = QStringLiteral("PT Contoh Dagang");
        sReportPath = reporttest::reportsDir() + QLatin1Char('/');
        purchasing::registerPurchasingServices();
        purchasing::registerBeliWindows();
        purchasing::registerReturnServices();
        registerOrderJualWindows();
        registerSalesReturnWindows();
        registerAdjustWindows();
        documents::DocumentServices::setPrinter(nullptr);
        // The runtime prints: a printer is a PDF file, a viewer closes at once without printing.
        sys().reports().hooks().choosePrinter = [this](QPrinter& printer, int, bool, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_dir.filePath(QStringLiteral("printer.pdf")));
            return true;
        };
        sys().reports().hooks().viewerShown = [](report::frmCrViewer& viewer) { viewer.reject(); };
        report::Report::setParameterObserver([this](const report::Report& r, const QString& name, bool declared) {
            m_given[r.name()][name] = declared;
        });
        fixture();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1400, 900);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        report::Report::setParameterObserver(nullptr);
        sys().reports().hooks().choosePrinter = {};
        sys().reports().hooks().viewerShown = {};
        for (QWidget* w : ui::WindowHost::instances())
            if (auto* c = qobject_cast<ui::ChildWindow*>(w); c && c->isOpen())
                c->closeWindow();
        WindowDriver::settle();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        DbTest::TearDown();
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }

    // One document of every kind that prints, dated today, with one line of product P1.
    void fixture()
    {
        exec("insert into Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", BP_Type, Address, City) values ('SUP1', 'Pemasok Satu', 30, 0, '2', 'Jl. Dua', 'Kota')");
        exec("insert into Inv_BP (BP_Id, BP_Name, Terms, \"Limit\", BP_Type, Address, City) values ('C1', 'Pelanggan Satu', 30, ?, '1', 'Jl. Satu', 'Kota')",
             {1e12});
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("SUP1")}, QStringLiteral("S"))) << sErrMsg.toStdString();
        ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C1")}, QStringLiteral("C"))) << sErrMsg.toStdString();
        exec("insert into Inv_Stock (StockId, StockName, Unit, isaktif, isbuild) values ('P1', 'Produk P1', 'PCS', 0, 0)");
        exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc, ShortCode) values (?, ?, 'W1', 'Gudang Satu', 'G1')",
             {sPTID, sLOID});
        exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('IDR', 'Rupiah')");

        exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Vendor_Id, Currency_Id, Rate, PCTPPN, "
             "PCTDISC, JLHDISC, Posted, Closed) values (?, ?, 'OP-1', ?, ?, 'SUP1', 'IDR', 1, 11, 0, 0, 0, 0)",
             {sPTID, sLOID, kToday, kToday});
        exec("insert into Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, JlhDisc) "
             "values (?, ?, 'OP-1', 'P1', 'PCS', 2, 100, 0)",
             {sPTID, sLOID});
        for (const char* tipe : {"B", "R"}) {
            const QString no = QStringLiteral("P%1-1").arg(QLatin1String(tipe));
            exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, DueDate, Vendor_Id, Currency_Id, "
                 "Rate, JlhFaktur, PCTPPN, PPN, PCTDISC, JlhDisc, Posted, IsAPModul) "
                 "values (?, ?, ?, ?, 'OP-1', ?, ?, 'SUP1', 'IDR', 1, 200, 11, 22, 0, 0, 1, '0')",
                 {sPTID, sLOID, QLatin1String(tipe), no, kToday, kToday});
            exec("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga2, Harga, "
                 "BatchFaktur) values (?, ?, ?, ?, 'P1', 'PCS', 'W1', 2, 100, 100, 'PB-1')",
                 {sPTID, sLOID, QLatin1String(tipe), no});
        }
        for (const char* tipe : {"A", "R", "G"}) {
            const QString no = QStringLiteral("AD%1-1").arg(QLatin1String(tipe));
            exec("insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, Keterangan, Operator, Approve_By, "
                 "Cust_Id) values (?, ?, ?, ?, ?, 1, 'catatan', 'ENTRY', 'BOSS', 'C1')",
                 {sPTID, sLOID, QLatin1String(tipe), no, kToday});
            exec("insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga, Jumlah) "
                 "values (?, ?, ?, ?, 'P1', 'PCS', 'W1', 1, 100, 100)",
                 {sPTID, sLOID, QLatin1String(tipe), no});
        }
        exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Customer_Id, Currency_Id, Rate, "
             "PctPPN, PctDisc, JlhDisc, Posted, Closed, Approve_By, Operator, Keterangan, CustRefNo, Terms) "
             "values (?, ?, 'OJ-1', ?, ?, 'C1', 'IDR', 1, 11, 0, 0, 1, 0, 'BOSS', 'ADMIN', 'catatan', 'PO-9', 30)",
             {sPTID, sLOID, kToday, kToday});
        exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, JlhDisc, Amount, PRNO, "
             "Keterangan) values (?, ?, 'OJ-1', 'P1', 'PCS', 2, 100, 0, 200, '', '')",
             {sPTID, sLOID});
        // A delivered sale, already posted: its prints check no batches and post nothing.
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, Currency_Id, Rate, Terms, "
             "DueDate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, IsARModul, Operator, Approve_By, Keterangan) "
             "values (?, ?, 'S', 'SJ-1', 'OJ-1', ?, 'C1', 'IDR', 1, 30, ?, 200, 11, 22, 0, 0, 1, '0', 'ENTRY', '', 'kirim')",
             {sPTID, sLOID, kToday, kToday});
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, Harga, Amount, "
             "StockAlias, HPP, BatchNo, BatchFaktur) values (?, ?, 'SJ-1', 'S', 'P1', 'PCS', 'W1', 2, 100, 200, '', 0, 'B1', 'PB-1')",
             {sPTID, sLOID});
        // A sales return of that sale, approved and posted; a release note of held goods.
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, CUST_ID, Currency_Id, Rate, Terms, "
             "JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, IsARModul, Operator, Approve_By, Keterangan) "
             "values (?, ?, 'R', 'RJ-1', '', ?, 'C1', 'IDR', 1, 0, 100, 11, 0, 0, 1, '0', 'ENTRY', 'BOSS', 'rusak')",
             {sPTID, sLOID, kToday});
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, Harga, Amount, "
             "FakturJual, Faktur_SeqNo) values (?, ?, 'RJ-1', 'R', 'P1', 'PCS', 'W1', 1, 100, 100, 'SJ-1', 0)",
             {sPTID, sLOID});
        exec("insert into Inv_Cabut_DO (PTID, LOID, \"do\", TglFaktur, Cust_Id, Keterangan, NoFaktur, Tipe, StockId, Unit, "
             "WareHouseId, Qty, Inv_SeqNo) values (?, ?, 'DO-1', ?, 'C1', 'ambil', 'SJ-1', 'S', 'P1', 'PCS', 'W1', 1, 1)",
             {sPTID, sLOID, kToday});
    }

    QTemporaryDir m_dir;
    QMap<QString, QMap<QString, bool>> m_given;  // template -> parameter -> declared

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(PrintParameters);

namespace {

// Every print of the fixture's documents, as the operator starts it.
struct Print {
    const char* name;
    QStringList templates;  // what the print opens
    QList<bool> answers;    // to its questions, in order
    std::function<void()> run;
};

QList<Print> allPrints()
{
    const auto orderBeli = [](const char* type) {
        return [type] {
            auto* w = ui::WindowHost::instance<frmOrderBeli>();
            w->ShowMe();
            w->tdbGrid->selectRow(0);
            w->PrintOrder(QLatin1String(type));
        };
    };
    const auto beli = [] {
        auto* w = ui::WindowHost::instance<frmBeli>();
        w->ShowMe();
        w->tdbGrid->selectRow(0);
        w->PrintBeli();
    };
    const auto returBeli = [](const char* type) {
        return [type] {
            auto* w = ui::WindowHost::instance<frmReturBeli>();
            w->ShowMe();
            w->tdbGrid->selectRow(0);
            w->PrintReturBeli(QLatin1String(type));
        };
    };
    const auto returJual = [](const char* type) {
        return [type] {
            auto* w = ui::WindowHost::instance<frmReturJual>();
            w->ShowMe();
            w->tdbGrid->selectRow(0);
            w->PrintReturJual(QLatin1String(type));
        };
    };
    const auto cabutDO = [] {
        auto* w = ui::WindowHost::instance<frmCabutDO>();
        w->ShowMe();
        w->tdbGrid->selectRow(0);
        w->PrintCabutDO();
    };
    const auto adjust = [](const char* kind) {
        return [kind] {
            auto* w = ui::WindowHost::instance<frmAdjust>(QLatin1String(kind));
            w->ShowMe(QLatin1String(kind));
            w->tdbGrid->selectRow(0);
            w->PrintAdjust();
        };
    };
    const auto sale = [](bool invoice) {
        return [invoice] {
            clsJual j;
            j.Periode1 = j.Periode2 = kToday;
            const quint64 failures = db::Connection::failureCount();
            j.OpenData();
            if (j.Eof()) {
                // Only a list that could not be read leaves the sale out.
                EXPECT_NE(db::Connection::failureCount(), failures) << "the sale is not listed";
                return;
            }
            if (invoice)
                sales::PrintFaktur(j);
            else
                sales::PrintSuratJalan(j, QStringLiteral("PO-9"));
        };
    };
    const auto orderJual = [](const char* type) {
        return [type] {
            auto* w = ui::WindowHost::instance<frmOrderJual>();
            w->ShowMe();
            w->tdbGrid->selectRow(0);
            w->PrintOrder(QLatin1String(type));
        };
    };
    const auto proforma = [] {
        auto* w = ui::WindowHost::instance<frmOrderJual>();
        const quint64 failures = db::Connection::failureCount();
        w->ShowMe();
        w->tdbGrid->selectRow(0);
        w->printMenu()->actions().at(2)->trigger();
        WindowDriver::settle();
        if (!w->proformaWindow() || !w->proformaWindow()->isOpen()) {
            // Only a read that failed keeps the proforma's window closed.
            EXPECT_NE(db::Connection::failureCount(), failures) << "the proforma's window did not open";
            return;
        }
        WindowDriver(w->proformaWindow()).click("cmdPrint");
    };
    return QList<Print>{
        {"purchase order without prices", {"OrderBeli"}, {}, orderBeli("0")},
        {"purchase order with prices", {"OrderBeli"}, {}, orderBeli("1")},
        {"goods receipt, half page", {"Beli"}, {true}, beli},
        {"goods receipt, full page", {"BeliFull"}, {false}, beli},
        {"purchase return without prices", {"ReturBeli"}, {}, returBeli("0")},
        {"purchase return with prices", {"ReturBeli"}, {}, returBeli("1")},
        {"sales return without prices", {"ReturJual"}, {}, returJual("0")},
        {"sales return with prices", {"ReturJual"}, {}, returJual("1")},
        {"release note", {"CabutDO"}, {}, cabutDO},
        {"stock adjustment", {"Adjust"}, {}, adjust("A")},
        {"production use", {"Garansi"}, {}, adjust("R")},
        {"production output", {"Garansi"}, {}, adjust("G")},
        {"delivery note, half page, to the printer", {"Surat_Jalan"}, {true, true}, sale(false)},
        {"delivery note, full page, previewed", {"Surat_Jalan2"}, {false, false}, sale(false)},
        {"sales invoice", {"Faktur"}, {}, sale(true)},
        {"sales order without prices, half page", {"OrderJual"}, {true}, orderJual("0")},
        {"sales order without prices, full page", {"OrderJual2"}, {false}, orderJual("0")},
        {"sales order with prices, half page", {"OrderJualHarga"}, {true}, orderJual("1")},
        {"sales order with prices, full page", {"OrderJualHarga2"}, {false}, orderJual("1")},
        {"proforma invoice, half page", {"Proforma"}, {true}, proforma},
        {"proforma invoice, full page", {"ProformaFull"}, {false}, proforma},
        {"delivery scope of a product", {"ScopeDel"}, {}, [] { printing::stockSheetPrint(QStringLiteral("1"), QStringLiteral("P1"), QStringLiteral("Produk P1")); }},
        {"packing list of a product", {"PackingList"}, {}, [] { printing::stockSheetPrint(QStringLiteral("2"), QStringLiteral("P1"), QStringLiteral("Produk P1")); }},
    };
}

}  // namespace

TEST_P(PrintParameters, EveryParameterAPrintSetsIsDeclaredByItsTemplate)
{
    const QList<Print> prints = allPrints();
    for (const Print& p : prints) {
        SCOPED_TRACE(p.name);
        m_given.clear();
        for (bool a : p.answers)
            prompter.answer(a);
        p.run();
        WindowDriver::settle();
        EXPECT_EQ(prompter.unansweredQuestions(), 0);
        const QStringList messages = prompter.takeTexts();
        QStringList opened = m_given.keys();
        EXPECT_EQ(opened, p.templates) << "messages: " << messages.join(QStringLiteral(" | ")).toStdString();
        for (auto t = m_given.cbegin(); t != m_given.cend(); ++t)
            for (auto param = t.value().cbegin(); param != t.value().cend(); ++param)
                if (!param.value())
                    ADD_FAILURE() << "print \"" << p.name << "\", template \"" << t.key().toStdString()
                                  << "\": parameter \"" << param.key().toStdString() << "\" is not declared";
    }
}

// A read a print makes for its words (the documents' currency name, the kind that finds an adjustment's lines)
// that fails stops the print: nothing is laid out with the amount worded in another currency or without the
// lines, and the failure is told once naming the document.
TEST_P(PrintParameters, AFailedReadOfTheCurrencyOrTheKindStopsThePrintNamingTheDocument)
{
    // Foreign documents: each print reads its currency's name.
    exec("insert into Inv_Currency (Currency_Id, Currency_Desc) values ('USD', 'Dollar')");
    for (const char* table : {"Inv_Order_Pembelian", "Inv_Pembelian", "Inv_Order_Penjualan", "Inv_Penjualan"})
        exec(QStringLiteral("update %1 set Currency_Id = 'USD'").arg(QLatin1String(table)));
    const struct {
        const char* print;
        const char* number;
        const char* read;  // the failing statement's text holds this
    } cases[] = {
        {"purchase order with prices", "OP-1", "Inv_Currency"},
        {"goods receipt, half page", "PB-1", "Inv_Currency"},
        {"purchase return with prices", "PR-1", "Inv_Currency"},
        {"sales invoice", "SJ-1", "Inv_Currency"},
        {"sales order with prices, half page", "OJ-1", "Inv_Currency"},
        {"proforma invoice, half page", "OJ-1", "Inv_Currency"},
        {"stock adjustment", "ADA-1", "select Tipe from Inv_Adjust"},
        {"production output", "ADG-1", "select Tipe from Inv_Adjust"},
    };
    const QList<Print> prints = allPrints();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.print);
        const auto p = std::find_if(prints.cbegin(), prints.cend(), [&c](const Print& x) { return QLatin1String(x.name) == QLatin1String(c.print); });
        ASSERT_NE(p, prints.cend());
        bool met = false;
        for (int n = 1; n < 80; ++n) {
            // Each run from the same start: the print's window closed, so that its opening counts again.
            for (QWidget* w : ui::WindowHost::instances())
                if (auto* cw = qobject_cast<ui::ChildWindow*>(w); cw && cw->isOpen())
                    cw->closeWindow();
            WindowDriver::settle();
            m_given.clear();
            prompter.clear();
            for (bool a : p->answers)
                prompter.answer(a);
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(n);
            p->run();
            WindowDriver::settle();
            cnn().failStatement(0);
            QStringList told = prompter.takeTexts();
            told.removeIf([](const QString& t) { return t.trimmed().endsWith(QLatin1Char('?')); });  // its questions
            if (db::Connection::failureCount() == before)
                break;  // the print ran fewer statements
            const QString statement = db::Connection::recentFailures().last().statement;
            if (!statement.contains(QLatin1String(c.read), Qt::CaseInsensitive))
                continue;
            SCOPED_TRACE(statement.toStdString());
            met = true;
            EXPECT_TRUE(m_given.isEmpty()) << "printed after the read failed: " << m_given.keys().join(QLatin1Char(' ')).toStdString();
            ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(told[0].contains(QLatin1String(c.number)) && told[0].contains(QStringLiteral(" gagal"))) << told[0].toStdString();
            EXPECT_FALSE(told[0].contains(QStringLiteral("injected_failure"), Qt::CaseInsensitive)) << told[0].toStdString();
        }
        EXPECT_TRUE(met) << "the print made no such read";
    }
}

// The prints still to come name these parameters; their templates are shipped ready for them.
TEST(PrintParametersToCome, TheirTemplatesDeclareThem)
{
    struct Print {
        const char* name;
        QStringList templates;
        QStringList parameters;
    };
    const QStringList taxReturn{"NORETUR", "NOPAJAK", "NAMAPKP", "ALAMATPKP", "NPWPPKP", "TGLPKP", "NAMAPBKP", "ALAMATPBKP",
                                "NPWPPBKP", "TGLPAJAK", "TANGGAL", "PEMBELI", "PPN", "RATE", "PPNIDR"};
    const QList<Print> prints{
        {"tax return note of a credit note or a debit note", {"ReturSTD"}, taxReturn},
        {"customer receipt of handed-over invoices", {"TTCust", "TTCust_Full"}, {"PT", "Alamat", "Keterangan", "Kota", "Operator"}},
    };
    for (const Print& p : prints)
        for (const QString& t : p.templates) {
            auto r = reporttest::reportFromFile(reporttest::reportsDir() + QLatin1Char('/') + t + QStringLiteral(".rpt"));
            ASSERT_TRUE(r) << t.toStdString();
            for (const QString& name : p.parameters)
                EXPECT_TRUE(r->reportTemplate().parameter(name))
                    << "print \"" << p.name << "\", template \"" << t.toStdString() << "\": parameter \"" << name.toStdString()
                    << "\" is not declared";
        }
}

// Every print call of the program's sources, found by reading them, so that a print added later is checked
// without a row here: each function that opens a template (a print job's or a report request's templateName,
// or OpenCrReport) names its templates as literals, in itself or in the functions and tables of its file it
// uses; every parameter it sets (a print job's or request's parameters, setParameter, SetCrParameter) must be
// declared by every template it may open.
namespace {

struct SourceBlock {
    QString file, name, text;
};

// The top-level blocks of a source file: functions and tables, from their first line at the left margin to the
// closing brace at the left margin.
QList<SourceBlock> topLevelBlocks(const QString& file, const QString& source)
{
    QList<SourceBlock> blocks;
    const QStringList lines = source.split(QLatin1Char('\n'));
    static const QRegularExpression call(QStringLiteral("([A-Za-z_][A-Za-z_0-9]*)\\s*\\("));
    static const QRegularExpression table(QStringLiteral("([A-Za-z_][A-Za-z_0-9]*)\\s*(\\[\\]|\\{|=)"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (l.isEmpty() || l[0].isSpace() || l.startsWith(QLatin1Char('#')) || l.startsWith(QLatin1String("//"))
            || l.startsWith(QLatin1Char('}')) || l.startsWith(QLatin1String("namespace")) || l.startsWith(QLatin1String("using")))
            continue;
        // A declaration of one line ends there; anything else at the closing brace at the margin.
        int end = i;
        if (!l.trimmed().endsWith(QLatin1Char(';')) && !(l.contains(QLatin1Char('{')) && l.trimmed().endsWith(QLatin1Char('}'))))
            while (end < lines.size() && !lines[end].startsWith(QLatin1Char('}')))
                ++end;
        SourceBlock b;
        b.file = file;
        b.text = lines.mid(i, end - i + 1).join(QLatin1Char('\n'));
        QRegularExpressionMatch m = call.match(l);
        if (!m.hasMatch() || (l.indexOf(QLatin1Char('=')) >= 0 && l.indexOf(QLatin1Char('=')) < l.indexOf(QLatin1Char('('))))
            m = table.match(l);
        b.name = m.hasMatch() ? m.captured(1) : QString();
        const int colon = b.name.lastIndexOf(QStringLiteral("::"));
        if (colon >= 0)
            b.name = b.name.mid(colon + 2);
        blocks << b;
        i = end;
    }
    return blocks;
}

// The text between the brace at `open` and its match.
QString braced(const QString& text, int open)
{
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('{'))
            ++depth;
        else if (text[i] == QLatin1Char('}') && --depth == 0)
            return text.mid(open, i - open + 1);
    }
    return text.mid(open);
}

// The parameter names of the items `{QStringLiteral("NAME"), value}` of a braced list.
QSet<QString> listedParameters(const QString& init)
{
    QSet<QString> names;
    static const QRegularExpression item(QStringLiteral("\\{\\s*QStringLiteral\\(\"([^\"]+)\"\\)\\s*,"));
    for (auto j = item.globalMatch(init); j.hasNext();)
        names << j.next().captured(1);
    return names;
}

// The top-level blocks of every source and header of the tree by name: the helpers a print takes its
// parameters from (a function returning a list of them) may stand in another file.
using BlocksByName = QMultiMap<QString, QString>;

// The parameter names a block sets: a list given to or added to a job's or request's parameters (`= {...}`,
// `+= {...}`, `.append({...})`), one pair added (`<< qMakePair(...)`, `.append({...})`, `setParameter`,
// `SetCrParameter`), and the lists a helper returns when the parameters are given or added from its call
// (`parameters = documents::partnerNoteParameters(...)`, `parameters += goodsPrintFooter(...)`).
QSet<QString> parametersSet(const QString& text, const BlocksByName& helpers = {})
{
    QSet<QString> names;
    static const QRegularExpression list(QStringLiteral(
        "\\bparameters\\s*(?:\\+?=|\\.\\s*(?:append|push_back)\\s*\\(|<<)\\s*(?:\\w+\\s*)?\\{"));
    for (auto it = list.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        names += listedParameters(braced(text, int(m.capturedEnd()) - 1));
    }
    static const QRegularExpression one(QStringLiteral(
        "(?:qMakePair\\s*\\(|parameters\\s*\\.\\s*(?:append|push_back)\\s*\\(\\s*\\{|parameters\\s*<<\\s*\\w*\\s*\\{?|setParameter\\s*\\(|SetCrParameter\\s*\\([^,]+,)\\s*"
        "QStringLiteral\\(\"([^\"]+)\"\\)"));
    for (auto it = one.globalMatch(text); it.hasNext();)
        names << it.next().captured(1);
    static const QRegularExpression fromHelper(
        QStringLiteral("\\bparameters\\s*(?:\\+?=|<<|\\.\\s*append\\s*\\()\\s*(?:[A-Za-z_]\\w*::)*([A-Za-z_]\\w*)\\s*\\("));
    for (auto it = fromHelper.globalMatch(text); it.hasNext();)
        for (const QString& helper : helpers.values(it.next().captured(1)))
            names += listedParameters(helper);
    return names;
}

}  // namespace

// Every way the tree sets a print's parameters is read, so that none escapes the check below.
TEST(PrintCalls, EveryFormOfSettingAParameterIsRead)
{
    const BlocksByName helpers{
        {QStringLiteral("footer"), QStringLiteral("PrintParameters footer(double d)\n{\n    return {{QStringLiteral(\"DISKON\"), a}, "
                                                  "{QStringLiteral(\"TOTAL\"), b}};\n}")},
        {QStringLiteral("noteParameters"), QStringLiteral("PrintParameters noteParameters()\n{\n    PrintParameters p{{QStringLiteral(\"PT\"), x}};\n"
                                                          "    p.append({{QStringLiteral(\"Tanggal\"), d}});\n    return p;\n}")},
    };
    const struct {
        const char* code;
        QStringList names;
    } cases[] = {
        {"job.parameters = {{QStringLiteral(\"A\"), x}, {QStringLiteral(\"B\"), y}};", {"A", "B"}},
        {"job.parameters += {{QStringLiteral(\"A\"), x}, {QStringLiteral(\"B\"), y}};", {"A", "B"}},
        {"job.parameters += P{{QStringLiteral(\"A\"), x}};", {"A"}},
        {"job.parameters.append({QStringLiteral(\"A\"), x});", {"A"}},
        {"job.parameters.append({{QStringLiteral(\"A\"), x}, {QStringLiteral(\"B\"), y}});", {"A", "B"}},
        {"job.parameters << qMakePair(QStringLiteral(\"A\"), x);", {"A"}},
        {"r.setParameter(QStringLiteral(\"A\"), x);", {"A"}},
        {"SetCrParameter(rpt.get(), QStringLiteral(\"A\"), x);", {"A"}},
        {"job.parameters += documents::footer(1, 2);", {"DISKON", "TOTAL"}},
        {"start->job.parameters = noteParameters();", {"PT", "Tanggal"}},
    };
    for (const auto& c : cases) {
        const QSet<QString> got = parametersSet(QString::fromLatin1(c.code), helpers);
        EXPECT_EQ(QSet<QString>(c.names.begin(), c.names.end()), got) << c.code;
    }
}

TEST(PrintCalls, EveryPrintCallOfTheTreeSetsOnlyParametersItsTemplatesDeclare)
{
    // The runtime's own funnels pass on a name they are given: the calls that give it are checked.
    const QStringList funnels{"ReportService.cpp", "ReportService.h", "clsSystem.cpp", "clsSystem.h", "DocumentServices.cpp",
                              "DocumentServices.h", "ReportWindow.cpp", "ReportWindow.h"};
    // The prints whose template names come from outside the function (its caller, or a name put together while
    // it runs): where the names come from. Any other print names its templates where the test reads them.
    const QMap<QString, QStringList> elsewhere{
        {"NotePrint.cpp: supplierNoteJob", {"NotaDebet", "NotaHutang"}},
        // (a print of a class template in a header: the test names no function there)
        {"ValidationListWindow.h: ", {"Validasi", "Validasi_AP"}},
        {"frmRepVal.cpp: request", {"AR_Validasi_TglFak", "AR_Validasi_TglVal", "AP_Validasi_TglFak", "AP_Validasi_TglVal"}},
        {"frmRepARDue.cpp: request", {"CustARDue", "GENCustARDue1", "GENCustARDue2"}},
        {"ServiceListSetup.cpp: printDocument", {"Svc_TandaTerima", "Svc_Diagnosa", "Svc_Quotation", "Svc_SPKS", "Svc_HS"}},
        {"frmRepOrder.cpp: request", {"req_Beli_Tgl", "Order_Beli_Tgl", "Order_Beli_Supp", "Order_Jual_Tgl", "Order_Jual_Cust",
                                      "Order_Jual_Sales", "Quo_Tgl", "Quo_Cust", "Quo_Sales"}},
    };
    // The prints that set a parameter for one of their templates only (the stock card's ISMAX for its maximum and
    // minimum list, the delivery scope's Operator, the production documents' title and customer, the service
    // quotation's VAT): each parameter is declared by one of the templates at least.
    // The sales order's figures (sub total, VAT, total) are declared by its priced templates only.
    const QStringList perTemplate{"frmRepStock.cpp: request", "StockSheetPrint.cpp: stockSheetPrint", "frmAdjust.cpp: PrintAdjust",
                                  "ServiceListSetup.cpp: printDocument", "frmOrderJual.cpp: PrintOrder"};
    QMap<QString, QString> templates;  // lower-case name -> file name without suffix
    for (const QFileInfo& f : QDir(reporttest::reportsDir()).entryInfoList({QStringLiteral("*.rpt")}, QDir::Files))
        templates.insert(f.completeBaseName().toLower(), f.completeBaseName());
    ASSERT_GT(templates.size(), 100);

    // A template name given (not a member declared empty, "templateName = {}"), or a template opened.
    static const QRegularExpression opens(QStringLiteral("\\btemplateName\\s*=(?!=)(?!\\s*\\{\\s*\\})|OpenCrReport\\s*\\("));
    static const QRegularExpression literal(QStringLiteral("\"([A-Za-z0-9_]+)\""));
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z_0-9]*"));
    int sites = 0;
    // Sources and headers: a print or a helper giving its parameters may stand in either.
    QMap<QString, QList<SourceBlock>> sources;
    BlocksByName helpers;
    QDirIterator files(QStringLiteral(ERP_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        sources[path] = topLevelBlocks(QFileInfo(path).fileName(), QString::fromUtf8(f.readAll()));
        for (const SourceBlock& b : sources[path])
            if (!b.name.isEmpty())
                helpers.insert(b.name, b.text);
    }
    for (auto source = sources.cbegin(); source != sources.cend(); ++source) {
        const QString path = source.key();
        if (funnels.contains(QFileInfo(path).fileName()))
            continue;
        const QList<SourceBlock>& blocks = source.value();
        QMultiMap<QString, const SourceBlock*> byName;
        for (const SourceBlock& b : blocks)
            if (!b.name.isEmpty())
                byName.insert(b.name, &b);
        for (const SourceBlock& b : blocks) {
            if (!opens.match(b.text).hasMatch())
                continue;
            const QSet<QString> params = parametersSet(b.text, helpers);
            // The templates its template expression names: the statement giving templateName or OpenCrReport its
            // name, the local values and the helpers and tables of its file that statement uses (two steps deep);
            // another print of the file, or the class's constructor, is no helper of it.
            QString expression;
            for (auto it = opens.globalMatch(b.text); it.hasNext();) {
                const int from = int(it.next().capturedStart());
                expression += b.text.mid(from, b.text.indexOf(QLatin1Char(';'), from) - from) + QLatin1Char('\n');
            }
            QSet<QString> followed;
            for (int step = 0; step < 2; ++step) {
                QString more;
                for (auto it = word.globalMatch(expression); it.hasNext();) {
                    const QString w = it.next().captured(0);
                    if (followed.contains(w))
                        continue;
                    followed << w;
                    for (const SourceBlock* used : byName.values(w))
                        if (used != &b && !opens.match(used->text).hasMatch() && used->name != QFileInfo(b.file).completeBaseName())
                            more += used->text + QLatin1Char('\n');
                    const QRegularExpression local(QStringLiteral("\\b%1\\s*=\\s*([^;]*);").arg(w));
                    for (auto j = local.globalMatch(b.text); j.hasNext();)
                        more += j.next().captured(1) + QLatin1Char('\n');
                }
                expression += more;
            }
            // A parameter's name ("Customer", "Faktur") is no template of it; a name matches its file's letter case, so
            // that a rights module ("SVC_HS") is not taken for a template ("Svc_HS").
            QSet<QString> paramNames;
            for (const QString& p : params)
                paramNames << p.toLower();
            QSet<QString> named;
            for (auto it = literal.globalMatch(expression); it.hasNext();)
                if (const QString n = it.next().captured(1); templates.value(n.toLower()) == n && !paramNames.contains(n.toLower()))
                    named << n;
            const QString site = b.file + QStringLiteral(": ") + b.name;
            if (named.isEmpty() && elsewhere.contains(site))
                for (const QString& t : elsewhere.value(site))
                    named << t;
            ++sites;
            SCOPED_TRACE(site.toStdString());
            EXPECT_FALSE(named.isEmpty()) << "a print whose templates its file does not name";
            QMap<QString, int> declaring;
            for (const QString& t : named) {
                auto r = reporttest::reportFromFile(reporttest::reportsDir() + QLatin1Char('/') + t + QStringLiteral(".rpt"));
                ASSERT_TRUE(r) << t.toStdString();
                for (const QString& p : params) {
                    declaring[p] += r->reportTemplate().parameter(p) ? 1 : 0;
                    if (!perTemplate.contains(site)) {
                        EXPECT_TRUE(r->reportTemplate().parameter(p))
                            << "template \"" << t.toStdString() << "\" declares no parameter \"" << p.toStdString() << "\"";
                    }
                }
            }
            if (perTemplate.contains(site)) {
                for (const QString& p : params)
                    EXPECT_GT(declaring.value(p), 0) << "no template declares parameter \"" << p.toStdString() << "\"";
            }
        }
    }
    EXPECT_GT(sites, 40);
}
