#include "platform/ui/EntryWindow.h"

#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/EntryLimits.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/OpeningRead.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WindowHost.h"
#include "platform/ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QSpacerItem>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include <QLabel>

#include <algorithm>

namespace ui {

namespace {

const char* kGateProperty = "saveGate";

}  // namespace

// Stands before the save button: a click (the mouse released over the pressed button, Space released on it,
// its shortcut) first has the window's values checked against what the columns hold (EntryLimits), and a
// refused click never reaches the window's own save.
class SaveGate : public QObject {
public:
    SaveGate(EntryWindow* window, QAbstractButton* button) : QObject(button), m_window(window), m_button(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        bool click = false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            const auto* me = static_cast<QMouseEvent*>(event);
            click = me->button() == Qt::LeftButton && m_button->isDown()
                    && m_button->rect().contains(me->position().toPoint());
            break;
        }
        case QEvent::KeyRelease: {
            const auto* ke = static_cast<QKeyEvent*>(event);
            click = (ke->key() == Qt::Key_Space || ke->key() == Qt::Key_Select) && !ke->isAutoRepeat() && m_button->isDown();
            break;
        }
        case QEvent::Shortcut: click = true; break;
        default: break;
        }
        if (!click || !m_button->isEnabled() || !m_window)
            return false;
        m_window->saveClicked();
        if (EntryLimits::check(m_window, EntryLimits::prompter()))
            return false;
        m_button->setDown(false);
        return true;
    }

private:
    QPointer<EntryWindow> m_window;
    QAbstractButton* m_button;
};

void EntryWindow::setSavedNote(QLabel* note) { m_savedNoteLabel = note; }

void EntryWindow::saveClicked()
{
    if (auto* note = qobject_cast<QLabel*>(m_savedNoteLabel.data()))
        note->clear();
}

EntryWindow::EntryWindow(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
}

