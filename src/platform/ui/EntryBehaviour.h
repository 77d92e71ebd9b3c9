#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ui {

// The keyboard and focus behaviour of every entry window, installed with one call:
//   - Enter in a box (line box, numeric box, date box, combo, check box) moves on as Tab does; not in
//     multi-line boxes, grids, nor in a box whose property "enterAsTab" is false; Enter on a focused push
//     button presses it;
//   - a line box selects its whole text when it takes the focus;
//   - the focused box takes the active colour as its back colour and gets its own back again when it
//     loses the focus;
//   - code boxes (setUpperCase) turn typed and pasted letters to upper case;
//   - a line box whose length limit would cut a character outside the basic plane (an emoji: two UTF-16
//     units) in two drops the whole character; a multi-line box with setMaxLength does the same;
//   - line and multi-line boxes drop a typed or pasted NUL and any half of a surrogate pair without its
//     other half: no column stores them;
//   - Escape clicks the window's cancel button (setCancelButton, else the child button named "cmdCancel");
//     a window may turn that off (setEscapeCancels(false)), and Escape then does nothing.
// Widgets added to the window later are covered as well.
class EntryBehaviour : public QObject {
    Q_OBJECT
public:
    // Installs the behaviour on the window (once; a second call only changes the colour) and returns it.
    // activeColor is the settings text "&HBBGGRR" (blue-green-red hex); blanks mean no focus colour.
    static EntryBehaviour* install(QWidget* window, const QString& activeColor);
    // Installs with the process-wide default colour (setDefaultActiveColor, at start-up from the settings).
    static EntryBehaviour* install(QWidget* window);
    static EntryBehaviour* of(const QWidget* window);  // nullptr when not installed

    static void setDefaultActiveColor(const QString& activeColor);
    static QString defaultActiveColor();
    // "&HC0FFFF" -> RGB(255,255,192); an invalid colour for blanks, an empty text or an unreadable one.
    static QColor parseColor(const QString& activeColor);

    // Code boxes: every typed or pasted letter becomes upper case.
    static void setUpperCase(QLineEdit* box, bool on = true);
    static bool isUpperCase(const QLineEdit* box);
    // A multi-line box that takes at most `length` characters (line boxes use QLineEdit::setMaxLength).
    static void setMaxLength(QPlainTextEdit* box, int length);

    // The box a message named takes the focus: each tab page (or stacked page) holding it is brought to the
    // front first, so that a box on a page not shown is reached too. Nothing for no box.
    static void focusBox(QWidget* box);

    static void setCancelButton(QWidget* window, QAbstractButton* button);
    static void setEscapeCancels(QWidget* window, bool on);

    QColor activeColor() const { return m_color; }
    void setActiveColor(const QString& activeColor);
    QWidget* window() const { return m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EntryBehaviour(QWidget* window);
    void watch(QWidget* w);
    QWidget* boxOf(QWidget* w) const;  // the outer box of an inner line edit (spin box, combo)
    bool inItemView(const QWidget* w) const;
    bool enterMovesOn(QWidget* w) const;
    void focusIn(QWidget* w);
    void focusOut(QWidget* w);
    QAbstractButton* cancelButton() const;

    QPointer<QWidget> m_window;
    QColor m_color;
    bool m_escapeCancels = true;
    QPointer<QAbstractButton> m_cancel;
    QHash<QWidget*, QPalette> m_saved;  // boxes showing the focus colour -> their own palette
};

}  // namespace ui
