#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// The menu actions of the main window: each library registers, at start-up, the function that shows the
// window behind a menu item, keyed by the item's name ("mnuKelompok", "mnuHasilProduksi", ...). The main
// window only dispatches; an item without a registered action (and without an opener of its window class in
// the OpenerRegistry) stays disabled.
class MenuRegistry : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    static MenuRegistry& instance();

    void add(const QString& menuKey, Action action);
    void remove(const QString& menuKey);
    bool has(const QString& menuKey) const;
    // Runs the action; false when none is registered.
    bool run(const QString& menuKey);

signals:
    void changed(const QString& menuKey);

private:
    MenuRegistry() = default;
    QHash<QString, Action> m_actions;
};
