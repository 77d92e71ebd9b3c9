#pragma once

#include <QTabWidget>

namespace ui {

// A tab strip whose pages are plain widgets named by the caller; page(i) is 0-based.
class TabStrip : public QTabWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr, const QString& objectName = QStringLiteral("tabMain"));
    // Adds a page with the caption and returns it (object name `name`) for the caller's controls.
    QWidget* addPage(const QString& name, const QString& caption);
    QWidget* page(int index) const { return widget(index); }
    int pageIndex(const QString& name) const;  // -1 when absent
};

}  // namespace ui
