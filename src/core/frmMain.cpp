#include "core/frmMain.h"

#include "platform/db/Recordset.h"
#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/JournalRule.h"
#include "core/LinkAccounts.h"
#include "core/MenuAccess.h"
#include "core/MenuRegistry.h"
#include "core/MenuTree.h"
#include "core/OpenerRegistry.h"
#include "core/ProgramVersion.h"
#include "core/clsSystem.h"
#include "core/frmChangePass.h"
#include "core/frmLogin.h"
#include "core/frmProfil.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ValueFormat.h"
#include "platform/ui/WindowHost.h"
#include "schema/SchemaUpgrader.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

const QDate kNoCloseDate(1999, 12, 31);

QDateTime dateTimeOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString t = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    return dt;
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Inventory"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    ui::WindowHost::setMdiArea(m_mdi);

    // Date, clock, version, operator, close date, access group.
    m_status = new ui::StatusBar(this);
    m_status->addPanel(1500);
    m_status->addPanel(1000, ui::StatusBar::PanelKind::Clock);
    m_status->addPanel(1000);
    m_status->addPanel(2000);
    m_status->addPanel(2000);
    m_status->addPanel(2500);
    setStatusBar(m_status);

    buildMenus();
    // A library that registers its window later makes its menu items come alive.
    connect(&MenuRegistry::instance(), &MenuRegistry::changed, this, &frmMain::updateAllItems);
    connect(&OpenerRegistry::instance(), &OpenerRegistry::registered, this, &frmMain::updateAllItems);
    connect(&OpenerRegistry::instance(), &OpenerRegistry::removed, this, &frmMain::updateAllItems);
}

frmMain::~frmMain()
{
    if (ui::WindowHost::mdiArea() == m_mdi)
        ui::WindowHost::setMdiArea(nullptr);
}

// --- menus -------------------------------------------------------------------------------------------------------

void frmMain::buildMenus()
{
    QHash<QString, QMenu*> menus;
    for (const MenuItemDef& def : MenuTree::items()) {
        QAction* action = nullptr;
        if (def.parent.isEmpty()) {
            QMenu* m = menuBar()->addMenu(def.caption);
            m->setObjectName(def.key);
            menus.insert(def.key, m);
            action = m->menuAction();
        } else {
            QMenu* parentMenu = menus.value(def.parent);
            Q_ASSERT(parentMenu);
            if (def.kind == MenuItemDef::Kind::Menu) {
                QMenu* m = parentMenu->addMenu(def.caption);
                m->setObjectName(def.key);
                menus.insert(def.key, m);
                action = m->menuAction();
            } else if (def.kind == MenuItemDef::Kind::Separator) {
                action = parentMenu->addSeparator();
            } else {
                action = parentMenu->addAction(def.caption);
                const QString key = def.key;
                connect(action, &QAction::triggered, this, [this, key] { dispatch(key); });
            }
        }
        action->setObjectName(def.key);
        m_items.insert(def.key, action);
        updateItem(def);
    }
    m_windowMenu = menus.value(QStringLiteral("mnuMWindow"));
    if (QAction* close = m_items.value(QStringLiteral("mnuCloseWindow"))) {
        close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        close->setShortcutContext(Qt::WindowShortcut);
        addAction(close);  // the key works wherever the focus is in the main window, the menu closed
    }
    connect(m_windowMenu, &QMenu::aboutToShow, this, &frmMain::showWindowMenu);
}

bool frmMain::hasAction(const MenuItemDef& def) const
{
    switch (def.kind) {
    case MenuItemDef::Kind::Window:
        return MenuRegistry::instance().has(def.key) || OpenerRegistry::instance().has(def.window);
    case MenuItemDef::Kind::Procedure:
        return MenuRegistry::instance().has(def.key);
    case MenuItemDef::Kind::Nothing:
        return false;
    default:
        return true;
    }
}

