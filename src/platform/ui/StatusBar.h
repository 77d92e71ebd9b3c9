#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QVector>

namespace ui {

// A status bar of fixed-width panels, numbered from 1 in the order they were added. A clock panel keeps the
// time of day by itself ("HH:mm"); the program never writes it.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    enum class PanelKind { Text, Clock };
    explicit StatusBar(QWidget* parent = nullptr);

    int addPanel(int widthTwips, PanelKind kind = PanelKind::Text, const QString& text = QString());
    int panelCount() const { return int(m_panels.size()); }
    void setPanelText(int panel, const QString& text);  // nothing for a number out of range
    QString panelText(int panel) const;
    QLabel* panel(int panel) const;

private:
    void tick();
    QVector<QLabel*> m_panels;
    QVector<int> m_clocks;
    QTimer m_timer;
};

}  // namespace ui
