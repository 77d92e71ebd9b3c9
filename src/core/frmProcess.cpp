#include "core/frmProcess.h"

#include "platform/ui/WindowHost.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

frmProcess::frmProcess(QWidget* parent) : QWidget(parent ? parent : ui::WindowHost::mainWindow())
{
    setObjectName(QStringLiteral("frmProcess"));
    // A small window without title bar and close box.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QHBoxLayout(this);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("PBar"));
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    m_label = new QLabel(QStringLiteral("0 %"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = m_label->font();
    f.setBold(true);
    m_label->setFont(f);
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    m_label->setPalette(p);
    m_label->setMinimumWidth(m_label->fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 4);
    layout->addWidget(m_bar, 1);
    layout->addWidget(m_label);
    resize(360, sizeHint().height());
}

void frmProcess::ShowMe()
{
    if (QWidget* w = parentWidget()) {
        const QPoint c = w->mapToGlobal(w->rect().center());
        move(c.x() - width() / 2, c.y() - height() / 2);
    }
    show();
    raise();
    // Let the window appear now: the loop that follows keeps the thread busy.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmProcess::setMax(int n)
{
    m_bar->setRange(0, n <= 0 ? 1 : n);
    m_bar->setValue(0);
    m_label->setText(QStringLiteral("0 %"));
    if (isVisible())
        repaint();
}

void frmProcess::Process()
{
    // Never past the maximum: a caller that steps once too often keeps the bar full.
    const int v = std::min(m_bar->value() + 1, m_bar->maximum());
    m_bar->setValue(v);
    const QString percent = QString::number(qint64(v) * 100 / m_bar->maximum()) + QStringLiteral(" %");
    if (percent == m_label->text())
        return;  // painting every step of a long run would cost more than the run's own work
    m_label->setText(percent);
    if (isVisible()) {
        m_bar->repaint();
        m_label->repaint();
    }
}

int frmProcess::value() const { return m_bar->value(); }
int frmProcess::maximum() const { return m_bar->maximum(); }
QString frmProcess::percentText() const { return m_label->text(); }

std::unique_ptr<frmProcess> frmProcess::forRun(int steps)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    auto w = std::make_unique<frmProcess>();
    w->ShowMe();
    w->setMax(steps);
    return w;
}

#include "moc_frmProcess.cpp"