void frmMain::updateItem(const MenuItemDef& def)
{
    QAction* action = m_items.value(def.key);
    if (!action)
        return;
    bool visible = !def.hidden;
    bool enabled = !def.disabled;
    const auto right = m_rights.constFind(def.key);
    if (def.sets != MenuItemDef::RightSets::None && right != m_rights.constEnd()) {
        if (def.sets == MenuItemDef::RightSets::Visible)
            visible = *right;
        else
            enabled = *right;
    }
    // Nothing pretends to open a window that no library has registered.
    enabled = enabled && hasAction(def);
    action->setVisible(visible);
    action->setEnabled(enabled);
}

void frmMain::updateAllItems()
{
    for (const MenuItemDef& def : MenuTree::items())
        updateItem(def);
}

void frmMain::SetMenuAccess()
{
    bool unread = false;
    for (const MenuItemDef& def : MenuTree::items()) {
        if (def.sets == MenuItemDef::RightSets::None)
            continue;
        const clsSystem::Access access = MenuAccess::accessOf(def);
        // An item whose right could not be read stays disabled; the operator is told once why the menus are
        // closed, rather than left to think the group lacks the rights.
        if (access == clsSystem::Access::Unread && !unread && oSystem) {
            unread = true;
            oSystem->TellAccess(access, def.right);
        }
        m_rights.insert(def.key, access == clsSystem::Access::Granted);
        updateItem(def);
    }
    // The later items' failed reads were the same failure, told above: none is left pending for a later step.
    if (unread) {
        nErrNo = 0;
        sErrMsg.clear();
    }
}

bool frmMain::passesGate(const MenuItemDef& def)
{
    if (!def.gate.isEmpty())
        LinkAccounts::refresh();
    for (const QString& key : def.gate) {
        if (LinkAccounts::account(key).isEmpty()) {
            if (!def.gateMessage.isEmpty())
                oSystem->SayAlert(def.gateMessage);
            return false;
        }
    }
    return true;
}

void frmMain::dispatch(const QString& key)
{
    const MenuItemDef* def = MenuTree::find(key);
    QAction* action = m_items.value(key);
    if (!def || !action || !action->isEnabled())
        return;
    if (def->kind == MenuItemDef::Kind::Empty)
        return;
    if (def->kind == MenuItemDef::Kind::Builtin) {
        if (key == QLatin1String("mnuLogout")) {
            mnuLogout_Click();
        } else if (key == QLatin1String("mnuChangePass")) {
            frmChangePass dlg(this);
            dlg.ShowMe();
        } else if (key == QLatin1String("mnuProfil")) {
            frmProfil dlg(this);
            dlg.ShowMe();
        } else if (key == QLatin1String("mnuExit")) {
            close();
        } else if (key == QLatin1String("mnuCloseWindow")) {
            closeActiveWindow();
        } else if (key == QLatin1String("mnuCloseAll")) {
            closeChildWindows();
        } else if (key == QLatin1String("mnuCascade")) {
            m_mdi->cascadeSubWindows();
        } else if (key == QLatin1String("mnuHorizontally")) {
            tile(Qt::Horizontal);
        } else if (key == QLatin1String("mnuVertically")) {
            tile(Qt::Vertical);
        } else if (key == QLatin1String("mnuArrange")) {
            arrangeIcons();
        }
        return;
    }
    if (!hasAction(*def) || !passesGate(*def))
        return;
    if (MenuRegistry::instance().run(key))
        return;
    QVariantMap args;
    if (!def->mode.isEmpty())
        args.insert(QStringLiteral("mode"), def->mode);
    OpenerRegistry::instance().open(def->window, args);
}

// --- the Window menu ---------------------------------------------------------------------------------------------

namespace {
QList<QMdiSubWindow*> shownSubWindows(QMdiArea* area)
{
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* s : area->subWindowList())
        if (!s->isHidden())
            out << s;
    return out;
}
}  // namespace

void frmMain::showWindowMenu()
{
    for (QAction* a : std::as_const(m_windowList)) {
        m_windowMenu->removeAction(a);
        a->deleteLater();
    }
    m_windowList.clear();
    const QList<QMdiSubWindow*> subs = shownSubWindows(m_mdi);
    if (subs.isEmpty())
        return;
    m_windowList << m_windowMenu->addSeparator();
    for (int i = 0; i < subs.size(); ++i) {
        QPointer<QMdiSubWindow> sub = subs[i];
        QAction* a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
        a->setObjectName(QStringLiteral("mnuWindowList%1").arg(i + 1));
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] {
            if (!sub)
                return;
            if (sub->isMinimized())
                sub->showNormal();
            m_mdi->setActiveSubWindow(sub);
        });
        m_windowList << a;
    }
}

