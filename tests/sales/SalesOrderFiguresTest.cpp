#include "JualFixture.h"

#include "documents/pattern/DocumentSave.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "receivables/clsAR_Tax.h"
#include "sales/OrderJualDraft.h"
#include "sales/clsOrderJual.h"
#include "schema/SchemaUpgrader.h"

#include <QMap>

#include <cmath>
#include <functional>

// What the sales orders keep of what posted sale documents brought (QtyKirim on the lines and charges, Terbuka on
// the header), walked along the roads that change it, and the outstanding report that reads only the headers the
// flag leaves waiting: its rows are compared with the rows it gives when every header is read (every flag set,
// as the report read before it had the flag) and with the rows the case expects.
class SalesOrderFigures : public JualTest {
protected:
    void SetUp() override
    {
        JualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Pelanggan Dua"));
        addProduct(QStringLiteral("P1"));
        addProduct(QStringLiteral("P2"));
        addBatch(QStringLiteral("RCV1"), QStringLiteral("P1"), QStringLiteral("B1"), 1000, 10);
        addBatch(QStringLiteral("RCV1"), QStringLiteral("P2"), QStringLiteral("B2"), 1000, 10);
    }

    struct OrderRow {
        QString code;  // a product, or a charge's account
        double qty = 0;
        QString description = QString();  // a charge's; empty for a line
    };
    // An approved order of `customer` in `currency` with its lines and charges (a charge has a description).
    void order(const QString& no, const QList<OrderRow>& rows, const QString& customer = QStringLiteral("C1"),
               const QString& currency = QStringLiteral("IDR"), int closed = 0, int posted = 1)
    {
        exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Tgl_Kirim, Customer_Id, Currency_Id, Rate, "
             "Posted, Closed, Operator, CustRefNo) values (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 'ADMIN', '')",
             {sPTID, sLOID, no, QDate(2026, 3, 1), QDate(2026, 3, 8), customer, currency, posted, closed});
        for (const OrderRow& r : rows) {
            if (r.description.isEmpty())
                addOrderLine(no, r.code, r.qty, 100);
            else
                exec("insert into Inv_Order_Penjualan_Charges (PTID, LOID, Order_No, AccId, Description, Qty, Harga, Amount) "
                     "values (?, ?, ?, ?, ?, ?, 50, ?)",
                     {sPTID, sLOID, no, r.code, r.description, r.qty, r.qty * 50});
        }
    }
    // A sale of `customer` naming `orderNo`, its lines from the fixture's batches and its charges at 0 a unit
    // (charges given by account "description"), unposted: the posting run posts it.
    void sale(const QString& no, const QString& orderNo, const QList<OrderRow>& rows, const QString& customer = QStringLiteral("C1"),
              const QString& currency = QStringLiteral("IDR"))
    {
        Sale s;
        s.no = no;
        s.order = orderNo;
        s.cust = customer;
        s.currency = currency;
        for (const OrderRow& r : rows)
            if (r.description.isEmpty())
                s.lines << SaleLine{r.code, QStringLiteral("RCV1"), r.code == QLatin1String("P2") ? QStringLiteral("B2") : QStringLiteral("B1"),
                                    r.qty, 100, r.qty * 10};
        addSale(s);
        for (const OrderRow& r : rows)
            if (!r.description.isEmpty())
                exec("insert into Inv_Penjualan_Charges (PTID, LOID, NoFaktur, Tipe, AccId, Description, Qty, Harga, Amount) "
                     "values (?, ?, ?, 'S', ?, ?, ?, 0, 0)",
                     {sPTID, sLOID, no, r.code, r.description, r.qty});
    }
    // The sale as its list window hands it over.
    bool load(clsJual& j, const QString& no)
    {
        j.Periode1 = QDate(2026, 1, 1);
        j.Periode2 = QDate(2026, 12, 31);
        j.OpenData();
        if (!j.DataSource(0)->Find(QStringLiteral("NoFaktur = '") + no + QStringLiteral("'")))
            return false;
        j.GetData();
        return true;
    }
    void postSales(bool xPost, const QString& first, const QString& last)
    {
        const costing::PostResult r = post(xPost, first, last);
        ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    }

    // Every kept figure or flag that differs from a count of the documents: the lines' and charges' QtyKirim
    // against the posted sales of the order's own customer and currency; Terbuka against "a line or charge waits,
    // or a posted sale of another customer in the order's currency names the order".
    QStringList mismatches()
    {
        QStringList out;
        const QString own = QStringLiteral(
            "from Inv_Penjualan RA inner join %1 RB on (RA.PTID=RB.PTID and RA.LOID=RB.LOID and RA.NoFaktur=RB.NoFaktur "
            "and RA.Tipe=RB.Tipe) where RA.PTID=B.PTID and RA.LOID=B.LOID and RA.Order_No=A.Order_No and RA.Posted=1 "
            "and RA.CUST_ID=A.Customer_Id and RA.Currency_Id=A.Currency_Id and %2");
        const struct {
            const char* table;
            const char* sales;
            const char* code;
            const char* matched;
        } kinds[] = {{"Inv_Order_Penjualan_Detail", "Inv_Penjualan_Detail", "B.StockId", "RB.StockId=B.StockId"},
                     {"Inv_Order_Penjualan_Charges", "Inv_Penjualan_Charges", "B.AccId",
                      "RB.AccId=B.AccId and RB.Description=B.Description"}};
        QMap<QString, int> waiting;
        for (const auto& k : kinds) {
            auto rs = cnn().query(QStringLiteral("select A.Order_No, %1 as code, B.Qty, B.QtyKirim, coalesce((select sum(RB.Qty) %2), 0) "
                                                 "as counted from Inv_Order_Penjualan A inner join %3 B on (A.PTID=B.PTID and "
                                                 "A.LOID=B.LOID and A.Order_No=B.Order_No)")
                                      .arg(QLatin1String(k.code), own.arg(QLatin1String(k.sales), QLatin1String(k.matched)),
                                           QLatin1String(k.table)));
            EXPECT_TRUE(rs->isOpen()) << cnn().errorText().toStdString();
            for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext()) {
                const QString no = rs->text(QStringLiteral("Order_No")).toUpper();
                const double counted = rs->number(QStringLiteral("counted"));
                if (std::abs(rs->number(QStringLiteral("QtyKirim")) - counted) > 1e-9)
                    out << QStringLiteral("%1:%2 kept %3 counted %4")
                               .arg(no, rs->text(QStringLiteral("code")))
                               .arg(rs->number(QStringLiteral("QtyKirim")))
                               .arg(counted);
                waiting[no] |= rs->number(QStringLiteral("Qty")) - counted > 0 ? 1 : 0;
            }
        }
        auto rs = cnn().query(QStringLiteral(
            "select A.Order_No, A.Terbuka, (select count(*) from Inv_Penjualan RA where RA.PTID=A.PTID and RA.LOID=A.LOID "
            "and RA.Order_No=A.Order_No and RA.Posted=1 and RA.Currency_Id=A.Currency_Id and "
            "(RA.CUST_ID is null or RA.CUST_ID<>A.Customer_Id)) as others from Inv_Order_Penjualan A"));
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext()) {
            const QString no = rs->text(QStringLiteral("Order_No")).toUpper();
            const int expected = waiting.value(no) || rs->number(QStringLiteral("others")) > 0 ? 1 : 0;
            if (rs->value(QStringLiteral("Terbuka")).toInt() != expected)
                out << no + QStringLiteral(" Terbuka ") + rs->text(QStringLiteral("Terbuka"));
        }
        return out;
    }

    struct Ask {
        QString customer, currency = QStringLiteral("IDR"), print = QStringLiteral("1");
    };
    // The outstanding report's rows, every column, in its order.
    QStringList report(const Ask& ask)
    {
        clsOrderJual o;
        o.R_OS = QStringLiteral("1");
        o.R_Data_Print = ask.print;
        o.R_Kirim = QStringLiteral("N");
        o.R_Date1 = QDate(2026, 1, 1);
        o.R_Date2 = QDate(2026, 12, 31);
        o.R_Currency = ask.currency;
        o.R_Customer = ask.customer;
        o.OpenReportData();
        db::Recordset* rs = o.DataSource(0);
        EXPECT_TRUE(rs->isOpen()) << sErrMsg.toStdString();
        QStringList out;
        for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs->fieldCount(); ++c)
                cells << rs->value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // The rows with every header read, as the report read them before it kept the flag.
    QStringList everyHeader(const Ask& ask)
    {
        db::TransactionGuard tx(cnn());
        exec(QStringLiteral("update Inv_Order_Penjualan set Terbuka=1"));
        const QStringList rows = report(ask);
        tx.rollback();
        return rows;
    }
    // "order/code:qty-delivered" of each row of the report (every customer, IDR, lines and charges), sorted.
    QStringList shortRows() { return shortRows(Ask()); }
    QStringList shortRows(const Ask& ask)
    {
        QStringList out;
        for (const QString& row : report(ask)) {
            const QStringList c = row.split(QLatin1Char('|'));
            out << QStringLiteral("%1/%2:%3-%4").arg(c[1].toUpper(), c[5]).arg(c[8].toDouble()).arg(c[15].toDouble());
        }
        out.sort();
        return out;
    }
    // The asks the report is compared under.
    static QList<Ask> asks()
    {
        return {{}, {QStringLiteral("C1")}, {QStringLiteral("C2")}, {QString(), QStringLiteral("USD")}, {QString(), QStringLiteral("IDR"), QStringLiteral("2")},
                {QString(), QStringLiteral("IDR"), QStringLiteral("3")}, {QStringLiteral("C1"), QStringLiteral("USD")}};
    }
    // The report equals its every-header form under every ask; the figures equal the count.
    void checkAll(const char* step)
    {
        EXPECT_EQ(mismatches(), QStringList()) << step;
        for (const Ask& a : asks())
            EXPECT_EQ(report(a), everyHeader(a)) << step << " customer '" << a.customer.toStdString() << "' currency "
                                                 << a.currency.toStdString() << " print " << a.print.toStdString();
    }
    QStringList figureRows()
    {
        return tableContents({QStringLiteral("Inv_Order_Penjualan"), QStringLiteral("Inv_Order_Penjualan_Detail"),
                              QStringLiteral("Inv_Order_Penjualan_Charges"), QStringLiteral("Inv_Penjualan")});
    }
};
ERP_DB_TEST_SUITE(SalesOrderFigures);

