// Every print that posts the document it prints, with another workstation changing the document at each moment
// of the print: the posting books what went to paper, or posts nothing and says the document changed.
#include "ReturJualFixture.h"

#include "WindowDriver.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/pattern/ApprovalGuard.h"
#include "platform/db/Recordset.h"
#include "platform/ui/WindowHost.h"
#include "receivables/ARPrints.h"
#include "receivables/clsAR.h"
#include "sales/JualPrints.h"
#include "sales/frmReturJual.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

#include <functional>
#include <memory>

using testsupport::WindowDriver;

class PrintedPosting : public ReturJualTest {
protected:
    void SetUp() override
    {
        ReturJualTest::SetUp();
        // The returns' list shows today's documents, and a return is taken within the returnable days of the real
        // clock: every date here is the real day's.
        m_today = QDate::currentDate();
        sys().setToday(m_today);
        dCloseDate = m_today.addDays(-60);
        dLockDate = dCloseDate;
        sReportCompany = QStringLiteral("PT Contoh Dagang");
        addBatch(QStringLiteral("RCV1"), QStringLiteral("P1"), QStringLiteral("B1"), 30, 10, m_today.addDays(-30));
        addOrder(QStringLiteral("SO1"), QStringLiteral("C1"), QStringLiteral("REF-9"));
        exec("insert into Inv_Gudang (PTID, LOID, Gudang_Id, Gudang_Desc, ShortCode) values (?, ?, 'W1', 'Gudang Satu', 'G1')",
             {sPTID, sLOID});
        // What a receivable invoice's journal needs.
        setLink("DPJUAL", "2-1300");
        setLink("SELISIHKURS", "7-1100");
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC) values ('4-1000', 'Penjualan', 'R', 1)");
        QList<QPair<QString, QString>> all;
        for (const char* m : {"INV_JUAL", "INV_JUAL_SJ", "INV_SJ_REPRINT", "INV_JUAL_FAKTUR", "INV_JUAL_APPROVE", "INV_AR",
                              "INV_RETUR_JUAL", "INV_CLOSE"})
            all << qMakePair(QString::fromLatin1(m), QStringLiteral("111111"));
        rights(all);
        // The printer: the operator prints from the viewer, and while the viewer is open another workstation may
        // change the document (`whilePrinting`).
        documents::DocumentServices::setPrinter([this](const documents::PrintJob& job, const db::Recordset*) {
            jobs << job;
            // A list's print asks the service whether it went to a printer.
            documents::DocumentServices::setPrinted(job.toPrinter || !job.previewOnly);
            if (whilePrinting)
                std::exchange(whilePrinting, nullptr)();
        });
        documents::DocumentServices::setPrintedAnswer([](const documents::PrintJob& job) { return job.toPrinter || !job.previewOnly; });
        m_other = database().openAnother();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        ui::WindowHost::setMdiArea(m_area);
        WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        documents::DocumentServices::setPrinter(nullptr);
        documents::DocumentServices::setPrintedAnswer(nullptr);
        if (m_returns && m_returns->isOpen())
            m_returns->closeWindow();
        WindowDriver::settle();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        m_other.reset();
        ReturJualTest::TearDown();
    }

    // A statement of the other workstation, committed at once.
    void elsewhere(const QString& sql, const QVariantList& params)
    {
        ASSERT_TRUE(m_other->execute(sql, params)) << sql.toStdString() << "\n" << m_other->errorText().toStdString();
    }
    // Every document, layer drawn and journal of a round gone again.
    void clearRound()
    {
        if (m_returns && m_returns->isOpen())
            m_returns->closeWindow();
        for (const char* t : {"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Charges", "Inv_Penjualan_Detail_Part", "Inv_AR",
                              "Inv_AR_Detail", "Inv_AR_DP", "v_GLJURNAL", "v_GLNOTA"})
            exec(QStringLiteral("delete from ") + QLatin1String(t));
        exec("delete from Inv_FIFO where NoFaktur<>'RCV1'");
        exec("update Inv_FIFO set OutQty=0, OutBal=0");
        jobs.clear();
        whilePrinting = nullptr;
    }
    // The journal of `number` as "account debit credit" lines, sorted.
    QStringList journalOf(const QString& number)
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select GLNOACC, GLDEBET, GLKREDIT from v_GLJURNAL where GLNOTA=?"), {number});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3")
                       .arg(rs->text(QStringLiteral("GLNOACC")))
                       .arg(rs->number(QStringLiteral("GLDEBET")), 0, 'f', 2)
                       .arg(rs->number(QStringLiteral("GLKREDIT")), 0, 'f', 2);
        out.sort();
        return out;
    }

    // The sales list standing on sale `no`, as the list window holds it.
    clsJual& saleList(const QString& no)
    {
        m_sale = std::make_unique<clsJual>();
        m_sale->Periode1 = m_today.addDays(-60);
        m_sale->Periode2 = m_today;
        m_sale->OpenData();
        EXPECT_TRUE(m_sale->DataSource(0)->Find(QStringLiteral("NoFaktur = '") + no + QStringLiteral("'"))) << no.toStdString();
        return *m_sale;
    }
    // The receivable invoice list standing on invoice `no`.
    clsAR& invoiceList(const QString& no)
    {
        m_ar = std::make_unique<clsAR>();
        m_ar->Tipe = QStringLiteral("S");
        m_ar->Periode1 = m_today.addDays(-60);
        m_ar->Periode2 = m_today;
        m_ar->OpenData();
        db::Recordset* rs = m_ar->DataSource(0);
        for (rs->MoveFirst(); !rs->Eof() && rs->text(QStringLiteral("NoFaktur")) != no; rs->MoveNext()) {
        }
        EXPECT_FALSE(rs->Eof()) << no.toStdString();
        return *m_ar;
    }
    // The returns' list window, on today's returns.
    frmReturJual& returnList()
    {
        if (m_returns && m_returns->isOpen())
            m_returns->closeWindow();
        m_returns = ui::WindowHost::instance<frmReturJual>();
        m_returns->ShowMe();
        WindowDriver::settle();
        return *m_returns;
    }

    QDate m_today;
    QList<documents::PrintJob> jobs;
    std::function<void()> whilePrinting;
    std::unique_ptr<db::Connection> m_other;
    std::unique_ptr<clsJual> m_sale;
    std::unique_ptr<clsAR> m_ar;
    QPointer<frmReturJual> m_returns;

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
ERP_DB_TEST_SUITE(PrintedPosting);

