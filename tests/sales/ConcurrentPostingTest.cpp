// Several workstations at once: each case starts two or more workstation processes (test_workstation) against
// one database, lets them do their work at the same moment, and then checks what every case must leave:
//   - no layer gives out more than it holds, nor less than nothing;
//   - each layer's out quantity is what the posted documents drew from it, and its out value their cost;
//   - every posted sale has exactly one journal, an unposted one none;
// plus what the case itself expects of the answers. Every case runs a few rounds on a fresh fixture.
#include "JualFixture.h"

#include "core/clsSystem.h"
#include "costing/PostingGate.h"
#include "masters/pattern/ApprovalGuard.h"

#include <QDateTime>
#include <QProcess>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kPrice = 10;  // every batch costs 10 a unit, so an issue of q costs 10 q whichever layer serves it
constexpr int kRounds = 3;

// One workstation's answer: "result <kind> <documents> <passed over> -" and the messages it showed.
struct Answer {
    QString kind;
    int documents = 0;
    int passedOver = 0;
    QStringList messages;
};

}  // namespace

class ConcurrentPosting : public JualTest {
protected:
    void SetUp() override
    {
        JualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan"));
        addOrder(QStringLiteral("SO1"), QStringLiteral("C1"));
    }

    QString databaseArgument()
    {
        const db::ConnectionSettings s = database().settings();
        if (s.isSqlite())
            return s.database;
        const QString host = s.server.section(QLatin1Char(':'), 0, 0), port = s.server.section(QLatin1Char(':'), 1);
        QString text = QStringLiteral("host=%1 dbname=%2").arg(host, s.database);
        if (!port.isEmpty())
            text += QStringLiteral(" port=") + port;
        if (!s.userId.isEmpty())
            text += QStringLiteral(" user=") + s.userId;
        if (!s.password.isEmpty())
            text += QStringLiteral(" password=") + s.password;
        return text;
    }

    // Empties what a round writes, so that the next round starts from its own fixture.
    void clear()
    {
        for (const char* table : {"Inv_FIFO", "Inv_FIFO_Close", "Inv_Penjualan", "Inv_Penjualan_Detail",
                                  "Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail",
                                  "Inv_Penjualan_Detail_Part", "Inv_Penjualan_Charges", "Inv_Adjust", "Inv_Adjust_Detail",
                                  "v_GLNOTA", "v_GLJURNAL", "Inv_Close_Periode", "Inv_Vendor_Balance"})
            exec(QStringLiteral("delete from ") + QLatin1String(table));
        // The month before the fixture's documents is closed, as every workstation reads at its login.
        exec("insert into Inv_Close_Periode (PTID, LOID, Program, CloseDate, Last_CloseDate, Operator) "
             "values (?, ?, 'ORV', ?, ?, 'ADMIN')",
             {sPTID, sLOID, QDate(2026, 1, 31), QDate(2025, 12, 31)});
        dCloseDate = QDate(2026, 1, 31);
    }

