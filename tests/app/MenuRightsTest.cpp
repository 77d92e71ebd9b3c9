// Every window and procedure of the menus asks its item's right however it is reached, not only through the
// enabled menu item: run through the menu registry or opened by name as the menu opens it.
#include "DocumentListsFixture.h"

#include "ProgramWindows.h"
#include "WordedFailure.h"
#include "core/FailureReport.h"
#include "core/MenuRegistry.h"
#include "core/MenuTree.h"
#include "core/OpenerRegistry.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

using testsupport::WindowDriver;

namespace {

QString refusal(int right)
{
    static const char* const verbs[] = {"menambah", "merubah", "menghapus", "melihat", "mencetak", "menposting"};
    return QStringLiteral("Maaf, anda tidak berhak untuk %1 data ini...!!!").arg(QString::fromLatin1(verbs[right]));
}

}  // namespace

class MenuRights : public DocumentListsTest {
protected:
    void SetUp() override
    {
        DocumentListsTest::SetUp();
        registerProgramWindows();
    }
    void TearDown() override
    {
        sUserGroup = QStringLiteral("ADMIN");
        DocumentListsTest::TearDown();
    }

    // Runs `action` and answers the windows it showed: the modal ones (closed as they came), and the child or
    // top-level windows that were not showing before (closed after).
    QStringList opened(const std::function<void()>& action)
    {
        QMdiArea* area = ui::WindowHost::mainWindow()->findChild<QMdiArea*>();
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before << w;
        for (QMdiSubWindow* s : area->subWindowList())
            if (s->isVisible())
                before << s;
        QStringList seen;
        QTimer guard;
        guard.setInterval(20);
        QObject::connect(&guard, &QTimer::timeout, [&seen] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                seen << QString::fromLatin1(m->metaObject()->className());
                m->close();
            }
        });
        guard.start();
        action();
        WindowDriver::settle(50);
        guard.stop();
        for (QMdiSubWindow* s : area->subWindowList())
            if (s->isVisible() && !before.contains(s)) {
                seen << QString::fromLatin1(s->widget() ? s->widget()->metaObject()->className() : "subwindow");
                if (auto* c = qobject_cast<ui::ChildWindow*>(s->widget()); c && c->isOpen())
                    c->closeWindow();
                else
                    s->close();
            }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w) && !w->inherits("QMessageBox")) {
                seen << QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        WindowDriver::settle();
        return seen;
    }
    // The item run as the menu runs it, without passing through the menu.
    static void reach(const MenuItemDef& item)
    {
        if (MenuRegistry::instance().run(item.key))
            return;
        QVariantMap args;
        if (!item.mode.isEmpty())
            args.insert(QStringLiteral("mode"), item.mode);
        OpenerRegistry::instance().open(item.window, args);
    }
    static bool reachable(const MenuItemDef& item)
    {
        if (item.kind != MenuItemDef::Kind::Window && item.kind != MenuItemDef::Kind::Procedure)
            return false;
        return MenuRegistry::instance().has(item.key) || OpenerRegistry::instance().has(item.window);
    }
    // A group holding only the rights given ("module:right").
    void group(const QString& name, const QStringList& rights)
    {
        exec("delete from SetOtorisasi where OTORTIPE=?", {name});
        for (const QString& r : rights) {
            const QString module = r.section(QLatin1Char(':'), 0, 0);
            const int right = r.section(QLatin1Char(':'), 1).toInt();
            QVariantList flags{name, module};
            for (int i = 0; i < 6; ++i)
                flags << (i == right ? 1 : 0);
            exec("insert into SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) values (?, ?, ?, ?, ?, ?, ?, ?)",
                 flags);
        }
        sUserGroup = name;
    }
};
ERP_DB_TEST_SUITE(MenuRights);

TEST_P(MenuRights, AGroupWithoutRightsIsRefusedEveryWindowItsMenuWouldRefuseAndTheFreeOnesOpen)
{
    group(QStringLiteral("NONE"), {});
    int refused = 0, free = 0;
    for (const MenuItemDef& item : MenuTree::items()) {
        if (!reachable(item))
            continue;
        SCOPED_TRACE(item.key.toStdString());
        const QStringList shown = opened([&] { reach(item); });
        const QStringList told = prompter.takeTexts();
        if (item.sets != MenuItemDef::RightSets::None) {
            ++refused;
            EXPECT_EQ(shown, QStringList()) << "opened without its right";
            EXPECT_EQ(told, QStringList{refusal(item.right)});
        } else {
            ++free;
            EXPECT_FALSE(told.contains(refusal(3))) << told.join(QLatin1Char('|')).toStdString();
            // A hidden tool of the design (the server update) need not show a window of its own.
            if (!item.hidden) {
                EXPECT_FALSE(shown.isEmpty()) << "a free item showed nothing";
            }
        }
        prompter.clear();
    }
    // The close of a period, its reopening, the cost recalculation and the administrator's e-mail set-up are
    // among the refused; the reports the design leaves free open.
    EXPECT_GE(refused, 60);
    EXPECT_GE(free, 4);
}

