#pragma once

#include <QHash>
#include <QMdiArea>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <type_traits>
#include <typeinfo>

namespace ui {

// Where child windows live: the main window hands over its MDI area at start-up. It also keeps the shared
// instances of window kinds, one per mode key ("" for the default instance), as the main window's menu
// opens them: instance<frmKategori>().ShowMe(); instance<frmAdjust>("G").ShowMe("G").
class WindowHost {
public:
    static void setMdiArea(QMdiArea* area);
    static QMdiArea* mdiArea();
    // The main window (the MDI area's window), or nullptr before one is set.
    static QWidget* mainWindow();

    // The one instance of W for the mode key, created (without a parent) on first use. The mode key is kept
    // in the window's property "modeKey". The host deletes these instances in clear() and at exit.
    template <class W>
    static W* instance(const QString& modeKey = QString())
    {
        static_assert(std::is_base_of_v<QWidget, W>, "window kinds are widgets");
        const QString key = QString::fromLatin1(typeid(W).name()) + QLatin1Char('|') + modeKey;
        if (QWidget* w = find(key))
            return static_cast<W*>(w);
        auto* w = new W();
        w->setProperty("modeKey", modeKey);
        keep(key, w);
        return w;
    }
    // Every shared instance created so far (alive).
    static QList<QWidget*> instances();
    // Closes and deletes every shared instance (the main window's unload).
    static void clear();

private:
    static QWidget* find(const QString& key);
    static void keep(const QString& key, QWidget* w);
};

// Owns a window the way a form owns its picker or entry window: deleted with the owner unless something
// else (the MDI area going away) deleted it first.
template <class W>
class WindowPtr {
public:
    WindowPtr() = default;
    explicit WindowPtr(W* w) : m_w(w) {}
    ~WindowPtr() { reset(); }
    WindowPtr(const WindowPtr&) = delete;
    WindowPtr& operator=(const WindowPtr&) = delete;

    void reset(W* w = nullptr)
    {
        if (m_w && m_w.data() != w)
            delete m_w.data();
        m_w = w;
    }
    W* get() const { return m_w.data(); }
    W* operator->() const { return m_w.data(); }
    explicit operator bool() const { return !m_w.isNull(); }

private:
    QPointer<W> m_w;
};

}  // namespace ui