    // A batch carried from the last close: `qty` units at kPrice.
    void batch(const QString& stock, const QString& doc, double qty)
    {
        if (count("select count(*) from Inv_Stock where StockId=?", {stock}) == 0)
            addProduct(stock);
        exec("insert into Inv_FIFO (PTID, LOID, NoFaktur, Tipe, StockId, WareHouseId, Tanggal, BatchNo, InQty, Harga, Total, "
             "InitQty, InitBal, OutQty, OutBal) values (?, ?, ?, 'B', ?, 'W1', ?, 'B1', 0, ?, 0, ?, ?, 0, 0)",
             {sPTID, sLOID, doc, stock, QDate(2026, 1, 31), kPrice, qty, qty * kPrice});
    }
    // Deliveries `prefix`01.. of one line each, `qty` of the batch, dated in March.
    void sales(const QString& prefix, int n, double qty, const QString& stock = QStringLiteral("P1"),
               const QString& doc = QStringLiteral("RCV1"))
    {
        for (int i = 1; i <= n; ++i) {
            Sale s;
            s.no = prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            s.date = QDate(2026, 3, 10);
            s.lines = {SaleLine{stock, doc, QStringLiteral("B1"), qty, 100, 0}};
            addSale(s);
        }
    }
    // An adjustment taking `qty` of the batch, approved by `approver` (none when empty).
    void adjustment(const QString& no, double qty, const QString& stock = QStringLiteral("P1"),
                    const QString& doc = QStringLiteral("RCV1"), const QString& approver = QStringLiteral("BOSS"))
    {
        exec("insert into Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Posted, Keterangan, Operator, Approve_By, "
             "Last_Mod_Date) values (?, ?, 'A', ?, ?, 0, '', 'ENTRY', ?, ?)",
             {sPTID, sLOID, no, QDate(2026, 3, 11), approver, QDateTime(QDate(2026, 3, 11), QTime(9, 0))});
        exec("insert into Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga, Jumlah, "
             "BatchFaktur, BatchNo) values (?, ?, 'A', ?, ?, 'PCS', 'W1', ?, 0, 0, ?, 'B1')",
             {sPTID, sLOID, no, stock, -qty, doc});
    }

