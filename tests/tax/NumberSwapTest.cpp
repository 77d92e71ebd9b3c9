#include "DbTest.h"
#include "TableContents.h"

#include "core/Globals.h"
#include "tax/NumberSwap.h"

#include <QStringList>

#include "QStringPrinters.h"

namespace {

// One fixture row: "Column=value;Column=value", "{o}" standing for the document's old number. PTID and LOID
// are the login's unless named.
struct SwapRow {
    const char* table;
    const char* values;
};

// A document kind: the rows the swap must move to the new number and rows that carry the old number in a
// column or of a kind the swap must leave alone.
struct SwapCase {
    const char* name;
    const char* table;
    const char* tipe;
    const char* oldNumber;
    QList<SwapRow> moved;
    QList<SwapRow> kept;
};

const QList<SwapCase>& swapCases()
{
    static const QList<SwapCase> cases{
        {"PurchaseOrder", "OB", "B", "PO-1",
         {{"Inv_Order_Pembelian", "Order_No={o}"},
          {"Inv_Order_Pembelian_Detail", "Order_No={o};StockId=A"},
          {"Inv_Order_Pembelian_Charges", "Order_No={o};AccId=6100"},
          {"Inv_Pembelian", "Tipe=B;NoFaktur=RC-1;Order_No={o}"},
          {"Inv_Pembelian", "Tipe=R;NoFaktur=RT-1;Order_No={o}"},
          {"Inv_AP", "Tipe=3;NoFaktur=DP-1;Order_No={o}"}},
         {{"Inv_Order_Penjualan", "Order_No={o}"},
          {"Inv_Penjualan", "Tipe=S;NoFaktur=SJ-1;Order_No={o}"},
          {"Inv_AR", "Tipe=3;NoFaktur=DP-2;Order_No={o}"}}},
        {"SalesOrder", "OJ", "S", "SO-1",
         {{"Inv_Order_Penjualan", "Order_No={o}"},
          {"Inv_Order_Penjualan_Detail", "Order_No={o};StockId=A"},
          {"Inv_Order_Penjualan_Charges", "Order_No={o};AccId=6100"},
          {"Inv_Order_Penjualan_Allocation", "Order_No={o};StockId=A;BatchFaktur=RC-1"},
          {"Inv_Penjualan", "Tipe=S;NoFaktur=SJ-1;Order_No={o}"},
          {"Inv_AR", "Tipe=3;NoFaktur=DP-1;Order_No={o}"}},
         {{"Inv_Order_Pembelian", "Order_No={o}"},
          {"Inv_Pembelian", "Tipe=B;NoFaktur=RC-1;Order_No={o}"}}},
        {"Receipt", "B", "B", "RC-1",
         // The renamed document keeps the earliest date of the invoices billing it: their lines move with it.
         {{"Inv_Pembelian", "Tipe=B;NoFaktur={o};InvoicedGLDate=2026-03-05"},
          {"Inv_Pembelian_Detail", "Tipe=B;NoFaktur={o};BatchFaktur={o}"},
          {"Inv_Pembelian_Charges", "Tipe=B;NoFaktur={o};AccId=6100"},
          {"Inv_AP_Detail", "Tipe=1;NoFaktur=AP-1;GRNNO={o};GRNTipe=B"},
          {"Inv_Tax_Detail", "Autono=T1;GRNNO={o};GRNTipe=B"},
          {"Inv_Pembelian_Detail", "Tipe=R;NoFaktur=RT-1;BatchFaktur={o}"},
          {"Inv_FIFO", "NoFaktur={o};Tipe=B;StockId=A;WareHouseId=W1"},
          {"Inv_Adjust_Detail", "Tipe=M;NoFaktur=MT-1;BatchFaktur={o}"},
          {"Inv_Penjualan_Detail", "Tipe=S;NoFaktur=SJ-1;StockId=A;BatchFaktur={o}"},
          {"Inv_Penjualan_Detail_Part", "Tipe=S;NoFaktur=SJ-1;mstockid=A;StockId=A;BatchFaktur={o}"},
          {"Inv_Order_Penjualan_Allocation", "Order_No=SO-1;StockId=A;BatchFaktur={o}"},
          {"v_GLNOTA", "GLNOTA={o};GLTRANS=INV_BELI"},
          {"v_GLJURNAL", "GLNOTA={o};GLNOACC=1300;GLDEBET=10"}},
         {{"Inv_Tax_Detail", "Autono=T2;GRNNO={o};GRNTipe=S"},
          {"Inv_AR_Detail", "Tipe=1;NoFaktur=AR-1;GRNNO={o};GRNTipe=S"},
          {"Inv_FIFO", "NoFaktur={o};Tipe=A;StockId=A;WareHouseId=W1"}}},
        {"Delivery", "J", "S", "SJ-1",
         {{"Inv_Penjualan", "Tipe=S;NoFaktur={o};InvoicedGLDate=2026-03-05"},
          {"Inv_Penjualan_Detail", "Tipe=S;NoFaktur={o};StockId=A"},
          {"Inv_Penjualan_Charges", "Tipe=S;NoFaktur={o};AccId=6100"},
          {"Inv_AR_Detail", "Tipe=1;NoFaktur=AR-1;GRNNO={o};GRNTipe=S"},
          {"Inv_Tax_Detail", "Autono=T1;GRNNO={o};GRNTipe=S"},
          {"Inv_Penjualan_Detail", "Tipe=R;NoFaktur=RJ-1;StockId=A;FakturJual={o}"},
          {"Inv_Penjualan_Detail_Part", "Tipe=S;NoFaktur={o};mstockid=A;StockId=A"},
          {"Inv_Penjualan_Detail_Part", "Tipe=R;NoFaktur=RJ-1;mstockid=A;StockId=A;FakturJual={o}"},
          {"Inv_Titip_DO", "Tipe=S;NoFaktur={o};StockId=A"},
          {"Inv_Cabut_DO", "\"do\"=CD-1;Tipe=S;NoFaktur={o}"},
          {"Inv_FIFO", "NoFaktur={o}C;Tipe=S;StockId=A;WareHouseId=W1"},
          {"v_GLNOTA", "GLNOTA={o};GLTRANS=INV_JUAL"},
          {"v_GLNOTA", "GLNOTA={o}.COGS;GLTRANS=INV_JUAL"},
          {"v_GLNOTA", "GLNOTA={o}C;GLTRANS=INV_JUAL_C"},
          {"v_GLJURNAL", "GLNOTA={o};GLNOACC=1100;GLDEBET=10"},
          {"v_GLJURNAL", "GLNOTA={o}C;GLNOACC=1100;GLKREDIT=10"}},
         {{"Inv_Tax_Detail", "Autono=T2;GRNNO={o};GRNTipe=B"},
          {"Inv_AP_Detail", "Tipe=1;NoFaktur=AP-1;GRNNO={o};GRNTipe=B"},
          {"Inv_FIFO", "NoFaktur={o};Tipe=B;StockId=A;WareHouseId=W1"}}},
    };
    return cases;
}

QStringList swapTables()
{
    return {"Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", "Inv_Order_Pembelian_Charges", "Inv_Order_Penjualan",
            "Inv_Order_Penjualan_Detail", "Inv_Order_Penjualan_Charges", "Inv_Order_Penjualan_Allocation", "Inv_Pembelian",
            "Inv_Pembelian_Detail", "Inv_Pembelian_Charges", "Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Charges",
            "Inv_Penjualan_Detail_Part", "Inv_Titip_DO", "Inv_Cabut_DO", "Inv_AP", "Inv_AP_Detail", "Inv_AR", "Inv_AR_Detail",
            "Inv_Tax_Detail", "Inv_FIFO", "Inv_Adjust_Detail", "v_GLNOTA", "v_GLJURNAL"};
}

}  // namespace

