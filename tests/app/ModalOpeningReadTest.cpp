// The entry windows and dialogs, modal and those that stand beside the others, opened as their menu items open
// them (a document's entry window from its list, on a stored document and on a new one), while a statement of
// their opening fails (each in turn, with the database's error and with the session cut): the window is not shown
// as if there were no data, and the operator reads the system's words with a reference to the log that holds the
// failure. Without a failure the same windows open.
#include "DocumentListsFixture.h"
#include "ProgramWindows.h"
#include "WordedFailure.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "platform/ui/EntryWindow.h"
#include "payables/frmAP.h"
#include "payables/frmDB.h"
#include "purchasing/frmBeli.h"
#include "purchasing/frmOrderBeli.h"
#include "purchasing/frmOrderBeliReq.h"
#include "purchasing/frmReturBeli.h"
#include "receivables/frmAR.h"
#include "receivables/frmNCredit.h"
#include "receivables/frmNK.h"
#include "sales/frmCabutDO.h"
#include "sales/frmJual.h"
#include "sales/frmOrderJual.h"
#include "sales/frmQuotation.h"
#include "sales/frmReturJual.h"
#include "stock/frmAdjust.h"
#include "stock/frmApproveACC.h"
#include "stock/frmMutasi.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

namespace {

struct ModalCase {
    const char* opener;     // the name the menus open it by, or what opens it
    const char* className;  // the window it shows
    QVariantMap args;
    std::function<void()> show = {};  // opens it where no menu does (a dialog another window opens)
    std::function<void()> before = {};  // outside the statements counted: the list a document's entry opens from
};

// The list as its menu item shows it; a list of several kinds (the stock documents) on its first, the adjustments.
template <class List>
List* shownList(bool show = false)
{
    if constexpr (requires(List& l) { l.ShowMe(); }) {
        List* list = ui::WindowHost::instance<List>();
        if (show)
            list->ShowMe();
        return list;
    } else {
        List* list = ui::WindowHost::instance<List>(QStringLiteral("A"));
        if (show)
            list->ShowMe(QStringLiteral("A"));
        return list;
    }
}

// A document's entry window from its list (shown before, outside the count): Edit on the list's only document, or
// New.
template <class List>
ModalCase documentEntry(const char* name, const char* entryClass, bool isNew)
{
    return {name, entryClass, {},
            [isNew] {
                DocumentListWindow* list = shownList<List>();
                if (isNew)
                    list->AddRecord();
                else
                    list->EditRecord();
            },
            [] {
                shownList<List>(true);
                WindowDriver::settle();
            }};
}

QList<ModalCase> modalCases()
{
    const QVariantMap product{{QStringLiteral("code"), QStringLiteral("P1")}, {QStringLiteral("name"), QStringLiteral("Produk Satu")}};
    return {
        {"frmEmailAdmin", "frmEmailAdmin", {}},
        {"frmAnnouncement", "frmAnnouncement", {}},
        // After the log-in: every company's announcements of the last days.
        {"frmAnnouncement", "frmAnnouncement", {{QStringLiteral("lookup"), true}}},
        {"frmGroupStock", "frmGroupStock", product},
        {"frmStockInfo", "frmStockInfo", product},
        {"frmStockGdgMaxMin", "frmStockGdgMaxMin", product},
        // The adjustment approver's account, preset with the adjustment's account: its name is part of the opening.
        {"frmAdjust approval", "frmApproveACC", {}, [] {
             frmApproveACC w;
             w.ShowLookUp(QStringLiteral("5100"));
         }},
        // Stands beside the others: a lock date it could not read would be shown as the close date.
        {"frmLockDaily", "frmLockDaily", {}},
        // Document entry windows stand beside their lists: the document is read before the window shows, with
        // what showing it needs (an invoice's or a note's tax record, a note's tax rate).
        documentEntry<frmJual>("delivery SJ-1", "frmJualIn", false),
        documentEntry<frmJual>("new delivery", "frmJualIn", true),
        documentEntry<frmOrderJual>("sales order OJ-1", "frmOrderJualIn", false),
        documentEntry<frmQuotation>("quotation QT-1", "frmQuotationIn", false),
        documentEntry<frmReturJual>("sales return RJ-1", "frmReturJualIn", false),
        documentEntry<frmCabutDO>("release note DO-1", "frmCabutDOIn", false),
        documentEntry<frmOrderBeli>("purchase order OP-1", "frmOrderBeliIn", false),
        documentEntry<frmOrderBeliReq>("purchase request PQ-1", "frmOrderBeliReqIn", false),
        documentEntry<frmBeli>("goods receipt PB-1", "frmBeliIn", false),
        documentEntry<frmReturBeli>("purchase return PR-1", "frmReturBeliIn", false),
        documentEntry<frmAR>("receivable invoice AR-1", "frmARcvIn", false),
        documentEntry<frmNK>("credit note NK-1", "frmNKIn", false),
        documentEntry<frmNCredit>("older credit note NC-1", "frmNCreditIn", false),
        documentEntry<frmAP>("supplier invoice AP-1", "frmAPIn", false),
        documentEntry<frmDB>("debit note ND-1", "frmDBIn", false),
        documentEntry<frmAdjust>("stock adjustment AD-1", "frmAdjustIn", false),
        documentEntry<frmMutasi>("stock transfer MU-1", "frmMutasiIn", false),
    };
}

}  // namespace

