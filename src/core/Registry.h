#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The signals every registry gives (a class template cannot declare signals itself): registered when an
// entry is added or replaced, removed when one goes, and changed after either. A window that keeps a button
// or menu item disabled until a later library registers its entry listens to these.
class RegistryNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void registered(const QString& key);
    void removed(const QString& key);
    void changed(const QString& key);
};

// A table of entries that later libraries register under a name, so that an earlier library can call into
// them without including them (menu actions, window openers, cost-replay members). Entries are looked up by
// their exact key. Everything runs on the window thread.
template <typename Entry>
class Registry : public RegistryNotifier {
public:
    // Registers, or replaces, the entry of a key.
    void add(const QString& key, Entry entry)
    {
        m_entries.insert(key, std::move(entry));
        emit registered(key);
        emit changed(key);
    }
    void remove(const QString& key)
    {
        if (m_entries.remove(key) > 0) {
            emit removed(key);
            emit changed(key);
        }
    }
    bool has(const QString& key) const { return m_entries.contains(key); }
    QStringList names() const { return m_entries.keys(); }
    // A copy of the entry, so that the entry may replace its own registration while it runs; nothing when
    // the key has none.
    std::optional<Entry> entry(const QString& key) const
    {
        const auto it = m_entries.constFind(key);
        if (it == m_entries.constEnd())
            return std::nullopt;
        return it.value();
    }

protected:
    Registry() = default;

private:
    QHash<QString, Entry> m_entries;
};
