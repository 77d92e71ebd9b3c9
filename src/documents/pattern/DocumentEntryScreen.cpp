// The entry window on the operator's screen: its first showing fitted to the screen (a header that scrolls when
// the window would be taller than the screen, a width that shows the line grids' columns), and closing it without
// losing what was typed unasked.
#include "documents/pattern/DocumentEntryWindow.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/EntryState.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// The frame a window system puts around a window, where the window has none yet to measure.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 39;

// The header's scroll area: as high as its boxes while the window has the room, down to a few lines when it has
// not; never scrolled sideways (the boxes keep their width).
class HeaderScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        return content + QSize(2 * frameWidth() + verticalScrollBar()->sizeHint().width(), 2 * frameWidth());
    }
    QSize minimumSizeHint() const override
    {
        const int width = widget() ? widget()->minimumSizeHint().width() : 0;
        return {width + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(), fontMetrics().height() * 5};
    }
};

// The width a line grid needs to show every column it does not hide.
int gridWidthNeeded(const ui::LineGrid* grid)
{
    int w = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width() + 4;
    if (grid->verticalHeader()->isVisible())
        w += grid->verticalHeader()->width();
    for (int c = 0; c < grid->horizontalHeader()->count(); ++c)
        if (!grid->isColumnHidden(c))
            w += grid->columnWidth(c);
    return w;
}