void frmMain::tile(Qt::Orientation orientation)
{
    // Horizontal: one above the other, each the full width of the area; vertical: side by side, each the
    // full height.
    QList<QMdiSubWindow*> subs;
    for (QMdiSubWindow* s : shownSubWindows(m_mdi))
        if (!s->isMinimized())
            subs << s;
    if (subs.isEmpty())
        return;
    const QRect r = m_mdi->viewport()->rect();
    const int n = int(subs.size());
    for (int i = 0; i < n; ++i) {
        subs[i]->showNormal();
        if (orientation == Qt::Horizontal)
            subs[i]->setGeometry(0, i * (r.height() / n), r.width(), r.height() / n);
        else
            subs[i]->setGeometry(i * (r.width() / n), 0, r.width() / n, r.height());
    }
}

void frmMain::arrangeIcons()
{
    // Minimised windows in rows along the bottom of the area, from the left.
    const QRect r = m_mdi->viewport()->rect();
    int x = 0, y = r.height();
    for (QMdiSubWindow* s : shownSubWindows(m_mdi)) {
        if (!s->isMinimized())
            continue;
        const QSize sz = s->size();
        if (x > 0 && x + sz.width() > r.width()) {
            x = 0;
            y -= sz.height();
        }
        if (x == 0 && y == r.height())
            y -= sz.height();
        s->move(x, y);
        x += sz.width();
    }
}

// --- start ---------------------------------------------------------------------------------------------------------

bool frmMain::Load()
{
    oSystem->OpenCnn(*oCnn);
    if (oSystem->IsError())
        return false;
    QString dbVersion;
    if (!CheckVersion(&dbVersion)) {
        oSystem->CloseCnn(*oCnn);
        if (!dbVersion.isEmpty())
            oSystem->SayAlert(QStringLiteral("Mohon Program DiUpdate Keversi Terbaru ") + dbVersion);
        return false;
    }
    if (!showLogin()) {
        oSystem->CloseCnn(*oCnn);
        return false;
    }
    if (!LoadSetup()) {
        oSystem->CloseCnn(*oCnn);
        return false;
    }
    if (OpenerRegistry::instance().has(QStringLiteral("frmAnnouncement")))
        OpenerRegistry::instance().open(QStringLiteral("frmAnnouncement"), {{QStringLiteral("lookup"), true}});
    RefreshStatus();
    SetMenuAccess();
    m_loaded = true;
    return true;
}

bool frmMain::CheckVersion(QString* dbVersion)
{
    // A failure of these reads and writes is told as the check's (the database's text goes to the log).
    const failure::Doing naming(QStringLiteral("Memeriksa versi program"));
    dbVersion->clear();
    const QString program = ProgramVersion::text();
    // A database that a newer program has upgraded holds tables this program does not know how to keep.
    sSQL = QStringLiteral("select MODULVER from inv_orv_update where modulid='ORV' LIMIT 1");
    auto rs = oSystem->OpenRst(*oCnn);
    if (!rs->isOpen()) {
        oSystem->IsError();
        return false;
    }
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        const int level = rs->value(QStringLiteral("MODULVER")).toInt();
        const int known = schema::SchemaUpgrader::latestLevel();
        if (level > known) {
            oSystem->SayAlert(QStringLiteral("Mohon Program DiUpdate Keversi Terbaru")
                              + QStringLiteral(" (database level %1, program level %2)").arg(level).arg(known));
            return false;
        }
    }
    sSQL = QStringLiteral("select VERSION from inv_orv_update where modulid='APP' LIMIT 1");
    rs = oSystem->OpenRst(*oCnn);
    if (!rs->isOpen()) {
        oSystem->IsError();
        return false;
    }
    QString recorded;
    if (rs->RecordCount() == 0) {
        if (!oCnn->execute(QStringLiteral("insert into inv_orv_update (modulid,VERSION) values ('APP', ?)"), {program.trimmed()})) {
            oSystem->SayError(oCnn->errorText());
            return false;
        }
        recorded = program;
    } else {
        rs->MoveFirst();
        recorded = rs->text(QStringLiteral("VERSION"));
    }
    rs->close();
    // A recorded version that cannot be read (empty, "2.0.0-rc1", a part too large) may come from a newer
    // program: it is neither trusted nor overwritten.
    if (!ProgramVersion::isValid(recorded)) {
        oSystem->SayAlert(QStringLiteral("Versi program pada database tidak dikenal: \"%1\"").arg(recorded)
                          + QStringLiteral("\r\rMohon Program DiUpdate Keversi Terbaru"));
        return false;
    }
    const int cmp = ProgramVersion::compare(program, recorded);
    if (cmp < 0) {
        *dbVersion = recorded.trimmed();
        return false;
    }
    if (cmp > 0) {
        if (!oCnn->execute(QStringLiteral("update inv_orv_update set VERSION=? where MODULID='APP'"), {program.trimmed()})) {
            oSystem->SayError(oCnn->errorText());
            return false;
        }
    }
    return true;
}