// Orders in every state the report tells apart, their sales posted by the posting run: the report lists what the
// case expects and what it listed reading every header, under every customer, currency and part asked.
TEST_P(SalesOrderFigures, TheReportListsWhatEveryHeaderWouldList)
{
    const bool pg = cnn().backend() == db::Backend::PostgreSQL;
    order("OJ-01", {{"P1", 10}});                                          // partial
    order("OJ-02", {{"P1", 10}, {"4100", 1, "Kirim"}});                    // full, lines and charge
    order("OJ-03", {{"P1", 10}});                                          // over-delivered
    order("OJ-04", {{"P1", 10}});                                          // delivered by another customer's sale
    order("OJ-05", {{"P1", 10}});                                          // delivered by a sale in another currency
    order("OJ-06", {{"P1", 10}});                                          // its sale unposted
    order("OJ-07", {{"4100", 2, "Kirim"}, {"4200", 1, "Asuransi"}});       // charges: one by another description
    order("OJ-08", {{"P1", 10}}, QStringLiteral("C1"), QStringLiteral("IDR"), 2);  // cancelled, nothing delivered
    order("OJ-09", {{"P1", 10}, {"P2", 4}});                               // named in other letters, full
    order("OJ-10", {{"P1", 3}}, QStringLiteral("C1"), QStringLiteral("USD"));      // a USD order, partial
    order("OJ-11", {{"P1", 5}}, QStringLiteral("C2"));                             // full, then the same product twice
    order("OJ-12", {{"P1", 2}, {"P1", 3}});                                // one product on two lines
    order("OJ-13", {{"P1", 4}}, QStringLiteral("C1"), QStringLiteral("IDR"), 0, 0);  // not approved
    sale("S-01", "OJ-01", {{"P1", 4}});
    sale("S-02", "OJ-02", {{"P1", 6}});
    sale("S-03", "OJ-02", {{"P1", 4}, {"4100", 1, "Kirim"}});
    sale("S-04", "OJ-03", {{"P1", 12}});
    sale("S-05", "OJ-04", {{"P1", 10}}, QStringLiteral("C2"));
    sale("S-06", "OJ-05", {{"P1", 10}}, QStringLiteral("C1"), QStringLiteral("USD"));
    sale("S-07", "OJ-06", {{"P1", 10}});
    sale("S-08", "OJ-07", {{"4100", 2, "Kirim"}, {"4200", 1, "Biaya lain"}});
    sale("S-09", "oj-09", {{"p1", 10}, {"P2", 4}});
    sale("S-10", "OJ-10", {{"P1", 1}}, QStringLiteral("C1"), QStringLiteral("USD"));
    sale("S-11", "OJ-11", {{"P1", 5}}, QStringLiteral("C2"));
    sale("S-12", "OJ-12", {{"P1", 2}});
    sale("S-13", "OJ-13", {{"P1", 4}});
    checkAll("nothing posted");
    postSales(true, QStringLiteral("S-01"), QStringLiteral("S-06"));
    postSales(true, QStringLiteral("S-08"), QStringLiteral("S-13"));
    checkAll("posted");
    prompter.take();

    // Full, over-delivered and the charge delivered by its own description leave their orders; a sale of another
    // customer delivers only when every customer is asked, one of another currency never.
    // Each line of a product ordered twice is compared with all that was delivered of it.
    EXPECT_EQ(shortRows(), (QStringList{"OJ-01/P1:10-4", "OJ-05/P1:10-0", "OJ-06/P1:10-0", "OJ-07/4200:1-0", "OJ-12/P1:3-2"}))
        << (pg ? "PostgreSQL" : "SQLite");
    EXPECT_EQ(shortRows(Ask{QStringLiteral("C1")}),
              (QStringList{"OJ-01/P1:10-4", "OJ-04/P1:10-0", "OJ-05/P1:10-0", "OJ-06/P1:10-0", "OJ-07/4200:1-0", "OJ-12/P1:3-2"}));
    EXPECT_EQ(shortRows(Ask{QString(), QStringLiteral("USD")}), QStringList{"OJ-10/P1:3-1"});
    // The headers read: those with a line left, the one another customer's sale names, the cancelled one.
    QStringList open;
    auto rs = cnn().query(QStringLiteral("select Order_No from Inv_Order_Penjualan where Terbuka=1 order by Order_No"));
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        open << rs->text(QStringLiteral("Order_No"));
    EXPECT_EQ(open, (QStringList{"OJ-01", "OJ-04", "OJ-05", "OJ-06", "OJ-07", "OJ-08", "OJ-10", "OJ-12"}));
}