// Moves the items [from, to) of `box` into a scroll area put in their place.
void scrollItems(QWidget* window, QBoxLayout* box, int from, int to)
{
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(box->spacing());
    for (int i = from; i < to; ++i) {
        QLayoutItem* item = box->takeAt(from);
        if (QWidget* w = item->widget()) {
            inner->addWidget(w);
            delete item;
        } else if (QLayout* l = item->layout()) {
            inner->addLayout(l);
        } else {
            inner->addItem(item);
        }
    }
    auto* scroll = new HeaderScroll(window);
    scroll->setObjectName(QStringLiteral("scrHeader"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    box->insertWidget(from, scroll, 0);
}

}  // namespace

void DocumentEntryWindow::showEvent(QShowEvent* event)
{
    if (!m_screenFitted) {
        m_screenFitted = true;
        // The boxes moved into a scroll area lose the focus on the way (a widget given another parent gives it
        // up): the box the window opens on keeps it.
        const QPointer<QWidget> focus = focusWidget();
        fitScreen();
        if (focus && focusWidget() != focus)
            focus->setFocus();
    }
    // A press of Save comes before its click, whichever way the button is worked (the mouse, Space, its shortcut,
    // click()): the attempt starts there.
    if (auto* save = findChild<QAbstractButton*>(QStringLiteral("cmdSave")))
        connect(save, &QAbstractButton::pressed, this, &DocumentEntryWindow::saveStarts, Qt::UniqueConnection);
    m_failuresAtSave = db::Connection::failureCount();
    ui::EntryWindow::showEvent(event);
    if (std::exchange(m_widenAtShow, false))
        widenForLines();
}

void DocumentEntryWindow::widenForLines()
{
    // Once the document is loaded the grids have their columns: wide enough for the widest, as far as the
    // screen goes, and still on it.
    const QScreen* s = screen();
    if (!s || isMaximized())
        return;
    int wider = 0;
    for (const ui::LineGrid* g : findChildren<ui::LineGrid*>())
        if (!g->isHidden() && g->window() == this)
            wider = std::max(wider, gridWidthNeeded(g) - g->width());
    if (wider <= 0)
        return;
    const QRect free = s->availableGeometry();
    const int frame = frameGeometry().width() > width() ? frameGeometry().width() - width() : kFrameWidth;
    QRect g = geometry();
    g.setWidth(std::min(width() + wider, free.width() - frame));
    if (g.right() + frame / 2 > free.right() || g.left() - frame / 2 < free.left())
        g.moveLeft(free.left() + frame / 2 + (free.width() - frame - g.width()) / 2);
    setGeometry(g);
}

void DocumentEntryWindow::fitScreen()
{
    const QScreen* s = screen();
    auto* box = qobject_cast<QBoxLayout*>(layout());
    if (!s || !box)
        return;
    const QRect free = s->availableGeometry();
    const QSize room(free.width() - kFrameWidth, free.height() - kFrameHeight);
    box->activate();

    // Taller than the screen: what stands above the lines (the first part holding a line grid) scrolls, and the
    // lines keep a third of the screen's height to work in. A window whose lines come first scrolls what stands
    // between them and the buttons.
    if (box->minimumSize().height() <= room.height() || box->count() < 3)
        return;
    int lines = -1;
    for (int i = 0; i < box->count() && lines < 0; ++i) {
        QWidget* w = box->itemAt(i)->widget();
        if (w && (qobject_cast<ui::LineGrid*>(w) || w->findChild<ui::LineGrid*>()))
            lines = i;
    }
    if (lines < 0)
        return;
    if (QWidget* w = box->itemAt(lines)->widget())
        w->setMinimumHeight(std::max(w->minimumSizeHint().height(), room.height() / 3));
    if (lines > 0)
        scrollItems(this, box, 0, lines);
    else
        scrollItems(this, box, 1, box->count() - 1);
    box->activate();
}

// --- closing without losing what was typed ------------------------------------------------------------------

QStringList DocumentEntryWindow::entryState() const
{
    // The lines only: a row without key is a gap that nothing saves (what the window itself puts into one, as a
    // picker closing without a pick, is no loss). Compared as a set of "name=value" entries, so that part of it
    // can be marked unchanged on its own.
    return ui::entryState(this, [](const ui::LineGrid* g) { return keyedRows(g); });
}

void DocumentEntryWindow::markUnchanged()
{
    m_unchanged = entryState();
    // A partner's code as filled or saved counts as looked up.
    for (bool& typed : m_leftTyped)
        typed = false;
}

void DocumentEntryWindow::markUnchanged(const QList<const QWidget*>& boxes)
{
    QStringList names;
    for (const QWidget* b : boxes)
        if (b)
            names << b->objectName() + QLatin1Char('=');
    const auto ofBoxes = [&names](const QString& part) {
        return std::any_of(names.cbegin(), names.cend(), [&part](const QString& n) { return part.startsWith(n); });
    };
    QStringList kept;
    for (const QString& part : std::as_const(m_unchanged))
        if (!ofBoxes(part))
            kept << part;
    for (const QString& part : entryState())
        if (ofBoxes(part))
            kept << part;
    kept.sort();
    m_unchanged = kept;
}

bool DocumentEntryWindow::hasUnsavedChanges() const { return isShowing() && entryState() != m_unchanged; }

void DocumentEntryWindow::setSaved(bool saved)
{
    ui::EntryWindow::setSaved(saved);
    // The save's step goes on (a new document is cleared for the next one): what it leaves counts as unchanged.
    if (saved) {
        const auto* box = findChild<QLineEdit*>(QStringLiteral("txtEntri0"));
        tellSaved(!m_savedNumber.isEmpty() ? m_savedNumber : box ? box->text().trimmed() : QString());
        QTimer::singleShot(0, this, [this] {
            markUnchanged();
            m_savedNumber.clear();
        });
    }
}

void DocumentEntryWindow::tellSaved(const QString& number)
{
    if (!m_savedNote) {
        m_savedNote = new QLabel(this);
        m_savedNote->setObjectName(QStringLiteral("lblSaved"));
        setSavedNote(m_savedNote);
        // At the left of the buttons' row, where the operator's eye is when he saves.
        QBoxLayout* row = nullptr;
        if (auto* save = findChild<QWidget*>(QStringLiteral("cmdSave")))
            for (QBoxLayout* l : findChildren<QBoxLayout*>())
                if (l->indexOf(save) >= 0)
                    row = l;
        if (row)
            row->insertWidget(0, m_savedNote);
        else if (auto* box = qobject_cast<QBoxLayout*>(layout()))
            box->addWidget(m_savedNote);
    }
    const QString what = m_declaration.title.isEmpty() ? QStringLiteral("Dokumen") : m_declaration.title;
    m_savedNote->setText(number.isEmpty() ? what + QStringLiteral(" tersimpan") : what + QLatin1Char(' ') + number + QStringLiteral(" tersimpan"));
    m_savedNote->show();
}

QString DocumentEntryWindow::savedNote() const { return m_savedNote ? m_savedNote->text() : QString(); }