bool frmMain::LoadSetup()
{
    // A failed read is told as the set-up's (the database's text goes to the log) and stops the load: no value
    // is taken from a read that did not answer, and the caller does not let the operator in.
    const failure::Doing naming(QStringLiteral("Membaca pengaturan awal program"));
    const auto failed = [] {
        oSystem->TellReadFailure();
        return false;
    };
    sSQL = QStringLiteral(" select SETPERK, GLNOACC, getdate() as serverdate ") + QStringLiteral(" from SetNoACC ")
           + QStringLiteral(" order by setperk ");
    auto rs = oSystem->OpenRst(*oCnn);
    if (!rs->isOpen())
        return failed();
    QDateTime serverDate;
    if (rs->RecordCount() == 0) {
        serverDate = QDateTime(oSystem->today(), QTime(0, 0));
    } else {
        rs->MoveFirst();
        serverDate = dateTimeOf(rs->value(QStringLiteral("serverdate")));
    }
    QList<std::pair<int, QString>> links;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const int i = LinkAccounts::indexOf(rs->text(QStringLiteral("SETPERK")));
        if (i >= 0)
            links.append({i, rs->text(QStringLiteral("GLNOACC"))});
    }

    const QString closeRows = QStringLiteral(" select CLoseDate, Last_CLoseDate from INV_CLOSE_PERIODE where PTID=? and LOID=?");
    const QVariantList here{sPTID, sLOID};
    rs = oSystem->OpenRst(*oCnn, closeRows + QStringLiteral(" and Program='ORV' order by CLoseDate desc LIMIT 1"), here);
    if (!rs->isOpen())
        return failed();
    QDate close = kNoCloseDate, lastClose = kNoCloseDate;
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        const QDate c = db::dateOf(rs->value(QStringLiteral("CloseDate")));
        const QDate l = db::dateOf(rs->value(QStringLiteral("Last_CloseDate")));
        close = c.isValid() ? c : kNoCloseDate;
        lastClose = l.isValid() ? l : kNoCloseDate;
    }

    rs = oSystem->OpenRst(*oCnn, closeRows + QStringLiteral(" and Program='PVN' order by CLoseDate desc LIMIT 1"), here);
    if (!rs->isOpen())
        return failed();
    QDate glClose = close;
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        const QDate c = db::dateOf(rs->value(QStringLiteral("CloseDate")));
        if (c.isValid())
            glClose = c;
    }
    rs->close();
    // The company's journal rule, stored from this workstation's file when the company has none yet.
    const JournalRule::Settled rule = JournalRule::settle(*oCnn, sPTID);
    if (!rule.ok) {
        oSystem->SetError(*oCnn);
        return failed();
    }
    // Taken only once every read answered.
    for (const auto& [i, account] : links)
        aLinkAcc[i] = account;
    dServerDate = serverDate;
    dCloseDate = close;
    dLastCloseDate = lastClose;
    dGLCloseDate = glClose;
    if (rule.fileDiffers)
        oSystem->SayAlert(JournalRule::differsText(rule.discountLines));
    return true;
}

