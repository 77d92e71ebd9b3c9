#pragma once

#include "core/Registry.h"

#include <functional>

// The menu actions of the main window: each library registers, at start-up, the function that shows the
// window behind a menu item, keyed by the item's name ("mnuKelompok", "mnuHasilProduksi", ...). The main
// window only dispatches; an item without a registered action (and without an opener of its window class in
// the OpenerRegistry) stays disabled. changed() tells the main window that an item may come alive or go.
class MenuRegistry : public Registry<std::function<void()>> {
public:
    using Action = std::function<void()>;

    static MenuRegistry& instance();

    // Runs the action; false when none is registered. The menu item's right is asked first (MenuAccess): without
    // it the refusal is told, nothing runs, and the answer is true (the item was handled).
    bool run(const QString& menuKey);

private:
    MenuRegistry() = default;
};
