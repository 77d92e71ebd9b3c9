#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <functional>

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

    OpeningRead() : m_failures(db::Connection::failureCount()), m_told(toldCount ? toldCount() : 0) {}

    // A statement failed since this was made: the window's data could not be read.
    bool failed() const { return db::Connection::failureCount() != m_failures; }
    // Tells that the window of `title` was not opened, unless a message was told since this was made.
    void tell(const QString& title) const
    {
        if (loadFailed && (!toldCount || toldCount() == m_told))
            loadFailed(title);
    }

private:
    quint64 m_failures;
    quint64 m_told;
};

}  // namespace ui