void frmMain::RefreshStatus()
{
    setWindowTitle(QStringLiteral("Inventory, ") + sPTName);
    m_status->setPanelText(1, QLocale::system().toString(oSystem->today(), QStringLiteral("dd MMMM yyyy")));
    m_status->setPanelText(3, QStringLiteral("Ver : ") + ProgramVersion::text());
    m_status->setPanelText(4, QStringLiteral("Operator : ") + oSystem->userid);
    m_status->setPanelText(5, QStringLiteral("Close Date : ") + dCloseDate.toString(QStringLiteral("dd/MM/yyyy")));
    m_status->setPanelText(6, QStringLiteral("Group : ") + sUserGroup);
    // The panels keep their designed widths unless the workstation's font needs more room for the text.
    static const int designed[] = {1500, 1000, 1000, 2000, 2000, 2500};
    for (int i = 1; i <= 6; ++i) {
        QLabel* l = m_status->panel(i);
        const int width = std::max(ui::ValueFormat::twipsToPixels(designed[i - 1], l),
                                   l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth() + 2 * l->margin() + 8);
        l->setMinimumWidth(width);
        l->setMaximumWidth(width);
    }
}

bool frmMain::showLogin()
{
    frmLogin dlg(this);
    return dlg.ShowMe();
}

// --- change of operator and exit ----------------------------------------------------------------------------------

void frmMain::closeActiveWindow()
{
    // The active child window, asked as its own close box asks it.
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    if (!sub)
        return;
    const QList<QMdiSubWindow*> used = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (auto* child = qobject_cast<ui::ChildWindow*>(sub->widget()))
        child->closeWindow();
    else
        sub->close();
    // Gone (or hidden to be shown again later): the window used before it becomes the active one, so that the
    // keyboard and the next Ctrl+F4 reach a window.
    if (sub->isVisible() && m_mdi->activeSubWindow() == sub)
        return;
    for (auto it = used.crbegin(); it != used.crend(); ++it) {
        if (*it != sub && (*it)->isVisible()) {
            m_mdi->setActiveSubWindow(*it);
            if (QWidget* w = (*it)->widget())
                w->setFocus();
            return;
        }
    }
}

bool frmMain::closeChildWindows()
{
    // Each window is asked as its own close box would ask it; one that stays open stops the caller.
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (auto* child = qobject_cast<ui::ChildWindow*>(sub->widget())) {
            if (!child->closeWindow())
                return false;
        } else if (!sub->isHidden() && !sub->close()) {
            return false;
        }
    }
    for (QWidget* w : ui::WindowHost::instances()) {
        if (auto* child = qobject_cast<ui::ChildWindow*>(w); child && child->isOpen() && !child->closeWindow())
            return false;
    }
    // Modeless dialogs owned by the main window (a month-and-year dialog of the close, for one).
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() && w->isVisible() && !w->isModal() && !w->close())
            return false;
    }
    return true;
}

bool frmMain::mnuLogout_Click()
{
    // No window may go on showing or saving the previous login's data.
    if (!closeChildWindows())
        return false;
    // A new login whose set-up cannot be read ends the program as a cancelled one does: the windows would go
    // on with the previous company's link accounts and close dates.
    if (!showLogin() || !LoadSetup()) {
        oSystem->CloseCnn(*oCnn);
        endProgram();
        return false;
    }
    RefreshStatus();
    SetMenuAccess();
    return true;
}

void frmMain::endProgram()
{
    m_ended = true;
    emit programEnded();
    close();
}

void frmMain::unload()
{
    m_unloaded = true;
    ui::WindowHost::clear();
    oSystem->Logout();
    nErrNo = 0;  // a failed logout record is not shown
    oSystem->CloseCnn(*oCnn);
    m_ended = true;
    emit programEnded();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (m_ended || !m_loaded) {
        event->accept();
        return;
    }
    if (!oSystem->AskDialog(QStringLiteral("Keluar Dari Aplikasi Inventory Ini ?")) || !closeChildWindows()) {
        event->ignore();
        return;
    }
    unload();
    event->accept();
}

#include "moc_frmMain.cpp"