    // An unapproved sales order of one line of `qty` of P1.
    void order(const QString& no, double qty)
    {
        if (count("select count(*) from Inv_Stock where StockId='P1'") == 0)
            addProduct(QStringLiteral("P1"));
        exec("delete from Inv_Order_Penjualan where Order_No=?", {no});
        exec("delete from Inv_Order_Penjualan_Detail where Order_No=?", {no});
        exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Rate, posted, Closed, "
             "Last_Mod_Date) values (?, ?, ?, ?, 'C1', 'IDR', 1, 0, 0, ?)",
             {sPTID, sLOID, no, QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
        addOrderLine(no, QStringLiteral("P1"), qty, 100);
    }

    // An unapproved purchase order of one line of `qty` of P1.
    void purchaseOrder(const QString& no, double qty)
    {
        if (count("select count(*) from Inv_Stock where StockId='P1'") == 0)
            addProduct(QStringLiteral("P1"));
        exec("delete from Inv_Order_Pembelian where Order_No=?", {no});
        exec("delete from Inv_Order_Pembelian_Detail where Order_No=?", {no});
        exec("insert into Inv_Order_Pembelian (PTID, LOID, Order_No, Tgl_Order, Vendor_Id, Currency_Id, Rate, Posted, Closed, "
             "PCTPPN, PCTDISC, JLHDISC, Approve_By, Last_Mod_Date) values (?, ?, ?, ?, 'V1', 'IDR', 1, 0, 0, 0, 0, 0, '', ?)",
             {sPTID, sLOID, no, QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
        exec("insert into Inv_Order_Pembelian_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, PctDisc2, "
             "PctDisc3, PctDisc4, JlhDisc, PRNO, Keterangan) values (?, ?, ?, 'P1', 'PCS', ?, 100, 0, 0, 0, 0, 0, '', '')",
             {sPTID, sLOID, no, qty});
    }

    // Starts one workstation per work, all at the same moment, and gathers their answers in order.
    std::vector<Answer> runAtOnce(const QList<QStringList>& works)
    {
        const QString db = databaseArgument();
        std::vector<std::unique_ptr<QProcess>> ws;
        for (const QStringList& w : works) {
            ws.push_back(std::make_unique<QProcess>());
            ws.back()->start(QStringLiteral(WORKSTATION), QStringList{db} + w);
        }
        for (auto& p : ws) {
            EXPECT_TRUE(p->waitForStarted(30000));
            while (!p->canReadLine() && p->state() == QProcess::Running)
                p->waitForReadyRead(30000);
            EXPECT_EQ(p->readLine().trimmed(), QByteArray("ready")) << p->readAllStandardError().toStdString();
        }
        // One starting instant for all, a little ahead, so that no workstation gets a head start from the order in
        // which they are told.
        const QByteArray go = "go " + QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 300) + "\n";
        for (auto& p : ws)
            p->write(go);
        std::vector<Answer> answers;
        for (auto& p : ws) {
            EXPECT_TRUE(p->waitForFinished(180000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            Answer a;
            for (const QByteArray& raw : p->readAllStandardOutput().split('\n')) {
                const QString line = QString::fromUtf8(raw);
                if (line.startsWith(QLatin1String("result "))) {
                    const QStringList f = line.split(QLatin1Char(' '));
                    a.kind = f.value(1);
                    a.documents = f.value(2).toInt();
                    a.passedOver = f.value(3).toInt();
                } else if (line.startsWith(QLatin1String("message "))) {
                    a.messages << line.mid(8);
                }
            }
            answers.push_back(a);
        }
        return answers;
    }

    // What every case must leave behind.
    void checkInvariants(const std::string& where)
    {
        SCOPED_TRACE(where);
        EXPECT_EQ(count("select count(*) from Inv_FIFO where OutQty < 0 or OutQty > InitQty + InQty"), 0);
        // Each batch gave out exactly what the posted documents drew from it, at their cost.
        auto rs = cnn().query(QStringLiteral(
            "select f.StockId, f.NoFaktur, f.OutQty, f.OutBal,"
            " (select coalesce(sum(p.Qty), 0) from Inv_Penjualan_Detail_Part p inner join Inv_Penjualan h on"
            "  (h.PTID=p.PTID and h.LOID=p.LOID and h.NoFaktur=p.NoFaktur and h.Tipe=p.Tipe)"
            "  where h.FIFO_Issued=1 and p.StockId=f.StockId and p.BatchFaktur=f.NoFaktur) as sold,"
            " (select coalesce(sum(p.HPP), 0) from Inv_Penjualan_Detail_Part p inner join Inv_Penjualan h on"
            "  (h.PTID=p.PTID and h.LOID=p.LOID and h.NoFaktur=p.NoFaktur and h.Tipe=p.Tipe)"
            "  where h.FIFO_Issued=1 and p.StockId=f.StockId and p.BatchFaktur=f.NoFaktur) as soldCost,"
            " (select coalesce(sum(-d.Qty), 0) from Inv_Adjust_Detail d inner join Inv_Adjust h on"
            "  (h.PTID=d.PTID and h.LOID=d.LOID and h.NoFaktur=d.NoFaktur and h.Tipe=d.Tipe)"
            "  where h.Posted=1 and d.Qty < 0 and d.StockId=f.StockId and d.BatchFaktur=f.NoFaktur) as adjusted"
            " from Inv_FIFO f order by f.SeqNo"));
        ASSERT_TRUE(rs->isOpen()) << cnn().errorText().toStdString();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QString batchName = rs->text(QStringLiteral("StockId")) + QLatin1Char('/') + rs->text(QStringLiteral("NoFaktur"));
            const double out = rs->number(QStringLiteral("OutQty"));
            EXPECT_DOUBLE_EQ(out, rs->number(QStringLiteral("sold")) + rs->number(QStringLiteral("adjusted"))) << batchName.toStdString();
            EXPECT_DOUBLE_EQ(rs->number(QStringLiteral("OutBal")), out * kPrice) << batchName.toStdString();
            EXPECT_DOUBLE_EQ(rs->number(QStringLiteral("soldCost")), rs->number(QStringLiteral("sold")) * kPrice)
                << batchName.toStdString();
        }
        // Every part row of an issued sale carries the cost of its own quantity (none left at 0 by a line the
        // posting no longer found).
        EXPECT_EQ(count("select count(*) from Inv_Penjualan_Detail_Part p inner join Inv_Penjualan h on (h.PTID=p.PTID and "
                        "h.LOID=p.LOID and h.NoFaktur=p.NoFaktur and h.Tipe=p.Tipe) where h.FIFO_Issued=1 and p.HPP <> p.Qty * ?",
                        {kPrice}),
                  0);
        // One journal for every sale posted by a run, none for the others.
        EXPECT_EQ(count("select count(*) from v_GLNOTA g where not exists (select 1 from Inv_Penjualan h where "
                        "h.NoFaktur=g.GLNOTA and h.Posted=1)"),
                  0);
        EXPECT_EQ(count("select count(*) from (select GLNOTA from v_GLNOTA group by GLNOTA having count(*) > 1) x"), 0);
    }
};

namespace {

struct Case {
    const char* name;
    std::function<void()> fixture;
    QList<QStringList> works;
    // What the answers and the data must show beyond the invariants.
    std::function<void(const std::vector<Answer>&)> expect;
    // A close carries the layers' balances into their openings: the layer invariants then hold in their
    // carried form, which the case checks itself.
    bool closes = false;
};

int countKind(const std::vector<Answer>& answers, const QString& kind)
{
    return int(std::count_if(answers.begin(), answers.end(), [&](const Answer& a) { return a.kind == kind; }));
}

}  // namespace

TEST_P(ConcurrentPosting, WorkstationsAtOnceLeaveLayersAndDocumentsExact)
{
    const QList<Case> cases = {
        {"two single sales of 50 from a batch of 60: one is short",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 60);
             sales(QStringLiteral("SA"), 1, 50);
             sales(QStringLiteral("SB"), 1, 50);
         },
         {{"post-sales", "SA01", "SA01"}, {"post-sales", "SB01", "SB01"}},
         [this](const std::vector<Answer>& a) {
             EXPECT_EQ(countKind(a, QStringLiteral("Completed")), 1);
             EXPECT_EQ(countKind(a, QStringLiteral("Refused")), 1);
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), 50);
         }},
        {"two ranges of 30 sales costed in memory from one batch: both served, nothing overwritten",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 150);
             sales(QStringLiteral("SA"), 30, 2);
             sales(QStringLiteral("SB"), 30, 2);
         },
         {{"post-sales", "SA01", "SA30"}, {"post-sales", "SB01", "SB30"}},
         [this](const std::vector<Answer>& a) {
             EXPECT_EQ(countKind(a, QStringLiteral("Completed")), 2);
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), 120);
         }},
        {"two ranges of 30 sales from a batch of 100: the second is short and writes nothing",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 100);
             sales(QStringLiteral("SA"), 30, 2);
             sales(QStringLiteral("SB"), 30, 2);
         },
         {{"post-sales", "SA01", "SA30"}, {"post-sales", "SB01", "SB30"}},
         [this](const std::vector<Answer>& a) {
             EXPECT_EQ(countKind(a, QStringLiteral("Completed")), 1);
             EXPECT_EQ(countKind(a, QStringLiteral("Refused")), 1);
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), 60);
         }},
        {"the same adjustment posted by two workstations: issued once, the other passes it over",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 50);
             adjustment(QStringLiteral("AD01"), 10);
         },
         {{"post-adjust", "AD01", "AD01"}, {"post-adjust", "AD01", "AD01"}},
         [this](const std::vector<Answer>& a) {
             EXPECT_EQ(countKind(a, QStringLiteral("Completed")), 1);
             EXPECT_EQ(countKind(a, QStringLiteral("NothingToDo")), 1);
             for (const Answer& x : a)
                 if (x.kind == QLatin1String("NothingToDo")) {
                     // Counted when it asked for the document before the other's commit; either way told so.
                     EXPECT_LE(x.passedOver, 1);
                     EXPECT_EQ(x.messages, x.passedOver == 1 ? QStringList{costing::PostResult::passedOverText(1)} : QStringList{});
                 }
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), 10);
         }},
        {"the same range of sales posted twice at once: once, with one journal each, no database text",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 100);
             sales(QStringLiteral("SA"), 25, 2);
         },
         {{"post-sales", "SA01", "SA25"}, {"post-sales", "SA01", "SA25"}},
         [this](const std::vector<Answer>& a) {
             EXPECT_EQ(countKind(a, QStringLiteral("Completed")), 1);
             EXPECT_EQ(countKind(a, QStringLiteral("NothingToDo")), 1);
             for (const Answer& x : a)
                 EXPECT_LE(x.messages.size(), 1) << x.messages.join(QLatin1Char('|')).toStdString();
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), 50);
             EXPECT_EQ(count("select count(*) from v_GLNOTA"), 25);
         }},
        {"a delivery edited from 10 to 20 while another workstation posts it",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 100);
             sales(QStringLiteral("SA"), 1, 10);
         },
         {{"post-sales", "SA01", "SA01"}, {"edit-sale", "SA01", "20"}},
         [this](const std::vector<Answer>& a) {
             EXPECT_EQ(a[0].kind, QStringLiteral("Completed"));
             // Either the edit came first and the posting issued 20, or the posting came first and the edit was
             // refused as stale: the posted quantity is what the layer gave.
             const double posted = number("select Qty from Inv_Penjualan_Detail_Part where NoFaktur='SA01'");
             EXPECT_EQ(a[1].kind, posted == 20 ? QStringLiteral("Saved") : QStringLiteral("Stale"));
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), posted);
         }},
        {"unposting one range while another workstation posts the next from the same batch",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 100);
             sales(QStringLiteral("SA"), 25, 2);
             sales(QStringLiteral("SB"), 25, 2);
             clsJual j;
             j.Post_Faktur1 = QStringLiteral("SA01");
             j.Post_Faktur2 = QStringLiteral("SA25");
             j.Post_Date1 = QDate(2026, 1, 1);
             j.Post_Date2 = QDate(2026, 12, 31);
             ASSERT_TRUE(j.Post(true).isCompleted());
         },
         {{"unpost-sales", "SA01", "SA25"}, {"post-sales", "SB01", "SB25"}},
         [this](const std::vector<Answer>& a) {
             EXPECT_EQ(countKind(a, QStringLiteral("Completed")), 2);
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), 50);
         }},
        {"posting while the replay runs",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 200);
             sales(QStringLiteral("SA"), 25, 2);
             sales(QStringLiteral("SB"), 25, 2);
             clsJual j;
             j.Post_Faktur1 = QStringLiteral("SA01");
             j.Post_Faktur2 = QStringLiteral("SA25");
             j.Post_Date1 = QDate(2026, 1, 1);
             j.Post_Date2 = QDate(2026, 12, 31);
             ASSERT_TRUE(j.Post(true).isCompleted());
         },
         {{"replay"}, {"post-sales", "SB01", "SB25"}},
         [this](const std::vector<Answer>& a) {
             EXPECT_EQ(countKind(a, QStringLiteral("Completed")), 2);
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), 100);
         }},
        {"a sale printed (and so posted) at once by two workstations is issued once",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 100);
             sales(QStringLiteral("SA"), 1, 10);
         },
         {{"print-sale", "SA01"}, {"print-sale", "SA01"}},
         [this](const std::vector<Answer>& a) {
             EXPECT_EQ(countKind(a, QStringLiteral("Completed")), 2);
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), 10);
         }},
        {"approving a sales order while another workstation saves an edit of it",
         [this] { order(QStringLiteral("SO2"), 10); },
         {{"approve-order", "SO2"}, {"edit-order", "SO2", "50"}},
         [this](const std::vector<Answer>& a) {
             const double qty = number("select Qty from Inv_Order_Penjualan_Detail where Order_No='SO2'");
             const bool approved = count("select count(*) from Inv_Order_Penjualan where Order_No='SO2' and Posted=1 "
                                         "and coalesce(Approve_By,'')<>''") == 1;
             // The approval stamps only the order its approver saw; an edit of an approved order is refused.
             if (approved) {
                 EXPECT_EQ(a[0].kind, QStringLiteral("Completed"));
                 EXPECT_EQ(a[1].kind, QStringLiteral("Stale"));
                 EXPECT_DOUBLE_EQ(qty, 10);
             } else {
                 EXPECT_EQ(a[0].kind, QStringLiteral("Stale"));
                 EXPECT_EQ(a[1].kind, QStringLiteral("Saved"));
                 EXPECT_DOUBLE_EQ(qty, 50);
             }
         }},
        {"approving a purchase order while another workstation saves an edit of it",
         [this] { purchaseOrder(QStringLiteral("OP1"), 10); },
         {{"approve-purchase", "OP1"}, {"edit-purchase", "OP1", "50"}},
         [this](const std::vector<Answer>& a) {
             const double qty = number("select Qty from Inv_Order_Pembelian_Detail where Order_No='OP1'");
             const bool approved = count("select count(*) from Inv_Order_Pembelian where Order_No='OP1' and Posted=1 "
                                         "and coalesce(Approve_By,'')<>''") == 1;
             // Approved as its approver saw it, the edit then refused; or the edit first and the approval stale.
             EXPECT_EQ(a[0].kind, approved ? QStringLiteral("Completed") : QStringLiteral("Stale"));
             EXPECT_EQ(a[1].kind, approved ? QStringLiteral("Stale") : QStringLiteral("Saved"));
             EXPECT_DOUBLE_EQ(qty, approved ? 10 : 50);
             if (!approved)
                 EXPECT_EQ(a[0].messages, QStringList{ApprovalGuard::staleText(QStringLiteral("Order Pembelian OP1"))});
         }},
        {"approving an adjustment while another workstation saves an edit of it",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 50);
             adjustment(QStringLiteral("AD02"), 10, QStringLiteral("P1"), QStringLiteral("RCV1"), QString());
         },
         {{"approve-adjust", "AD02"}, {"edit-adjust", "AD02", "-30"}},
         [this](const std::vector<Answer>& a) {
             const double qty = number("select Qty from Inv_Adjust_Detail where NoFaktur='AD02'");
             const bool approved = count("select count(*) from Inv_Adjust where NoFaktur='AD02' and "
                                         "coalesce(Approve_By,'')<>'' and Acc_Adjust='6100'") == 1;
             EXPECT_EQ(a[0].kind, approved ? QStringLiteral("Completed") : QStringLiteral("Stale"));
             EXPECT_EQ(a[1].kind, approved ? QStringLiteral("Stale") : QStringLiteral("Saved"));
             EXPECT_DOUBLE_EQ(qty, approved ? -10 : -30);
         }},
        {"withdrawing an adjustment's approval while another workstation posts it",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 50);
             adjustment(QStringLiteral("AD03"), 10);
         },
         {{"unapprove-adjust", "AD03"}, {"post-adjust", "AD03", "AD03"}},
         [this](const std::vector<Answer>& a) {
             // Posted with its approver (the withdrawal stale), or withdrawn before the run, which then has nothing.
             const bool posted = count("select count(*) from Inv_Adjust where NoFaktur='AD03' and Posted=1") == 1;
             EXPECT_EQ(count("select count(*) from Inv_Adjust where NoFaktur='AD03' and coalesce(Approve_By,'')<>''"),
                       posted ? 1 : 0);
             EXPECT_EQ(a[0].kind, posted ? QStringLiteral("Stale") : QStringLiteral("Completed"));
             EXPECT_EQ(a[1].kind, posted ? QStringLiteral("Completed") : QStringLiteral("NothingToDo"));
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), posted ? 10 : 0);
         }},
        {"approving a delivery while another workstation unposts it",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 100);
             sales(QStringLiteral("SA"), 1, 10);
             clsJual j;
             j.Post_Faktur1 = j.Post_Faktur2 = QStringLiteral("SA01");
             j.Post_Date1 = QDate(2026, 1, 1);
             j.Post_Date2 = QDate(2026, 12, 31);
             ASSERT_TRUE(j.Post(true).isCompleted());
         },
         {{"approve-sale", "SA01"}, {"unpost-sales", "SA01", "SA01"}},
         [this](const std::vector<Answer>& a) {
             // Approved while posted (the unposting then leaves it), or unposted first and the approval stale:
             // never an approved delivery that is not posted.
             const bool approved = count("select count(*) from Inv_Penjualan where NoFaktur='SA01' and "
                                         "coalesce(Approve_By,'')<>''") == 1;
             EXPECT_EQ(count("select count(*) from Inv_Penjualan where NoFaktur='SA01' and Posted=1"), approved ? 1 : 0);
             EXPECT_EQ(a[0].kind, approved ? QStringLiteral("Completed") : QStringLiteral("Stale"));
             EXPECT_EQ(a[1].kind, approved ? QStringLiteral("NothingToDo") : QStringLiteral("Completed"));
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), approved ? 10 : 0);
         }},
        {"eight workstations numbering deliveries with G",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 10);
         },
         {{"number-deliveries", "25"}, {"number-deliveries", "25"}, {"number-deliveries", "25"}, {"number-deliveries", "25"},
          {"number-deliveries", "25"}, {"number-deliveries", "25"}, {"number-deliveries", "25"}, {"number-deliveries", "25"}},
         [this](const std::vector<Answer>& a) {
             for (const Answer& x : a) {
                 EXPECT_EQ(x.documents, 25);
                 EXPECT_EQ(x.passedOver, 0) << x.messages.join(QLatin1Char('|')).toStdString();  // failed saves
             }
             EXPECT_EQ(count("select count(distinct NoFaktur) from Inv_Penjualan where NoFaktur like 'SJ%'"), 200);
             EXPECT_EQ(count("select count(*) from Inv_Penjualan_Detail where NoFaktur like 'SJ%'"), 200);
             EXPECT_EQ(count("select count(*) from Inv_Penjualan_Detail_Part where NoFaktur like 'SJ%'"), 200);
         }},
        {"posting a sale of the month while the month is closed, from a workstation logged in before",
         [this] {
             batch(QStringLiteral("P1"), QStringLiteral("RCV1"), 100);
             sales(QStringLiteral("SA"), 1, 10);
         },
         {{"close", "20260331"}, {"post-sales", "SA01", "SA01"}},
         [this](const std::vector<Answer>& a) {
             EXPECT_EQ(a[0].kind, QStringLiteral("Completed"));
             const bool posted = count("select count(*) from Inv_Penjualan where NoFaktur='SA01' and Posted=1") == 1;
             // Posted before the close: the close carries what the sale left. Otherwise refused by the close.
             if (posted) {
                 EXPECT_EQ(a[1].kind, QStringLiteral("Completed"));
             } else {
                 EXPECT_EQ(a[1].kind, QStringLiteral("Refused"));
                 EXPECT_EQ(a[1].messages, QStringList{costing::PostingGate::closeText()});
             }
             EXPECT_DOUBLE_EQ(number("select InitQty from Inv_FIFO"), posted ? 90 : 100);
             EXPECT_DOUBLE_EQ(number("select InitBal from Inv_FIFO"), (posted ? 90 : 100) * kPrice);
             EXPECT_DOUBLE_EQ(number("select OutQty from Inv_FIFO"), 0);
         },
         true},
    };
    for (const Case& c : cases) {
        for (int round = 1; round <= kRounds; ++round) {
            const std::string where = std::string(c.name) + ", round " + std::to_string(round);
            SCOPED_TRACE(where);
            clear();
            c.fixture();
            if (HasFatalFailure())
                return;
            const std::vector<Answer> answers = runAtOnce(c.works);
            c.expect(answers);
            if (!c.closes)
                checkInvariants(where);
        }
    }
}

ERP_DB_TEST_SUITE(ConcurrentPosting);
