// Every check of a right whose refusal has words of its own, or that only shows or hides something, walked with the
// read of the rights failing (with the database's error and with the session cut): the operator reads that one
// failure in the system's words with its log reference, never the refusal, nothing is left pending in the shared
// error state, and the work the right guards does not go on. Granted, each goes on without a word.
#include "DocumentListsFixture.h"
#include "ProgramWindows.h"
#include "WordedFailure.h"

#include "core/FailureReport.h"
#include "core/OpenerRegistry.h"
#include "costing/PostingGate.h"
#include "costing/frmHistory.h"
#include "documents/pattern/DocumentApproval.h"
#include "platform/ui/WindowHost.h"
#include "service/frmService.h"

#include <QTemporaryDir>

#include <functional>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

namespace {

// One check: `run` does the work that asks the right and answers what it told beside the prompter (a verdict a
// caller tells later); `refusal` is what a refused right says; `granted` what the operator reads when the right is
// held (the work going on).
struct RightsRoad {
    const char* name;
    std::function<QStringList()> run;
    QString refusal;
    QStringList granted = {};
};

}  // namespace

class RightsRead : public DocumentListsTest {
protected:
    void SetUp() override
    {
        DocumentListsTest::SetUp();
        registerProgramWindows();
        ASSERT_TRUE(m_logDir.isValid());
        failure::setLogFile(m_logDir.filePath(QStringLiteral("inventory.log")));
        exec("insert into Inv_Stock (StockId, StockName, Unit, HBeli, HJualA, isaktif, isbuild) values ('P1', 'Produk Satu', 'PCS', 50, 100, 0, 0)");
        addPartners();
        sys().setToday(QDate(2026, 3, 10));
        exec("insert into Svc_TandaTerima (PTID, LOID, ServiceNo, Tanggal, TglBeli, Teknisi, CustRefNo, BpId, BPContact, TerimaDari, "
             "EstDate, StockName, Qty, Problem, Accessories, Description, bp_c_email, Posted, Operator) values (?, ?, 'TT1', "
             "'2026-03-10', '1990-01-01', 'Tono', '', 'C1', 'Budi', 'Ani', '2026-03-10', 'Printer', 1, 'Mati', '', '', '', 0, 'ADMIN')",
             {sPTID, sLOID});
        exec("insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, DeliverDate, Keterangan, "
             "Ket, QuotationNo, Payment, Franco, Operator, Posted) values (?, ?, 'HD1', 'D', '2026-03-10', 'TT1', 'Tono', "
             "'2026-03-10', '2026-03-10', '', '', '', '', '', 'ADMIN', 0)",
             {sPTID, sLOID});
    }
    void TearDown() override
    {
        cnn().failStatement(0);
        failure::setLogFile(QString());
        DocumentListsTest::TearDown();
    }

    // The tax export with `option` chosen, saved (No to its question).
    QStringList exportWith(const char* option)
    {
        prompter.answer(false);
        testsupport::onNextModal([option](QWidget* dlg) {
            WindowDriver w(dlg);
            w.show();
            w.click(option);
            w.click("cmdSave");
            WindowDriver::settle();
            w.click("cmdCancel");
        });
        EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmExportFP")));
        WindowDriver::settle();
        // A question left unasked (the work stopped) leaves its answer.
        const QStringList said = prompter.takeTexts();
        prompter.clear();
        return said;
    }