// Each road that changes what the report counts keeps the figures: the posting run, its print-marked form (the
// prints of an unposted sale), the undo of a print, the unposting run, the receivables' run over the sales it posts, a cancel and its roll-back
// (which change nothing the report counts), the order's save (its lines and its customer).
TEST_P(SalesOrderFigures, EveryRoadKeepsTheFiguresItChanges)
{
    order("OJ-01", {{"P1", 10}, {"4100", 1, "Kirim"}});
    order("OJ-02", {{"P1", 5}}, QStringLiteral("C1"), QStringLiteral("IDR"), 0, 0);
    sale("S-01", "OJ-01", {{"P1", 4}});
    sale("S-02", "OJ-01", {{"P1", 6}, {"4100", 1, "Kirim"}});
    // A document of the receivables' module on the sales table, naming the order.
    sale("S-03", "OJ-01", {{"P1", 2}});
    exec("update Inv_Penjualan set IsARModul='1', JlhFaktur=0 where NoFaktur='S-03'");
    const auto figures = [&] {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select Order_No, StockId as code, QtyKirim from Inv_Order_Penjualan_Detail union all "
                                             "select Order_No, AccId, QtyKirim from Inv_Order_Penjualan_Charges "
                                             "union all select Order_No, 'open', Terbuka from Inv_Order_Penjualan order by 1, 2"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1:%2=%3").arg(rs->value(0).toString(), rs->value(1).toString()).arg(rs->value(2).toDouble());
        out.sort();
        return out;
    };
    const auto arRun = [&](bool xPost) {
        clsAR_Tax tax;
        tax.Post_Date1 = QDate(2026, 1, 1);
        tax.Post_Date2 = QDate(2026, 12, 31);
        tax.Post_Faktur1 = tax.Post_Faktur2 = QStringLiteral("S-03");
        const costing::PostResult r = tax.Post(xPost);
        ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    };
    const auto saveOrder = [&](const QString& customer, double qty) {
        OrderJualDraft o;
        o.number = QStringLiteral("OJ-02");
        o.date = o.dueDate = QDate(2026, 3, 1);
        o.customerId = customer;
        o.currencyId = QStringLiteral("IDR");
        OrderJualDraft::Line l;
        l.stockId = QStringLiteral("P1");
        l.unit = QStringLiteral("PCS");
        l.qty = qty;
        l.harga = 100;
        l.amount = qty * 100;
        o.lines << l;
        ASSERT_EQ(o.save(false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        QStringList figures;
    };
    const Step steps[] = {
        {"saved, none posted", [] {}, {"OJ-01:4100=0", "OJ-01:P1=0", "OJ-01:open=1", "OJ-02:P1=0", "OJ-02:open=1"}},
        {"the first posted by the run", [&] { postSales(true, QStringLiteral("S-01"), QStringLiteral("S-01")); },
         {"OJ-01:4100=0", "OJ-01:P1=4", "OJ-01:open=1", "OJ-02:P1=0", "OJ-02:open=1"}},
        {"the second posted by its delivery-note print",
         [&] {
             clsJual j;
             ASSERT_TRUE(load(j, QStringLiteral("S-02")));
             ASSERT_TRUE(j.UpdatePrint(false));
         },
         {"OJ-01:4100=1", "OJ-01:P1=10", "OJ-01:open=0", "OJ-02:P1=0", "OJ-02:open=1"}},
        {"the print undone",
         [&] {
             clsJual j;
             ASSERT_TRUE(load(j, QStringLiteral("S-02")));
             ASSERT_TRUE(j.CancelPrint());
         },
         {"OJ-01:4100=0", "OJ-01:P1=4", "OJ-01:open=1", "OJ-02:P1=0", "OJ-02:open=1"}},
        {"posted again by its invoice print",
         [&] {
             clsJual j;
             ASSERT_TRUE(load(j, QStringLiteral("S-02")));
             ASSERT_TRUE(j.UpdatePrint(true));
         },
         {"OJ-01:4100=1", "OJ-01:P1=10", "OJ-01:open=0", "OJ-02:P1=0", "OJ-02:open=1"}},
        {"the receivables' run posts its document", [&] { arRun(true); },
         {"OJ-01:4100=1", "OJ-01:P1=12", "OJ-01:open=0", "OJ-02:P1=0", "OJ-02:open=1"}},
        {"and unposts it", [&] { arRun(false); }, {"OJ-01:4100=1", "OJ-01:P1=10", "OJ-01:open=0", "OJ-02:P1=0", "OJ-02:open=1"}},
        {"the first cancelled: a cancelled sale still counts",
         [&] {
             clsJual j;
             ASSERT_TRUE(load(j, QStringLiteral("S-01")));
             ASSERT_TRUE(j.CancelFaktur());
         },
         {"OJ-01:4100=1", "OJ-01:P1=10", "OJ-01:open=0", "OJ-02:P1=0", "OJ-02:open=1"}},
        {"its cancel rolled back",
         [&] {
             clsJual j;
             ASSERT_TRUE(load(j, QStringLiteral("S-01")));
             ASSERT_TRUE(j.RollBackCancel());
         },
         {"OJ-01:4100=1", "OJ-01:P1=10", "OJ-01:open=0", "OJ-02:P1=0", "OJ-02:open=1"}},
        {"both unposted by the run", [&] { postSales(false, QStringLiteral("S-01"), QStringLiteral("S-02")); },
         {"OJ-01:4100=0", "OJ-01:P1=0", "OJ-01:open=1", "OJ-02:P1=0", "OJ-02:open=1"}},
        {"an order saved with nothing left to deliver", [&] { saveOrder(QStringLiteral("C1"), 0); },
         {"OJ-01:4100=0", "OJ-01:P1=0", "OJ-01:open=1", "OJ-02:P1=0", "OJ-02:open=0"}},
        {"and saved again with a line", [&] { saveOrder(QStringLiteral("C2"), 5); },
         {"OJ-01:4100=0", "OJ-01:P1=0", "OJ-01:open=1", "OJ-02:P1=0", "OJ-02:open=1"}},
    };
    for (const Step& st : steps) {
        st.act();
        prompter.take();
        EXPECT_EQ(figures(), st.figures) << st.name;
        checkAll(st.name);
    }
}

// A failure at any statement of a road leaves every row of the orders and the sales as it was, the figures too.
TEST_P(SalesOrderFigures, AFailedRoadLeavesTheFiguresAsTheyWere)
{
    order("OJ-01", {{"P1", 10}, {"4100", 1, "Kirim"}});
    order("OJ-02", {{"P1", 5}}, QStringLiteral("C1"), QStringLiteral("IDR"), 0, 0);
    sale("S-01", "OJ-01", {{"P1", 10}, {"4100", 1, "Kirim"}});
    sale("S-02", "OJ-01", {{"P1", 2}});
    exec("update Inv_Penjualan set IsARModul='1', JlhFaktur=0 where NoFaktur='S-02'");
    const auto arRun = [&](bool xPost) {
        clsAR_Tax tax;
        tax.Post_Date1 = QDate(2026, 1, 1);
        tax.Post_Date2 = QDate(2026, 12, 31);
        tax.Post_Faktur1 = tax.Post_Faktur2 = QStringLiteral("S-02");
        return tax.Post(xPost).isCompleted();
    };
    const auto undoPrint = [&] {
        clsJual j;
        return load(j, QStringLiteral("S-01")) && j.CancelPrint();
    };
    const auto saveOrder = [&] {
        OrderJualDraft o;
        o.number = QStringLiteral("OJ-02");
        o.date = o.dueDate = QDate(2026, 3, 1);
        o.customerId = QStringLiteral("C1");
        o.currencyId = QStringLiteral("IDR");
        return o.save(false) == DocumentSave::Result::Saved;  // no line left: nothing waits
    };
    struct Road {
        const char* name;
        std::function<bool()> act;
    };
    const Road roads[] = {
        {"posting run", [&] { return post(true, QStringLiteral("S-01"), QStringLiteral("S-01")).isCompleted(); }},
        {"undo of the print", undoPrint},
        {"print-marked posting",
         [&] {
             clsJual j;
             return load(j, QStringLiteral("S-01")) && j.UpdatePrint(false);
         }},
        {"unposting run", [&] { return post(false, QStringLiteral("S-01"), QStringLiteral("S-01")).isCompleted(); }},
        {"receivables' posting run", [&] { return arRun(true); }},
        {"receivables' unposting run", [&] { return arRun(false); }},
        {"order's save", saveOrder},
    };
    for (const Road& road : roads) {
        const QStringList before = figureRows();
        int n = 1;
        for (; n < 300; ++n) {
            cnn().failStatement(n);
            const bool done = road.act();
            cnn().failStatement(0);
            prompter.take();
            if (done)
                break;
            ASSERT_EQ(figureRows(), before) << road.name << ", statement " << n;
        }
        ASSERT_LT(n, 300) << road.name;
        EXPECT_NE(figureRows(), before) << road.name;
        EXPECT_EQ(mismatches(), QStringList()) << road.name;
    }
    EXPECT_EQ(scalar("select Terbuka from Inv_Order_Penjualan where Order_No='OJ-02'").toInt(), 0);
}

// The upgrade's fill of a database that had the documents before the figures gives what the roads keep.
TEST_P(SalesOrderFigures, TheUpgradeFillsWhatTheRoadsKeep)
{
    order("OJ-01", {{"P1", 10}, {"4100", 1, "Kirim"}});
    order("OJ-02", {{"P1", 10}});
    order("OJ-03", {{"P1", 10}});
    sale("S-01", "OJ-01", {{"P1", 10}, {"4100", 1, "Kirim"}});
    sale("S-02", "oj-02", {{"P1", 4}});
    sale("S-03", "OJ-03", {{"P1", 10}}, QStringLiteral("C2"));
    postSales(true, QStringLiteral("S-01"), QStringLiteral("S-03"));
    const QStringList kept = figureRows();
    ASSERT_EQ(mismatches(), QStringList());
    exec(QStringLiteral("update Inv_Order_Penjualan_Detail set QtyKirim=NULL"));
    exec(QStringLiteral("update Inv_Order_Penjualan_Charges set QtyKirim=NULL"));
    exec(QStringLiteral("update Inv_Order_Penjualan set Terbuka=NULL"));
    schema::SchemaUpgrader up(cnn());
    ASSERT_TRUE(up.applyLevel(65)) << up.lastError().toStdString();
    EXPECT_EQ(figureRows(), kept);
}
