#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <functional>
#include <memory>

namespace ui {

// What a window's opening read met (ChildWindow, EntryWindow): made before the window's load runs, it tells
// afterwards whether a statement failed meanwhile, and says that the window was not opened unless the load told
// something itself.
class OpeningRead {
public:
    // Installed by the program: how many messages it has told so far, and how to tell that the window of this
    // title could not be opened because its data could not be read.
    static inline std::function<quint64()> toldCount;
    static inline std::function<void(const QString& title)> loadFailed;
    // Installed by the program: the failure of an opening told, nothing of it is left pending for later work.
    static inline std::function<void()> settled;
    // Installed by the program: names the opening of the window of `title` as the work under way while the token it
    // answers lives, so that a read of the opening that fails is told as that window not opened.
    static inline std::function<std::shared_ptr<void>(const QString& title)> naming;
    static std::shared_ptr<void> named(const QString& title) { return naming && !title.trimmed().isEmpty() ? naming(title) : nullptr; }

    OpeningRead() : m_failures(db::Connection::failureCount()), m_told(toldCount ? toldCount() : 0) {}

    // A statement failed since this was made: the window's data could not be read.
    bool failed() const { return db::Connection::failureCount() != m_failures; }
    // Tells that the window of `title` was not opened, unless a message was told since this was made; then clears
    // what the failure left in the program's error state (settled).
    void tell(const QString& title) const
    {
        if (loadFailed && (!toldCount || toldCount() == m_told))
            loadFailed(title);
        if (settled)
            settled();
    }

private:
    quint64 m_failures;
    quint64 m_told;
};

}  // namespace ui
