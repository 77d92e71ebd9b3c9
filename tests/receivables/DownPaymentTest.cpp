// Sales down payments on both backends: what the month and picker lists show of them (posted validations
// only, absolute sums, the settled share), the validation's "&Panjar" taking them as lines, and their
// allocation to receivable invoices, written at once.
#include "ARFixture.h"

#include "WindowDriver.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "receivables/clsDPAR.h"
#include "receivables/clsPayAR.h"
#include "receivables/frmDPAlokasi.h"
#include "receivables/frmLookDPAR.h"
#include "receivables/frmPayARIn.h"

#include <QApplication>
#include <QTest>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

class DownPayment : public ARTest {
protected:
    // A down payment as it comes from outside: `amount` before 11% VAT.
    void addDownPayment(const QString& no, const QDate& date, double amount, const QString& cust = QStringLiteral("C1"))
    {
        addSale(no, date, false, cust, QStringLiteral("IDR"), false, QStringLiteral("P"), QStringLiteral("0"), amount);
    }
    QStringList listed(clsDPAR& d)
    {
        QStringList out;
        db::Recordset* rs = d.DataSource(0);
        if (!rs->isOpen())
            return {QStringLiteral("<closed>")};
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("NoFaktur")) + '|' + QString::number(rs->number(QStringLiteral("Total_Faktur")), 'f', 2) + '|'
                       + QString::number(rs->number(QStringLiteral("Bayar")), 'f', 2) + '|' + rs->text(QStringLiteral("Lunas"));
        return out;
    }
    // Ticks the rows of the open picker whose number is one of `numbers`, then saves.
    void tick(const QStringList& numbers)
    {
        onNextModal([this, numbers](QWidget* dlg) {
            WindowDriver d(dlg);
            d.show();
            auto* grid = dlg->findChild<ui::LineGrid*>();
            ASSERT_TRUE(grid);
            for (int r = 1; r < grid->rows(); ++r)
                if (numbers.contains(grid->textMatrix(r, 1)))
                    grid->setChecked(r, 0, true);
            prompter.answer(true);
            d.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{"Simpan perubahan data ini... ?"});
        });
    }
    bool windows() const { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
};
ERP_DB_TEST_SUITE(DownPayment);

TEST_P(DownPayment, TheListsShowTotalsSettledByPostedValidationsOnly)
{
    addDownPayment("DP1", QDate(2026, 3, 2), 1000);
    addDownPayment("DP2", QDate(2026, 3, 3), 0);
    addDownPayment("DP3", QDate(2026, 3, 4), 100);
    addDownPayment("DP4", QDate(2026, 3, 5), 100, QStringLiteral("C2"));
    addDownPayment("DP5", QDate(2026, 2, 5), 200);
    addValidation("VP-1", "DP1", -100, -11, QDate(2026, 3, 6), QStringLiteral("P"));  // absolute values count,
    addValidation("VP-2", "DP1", 100, 11, QDate(2026, 3, 6), QStringLiteral("P"));    // VAT does not
    addValidation("VP-3", "DP1", 500, 0, QDate(), QStringLiteral("P"));               // not posted
    addValidation("VP-4", "DP1", 700, 0, QDate(2026, 3, 6), QStringLiteral("S"));     // another kind
    addValidation("VP-5", "DP3", 111, 0, QDate(2026, 3, 6), QStringLiteral("P"));     // settled in full

    clsDPAR d;
    d.Bulan = 3;
    d.Tahun = 2026;
    d.OpenData();
    ASSERT_FALSE(oSystem->IsError());
    EXPECT_EQ(listed(d), (QStringList{"DP1|1110.00|200.00|18.02_%", "DP2|0.00|0.00|100.00_%", "DP3|111.00|111.00|100.00_%",
                                      "DP4|111.00|0.00|0.00_%"}));
    d.DataSource(0)->MoveFirst();
    d.GetData();
    EXPECT_EQ(d.NoFaktur, QStringLiteral("DP1"));
    EXPECT_DOUBLE_EQ(d.JUMLAH, 1000);
    EXPECT_DOUBLE_EQ(d.Bayar, 200);
    EXPECT_EQ(d.Cust_Name, QStringLiteral("PT Satu"));

    // The picker: the customer's open ones of any month; one of 0 is never offered.
    d.CUST_ID = QStringLiteral("C1");
    d.OpenDataLookUp();
    EXPECT_EQ(listed(d), (QStringList{"DP1|1110.00|200.00|18.02_%", "DP5|222.00|0.00|0.00_%"}));
    d.CUST_ID.clear();
    d.OpenDataLookUp();
    EXPECT_EQ(listed(d), QStringList());
}

TEST_P(DownPayment, PanjarOfTheValidationTakesPickedDownPaymentsAsLines)
{
    if (!windows())
        GTEST_SKIP() << "needs the window test program";
    addDownPayment("DP1", QDate(2026, 3, 2), 1000);
    addDownPayment("DP5", QDate(2026, 2, 5), 200);
    addDownPayment("DP9", QDate(2026, 2, 5), 200, QStringLiteral("C2"));
    clsPayAR data;
    frmPayARIn w;
    w.ShowMe(&data, true);
    WindowDriver e(&w);
    e.show();
    e.type("txtEntri1", "C1");
    e.focus("txtEntri8");
    tick({"DP1", "DP5"});
    e.click("cdmDP");
    QStringList lines;
    for (int r = 1; r < w.VsGrid->rows(); ++r)
        lines << QStringList{w.VsGrid->textMatrix(r, frmPayARIn::cNo), w.VsGrid->textMatrix(r, frmPayARIn::cTipe),
                             w.VsGrid->textMatrix(r, frmPayARIn::cFaktur), w.VsGrid->textMatrix(r, frmPayARIn::cDPP)}
                     .join('|');
    EXPECT_EQ(lines, (QStringList{"1|P|DP1|", "2|P|DP5|", "|||"}));
    discardTyped(&w);
}