    QList<RightsRoad> roads()
    {
        const QDate day(2024, 3, 10);
        DocumentApproval approval;
        approval.module = QStringLiteral("INV_ORDER_BELI");
        approval.noRight = QStringLiteral("Anda tidak berhak menyetujui order ini...!!!");
        const QString invoices = QStringLiteral("Apakah anda yakin untuk generate file untuk faktur periode ini...?");
        return {
            // A check that only shows or hides something tells a failed read too.
            {"a quiet check", [] {
                 return oSystem->AllowAccess(QStringLiteral("INV_STOCK"), 5, false) ? QStringList{"granted"} : QStringList();
             }, QString(), {"granted"}},
            // The posting gate hands its refusal to the posting, which tells it after the rollback.
            {"the post right of the posting gate", [day] {
                 return QStringList{costing::PostingGate::check(QStringLiteral("INV_JUAL"), day).refusal()};
             }, costing::PostingGate::noPostRightText()},
            {"the supervisor's right past the lock date", [day] {
                 return QStringList{costing::PostingGate::lockRefusal(day, day).refusal()};
             }, costing::PostingGate::lockText(day)},
            {"an approval", [approval] {
                 return approval.allowed(true, QString()) ? QStringList{"granted"} : QStringList();
             }, approval.noRight, {"granted"}},
            {"the input tax export", [this] { return exportWith("Option1"); },
             QStringLiteral("Maaf, anda tidak punya hak untuk generate faktur masukkan ini...!!!"), {invoices}},
            {"the output tax export", [this] { return exportWith("Option3"); },
             QStringLiteral("Maaf, anda tidak punya hak untuk generate faktur keluaran ini...!!!"), {invoices}},
            {"the stock list export", [this] { return exportWith("Option4"); },
             QStringLiteral("Maaf, anda tidak punya hak untuk generate Stock List ini...!!!"),
             {"Apakah anda yakin untuk generate file untuk master data stock ini...?"}},
            // F9 on the diagnosis list: cancel or restore asks the right first.
            {"cancelling a diagnosis", [this] {
                 prompter.answer(false);
                 auto* w = ui::WindowHost::instance<frmService>();
                 w->ShowMe();
                 WindowDriver::settle();
                 w->CancelOrRestore();
                 w->closeWindow();
                 WindowDriver::settle();
                 const QStringList said = prompter.takeTexts();
                 prompter.clear();
                 return said;
             }, QStringLiteral("Maaf!, Anda tidak berhak menbatalkan transaksi ini...!!!"),
             {"Apakah Anda Yakin Untuk cancel Transaksi yang belum diproses ini ?"}},
            {"the price history", [] {
                 auto* w = ui::WindowHost::instance<frmHistory>();
                 w->ShowMe(QStringLiteral("P1"));
                 WindowDriver::settle();
                 w->closeWindow();
                 WindowDriver::settle();
                 return QStringList();
             }, QString()},
        };
    }

    QTemporaryDir m_logDir;
};
ERP_DB_TEST_SUITE(RightsRead);

TEST_P(RightsRead, AFailedReadOfARightIsToldAsTheFailureNotAsARefusal)
{
    const struct {
        db::Connection::Fault fault;
        const char* name;
    } faults[] = {{db::Connection::Fault::Error, "failed"}, {db::Connection::Fault::ConnectionLost, "session cut"}};
    for (const RightsRoad& road : roads()) {
        SCOPED_TRACE(road.name);
        // Granted (the administrators' group): the work goes on.
        QStringList granted = prompter.takeTexts() + road.run();
        granted = prompter.takeTexts() + granted;
        granted.removeAll(QString());
        EXPECT_EQ(granted, road.granted);
        for (const auto& f : faults) {
            SCOPED_TRACE(f.name);
            // The statements before the read of the right go through: the n-th that fails is that read.
            bool met = false;
            for (int n = 1; n <= 30 && !met; ++n) {
                const quint64 before = db::Connection::failureCount();
                cnn().failStatement(n, f.fault);
                const QStringList aside = road.run();
                cnn().failStatement(0);
                QStringList told = prompter.takeTexts() + aside;
                told.removeAll(QString());
                if (db::Connection::failureCount() == before)
                    break;
                if (!db::Connection::recentFailures().last().statement.contains(QLatin1String("v_setotorisasi"), Qt::CaseInsensitive)) {
                    nErrNo = 0;
                    sErrMsg.clear();
                    continue;
                }
                met = true;
                ASSERT_EQ(told.size(), 1) << n << ": " << told.join(QLatin1Char('|'));
                EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0];
                EXPECT_FALSE(testsupport::loggedUnder(told[0]).isEmpty()) << "not in the log: " << told[0];
                if (!road.refusal.isEmpty())
                    EXPECT_NE(told[0], road.refusal);
                EXPECT_EQ(nErrNo, 0);
                EXPECT_TRUE(sErrMsg.isEmpty()) << sErrMsg;
            }
            EXPECT_TRUE(met) << "the right was not read";
        }
    }
}
