#pragma once

#include <QAction>
#include <QHash>
#include <QToolBar>

namespace ui {

// A window's tool bar (tlbMenu) whose buttons are known by a key. Each button is a QToolButton that shows its
// caption and carries the object name "tlb" + key, so tests click it by caption or name.
class ToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr, const QString& objectName = QStringLiteral("tlbMenu"));

    QAction* addButton(const QString& key, const QString& caption, const QString& tip = QString());
    // The buttons of every list window: "New", "Edit", "Delete", a separator, "Refresh" (keys = captions).
    void addListButtons();
    QAction* button(const QString& key) const { return m_actions.value(key); }
    void setButtonEnabled(const QString& key, bool enabled);

signals:
    void buttonClick(const QString& key);

private:
    QHash<QString, QAction*> m_actions;
};

}  // namespace ui