void EntryWindow::setResizable(bool resizable)
{
    m_resizable = resizable;
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    f |= resizable ? Qt::WindowMaximizeButtonHint | Qt::WindowMinMaxButtonsHint : Qt::MSWindowsFixedSizeDialogHint;
    setWindowFlags(f);
    if (layout())
        layout()->setSizeConstraint(resizable ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
}

bool EntryWindow::showModal(bool isNew)
{
    setModal(true);
    if (!prepare(isNew))
        return false;
    exec();
    return true;
}

namespace {
quint64 g_cameForward = 0;
}

quint64 EntryWindow::cameForward() { return g_cameForward; }

void EntryWindow::bringForward()
{
    raise();
    activateWindow();
    ++g_cameForward;
}

bool EntryWindow::showModeless(bool isNew)
{
    setModal(false);
    if (!prepare(isNew))
        return false;
    show();
    bringForward();
    return true;
}

bool EntryWindow::prepare(bool isNew)
{
    m_isNew = isNew;
    m_saved = false;
    m_showing = true;
    m_firstShow = true;
    // A window kept between showings opens without the note of a save of its last showing: what it says is
    // about the record it now shows.
    if (auto* note = qobject_cast<QLabel*>(m_savedNoteLabel.data()))
        note->clear();
    EntryBehaviour::install(this);
    if (auto* save = findChild<QAbstractButton*>(QStringLiteral("cmdSave")); save && !save->property(kGateProperty).toBool()) {
        save->setProperty(kGateProperty, true);
        new SaveGate(this, save);
    }
    if (!parentWidget()) {
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner)
            owner = WindowHost::mainWindow();
        if (owner && owner != this)
            setParent(owner, windowFlags());
    }
    if (layout())
        layout()->setSizeConstraint(m_resizable ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
    fitTitle();
    const OpeningRead read;
    {
        // A window that opens after a read failed is not told as not opened.
        const std::shared_ptr<void> naming = m_opensAfterFailedRead ? nullptr : OpeningRead::named(windowTitle());
        onLoad();
        if (m_fillsBeforeShowing && m_showing && (m_opensAfterFailedRead || !read.failed())) {
            m_firstShow = false;
            onFirstActivate();
        }
    }
    if (m_opensAfterFailedRead || !read.failed())
        return true;
    // The window's data could not be read: it is not shown as if there were none.
    m_showing = false;
    m_firstShow = false;
    read.tell(windowTitle());
    onUnload();
    emit MeClose(false);
    return false;
}

int EntryWindow::titleWidth() const
{
    // A title bar's icon, close button and margins, as desktop window managers draw them.
    constexpr int kTitleBarRoom = 120;
    QFont bold = font();
    bold.setBold(true);
    return windowTitle().isEmpty() ? 0 : QFontMetrics(bold).horizontalAdvance(windowTitle()) + kTitleBarRoom;
}

void EntryWindow::fitTitle()
{
    QLayout* own = layout();
    if (!own)
        return;
    const int width = titleWidth();
    if (!m_titleStrut) {
        if (width <= 0)
            return;
        m_titleStrut = new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (auto* grid = qobject_cast<QGridLayout*>(own))
            grid->addItem(m_titleStrut, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
        else if (auto* box = qobject_cast<QBoxLayout*>(own); box && (box->direction() == QBoxLayout::TopToBottom
                                                                       || box->direction() == QBoxLayout::BottomToTop))
            box->addItem(m_titleStrut);
        else if (auto* form = qobject_cast<QFormLayout*>(own))
            form->addItem(m_titleStrut);
        else {
            // A side-by-side layout would add the width to its row: the window's least width stands instead.
            delete m_titleStrut;
            m_titleStrut = nullptr;
            setMinimumWidth(width);
            return;
        }
    } else {
        m_titleStrut->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    own->invalidate();
}

void EntryWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::FontChange)
        fitTitle();
}

void EntryWindow::showEvent(QShowEvent* event)
{
    if (m_resizable && !m_fitted) {
        // The first showing opens within the screen's free area (less the frame), however large the window
        // asked to be; the layout then shares out what there is, the line grids taking the spare height.
        m_fitted = true;
        if (const QScreen* s = screen()) {
            const QRect free = s->availableGeometry();
            const QMargins frame = frameGeometry().size() == size() ? QMargins(8, 31, 8, 8)
                                                                   : QMargins(geometry().left() - frameGeometry().left(),
                                                                              geometry().top() - frameGeometry().top(),
                                                                              frameGeometry().right() - geometry().right(),
                                                                              frameGeometry().bottom() - geometry().bottom());
            const QSize room(free.width() - frame.left() - frame.right(), free.height() - frame.top() - frame.bottom());
            // A window with a line grid opens as high as the screen allows: the grid takes the height.
            QSize want = size().boundedTo(room);
            if (!findChildren<LineGrid*>().isEmpty())
                want.setHeight(std::max(want.height(), room.height()));
            if (want != size())
                resize(want);
            // Measured with the frame the window system is to put around it where it has none yet: a window
            // placed at the screen's top would otherwise open with its title bar above the screen.
            QRect g = geometry();
            if (!free.contains(g.marginsAdded(frame))) {
                g.moveTopLeft(free.topLeft() + QPoint(frame.left(), frame.top()) + QPoint(std::max(0, (room.width() - g.width()) / 2), 0));
                setGeometry(g);
            }
        }
    } else if (!m_fitted) {
        // A window of fixed size opens where the dialog placement put it (over its owner), moved in to the
        // screen's free area where it would lie outside it, its title bar above the screen's top included.
        m_fitted = true;
        WindowPlacement::keepOnScreen(this);
    }
    QDialog::showEvent(event);
    if (m_showing && m_firstShow) {
        m_firstShow = false;
        onFirstActivate();
    }
}

void EntryWindow::reject()
{
    if (!m_quietClose && hasUnsavedChanges()) {
        Prompter* prompter = EntryLimits::prompter();
        if (!prompter || !prompter->askDialog(QStringLiteral("Data belum disimpan, tutup tanpa menyimpan perubahan... ?")))
            return;
    }
    QDialog::reject();
}

void EntryWindow::closeEvent(QCloseEvent* event)
{
    // The close box asks as Cancel does; a close the program asks for does not.
    m_quietClose = !event->spontaneous();
    QDialog::closeEvent(event);
    m_quietClose = false;
}

void EntryWindow::done(int result)
{
    if (!m_showing) {
        QDialog::done(result);
        return;
    }
    if (!onQueryUnload())
        return;
    m_showing = false;
    onUnload();
    QDialog::done(result);
    emit MeClose(m_saved);
}

}  // namespace ui

#include "moc_EntryWindow.cpp"
