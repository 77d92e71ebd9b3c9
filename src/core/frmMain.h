#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class QAction;
class QMdiArea;
class QMenu;
struct MenuItemDef;

namespace ui {
class StatusBar;
}

// The main window: the one top-level window of the program, a multiple-document frame that holds every list,
// entry and report window as a child. Load() runs the start sequence (connection, version check, login,
// announcements, set-up values, status bar and menu rights); the window owns the exit of the program and the
// change of operator. The menus come from MenuTree; a click is dispatched to the window another library
// registered for the item (MenuRegistry, OpenerRegistry); an item without one stays disabled.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The start sequence. False when the program ends here (no connection, an older program, a cancelled
    // login): the connection is closed again and the window is never shown.
    bool Load();
    // Compares the program's version with the one recorded in the database (row 'APP' of Inv_ORV_Update) as
    // numbers part by part: records a newer program, refuses an older one (false, *dbVersion the database's
    // version). Refused as well, with the reason shown here (*dbVersion empty): a schema level above the
    // newest this program knows (row 'ORV'), a recorded version that is not a version (it is never
    // overwritten), and a failure to read or write the rows.
    bool CheckVersion(QString* dbVersion);
    // Reads the link accounts, the server date and the close dates of the login company and location. False
    // (told in words, the detail in the log) when one of them cannot be read: the program must not run on
    // without them, or a closed period would read as open and its postings would go through.
    bool LoadSetup();
    // The caption and the status-bar panels 1, 3, 4, 5 and 6.
    void RefreshStatus();
    // Shows or enables every menu item by the rights of the login's access group.
    void SetMenuAccess();

    // The change of operator (menu Logout): closes every child window (each may refuse, which stops the
    // change), shows the login again and renews the set-up values, status bar and menus; a cancelled login
    // ends the program without a logout record. False when the operator stays as before or the program ended.
    bool mnuLogout_Click();
    // Dispatches a menu item as its click does.
    void dispatch(const QString& key);

    QMdiArea* mdiArea() const { return m_mdi; }
    ui::StatusBar* statusPanels() const { return m_status; }
    QAction* menuItem(const QString& key) const { return m_items.value(key); }
    // True once the program has ended (programEnded was raised).
    bool isEnded() const { return m_ended; }

signals:
    // The program ends: the caller quits the event loop.
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void updateItem(const MenuItemDef& def);
    void updateAllItems();
    bool hasAction(const MenuItemDef& def) const;
    bool passesGate(const MenuItemDef& def);
    void showWindowMenu();
    void tile(Qt::Orientation orientation);
    void arrangeIcons();
    bool closeChildWindows();
    // Window > Close (Ctrl+F4): the active child window, asked as its close box asks it.
    void closeActiveWindow();
    bool showLogin();
    void endProgram();
    void unload();

    QMdiArea* m_mdi = nullptr;
    ui::StatusBar* m_status = nullptr;
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowList;
    QHash<QString, QAction*> m_items;
    QHash<QString, bool> m_rights;  // item -> result of its right at the last SetMenuAccess
    bool m_loaded = false;
    bool m_ended = false;
    bool m_unloaded = false;
};
