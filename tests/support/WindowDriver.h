#pragma once

#include "platform/db/Connection.h"

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace ui {
class LineGrid;
}

namespace testsupport {

// Drives a window offscreen as an operator would: finds its controls by object name (or buttons by their
// caption, "&" ignored), types into boxes, presses keys, clicks buttons and reads texts and enabled states.
// A control that cannot be found fails the test (ADD_FAILURE) and gives nullptr.
class WindowDriver {
public:
    explicit WindowDriver(QWidget* window);
    QWidget* window() const { return m_window; }

    // Shows the window (when hidden) and waits until it is exposed.
    void show();

    QWidget* widget(const QString& name) const;
    template <class T>
    T* get(const QString& name) const { return qobject_cast<T*>(widget(name)); }
    // A button (push, tool, check, radio) by object name or by caption.
    QAbstractButton* button(const QString& nameOrCaption) const;

    // Gives the control the focus as a Tab would (a box that has it already takes it anew).
    void focus(const QString& name);
    // Focuses the box, selects its text and types (QTest::keyClicks): the text replaces what it held.
    void type(const QString& name, const QString& text);
    // Types at the focus widget without selecting first.
    void typeHere(const QString& text);
    // Focuses the box, selects its text and pastes `text` over it from the clipboard with Ctrl+V, as an operator
    // pastes what the keyboard cannot type (a character outside the basic plane, half of one).
    void paste(const QString& name, const QString& text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);  // to the focus widget
    void key(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks the button with the mouse; a disabled button fails the test (set expectDisabled to check that
    // a click does nothing).
    void click(const QString& nameOrCaption);
    // Picks a combo entry by its text (as a mouse choice would).
    void choose(const QString& comboName, const QString& entry);

    // What the control shows: box text, label text, button caption, combo text, date box text.
    QString text(const QString& name) const;
    bool enabled(const QString& name) const;
    bool visible(const QString& name) const;
    bool checked(const QString& name) const;
    QWidget* focused() const;
    QString focusedName() const;

    // Line grids: moves to a cell and types (starting the editor), clicks a cell's ellipsis button.
    void typeInCell(ui::LineGrid* grid, int row, int col, const QString& text, bool commit = true);
    void clickCellButton(ui::LineGrid* grid, int row, int col);

    // Moves the mouse (no button held) across `area` from its left edge to its right in a few steps along its
    // middle, and on out of it by `beyond` pixels (to its right, else below, left or above it, where its window
    // goes on); a `beyond` of 0 or less stops that far inside its right edge. The moves reach the window as the
    // window system's: the enter, move, hover and leave events an operator's hand gives (a grid's viewport crossed
    // on the way to a button).
    static void moveMouseAcross(QWidget* area, int beyond = 40);

    // Lets the event loop run (queued events, timers) for the given milliseconds.
    static void settle(int ms = 0);

private:
    QPointer<QWidget> m_window;
};

// A save clicked again and again as its statements fail in turn: `prepare` types what the click saves, then
// `button` of `window` is clicked with the n-th statement from the click failing as `fault` on `cnn`, for n = 1,
// 2, ... until a click goes through and closes the window; after each click that left the window open,
// `failed(n)` checks what the failure left (told, written), and a fatal failure there ends the clicking.
// Answers the n that went through: the save ran n - 1 statements. More than `most` clicks fail the test.
int clickAsStatementsFail(db::Connection& cnn, QWidget* window, const QString& button, db::Connection::Fault fault,
                          const std::function<void()>& prepare, const std::function<void(int n)>& failed, int most = 20);

// Runs `action` on the next modal window that appears (a dialog shown with exec(), a message box), once it is
// shown; for driving a modal window from the test that opens it:
//   onNextModal([&](QWidget* dlg) { WindowDriver d(dlg); d.type("txtEntri0", "A"); d.click("cmdSave"); });
//   list.addRecord();   // returns when the dialog has closed
// When no new modal window appears within the timeout the test fails. The action is asked to leave the
// window closed; a window it leaves open is closed (rejected) with a failure, so a test cannot hang.
void onNextModal(std::function<void(QWidget* modal)> action, int timeoutMs = 5000);
// Runs several actions on the modal windows that appear one after another (nested or in turn).
bool modalActionsPending();
// Takes away the actions still waiting for a modal window (a test that ended before its window came), so that
// none of them acts on a window of the next test; answers how many there were.
int cancelModalActions();

}  // namespace testsupport