class NumberSwapTest : public testsupport::DbTest {
protected:
    // The row's columns and values, "{o}" replaced by `number`.
    static QList<std::pair<QString, QString>> fields(const SwapRow& r, const QString& number)
    {
        QList<std::pair<QString, QString>> out;
        for (const QString& part : QString::fromLatin1(r.values).split(QLatin1Char(';'))) {
            const int eq = part.indexOf(QLatin1Char('='));
            out.append({part.left(eq), part.mid(eq + 1).replace(QStringLiteral("{o}"), number)});
        }
        return out;
    }
    void insert(const SwapRow& r, const QString& number, const QString& loid)
    {
        QStringList cols{QStringLiteral("PTID"), QStringLiteral("LOID")};
        QVariantList values{sPTID, loid};
        for (const auto& [c, v] : fields(r, number)) {
            cols << c;
            values << v;
        }
        const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(QString::fromLatin1(r.table), cols.join(QLatin1Char(',')),
                                     QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        ASSERT_TRUE(cnn().execute(sql, values)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    // Rows at this location matching every field of the row.
    int matching(const SwapRow& r, const QString& number)
    {
        QString sql = QStringLiteral("select count(*) from %1 where PTID=? and LOID=?").arg(QString::fromLatin1(r.table));
        QVariantList values{sPTID, sLOID};
        for (const auto& [c, v] : fields(r, number)) {
            sql += QStringLiteral(" and ") + c + QStringLiteral("=?");
            values << v;
        }
        return cnn().scalar(sql, values).toInt();
    }
    // The cells of this location's rows that hold `number` or one of its journal and layer forms.
    int cellsHolding(const QString& number)
    {
        const QStringList forms{number, number + QLatin1Char('C'), number + QStringLiteral(".COGS")};
        int n = 0;
        for (const QString& line : testsupport::tableContents(cnn(), swapTables(), QStringLiteral("LOID=?"), {sLOID}))
            for (const QString& cell : line.split(QLatin1Char('|')).mid(1))
                n += forms.contains(cell, Qt::CaseSensitive) ? 1 : 0;
        return n;
    }
    // The case's rows at the login's location and the same rows at another location of the company.
    void fill(const SwapCase& c)
    {
        for (const QString& loid : {sLOID, QStringLiteral("L2")})
            for (const QList<SwapRow>* rows : {&c.moved, &c.kept})
                for (const SwapRow& r : *rows)
                    insert(r, QString::fromLatin1(c.oldNumber), loid);
    }
    QStringList everything() { return tableContents(swapTables()); }
    void clearAll()
    {
        for (const QString& t : swapTables())
            ASSERT_TRUE(cnn().execute(QStringLiteral("delete from ") + t)) << cnn().errorText().toStdString();
    }
    // The cells of the kept rows that hold the old number.
    static int keptCells(const SwapCase& c)
    {
        const QString oldNumber = QString::fromLatin1(c.oldNumber);
        int n = 0;
        for (const SwapRow& r : c.kept)
            for (const auto& f : fields(r, oldNumber))
                n += f.second.startsWith(oldNumber) ? 1 : 0;
        return n;
    }
    QStringList elsewhere() { return testsupport::tableContents(cnn(), swapTables(), QStringLiteral("LOID<>?"), {sLOID}); }
};
ERP_DB_TEST_SUITE(NumberSwapTest);

TEST_P(NumberSwapTest, EveryRowJoinedOnTheNumberMovesAndNothingElse)
{
    for (const SwapCase& c : swapCases()) {
        SCOPED_TRACE(c.name);
        clearAll();
        fill(c);
        const QString oldNumber = QString::fromLatin1(c.oldNumber);
        // Quotes, a backslash and a character outside the basic plane go in as typed.
        const QString newNumber = QStringLiteral("N'1\\") + QString::fromUtf8("\xF0\x9F\x98\x80");
        const QStringList otherLocation = elsewhere();

        const tax::SwapResult result = tax::swapNumber(QString::fromLatin1(c.table), QString::fromLatin1(c.tipe), oldNumber, newNumber);
        ASSERT_TRUE(result.ok) << result.error.toStdString();

        for (const SwapRow& r : c.moved)
            EXPECT_EQ(matching(r, newNumber), 1) << r.table << " " << r.values;
        for (const SwapRow& r : c.kept)
            EXPECT_EQ(matching(r, oldNumber), 1) << r.table << " " << r.values;
        EXPECT_EQ(cellsHolding(oldNumber), keptCells(c));
        EXPECT_EQ(elsewhere(), otherLocation);
    }
}

TEST_P(NumberSwapTest, ARefusedSwapChangesNothing)
{
    struct Refusal {
        const char* name;
        int swapCase;
        const char* newNumber;
        SwapRow extra;  // a row that makes the swap refuse (none when its table is null)
        const char* message;
        const char* oldNumber = nullptr;  // the case's own unless given
    };
    const QList<Refusal> refusals{
        {"receipt number taken by a return", 2, "RT-9", {"Inv_Pembelian", "Tipe=R;NoFaktur=RT-9"}, "No Faktur RT-9 sudah ada...!!!"},
        {"order number taken", 0, "PO-2", {"Inv_Order_Pembelian", "Order_No=PO-2"}, "No Faktur PO-2 sudah ada...!!!"},
        // Journals are keyed by the number alone: a number another journalling document or a journal holds.
        {"receipt onto an unposted delivery's number", 2, "SJ-9", {"Inv_Penjualan", "Tipe=S;NoFaktur=SJ-9"}, "No Faktur SJ-9 sudah ada...!!!"},
        {"delivery onto a receivable invoice's number", 3, "FJ-9", {"Inv_AR", "Tipe=S;NoFaktur=FJ-9"}, "No Faktur FJ-9 sudah ada...!!!"},
        {"receipt onto a debit note's number", 2, "DB-9", {"Inv_AP", "Tipe=R;NoFaktur=DB-9"}, "No Faktur DB-9 sudah ada...!!!"},
        {"delivery onto a journal's number", 3, "GL-9", {"v_GLNOTA", "GLNOTA=GL-9"}, "No Faktur GL-9 sudah ada...!!!"},
        {"journal number taken", 3, "SJ-2", {"v_GLNOTA", "GLNOTA=SJ-2C"}, "Jurnal SJ-2C sudah ada"},
        {"document gone", 1, "SO-2", {"Inv_Order_Penjualan", "Order_No=SO-3"}, "No Faktur SO-7 tidak ditemukan...!!!", "SO-7"},
        {"empty", 3, " ", {nullptr, nullptr}, "No Faktur yang baru mesti diisikan...!!!"},
        {"too long", 3, "123456789012345678901", {nullptr, nullptr}, "No Faktur yang baru paling banyak 20 karakter...!!!"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        clearAll();
        const SwapCase& c = swapCases()[r.swapCase];
        fill(c);
        if (r.extra.table)
            insert(r.extra, QString(), sLOID);
        const QStringList before = everything();
        const tax::SwapResult result = tax::swapNumber(QString::fromLatin1(c.table), QString::fromLatin1(c.tipe),
                                                       QString::fromLatin1(r.oldNumber ? r.oldNumber : c.oldNumber),
                                                       QString::fromLatin1(r.newNumber));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, QString::fromLatin1(r.message));
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(cnn().transactionDepth(), 0);
    }
}

TEST_P(NumberSwapTest, AFailureAtAnyStatementLeavesEveryRowAsItWas)
{
    for (int caseNo : {1, 2, 3}) {
        const SwapCase& c = swapCases()[caseNo];
        SCOPED_TRACE(c.name);
        clearAll();
        fill(c);
        const QStringList before = everything();
        int n = 1;
        for (;; ++n) {
            cnn().failStatement(n);
            const tax::SwapResult result = tax::swapNumber(QString::fromLatin1(c.table), QString::fromLatin1(c.tipe),
                                                           QString::fromLatin1(c.oldNumber), QStringLiteral("NEW-1"));
            cnn().failStatement(0);
            if (result.ok)
                break;
            EXPECT_FALSE(result.error.isEmpty());
            ASSERT_EQ(everything(), before) << "failing statement " << n;
            ASSERT_LT(n, 200);
        }
        // Every listed column is at least one statement of its own.
        EXPECT_GT(n, c.moved.size());
        EXPECT_EQ(cellsHolding(QString::fromLatin1(c.oldNumber)), keptCells(c));
    }
}

// A sales order keeps what posted sales of its customer and currency brought of it under its new number: the sale
// naming the old number moves with it, and one that named the new number before (kept from older work) counts.
TEST_P(NumberSwapTest, ASalesOrderKeepsWhatItsSalesBrought)
{
    clearAll();
    const auto run = [&](const QString& sql, const QVariantList& values) {
        ASSERT_TRUE(cnn().execute(sql, values)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    };
    run("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Customer_Id, Currency_Id, Posted, Terbuka) values (?, ?, 'SO-1', 'C1', 'IDR', 1, 1)",
        {sPTID, sLOID});
    run("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Qty, QtyKirim) values (?, ?, 'SO-1', 'A', 10, 4)",
        {sPTID, sLOID});
    const struct {
        const char* number;
        const char* order;
        double qty;
    } sales[] = {{"SJ-1", "SO-1", 4}, {"SJ-2", "so-new", 6}};
    for (const auto& sale : sales) {
        run("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Order_No, CUST_ID, Currency_Id, Posted) values (?, ?, 'S', ?, ?, 'C1', 'IDR', 1)",
            {sPTID, sLOID, QString::fromLatin1(sale.number), QString::fromLatin1(sale.order)});
        run("insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Qty) values (?, ?, 'S', ?, 'A', ?)",
            {sPTID, sLOID, QString::fromLatin1(sale.number), sale.qty});
    }
    const tax::SwapResult result = tax::swapNumber(QStringLiteral("OJ"), QStringLiteral("S"), QStringLiteral("SO-1"), QStringLiteral("SO-NEW"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(cnn().scalar("select QtyKirim from Inv_Order_Penjualan_Detail where Order_No='SO-NEW'").toDouble(), 10);
    EXPECT_EQ(cnn().scalar("select Terbuka from Inv_Order_Penjualan where Order_No='SO-NEW'").toInt(), 0);
}