// Each print that posts, each moment another workstation changes the document: never before the print (the
// document as stored is printed and posted), after the list was read (the figures the print takes from the
// list's row are no longer the document's: refused before anything goes to paper), after the print read it
// (what went to paper is no longer the document: printed, nothing posted, told), or while the list and the print
// are read again after the change (the changed document printed and posted).
TEST_P(PrintedPosting, APrintPostsWhatWentToPaperOrNothing)
{
    struct Road {
        const char* name;
        QString document;                            // as the operator is told it
        std::function<QString()> make;               // the unposted document; its number
        std::function<void(const QString&)> change;  // another workstation's save of it
        // The list read standing on it; the print from that list.
        std::function<std::function<void()>(const QString&)> listed;
        std::function<bool(const QString&)> posted;
        std::function<QString(const QString&)> booked;  // what its posting booked
        QString asMade, asChanged;                   // booked by a posting of it as made, as changed
    };
    // Sale S-01: 10 of P1 at 100; changed elsewhere to 4.
    const auto makeSale = [this] {
        addSale(simple(QStringLiteral("S-01"), 10, m_today.addDays(-5)));
        return QStringLiteral("S-01");
    };
    const auto changeSale = [this](const QString& no) {
        elsewhere("update Inv_Penjualan_Detail set Qty=4, Amount=400 where NoFaktur=? and Tipe='S'", {no});
        elsewhere("update Inv_Penjualan_Detail_Part set Qty=4 where NoFaktur=? and Tipe='S'", {no});
        elsewhere("update Inv_Penjualan set JlhFaktur=400 where NoFaktur=? and Tipe='S'", {no});
    };
    const auto salePosted = [this](const QString& no) {
        return count("select count(*) from Inv_Penjualan where NoFaktur=? and Tipe='S' and Posted=1", {no}) == 1;
    };
    const auto saleBooked = [this](const QString& no) {
        return QStringLiteral("issued %1 | ").arg(number("select isnull(sum(OutQty), 0) from Inv_FIFO where NoFaktur='RCV1'"))
               + journalOf(no).join(QStringLiteral(", "));
    };
    const QList<Road> roads{
        {"invoice print", QStringLiteral("Surat Jalan S-01"), makeSale, changeSale,
         [this](const QString& no) -> std::function<void()> {
             clsJual& list = saleList(no);
             return [&list] { sales::PrintFaktur(list); };
         },
         salePosted, saleBooked,
         QStringLiteral("issued 10 | 1100 1000.00 0.00, 4000 0.00 1000.00"), QStringLiteral("issued 4 | 1100 400.00 0.00, 4000 0.00 400.00")},
        {"delivery-note print", QStringLiteral("Surat Jalan S-01"), makeSale, changeSale,
         [this](const QString& no) -> std::function<void()> {
             clsJual& list = saleList(no);
             return [this, &list] {
                 prompter.answer(true);  // half page
                 prompter.answer(true);  // straight to the printer
                 sales::PrintSuratJalan(list, QString());
             };
         },
         salePosted, saleBooked, QStringLiteral("issued 10 | 1100 1000.00 0.00, 4000 0.00 1000.00"),
         QStringLiteral("issued 4 | 1100 400.00 0.00, 4000 0.00 400.00")},
        {"receivable invoice print", QStringLiteral("Faktur A-01"),
         [this] {
             exec("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, Terms, "
                  "Duedate, JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, acc_piutang, "
                  "acc_disc, acc_ppn, Operator, PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR) "
                  "values (?, ?, 'S', 'A-01', ?, ?, 'C1', 'IDR', 1, 1, 30, ?, 1000, 11, 0, 0, 0, 'Faktur', '1', '4-1000', "
                  "'1-1300', '4-1200', '2-1200', 'SAVER', 110, 0, 0, 1000, 110)",
                  {sPTID, sLOID, m_today.addDays(-5), m_today.addDays(-5), m_today.addDays(25)});
             return QStringLiteral("A-01");
         },
         [this](const QString& no) {
             elsewhere("update Inv_AR set JlhFaktur=400, PPN=44, TotalDPP_IDR=400, TotalPPN_IDR=44 where NoFaktur=? and Tipe='S'", {no});
         },
         [this](const QString& no) -> std::function<void()> {
             clsAR& list = invoiceList(no);
             return [this, &list] {
                 prompter.answer(false);  // full page
                 receivables::PrintFaktur(list, QString());
             };
         },
         [this](const QString& no) { return count("select count(*) from Inv_AR where NoFaktur=? and Tipe='S' and Posted=1", {no}) == 1; },
         [this](const QString& no) { return journalOf(no).join(QStringLiteral(", ")); },
         // An invoice of deliveries books its VAT: the deliveries booked their revenue.
         QStringLiteral("1-1300 110.00 0.00, 2-1200 0.00 110.00"), QStringLiteral("1-1300 44.00 0.00, 2-1200 0.00 44.00")},
        {"sales return list print", QString(),
         [this] {
             Sale s = simple(QStringLiteral("S-02"), 5, m_today.addDays(-5));
             addPostedSale(s);
             const QString no = saveReturn(draft({line(QStringLiteral("S-02"), seqOf(QStringLiteral("S-02")), 2)}, m_today));
             approve(no);
             return no;
         },
         [this](const QString& no) {
             elsewhere("update Inv_Penjualan_Detail set Qty=1, Amount=100 where NoFaktur=? and Tipe='R'", {no});
             elsewhere("update Inv_Penjualan_Detail_Part set Qty=1 where NoFaktur=? and Tipe='R'", {no});
             elsewhere("update Inv_Penjualan set JlhFaktur=100, PPN=11 where NoFaktur=? and Tipe='R'", {no});
         },
         [this](const QString&) -> std::function<void()> {
             frmReturJual& list = returnList();
             return [&list] { list.PrintReturJual(QStringLiteral("0")); };
         },
         [this](const QString& no) { return returnPosted(no); },
         [this](const QString& no) {
             return QStringLiteral("returned %1 | ").arg(number("select isnull(sum(InQty), 0) from Inv_FIFO where NoFaktur=?", {no}))
                    + journalOf(no).join(QStringLiteral(", "));
         },
         QString(), QString()},
    };
    enum class When { Never, AfterTheList, WhilePrinting, BeforeTheList };
    const QList<QPair<When, const char*>> moments{{When::Never, "unchanged"},
                                                  {When::AfterTheList, "changed after the list was read"},
                                                  {When::WhilePrinting, "changed while the print is on screen"},
                                                  {When::BeforeTheList, "changed before the list was read"}};
    for (const Road& road : roads) {
        QString asMade = road.asMade, asChanged = road.asChanged;
        for (const auto& [when, what] : moments) {
            SCOPED_TRACE(std::string(road.name) + ", " + what);
            clearRound();
            const QString no = road.make();
            const QString document = road.document.isEmpty() ? QStringLiteral("Retur Penjualan ") + no : road.document;
            const QString unposted = road.booked(no);
            prompter.clear();
            switch (when) {
            case When::Never:
                road.listed(no)();
                break;
            case When::BeforeTheList:
                road.change(no);
                road.listed(no)();
                break;
            case When::WhilePrinting:
                whilePrinting = [&] { road.change(no); };
                road.listed(no)();
                break;
            case When::AfterTheList: {
                const std::function<void()> print = road.listed(no);
                road.change(no);
                print();
                break;
            }
            }
            ASSERT_FALSE(whilePrinting) << "the print never reached the printer";
            const QStringList told = prompter.takeTexts().filter(QStringLiteral("!!!"));
            const bool posts = when == When::Never || when == When::BeforeTheList;
            EXPECT_EQ(road.posted(no), posts);
            if (when == When::Never) {
                EXPECT_EQ(told, QStringList());
                EXPECT_EQ(jobs.size(), 1);
                if (asMade.isEmpty())
                    asMade = road.booked(no);
                EXPECT_EQ(road.booked(no), asMade);
            } else if (when == When::BeforeTheList) {
                EXPECT_EQ(told, QStringList());
                if (asChanged.isEmpty())
                    asChanged = road.booked(no);
                EXPECT_EQ(road.booked(no), asChanged);
                EXPECT_NE(asChanged, asMade);
            } else if (when == When::WhilePrinting) {
                // Printed, nothing posted: what went to paper is no longer the document.
                EXPECT_EQ(jobs.size(), 1);
                EXPECT_EQ(told, QStringList{ApprovalGuard::changedSincePrintedText(document)});
                EXPECT_EQ(road.booked(no), unposted);
            } else {
                // The list's figures are not the document's: nothing goes to paper.
                EXPECT_EQ(jobs.size(), 0);
                EXPECT_EQ(told, QStringList{ApprovalGuard::staleText(document)});
                EXPECT_EQ(road.booked(no), unposted);
            }
        }
    }
}
