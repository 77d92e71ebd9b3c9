// Steps of the document list that several lists declare: the drill-down of the current document, the toolbar
// buttons and print menus with their actions, the amount column kept for its right, the list of one order.
#include "documents/pattern/DocumentListWindow.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/pattern/LookUp.h"
#include "platform/ui/ToolBar.h"

#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace {
const QString kDrillDownWindow = QStringLiteral("frmShowValidasi");
}

DocumentListWindow::ListKey DocumentListWindow::drillDownKey(int key, int modes, const QString& mode, const QString& rightModule,
                                                             const QString& fallback, const QString& fallbackArgument)
{
    // openerReady splits this text at '|' and is content with one registered name, so the key
    // works when either the drill-down window or the fallback can be opened.
    const QString opener = fallback.isEmpty() ? kDrillDownWindow : kDrillDownWindow + QLatin1Char('|') + fallback;
    // The lambda copies the texts, since it runs long after these reference parameters are gone.
    return {key, modes, [=, this] { drillDown(mode, rightModule, fallback, fallbackArgument); }, opener,
            QStringLiteral("Dokumen terkait")};
}

void DocumentListWindow::drillDown(const QString& mode, const QString& rightModule, const QString& fallback,
                                   const QString& fallbackArgument)
{
    if (!hasRow())
        return;
    // An empty rightModule means that the drill-down asks for no right of its own.
    if (!rightModule.isEmpty() && !oSystem->AllowAccess(rightModule, 3, true))
        return;
    getData();
    OpenerRegistry& registry = OpenerRegistry::instance();
    // The drill-down window is preferred whenever it is registered. The fallback gets the document
    // number under its own argument name and no mode. Without a fallback, the drill-down window is
    // asked for even if it is not registered.
    if (fallback.isEmpty() || registry.has(kDrillDownWindow))
        registry.open(kDrillDownWindow, {{QStringLiteral("mode"), mode}, {QStringLiteral("code"), rowNumber()}});
    else
        registry.open(fallback, {{fallbackArgument, rowNumber()}});
}

// --- toolbar ----------------------------------------------------------------------------------------------------

QAction* DocumentListWindow::addToolButton(const QString& key, const QString& caption, const std::function<void()>& action,
                                           const QString& tip)
{
    // onToolbarButton finds the action by this key, so keys must differ between buttons: a second
    // button with the same key would replace the first one's action.
    m_toolActions.insert(key, action);
    return tlbMenu->addButton(key, caption, tip);
}

void DocumentListWindow::addPostingButtons(const QString& postKey, const QString& unpostKey)
{
    addToolButton(postKey, QStringLiteral("Posting"), [this] { PostRange(true); });
    addToolButton(unpostKey, QStringLiteral("Un Post"), [this] { PostRange(false); });
}

QMenu* DocumentListWindow::addPrintMenu(const QString& key, const QString& caption, const QList<MenuEntry>& entries)
{
    QAction* button = tlbMenu->addButton(key, caption);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuPrint"));
    for (const MenuEntry& entry : entries) {
        QAction* a = menu->addAction(entry.caption);
        a->setObjectName(entry.name);
        // The action is copied, as `entry` refers into the caller's list. data() is tested when
        // the entry is chosen, not when the menu is built.
        connect(a, &QAction::triggered, this, [this, action = entry.action] {
            if (data())
                action();
        });
    }
    button->setMenu(menu);
    // The button keeps its own click, and the arrow beside it opens the menu.
    if (auto* b = qobject_cast<QToolButton*>(tlbMenu->widgetForAction(button)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    return menu;
}

void DocumentListWindow::onToolbarButton(const QString& key)
{
    // A key without a stored action is ignored, and a stored action runs only while the list has
    // its data.
    const auto action = m_toolActions.constFind(key);
    if (action != m_toolActions.constEnd() && data())
        (*action)();
}

// --- grid and caption -------------------------------------------------------------------------------------------

void DocumentListWindow::afterBind()
{
    // A negative column means that the list has no amount to guard. The column is set to hidden or
    // shown on each binding, so a change of the right shows at the next one.
    const RightColumn amount = amountColumn();
    if (amount.column >= 0)
        tdbGrid->setColumnHidden(amount.column, !oSystem->AllowAccess(amount.module, 5, false));
}

void DocumentListWindow::showForOrder(const QString& orderNo)
{
    // Set before ShowMe, so that the caption and whatever is read while opening already see the
    // order. It stays set for later openings.
    m_orderNo = orderNo;
    ShowMe();
}

QString DocumentListWindow::caption() const
{
    if (m_orderNo.isEmpty())
        return MasterListWindow::caption();
    // For order SO-1 the base caption is followed by " - [ SO-1 ]".
    return MasterListWindow::caption() + QStringLiteral(" - [ ") + m_orderNo + QStringLiteral(" ]");
}

bool DocumentListWindow::printPartner(PartnerRelation& partner, const QString& code, const QString& missing)
{
    // Any result but Found stops the print, yet only NotFound is answered with `missing`; for
    // other results no message is given here.
    const LookUp found = lookUp(partner, code);
    if (found == LookUp::NotFound)
        oSystem->SayAlert(missing);
    return found == LookUp::Found;
}

bool DocumentListWindow::printableRow(const QString& module)
{
    // Tested first because the name given to the work below is taken from the current row.
    if (!hasRow())
        return false;
    // A failure of the right's read or of the row's names the print and the document (a print's own steps name
    // it again by its kind).
    const failure::Doing naming(QStringLiteral("Cetak ") + shownRowKey());
    if (!oSystem->AllowAccess(module, 4, true))
        return false;
    getData();
    return true;
}
