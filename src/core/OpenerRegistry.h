#pragma once

#include "core/Registry.h"

#include <QVariantMap>

#include <functional>

// Windows of later libraries, opened by name. A library registers an opener for each window it provides,
// keyed by the window's class name ("frmBP", "frmAnnouncement", "frmStockWH", ...); a window of an earlier
// library asks for it by that name and keeps its button or menu item disabled until the opener is there
// (registered() tells it when one arrives).
//
// An opener gets its arguments as a map (by convention "mode" for the mode letter, "lookup" true for a
// picker, "find" for the text to search) and a close handler, which it calls when the window closes: with
// true and the picked or saved values (a picker gives the picked row's fields by column name), or with false.
// A modal window calls it before the opener returns; a modeless one later, or never when the opener's
// caller is gone (callers guard their handlers themselves).
//
// add() registers or replaces the opener of a window class; registered() and removed() tell the waiting
// windows.
class OpenerRegistry
    : public Registry<std::function<void(const QVariantMap&, const std::function<void(bool, const QVariantMap&)>&)>> {
public:
    using CloseHandler = std::function<void(bool xReturn, const QVariantMap& values)>;
    using Opener = std::function<void(const QVariantMap& args, const CloseHandler& onClose)>;

    static OpenerRegistry& instance();

    // Opens the window; false (and nothing shown) when no opener is registered. A window the menu opens
    // through this registry asks its menu item's right first (MenuAccess::allowsWindow): refused, the refusal
    // is told, nothing is shown and the answer is true.
    bool open(const QString& windowClass, const QVariantMap& args = {}, const CloseHandler& onClose = {});

private:
    OpenerRegistry() = default;
};
