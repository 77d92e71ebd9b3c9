// The journals of a posting run over many invoices are those the single-invoice builder writes, on random
// invoices of every kind, with and without VAT collected, with down-payment deductions at other rates and with
// discounts typed on goods invoices.
#include "ARFixture.h"

#include "ledger/JournalError.h"
#include "ledger/mdlGenGL.h"
#include "platform/db/TransactionGuard.h"

#include <QRandomGenerator>

namespace {

class ARJournals : public ARTest {
protected:
    QStringList journalContents()
    {
        QStringList out;
        auto h = cnn().query("select PTID, LOID, GLNOTA, GLTGL, GLKET, GLUSER, GLTRANS from v_GLNOTA");
        for (h->MoveFirst(); !h->Eof(); h->MoveNext()) {
            QStringList row{"H"};
            for (int c = 0; c < h->fieldCount(); ++c)
                row << h->value(c).toString();
            out << row.join('|');
        }
        auto l = cnn().query("select PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET from v_GLJURNAL");
        for (l->MoveFirst(); !l->Eof(); l->MoveNext()) {
            QStringList row{"L"};
            for (int c = 0; c < l->fieldCount(); ++c)
                row << (c == 4 || c == 5 ? QString::number(l->value(c).toDouble(), 'f', 2) : l->value(c).toString());
            out << row.join('|');
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};
ERP_DB_TEST_SUITE(ARJournals);

TEST_P(ARJournals, ARangeWritesTheJournalsOfTheSingleBuilder)
{
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("DPJUAL"))] = QStringLiteral("2-1300");
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("SELISIHKURS"))] = QStringLiteral("7-1100");
    QRandomGenerator rnd(38);
    QStringList numbers;
    for (int i = 0; i < 60; ++i) {
        const QString no = QStringLiteral("J-%1").arg(i, 3, 10, QLatin1Char('0'));
        const int kind = 1 + int(rnd.bounded(3));
        const double dpp = double(rnd.bounded(1000000)) / 100, ppn = rnd.bounded(3) == 0 ? 0 : double(rnd.bounded(100000)) / 100;
        // A goods invoice with a discount typed, over a sale billed at its own rate.
        const double disc = kind == 1 && rnd.bounded(2) ? double(rnd.bounded(10000)) / 100 : 0;
        addInvoice({.no = no, .dpp = dpp, .ppn = ppn, .disc = disc, .cust = rnd.bounded(2) ? "C1" : "C2", .kind = QString::number(kind),
                    .freePpn = rnd.bounded(4) == 0});
        if (disc > 0)
            exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN, Rate) values (?, ?, ?, 'S', ?, 'S', ?, 0, ?)",
                 {sPTID, sLOID, no, QStringLiteral("SJ-") + no, dpp, 1 + double(rnd.bounded(3))});
        if (kind != 3 && rnd.bounded(2)) {
            // Deductions of down payments at their own rate; DP_AR the deducting invoice's view of them.
            const double d = double(rnd.bounded(50000)) / 100;
            exec("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, DPP, PPN, TotalIDR_DPP, TotalIDR_PPN) "
                 "values (?, ?, ?, 'S', 'DP-X', 'S', ?, 0, ?, 0)", {sPTID, sLOID, no, d, d});
            exec("update Inv_AR set DP_AR=? where NoFaktur=?", {rnd.bounded(3) == 0 ? d : d + double(rnd.bounded(1000)) / 100 - 5, no});
        }
        numbers << no;
    }
    addInvoice({.no = "DP-X", .kind = "3"});
    numbers << "DP-X" << "NONE";  // a number without an invoice writes nothing
    auto build = [&](bool many) {
        db::TransactionGuard tx(cnn());
        if (many) {
            GenGLARMany(numbers);
        } else {
            for (const QString& no : numbers)
                GenGLAR(no);
        }
        EXPECT_TRUE(tx.commit());
    };
    build(false);
    const QStringList single = journalContents();
    ASSERT_GT(single.size(), 60 * 2);
    exec("delete from v_GLNOTA");
    exec("delete from v_GLJURNAL");
    build(true);
    EXPECT_EQ(journalContents(), single);

    // The refusals are the single builder's, for the whole range before anything of it is written.
    exec("delete from v_GLNOTA");
    exec("delete from v_GLJURNAL");
    exec("update Inv_AR set IsARModul='9' where NoFaktur='J-059'");
    QString single9, many9;
    {
        db::TransactionGuard tx(cnn());
        try {
            GenGLAR("J-059");
        } catch (const ledger::JournalError& e) {
            single9 = e.text();
        }
    }
    {
        db::TransactionGuard tx(cnn());
        try {
            GenGLARMany(numbers);
        } catch (const ledger::JournalError& e) {
            many9 = e.text();
        }
    }
    EXPECT_FALSE(single9.isEmpty());
    EXPECT_EQ(many9, single9);
    EXPECT_EQ(count("select count(*) from v_GLNOTA"), 0);
}

}  // namespace