TEST_P(MenuRights, TheItemsRightOpensItAndAPickServesItsCallerWithoutTheListsRight)
{
    group(QStringLiteral("CLOSE3"), {QStringLiteral("INV_CLOSE:3")});
    struct Case {
        const char* key;
        bool opens;
    } const cases[] = {
        {"mnuEmail", true},        // INV_CLOSE right 3
        {"mnuAuditTrail", true},   // INV_CLOSE right 3
        {"mnuBukaPeriode", false}, // INV_CLOSE right 2
        {"mnuKelompok", false},    // INV_KATEGORI right 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const MenuItemDef* item = MenuTree::find(QString::fromLatin1(c.key));
        ASSERT_TRUE(item);
        ASSERT_TRUE(reachable(*item));
        const QStringList shown = opened([&] { reach(*item); });
        const QStringList told = prompter.takeTexts();
        EXPECT_EQ(!shown.isEmpty(), c.opens) << shown.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(told, c.opens ? QStringList() : QStringList{refusal(item->right)});
        prompter.clear();
    }
    // The partner list picks for a window that asked, whatever the group's right on the partner master.
    const QStringList picker = opened([] {
        OpenerRegistry::instance().open(QStringLiteral("frmBP"), {{QStringLiteral("lookup"), true}});
    });
    EXPECT_FALSE(picker.isEmpty());
    EXPECT_TRUE(prompter.empty()) << prompter.pendingDescription().toStdString();
    prompter.clear();
}

TEST_P(MenuRights, ARightThatCannotBeReadKeepsTheItemClosedAndIsToldAsAFailureNotARefusal)
{
    QTemporaryDir logDir;
    ASSERT_TRUE(logDir.isValid());
    failure::setLogFile(logDir.filePath(QStringLiteral("inventory.log")));
    struct Case {
        const char* key;
        QStringList rights;  // the group's rights; empty: the administrators' group, which holds every right
        int failing;         // the statement that fails: the item's right, or its second one
    } const cases[] = {
        {"mnuEmail", {}, 1},                                    // a window opened through its opener
        {"mnuBukaPeriode", {}, 1},                              // a procedure run through the menu registry
        {"mnuRepPanjar", {QStringLiteral("INV_AR:4")}, 2},      // the first right refused, the second unread
    };
    const struct {
        db::Connection::Fault fault;
        const char* name;
    } faults[] = {{db::Connection::Fault::Error, "failed"}, {db::Connection::Fault::ConnectionLost, "session cut"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const MenuItemDef* item = MenuTree::find(QString::fromLatin1(c.key));
        ASSERT_TRUE(item);
        ASSERT_TRUE(reachable(*item));
        if (c.rights.isEmpty())
            sUserGroup = QStringLiteral("ADMIN");
        else
            group(QStringLiteral("PART"), c.rights);
        for (const auto& f : faults) {
            SCOPED_TRACE(f.name);
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(c.failing, f.fault);
            const QStringList shown = opened([&] { reach(*item); });
            cnn().failStatement(0);
            const QStringList told = prompter.takeTexts();
            ASSERT_GT(db::Connection::failureCount(), before);
            EXPECT_TRUE(db::Connection::recentFailures().last().statement.contains(QLatin1String("v_setotorisasi"), Qt::CaseInsensitive));
            EXPECT_EQ(shown, QStringList()) << "opened on a right that could not be read";
            ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(testsupport::isWordedFailure(told.first())) << told.first().toStdString();
            EXPECT_FALSE(testsupport::loggedUnder(told.first()).isEmpty()) << "not in the log";
            EXPECT_NE(told.first(), refusal(item->right));
            // Named: the item whose right could not be read (a lost connection in its own words).
            if (f.fault == db::Connection::Fault::Error) {
                EXPECT_TRUE(told.first().startsWith(QStringLiteral("Membuka ") + QString(item->caption).remove(QLatin1Char('&')).simplified()
                                                    + QStringLiteral(": pemeriksaan hak akses gagal")))
                    << told.first().toStdString();
            }
            // Told: nothing is left pending for a later step to tell again.
            EXPECT_EQ(nErrNo, 0);
            prompter.clear();
        }
    }
    failure::setLogFile(QString());
}
