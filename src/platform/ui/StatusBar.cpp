/*
 * Lays out fixed-width labels and runs one timer for the clocks among them. addPanel stores the
 * label and returns its number, by which the text is later read or set. The first clock panel
 * starts the timer, and tick then writes the time into the panels listed in m_clocks.
 */
#include "platform/ui/StatusBar.h"

#include "platform/ui/ValueFormat.h"

#include <QTime>

namespace ui {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(false);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &StatusBar::tick);
}

int StatusBar::addPanel(int widthTwips, PanelKind kind, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("panel%1").arg(m_panels.size() + 1));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    const int px = ValueFormat::twipsToPixels(widthTwips, this);
    // Equal minimum and maximum widths keep a long text from stretching the panel.
    label->setMinimumWidth(px);
    label->setMaximumWidth(px);
    addPermanentWidget(label);
    m_panels << label;
    if (kind == PanelKind::Clock) {
        // The label is already in m_panels, so the size is its number, counted from 1.
        m_clocks << int(m_panels.size());
        // Shows the time at once instead of after the first second, replacing the text passed in.
        tick();
        m_timer.start();
    }
    return int(m_panels.size());
}

QLabel* StatusBar::panel(int panel) const
{
    return panel >= 1 && panel <= m_panels.size() ? m_panels[panel - 1] : nullptr;
}

void StatusBar::setPanelText(int panel, const QString& text)
{
    if (QLabel* l = this->panel(panel))
        l->setText(text);
}

QString StatusBar::panelText(int panel) const
{
    const QLabel* l = this->panel(panel);
    return l ? l->text() : QString();
}

void StatusBar::tick()
{
    const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    for (int p : m_clocks)
        setPanelText(p, now);
}

}  // namespace ui

#include "moc_StatusBar.cpp"
