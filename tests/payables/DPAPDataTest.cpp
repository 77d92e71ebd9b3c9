// Purchase down payments on both backends: the month and picker lists with what posted validations used of
// them, one down payment with what other validations used, and the posting of the older goods receipts.
#include "APFixture.h"

#include "TableContents.h"
#include "WindowDriver.h"
#include "core/MenuRegistry.h"
#include "core/clsSystem.h"
#include "payables/PayablesMenus.h"
#include "payables/clsDPAP.h"
#include "payables/frmLookDPAP.h"
#include "platform/ui/LineGrid.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture helpers that seed down payments and the validations using them straight into the tables,
// then flatten a clsDPAP list into strings, so one comparison covers row order, totals, used
// amounts and percentages.
class DPAPData : public APTest {
protected:
    // A down payment of V1 in `table` (Inv_AP or Inv_Pembelian), 1000 less `disc` with 10 % VAT.
    void downPayment(const char* table, const QString& no, const QDate& date, double amount = 1000, const QString& vendor = QStringLiteral("V1"))
    {
        // The table name is concatenated because SQL can't bind an identifier; the values are
        // bound. JlhDisc is 0 and PctPPN 10, so an amount of 1000 gives a total of 1100.
        exec(QStringLiteral("insert into ") + QLatin1String(table)
                 + QStringLiteral(" (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Currency_Id, Rate, JlhFaktur, PctPPN, JlhDisc, "
                                  "Posted, Order_No, Keterangan) values (?, ?, 'P', ?, ?, ?, 'IDR', 1, ?, 10, 0, 1, 'PO-1', 'dp')"),
             {sPTID, sLOID, no, date, vendor, amount});
    }
    void used(const QString& payNo, bool posted, const QString& dp, double amount)
    {
        // The header is inserted once per PayNo, so a repeated call only adds a detail row and its
        // `posted` argument has no effect.
        if (count("select count(*) from Inv_Validasi_Hutang where PayNo=?", {payNo}) == 0)
            exec("insert into Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate, Vendor_Id, Currency_Id, Posted) values (?, ?, ?, ?, 'V1', 'IDR', ?)",
                 {sPTID, sLOID, payNo, QDate(2026, 3, 6), posted ? 1 : 0});
        // The detail names a down payment by number only, not by table, so a number present in
        // both tables shares its usage.
        exec("insert into Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN) values (?, ?, ?, 'P', ?, ?, 0)",
             {sPTID, sLOID, payNo, dp, amount});
    }
    QStringList rows(clsDPAP& d)
    {
        QStringList out;
        db::Recordset* rs = d.DataSource(0);
        // A list that failed to open yields a marker row, so it can't pass for an empty list.
        if (!rs || !rs->isOpen())
            return {QStringLiteral("<closed>")};
        // Rewinds first, since the cursor may stand anywhere, and leaves it past the last row.
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(rs->text(QStringLiteral("NoFaktur")))
                       .arg(rs->number(QStringLiteral("Total_Faktur")), 0, 'f', 2)
                       .arg(rs->number(QStringLiteral("Bayar")), 0, 'f', 2)
                       .arg(rs->text(QStringLiteral("Lunas")));
        return out;
    }
};
ERP_DB_TEST_SUITE(DPAPData);