TEST_P(DownPayment, AllocationsAreAddedChangedAndDeletedAtOnce)
{
    if (!windows())
        GTEST_SKIP() << "needs the window test program";
    addDownPayment("DP1", QDate(2026, 3, 2), 1000);
    addInvoice({.no = "INV1", .dpp = 1000, .ppn = 110, .posted = true});
    addInvoice({.no = "INV2", .dpp = 300, .ppn = 33, .posted = true});
    addInvoice({.no = "INV3", .posted = true, .cust = "C2"});
    exec("insert into inv_DP_Alokasi (PTID, LOID, DPNo, DPTipe, NoFaktur, Tipe, Amount) values (?, ?, 'DP0', 'P', 'INV1', 'S', 110)",
         {sPTID, sLOID});

    // The list opens on the server date's month.
    dServerDate = QDateTime(QDate(2026, 3, 10), QTime(8, 0));
    frmLookDPAR list;
    list.load(false);
    dServerDate = QDateTime();
    ASSERT_EQ(list.grid()->rows(), 2);
    EXPECT_TRUE(list.grid()->isColumnHidden(0));
    // "&Alokasi" on a row opens its allocations, modal.
    list.grid()->select(1, 1);
    onNextModal([](QWidget* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("DP Maintanance Not Realize ( DP1 - PT Satu ) "));
        qobject_cast<QDialog*>(dlg)->reject();
    });
    list.Alokasi();
    EXPECT_EQ(list.dataClass()->NoFaktur, QStringLiteral("DP1"));

    frmDPAlokasi w;
    w.load(list.dataClass());
    WindowDriver e(&w);
    e.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DP Maintanance Not Realize ( DP1 - PT Satu ) "));
    const auto figures = [&w] {
        QStringList out;
        for (const char* b : {"tdbLimit0", "tdbBayar0", "tdbTotal0", "tdbsisa0"})
            out << QString::number(w.findChild<ui::NumericBox*>(b)->value());
        return out.join('|');
    };
    const auto rows = [&w] {
        QStringList out;
        for (int r = 1; r < w.VSGrid->rows(); ++r)
            out << w.VSGrid->textMatrix(r, 0) + '|' + w.VSGrid->textMatrix(r, 2);
        return out;
    };
    EXPECT_EQ(figures(), QStringLiteral("1000|0|0|1000"));

    // Each added row takes its invoice's open amount (INV1 less what another down payment took), the second
    // pick its own even after a larger first one.
    tick({"INV1"});
    e.click("cmdAdd");
    tick({"INV2"});
    e.click("cmdAdd");
    EXPECT_EQ(rows(), (QStringList{"INV1|1000", "INV2|333"}));
    EXPECT_EQ(figures(), QStringLiteral("1000|0|1333|-333"));

    // Enter asks the amount: only one above 0 is taken.
    struct Answer {
        QString text;
        QString amount;
    };
    for (const Answer& a : {Answer{"250", "250"}, Answer{"0", "250"}, Answer{"-5", "250"}, Answer{"", "250"}, Answer{"400,5", "400"}}) {
        w.VSGrid->setFocus();
        w.VSGrid->select(2, 0);
        prompter.answerText(a.text);
        QTest::keyClick(w.VSGrid, Qt::Key_Return);
        EXPECT_EQ(prompter.take().size(), 1) << a.text.toStdString();
        EXPECT_EQ(rows().value(1), QStringLiteral("INV2|") + a.amount) << a.text.toStdString();
    }
    EXPECT_EQ(figures(), QStringLiteral("1000|0|1400|-400"));

    // Delete takes the current row only.
    w.VSGrid->select(1, 0);
    e.click("cmdDelete");
    EXPECT_EQ(rows(), QStringList{"INV2|400"});
    EXPECT_EQ(count("select count(*) from inv_DP_Alokasi where DPNo='DP1'"), 1);
    EXPECT_EQ(count("select count(*) from inv_DP_Alokasi where DPNo='DP0'"), 1);
    EXPECT_EQ(figures(), QStringLiteral("1000|0|400|600"));

    // A change or delete the database refuses is reported, and the row stays as it is.
    w.VSGrid->select(1, 0);
    prompter.answerText(QStringLiteral("90"));
    cnn().failStatement(1);
    QTest::keyClick(w.VSGrid, Qt::Key_Return);
    w.VSGrid->select(1, 0);
    cnn().failStatement(1);
    e.click("cmdDelete");
    cnn().failStatement(0);
    const QList<testsupport::ScriptedPrompter::Message> said = prompter.take();
    QStringList kinds;
    for (const auto& m : said)
        kinds << m.kind + ':' + m.text.left(40);
    ASSERT_EQ(said.size(), 3) << kinds.join('\n').toStdString();  // the question, then two errors
    EXPECT_EQ(said[1].kind, QStringLiteral("Error"));
    EXPECT_EQ(said[2].kind, QStringLiteral("Error"));
    EXPECT_EQ(rows(), QStringList{"INV2|400"});
}

}  // namespace
