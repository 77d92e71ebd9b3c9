// What the ledger holds against each customer is what the customer was billed less what was credited, under
// either journal setting: deliveries with header discounts and charges, in rupiah and in dollars, posted by the
// posting run and by the invoice print, one of them cancelled, returns credited at their share of the header
// discount; and again after the year's journals are regenerated. The receivable the sales documents book leaves
// out VAT, which the receivable invoice books on its own.
#include "JualFixture.h"

#include "ledger/JournalRegeneration.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/TransactionGuard.h"

#include <QHash>
#include <QRandomGenerator>

namespace {

class JualLedger : public JualTest {
protected:
    void SetUp() override
    {
        JualTest::SetUp();
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Rupiah"));
        addCustomer(QStringLiteral("C4"), QStringLiteral("Pelanggan Dollar"));
        addProduct(QStringLiteral("P1"));
        addProduct(QStringLiteral("P2"));
    }
    // The receivable account's balance in the ledger by customer: every journal of a sale, its cancellation or a
    // return, traced to its document by number.
    QHash<QString, double> ledgerReceivable()
    {
        QHash<QString, double> out;
        auto rs = cnn().query(QStringLiteral("select p.CUST_ID, sum(j.GLDEBET - j.GLKREDIT) as Saldo from v_GLJURNAL j "
                                             "inner join Inv_Penjualan p on (p.PTID=j.PTID and p.LOID=j.LOID "
                                             "and (j.GLNOTA=p.NoFaktur or j.GLNOTA=p.NoFaktur || 'C')) "
                                             "where j.GLNOACC='1100' group by p.CUST_ID"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out.insert(rs->text("CUST_ID"), rs->number("Saldo"));
        return out;
    }
    // Billed (the deliveries standing posted and not cancelled, at their amount less the header discount)
    // less credited (the returns, at their lines less their shares of the header discount), in rupiah.
    QHash<QString, double> billedLessCredited()
    {
        QHash<QString, double> out;
        auto billed = cnn().query(QStringLiteral("select CUST_ID, sum((JlhFaktur - JLHDISC) * Rate) as Amount from Inv_Penjualan "
                                                 "where Tipe='S' and Posted=1 and isnull(IsCancel,0)=0 group by CUST_ID"));
        for (billed->MoveFirst(); !billed->Eof(); billed->MoveNext())
            out[billed->text("CUST_ID")] += billed->number("Amount");
        auto credited = cnn().query(QStringLiteral("select a.CUST_ID, sum((b.Amount - b.Global_Disc) * a.Rate) as Amount from Inv_Penjualan a "
                                                   "inner join Inv_Penjualan_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID "
                                                   "and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) where a.Tipe='R' and a.Posted=1 "
                                                   "group by a.CUST_ID"));
        for (credited->MoveFirst(); !credited->Eof(); credited->MoveNext())
            out[credited->text("CUST_ID")] -= credited->number("Amount");
        return out;
    }
    // A posted return of `qty` units of the first line of the sale `sale`, credited at its price less its share
    // of the sale's header discount, its journal written as its posting writes it.
    void creditReturn(const QString& no, const QString& sale, double qty)
    {
        auto line = cnn().query(QStringLiteral("select a.CUST_ID, a.Currency_Id, a.Rate, b.StockId, b.Qty, b.Harga, b.Global_Disc "
                                               "from Inv_Penjualan a inner join Inv_Penjualan_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID "
                                               "and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) where a.NoFaktur=? and a.Tipe='S' order by b.Seq_No"),
                                {sale});
        ASSERT_FALSE(line->Eof());
        const double amount = qty * line->number("Harga");
        const double share = std::round(line->number("Global_Disc") * qty / line->number("Qty"));
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, PCTPPN, PPN, "
             "PCTDISC, JLHDISC, Posted, IsARModul, Approve_By, acc_pendapatan, acc_piutang, acc_disc, acc_ppn) "
             "values (?, ?, 'R', ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 1, '0', 'BOSS', '4300', '1100', '4900', '2100')",
             {sPTID, sLOID, no, QDate(2026, 3, 15), line->text("CUST_ID"), line->text("Currency_Id"), line->number("Rate"), amount, share});
        exec("insert into Inv_Penjualan_Detail (PTID, LOID, NoFaktur, Tipe, StockId, Unit, WareHouseId, Qty, Harga, JlhDisc, Global_Disc, "
             "Amount, FakturJual) values (?, ?, ?, 'R', ?, 'PCS', 'W1', ?, ?, 0, ?, ?, ?)",
             {sPTID, sLOID, no, line->text("StockId"), qty, line->number("Harga"), share, amount, sale});
        db::TransactionGuard tx(cnn());
        GenGLReturJual(no);
        ASSERT_TRUE(tx.commit());
    }
};
ERP_DB_TEST_SUITE(JualLedger);

TEST_P(JualLedger, EachCustomersReceivableIsWhatWasBilledLessWhatWasCredited)
{
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "the company's journals with discount lines" : "the company's journals without, as set up");
        for (const char* table : {"Inv_Penjualan", "Inv_Penjualan_Detail", "Inv_Penjualan_Charges", "Inv_Penjualan_Detail_Part",
                                  "Inv_FIFO", "v_GLNOTA", "v_GLJURNAL"})
            exec(QStringLiteral("delete from ") + QLatin1String(table));
        addBatch(QStringLiteral("RCV1"), QStringLiteral("P1"), QStringLiteral("B1"), 1000, 10);
        addBatch(QStringLiteral("RCV2"), QStringLiteral("P2"), QStringLiteral("B2"), 1000, 10);
        testsupport::storeJournalRule(cnn(), flag);
        QRandomGenerator rnd(99);
        // Twelve deliveries: C1 in rupiah, C4 in dollars at 15,000; header discounts (a third without), charges.
        for (int i = 1; i <= 12; ++i) {
            const bool dollars = i % 2 == 0;
            Sale s;
            s.no = QStringLiteral("S-%1").arg(i, 3, 10, QLatin1Char('0'));
            s.date = QDate(2026, 3, 1 + i);
            s.cust = dollars ? QStringLiteral("C4") : QStringLiteral("C1");
            s.currency = dollars ? QStringLiteral("USD") : QStringLiteral("IDR");
            s.rate = dollars ? 15000 : 1;
            s.pctPPN = 11;
            const double price1 = dollars ? (100 + rnd.bounded(9000)) / 100.0 : 1000 * (1 + rnd.bounded(500));
            const double price2 = dollars ? (100 + rnd.bounded(9000)) / 100.0 : 1000 * (1 + rnd.bounded(500));
            s.lines = {SaleLine{QStringLiteral("P1"), QStringLiteral("RCV1"), QStringLiteral("B1"), double(1 + rnd.bounded(9)), price1, 0},
                       SaleLine{QStringLiteral("P2"), QStringLiteral("RCV2"), QStringLiteral("B2"), double(1 + rnd.bounded(9)), price2, 0}};
            if (i % 3 != 0)
                s.jlhDisc = dollars ? double(1 + rnd.bounded(40)) : 1000.0 * (1 + rnd.bounded(90));
            if (i % 4 == 1)
                s.charges = {{QStringLiteral("6100"), dollars ? 12.5 : 25000}};
            addSale(s);
        }
        // Posted by the run, and by the invoice print.
        ASSERT_TRUE(post(true, "S-001", "S-008").isCompleted());
        for (const char* no : {"S-009", "S-010", "S-011", "S-012"}) {
            clsJual j;
            ASSERT_TRUE(j.FindData(QString::fromLatin1(no)));
            ASSERT_TRUE(j.UpdatePrint(true));
        }
        // One of each customer cancelled, one of each credited in part.
        for (const char* no : {"S-003", "S-006"}) {
            clsJual j;
            ASSERT_TRUE(j.FindData(QString::fromLatin1(no)));
            ASSERT_TRUE(j.CancelFaktur());
        }
        creditReturn(QStringLiteral("R-001"), QStringLiteral("S-001"), 1);
        creditReturn(QStringLiteral("R-002"), QStringLiteral("S-002"), 1);
        EXPECT_TRUE(prompter.empty());

        const QHash<QString, double> expected = billedLessCredited();
        ASSERT_EQ(expected.size(), 2);
        const auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            const QHash<QString, double> ledger = ledgerReceivable();
            for (const QString& cust : {QStringLiteral("C1"), QStringLiteral("C4")})
                EXPECT_NEAR(ledger.value(cust), expected.value(cust), 0.001) << cust.toStdString();
        };
        check("as posted");
        // The year's journals of the deliveries, the returns and the cancellations written again from nothing.
        exec("delete from v_GLJURNAL");
        exec("delete from v_GLNOTA");
        for (const char* kind : {"optJual", "optReturJual", "optCancelJual"}) {
            const auto& kinds = ledger::regenerationKinds();
            const auto it = std::find_if(kinds.cbegin(), kinds.cend(), [kind](const ledger::RegenerationKind& k) {
                return k.option == QLatin1String(kind);
            });
            ASSERT_NE(it, kinds.cend());
            const ledger::RegenerationResult r = ledger::regenerate(int(it - kinds.cbegin()), QDate(2026, 1, 1), QDate(2026, 12, 31));
            EXPECT_TRUE(r.ok) << r.message.toStdString();
        }
        check("regenerated");
    }
}

}  // namespace