TEST_P(DPAPData, TheMonthAndPickerListsCountWhatPostedValidationsUsed)
{
    // Both tables get the same rows, so the expected lists hold whichever table a query reads.
    for (const char* table : {"Inv_AP", "Inv_Pembelian"}) {
        // DP-1 and DP-2 sit on the first and last day of March, DP-4 on the day after, to pin both
        // ends of the month.
        downPayment(table, "DP-1", QDate(2026, 3, 1));
        downPayment(table, "DP-2", QDate(2026, 3, 31));
        downPayment(table, "DP-3", QDate(2026, 3, 15), 0);  // total 0
        downPayment(table, "DP-4", QDate(2026, 4, 1));
        downPayment(table, "DP-5", QDate(2026, 3, 2));
        downPayment(table, "DP-6", QDate(2026, 3, 3), 1000, QStringLiteral("V9"));  // no supplier row
    }
    // Opposite signs on one down payment: a signed sum would give 0 used, absolute amounts give
    // 1000.
    used("VH-1", true, "DP-1", -500);
    used("VH-1", true, "DP-1", 500);   // absolute: 1000 of 1100 used
    used("VH-1", true, "DP-2", -1100);  // used in full
    used("VH-2", false, "DP-5", -1100);  // only by an unposted validation
    clsDPAP d;
    // Month and year must be set before OpenData, which selects by them.
    d.Bulan = 3;
    d.Tahun = 2026;
    d.OpenData();
    // DP-1 shows 1000 / 1100 = 90.91 %. DP-3 has total 0 and counts as fully used instead of
    // dividing by zero. DP-5 stays at 0 because its validation is unposted, and DP-6 drops out for
    // want of a supplier row.
    EXPECT_EQ(rows(d), (QStringList{"DP-1|1100.00|1000.00|90.91_%", "DP-2|1100.00|1100.00|100.00_%", "DP-3|0.00|0.00|100.00_%",
                                    "DP-5|1100.00|0.00|0.00_%"}));
    EXPECT_EQ(d.ListField().size(), 12);
    // rows() left the cursor at the end, so it goes back to DP-1 before GetData copies the current
    // row into the fields.
    d.FirstRec();
    d.GetData();
    EXPECT_EQ(d.NoFaktur, QStringLiteral("DP-1"));
    EXPECT_EQ(d.ORDERNO, QStringLiteral("PO-1"));
    EXPECT_DOUBLE_EQ(d.JlhPPN, 100);
    EXPECT_DOUBLE_EQ(d.Bayar, 1000);

    d.VENDOR_ID = QStringLiteral("V1");
    d.OpenDataLookUp();
    // The picker ignores the month still set, so DP-4 of April appears, and leaves out DP-2 and
    // DP-3, which have nothing left.
    EXPECT_EQ(rows(d), (QStringList{"DP-1|1100.00|1000.00|90.91_%", "DP-4|1100.00|0.00|0.00_%", "DP-5|1100.00|0.00|0.00_%"}));

    // One down payment with what the other validations used, posted or not.
    EXPECT_TRUE(d.FindData(QStringLiteral("DP-5")));
    EXPECT_DOUBLE_EQ(d.Bayar, 1100);
    // The second argument names the validation to leave out of the sum; without VH-2 nothing of
    // DP-5 is used.
    EXPECT_TRUE(d.FindData(QStringLiteral("DP-5"), QStringLiteral("VH-2")));
    EXPECT_DOUBLE_EQ(d.Bayar, 0);
    EXPECT_DOUBLE_EQ(d.JUMLAH, 1000);
    // On a miss the number is emptied and the date becomes 10 March, but JUMLAH keeps DP-5's 1000,
    // so only the return value tells that nothing was found.
    EXPECT_FALSE(d.FindData(QStringLiteral("DP-9")));
    EXPECT_EQ(d.NoFaktur, QString());
    EXPECT_EQ(d.Tanggal, QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(d.Kurs, 1);
    EXPECT_DOUBLE_EQ(d.JUMLAH, 1000) << "kept";
}

TEST_P(DPAPData, PostingTheOlderReceiptsJournalsAndFlagsOnlyThemAndUnpostingPassesOverValidatedOnes)
{
    aLinkAcc[LinkAccounts::indexOf(QStringLiteral("SELISIHKURS"))] = QStringLiteral("7-1100");
    // Older receipts (IsAPModul '1') R-1..R-3, R-3 of amount 0; a current receipt R-4; R-5 outside the dates.
    for (const char* no : {"R-1", "R-2", "R-3", "R-4", "R-5"}) {
        const QString n = QString::fromLatin1(no);
        addReceipt(n, n == QLatin1String("R-5") ? QDate(2026, 4, 2) : QDate(2026, 3, 5), false, n == QLatin1String("R-3") ? 0 : 1000);
        // With PPN 0, the 10 units at 100 make R-1's journal debit exactly 1000.
        exec("update Inv_Pembelian set IsAPModul=?, acc_biaya='5-1000', acc_hutang='2-1000', PPN=0 where NoFaktur=?",
             {n == QLatin1String("R-4") ? QStringLiteral("0") : QStringLiteral("1"), n});
        exec("insert into Inv_Pembelian_Detail (PTID, LOID, Tipe, NoFaktur, StockId, Unit, WareHouseId, Qty, Harga2, Harga, BatchNo, "
             "BatchFaktur, Keterangan) values (?, ?, 'B', ?, 'P1', 'PCS', 'W1', ?, 100, 100, 'B1', '', '')",
             {sPTID, sLOID, n, n == QLatin1String("R-3") ? 0 : 10});
    }
    // Each run uses a fresh clsDPAP, so nothing carries over from posting to unposting. The number
    // range "0" to "zzz" spans every R- number, leaving the dates and the receipts' own state to
    // decide.
    auto run = [&](bool xPost) {
        clsDPAP d;
        d.Post_Date1 = QDate(2026, 3, 1);
        d.Post_Date2 = QDate(2026, 3, 31);
        d.Post_Faktur1 = QStringLiteral("0");
        d.Post_Faktur2 = QStringLiteral("zzz");
        return d.Post(xPost);
    };
    auto posted = [&] {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select NoFaktur from Inv_Pembelian where Posted=1 order by NoFaktur"));
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    };
    costing::PostResult r = run(true);
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    // R-3 falls out for its zero amount, R-4 for IsAPModul '0' and R-5 for its April date.
    EXPECT_EQ(r.numbers(), (QStringList{"R-1", "R-2"}));
    EXPECT_EQ(posted(), (QStringList{"R-1", "R-2"}));
    EXPECT_EQ(journalNumbers(), (QStringList{"R-1", "R-2"}));
    EXPECT_EQ(count("select count(*) from v_GLNOTA where GLTRANS='INV_AP'"), 2);
    EXPECT_DOUBLE_EQ(scalar("select sum(GLDEBET) from v_GLJURNAL where GLNOTA='R-1'").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(scalar("select sum(GLDEBET) - sum(GLKREDIT) from v_GLJURNAL").toDouble(), 0);

    // Once validated, R-2 must keep its flag and journal; unposting skips it and still completes
    // with R-1 alone.
    addValidation("VH-1", "R-2", 10, 0);
    r = run(false);
    ASSERT_TRUE(r.isCompleted()) << r.message().toStdString();
    EXPECT_EQ(r.numbers(), QStringList{"R-1"});
    EXPECT_EQ(posted(), QStringList{"R-2"});
    EXPECT_EQ(journalNumbers(), QStringList{"R-2"});
}

TEST_P(DPAPData, TheWindowListsAMonthReadOnlyAndPicksOpenDownPaymentsWithWhatIsLeftOfThem)
{
    // Widgets can't be created under a plain QCoreApplication.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        GTEST_SKIP() << "needs the window test program";
    dServerDate = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    // Different numbers per table show which one is read: the month list shows Inv_AP rows, the
    // picker Inv_Pembelian rows.
    downPayment("Inv_AP", "DP-1", QDate(2026, 3, 1));
    downPayment("Inv_AP", "DP-4", QDate(2026, 4, 1));
    downPayment("Inv_Pembelian", "DP-7", QDate(2026, 3, 1));
    downPayment("Inv_Pembelian", "DP-8", QDate(2026, 1, 1), 500);
    used("VH-1", true, "DP-7", -100);
    // Starts at row 1 to pass over the heading row; column 1 holds the number.
    auto listed = [](DocumentMultiPicker* w) {
        QStringList out;
        for (int r = 1; r < w->grid()->rows(); ++r)
            out << w->grid()->textMatrix(r, 1);
        return out;
    };
    // The hidden menu item: March, read only; F3 and April.
    registerPayablesWindows();
    // The checks inside the handler run only if the window opens, so this flag proves that they
    // ran.
    bool shown = false;
    testsupport::onNextModal([&](QWidget* dlg) {
        shown = true;
        auto* w = static_cast<frmLookDPAP*>(dlg);
        testsupport::WindowDriver d(dlg);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Panjar Pembelian"));
        EXPECT_EQ(listed(w), QStringList{"DP-1"});
        EXPECT_FALSE(d.get<QPushButton>("cmdSave")->isVisible());
        // Registered before F3 is pressed, because the period dialog blocks until it is closed.
        testsupport::onNextModal([&](QWidget* period) {
            testsupport::WindowDriver p(period);
            p.choose("cboBulan", clsSystem::MonthName(4));
            p.click("cmdSave");
        });
        w->grid()->setFocus();
        QTest::keyClick(w->grid(), Qt::Key_F3);
        testsupport::WindowDriver::settle();
        EXPECT_EQ(listed(w), QStringList{"DP-4"});
        d.key(Qt::Key_Escape);
    });
    ASSERT_TRUE(MenuRegistry::instance().run(QStringLiteral("mnuPanjarBeli")));
    EXPECT_TRUE(shown);

    // The picker: V1's open down payments of the purchase table, each with what is left of it.
    frmLookDPAP picker;
    picker.load(true, QStringLiteral("V1"));
    // DP-8 of January is listed too, as the picker has no month limit.
    EXPECT_EQ(listed(&picker), (QStringList{"DP-7", "DP-8"}));
    PickedDocs.clear();
    testsupport::onNextModal([&](QWidget* dlg) {
        testsupport::WindowDriver d(dlg);
        // Ticked bottom row first, yet the result below comes in grid order.
        for (int r : {2, 1}) {
            picker.grid()->select(r, 0);
            d.key(Qt::Key_Space);
        }
        // The answer is queued before the click, since saving asks for confirmation.
        prompter.answer(true);
        d.click("cmdSave");
    });
    EXPECT_TRUE(picker.showModal());
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
    QStringList picked;
    for (const PickedDoc& p : PickedDocs)
        picked << QStringLiteral("%1|%2").arg(p.NoFaktur).arg(p.Open, 0, 'f', 2);
    // Open is the total with VAT less what was used: 1100 - 100 = 1000 for DP-7, and 500 + 50 =
    // 550 for DP-8.
    EXPECT_EQ(picked, (QStringList{"DP-7|1000.00", "DP-8|550.00"}));
}

}  // namespace