class ModalOpeningRead : public DocumentListsTest {
protected:
    void SetUp() override
    {
        DocumentListsTest::SetUp();
        registerProgramWindows();
        ASSERT_TRUE(m_logDir.isValid());
        failure::setLogFile(m_logDir.filePath(QStringLiteral("inventory.log")));
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLJNSACC) values ('5100', 'Selisih Stock', 1)");
        exec("insert into Inv_Stock (StockId, StockName, Unit, HBeli, HJualA, isaktif, isbuild) values ('P1', 'Produk Satu', 'PCS', 50, 100, 0, 0)");
        addPartners();
        addDeletableDocuments(QDate(2026, 3, 10));
        sys().setToday(QDate(2026, 3, 10));
        dCloseDate = QDate(2026, 1, 31);
    }
    void TearDown() override
    {
        cnn().failStatement(0);
        failure::setLogFile(QString());
        DocumentListsTest::TearDown();
    }

    // Opens the window as the menu does; answers the modal windows that showed (each closed as it came) and then
    // the entry windows left standing beside the others (closed in turn).
    // `title`: the caption of the window shown (optional).
    static QStringList open(const ModalCase& c, QString* title = nullptr)
    {
        QStringList shown;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&shown, title] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                shown << QString::fromLatin1(m->metaObject()->className());
                if (title)
                    *title = m->windowTitle();
                m->close();
            }
        });
        watch.start();
        if (c.show)
            c.show();
        else
            EXPECT_TRUE(OpenerRegistry::instance().open(QString::fromLatin1(c.opener), c.args));
        WindowDriver::settle(30);
        watch.stop();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<ui::EntryWindow*>(w) && w->isVisible()) {
                shown << QString::fromLatin1(w->metaObject()->className());
                if (title)
                    *title = w->windowTitle();
                w->close();
            }
        }
        WindowDriver::settle();
        return shown;
    }

    QTemporaryDir m_logDir;
};
ERP_DB_TEST_SUITE(ModalOpeningRead);

TEST_P(ModalOpeningRead, AWindowWhoseOpeningReadFailsIsNotShownAndTellsTheFailure)
{
    const struct {
        db::Connection::Fault fault;
        const char* name;
    } faults[] = {{db::Connection::Fault::Error, "failed"}, {db::Connection::Fault::ConnectionLost, "session cut"}};
    // The announcements after the log-in come only when there is one.
    ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Announcement (PTID, LOID, Tanggal, Announcement, Operator) "
                                             "VALUES ('GEN', 'K', ?, 'Hari ini', 'ADMIN')"),
                              {QDate::currentDate()}));
    for (const ModalCase& c : modalCases()) {
        SCOPED_TRACE(c.opener);
        const QStringList window{QString::fromLatin1(c.className)};
        if (c.before)
            c.before();
        QString title;
        EXPECT_EQ(open(c, &title), window) << "does not open without a failure";
        EXPECT_EQ(prompter.takeTexts(), QStringList());
        for (const auto& f : faults) {
            SCOPED_TRACE(f.name);
            int n = 1;
            for (; n <= 100; ++n) {
                SCOPED_TRACE(n);
                if (c.before)
                    c.before();
                const quint64 before = db::Connection::failureCount();
                cnn().failStatement(n, f.fault);
                const QStringList shown = open(c);
                cnn().failStatement(0);
                const QStringList told = prompter.takeTexts();
                if (db::Connection::failureCount() == before) {
                    // The opening ran fewer statements: it went through.
                    EXPECT_EQ(shown, window);
                    EXPECT_EQ(told, QStringList());
                    break;
                }
                // The read of the menu item's right before the window is made is among them: a right that
                // could not be read keeps the window closed too.
                const QString statement = db::Connection::recentFailures().last().statement;
                EXPECT_EQ(shown, QStringList()) << "shown after the opening's statement " << n << " failed: " << statement;
                EXPECT_EQ(told.size(), 1) << "the failure was not told once: " << statement << ": " << told.join(QLatin1Char('|'));
                for (const QString& t : told) {
                    EXPECT_TRUE(testsupport::isWordedFailure(t)) << t;
                    EXPECT_FALSE(testsupport::loggedUnder(t).isEmpty()) << "not in the log: " << t;
                    // The window names itself: the window that was not opened, whichever read of its opening
                    // failed; the right read before it (the menu item's, a document list's) names the work it
                    // guards.
                    if (f.fault != db::Connection::Fault::Error)
                        continue;
                    // (A window that titles itself after its record as it loads, "Stock - Produk Satu", is named
                    // by its own caption.)
                    const QString notOpened = QStringLiteral(": data tidak dapat dibaca dari database, jendela tidak dibuka");
                    if (statement.contains(QLatin1String("v_setotorisasi"), Qt::CaseInsensitive))
                        EXPECT_FALSE(t.startsWith(QLatin1String("Pemeriksaan hak akses"))) << "does not name its work: " << t;
                    else if (c.before)
                        EXPECT_TRUE(t.startsWith(title + notOpened)) << "does not name the window (" << title << "): " << statement << ": " << t;
                    else
                        EXPECT_GT(t.indexOf(notOpened), 0) << "does not name the window (" << title << "): " << statement << ": " << t;
                }
                // Told, the failure is not left for the next work to find.
                EXPECT_EQ(nErrNo, 0) << statement;
                EXPECT_TRUE(sErrMsg.isEmpty()) << statement << ": " << sErrMsg;
                nErrNo = 0;
                sErrMsg.clear();
            }
            EXPECT_GT(n, 1) << "the opening read nothing";
            EXPECT_LE(n, 100);
        }
    }
}
