#include "platform/ui/EntryBehaviour.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>

namespace ui {

namespace {

const char* kBehaviourProperty = "entryBehaviour";
const char* kUpperProperty = "upperCase";
const char* kPairsProperty = "keepsSurrogatePairs";

// A character no box keeps: a NUL (no column can store it, and a statement text ends at it) or half of a
// UTF-16 surrogate pair whose other half is missing.
bool isDropped(const QString& text, qsizetype i, bool* pair)
{
    const QChar c = text[i];
    *pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    return !*pair && (c.isSurrogate() || c.isNull());
}

// The text without the characters no box keeps; `cursor` moves left with the characters removed before it.
QString withoutDropped(const QString& text, int* cursor)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool pair = false;
        if (isDropped(text, i, &pair)) {
            if (cursor && i < *cursor)
                --*cursor;
            continue;
        }
        out += text[i];
        if (pair)
            out += text[++i];
    }
    return out;
}

bool hasDropped(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool pair = false;
        if (isDropped(text, i, &pair))
            return true;
        if (pair)
            ++i;
    }
    return false;
}

// A line box cuts typed or pasted text at its length limit by UTF-16 units, which can split a character
// outside the basic plane (an emoji) in two. The half left behind is removed at once, so the box holds only
// whole characters: the whole pair is dropped when it does not fit. A pasted NUL is dropped the same way.
void keepSurrogatePairs(QLineEdit* box)
{
    if (!box || box->property(kPairsProperty).toBool())
        return;
    box->setProperty(kPairsProperty, true);
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        if (!hasDropped(text))
            return;
        int cursor = box->cursorPosition();
        const QString fixed = withoutDropped(text, &cursor);
        box->setText(fixed);
        box->setModified(true);
        box->setCursorPosition(cursor);
    });
}

// A multi-line box drops the same characters from what is typed or pasted into it.
void keepCleanText(QPlainTextEdit* box)
{
    if (!box || box->property(kPairsProperty).toBool())
        return;
    box->setProperty(kPairsProperty, true);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box]() {
        const QString text = box->toPlainText();
        if (!hasDropped(text))
            return;
        int cursor = box->textCursor().position();
        const QString fixed = withoutDropped(text, &cursor);
        QSignalBlocker block(box);
        box->setPlainText(fixed);
        QTextCursor c = box->textCursor();
        c.setPosition(qMin(cursor, int(fixed.size())));
        box->setTextCursor(c);
        // The box's other listeners (a length limit, the window) see the text once, clean.
        block.unblock();
        emit box->textChanged();
    });
}

QString& defaultColor()
{
    static QString color = QStringLiteral("&HC0FFFF");
    return color;
}

// Turns letters to upper case before the box's own validator (if any) judges the text; used for typing and
// pasting alike.
class UpperCaseValidator : public QValidator {
public:
    UpperCaseValidator(QObject* parent, const QValidator* inner) : QValidator(parent), m_inner(inner) {}
    State validate(QString& input, int& pos) const override
    {
        input = input.toUpper();
        return m_inner ? m_inner->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override
    {
        input = input.toUpper();
        if (m_inner)
            m_inner->fixup(input);
    }
    const QValidator* inner() const { return m_inner; }

private:
    QPointer<const QValidator> m_inner;
};

}  // namespace

EntryBehaviour::EntryBehaviour(QWidget* window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("entryBehaviour"));
}

EntryBehaviour* EntryBehaviour::of(const QWidget* window)
{
    if (!window)
        return nullptr;
    return qobject_cast<EntryBehaviour*>(window->property(kBehaviourProperty).value<QObject*>());
}

EntryBehaviour* EntryBehaviour::install(QWidget* window, const QString& activeColor)
{
    if (!window)
        return nullptr;
    EntryBehaviour* b = of(window);
    if (!b) {
        b = new EntryBehaviour(window);
        window->setProperty(kBehaviourProperty, QVariant::fromValue<QObject*>(b));
        b->watch(window);
    }
    b->setActiveColor(activeColor);
    return b;
}

EntryBehaviour* EntryBehaviour::install(QWidget* window)
{
    return install(window, defaultColor());
}

void EntryBehaviour::setDefaultActiveColor(const QString& activeColor)
{
    defaultColor() = activeColor;
}

QString EntryBehaviour::defaultActiveColor()
{
    return defaultColor();
}

QColor EntryBehaviour::parseColor(const QString& activeColor)
{
    QString t = activeColor.trimmed();
    if (t.isEmpty())
        return QColor();
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        t = t.mid(2);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        t = t.mid(2);
    if (t.endsWith(QLatin1Char('&')))
        t.chop(1);
    bool ok = false;
    const quint64 v = t.toULongLong(&ok, 16);
    // A system colour (high bit set) or more than six digits is not a plain colour.
    if (!ok || t.isEmpty() || v > 0xFFFFFF)
        return QColor();
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void EntryBehaviour::setActiveColor(const QString& activeColor)
{
    m_color = parseColor(activeColor);
}

void EntryBehaviour::setUpperCase(QLineEdit* box, bool on)
{
    if (!box)
        return;
    box->setProperty(kUpperProperty, on);
    auto* current = dynamic_cast<const UpperCaseValidator*>(box->validator());
    if (on && !current) {
        box->setValidator(new UpperCaseValidator(box, box->validator()));
        box->setText(box->text().toUpper());
    } else if (!on && current) {
        box->setValidator(current->inner());
    }
}

bool EntryBehaviour::isUpperCase(const QLineEdit* box)
{
    return box && box->property(kUpperProperty).toBool();
}

void EntryBehaviour::setMaxLength(QPlainTextEdit* box, int length)
{
    if (!box)
        return;
    box->setProperty("maxLength", length);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box]() {
        const int max = box->property("maxLength").toInt();
        if (max <= 0)
            return;
        const QString t = box->toPlainText();
        if (t.size() <= max)
            return;
        // Never half of a surrogate pair at the cut.
        const int keep = t[max - 1].isHighSurrogate() ? max - 1 : max;
        QTextCursor c = box->textCursor();
        const int pos = qMin(c.position(), keep);
        QSignalBlocker block(box);
        box->setPlainText(t.left(keep));
        c = box->textCursor();
        c.setPosition(pos);
        box->setTextCursor(c);
    });
}

void EntryBehaviour::focusBox(QWidget* box)
{
    if (!box)
        return;
    // From the outermost page inwards: an inner page comes to the front only once its own page is shown.
    QList<QWidget*> pages;
    for (QWidget* w = box; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QStackedWidget*>(w->parentWidget()))
            pages.prepend(w);
    for (QWidget* page : pages) {
        auto* stack = static_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
    box->setFocus(Qt::OtherFocusReason);
}

void EntryBehaviour::setCancelButton(QWidget* window, QAbstractButton* button)
{
    if (EntryBehaviour* b = of(window))
        b->m_cancel = button;
    else if (window)
        window->setProperty("cancelButton", QVariant::fromValue<QObject*>(button));
}

void EntryBehaviour::setEscapeCancels(QWidget* window, bool on)
{
    if (EntryBehaviour* b = of(window))
        b->m_escapeCancels = on;
    else if (window)
        window->setProperty("escapeCancels", on);
}

void EntryBehaviour::watch(QWidget* w)
{
    w->installEventFilter(this);
    keepSurrogatePairs(qobject_cast<QLineEdit*>(w));
    keepCleanText(qobject_cast<QPlainTextEdit*>(w));
    const auto children = w->findChildren<QWidget*>();
    for (QWidget* c : children) {
        c->installEventFilter(this);
        keepSurrogatePairs(qobject_cast<QLineEdit*>(c));
        keepCleanText(qobject_cast<QPlainTextEdit*>(c));
    }
    if (w == m_window) {
        // Settings made before the behaviour was installed.
        if (w->property("escapeCancels").isValid())
            m_escapeCancels = w->property("escapeCancels").toBool();
        if (auto* b = qobject_cast<QAbstractButton*>(w->property("cancelButton").value<QObject*>()))
            m_cancel = b;
    }
}

bool EntryBehaviour::inItemView(const QWidget* w) const
{
    for (const QWidget* p = w; p && p != m_window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

QWidget* EntryBehaviour::boxOf(QWidget* w) const
{
    if (QWidget* p = w->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p))
            return p;
    return w;
}

bool EntryBehaviour::enterMovesOn(QWidget* w) const
{
    if (inItemView(w))
        return false;
    QWidget* box = boxOf(w);
    if (box->property("enterAsTab").isValid() && !box->property("enterAsTab").toBool())
        return false;
    if (qobject_cast<QPlainTextEdit*>(box) || qobject_cast<QTextEdit*>(box))
        return false;
    return qobject_cast<QLineEdit*>(box) || qobject_cast<QAbstractSpinBox*>(box) || qobject_cast<QComboBox*>(box)
           || qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box);
}

QAbstractButton* EntryBehaviour::cancelButton() const
{
    if (m_cancel)
        return m_cancel;
    if (!m_window)
        return nullptr;
    return m_window->findChild<QAbstractButton*>(QStringLiteral("cmdCancel"));
}

namespace {
bool isBox(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)
           || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}
}  // namespace

void EntryBehaviour::focusIn(QWidget* w)
{
    if (inItemView(w))
        return;
    QWidget* box = boxOf(w);
    if (!isBox(box))
        return;
    if (m_color.isValid() && !m_saved.contains(box)) {
        m_saved.insert(box, box->palette());
        QPalette p = box->palette();
        p.setColor(QPalette::Base, m_color);
        box->setPalette(p);
    }
    auto selectAll = [](QWidget* b) {
        if (auto* le = qobject_cast<QLineEdit*>(b))
            le->selectAll();
        else if (auto* sb = qobject_cast<QAbstractSpinBox*>(b))
            sb->selectAll();
        else if (auto* cb = qobject_cast<QComboBox*>(b); cb && cb->lineEdit())
            cb->lineEdit()->selectAll();
    };
    selectAll(box);
    // A click that gave the focus places the cursor after this event; select again once it has.
    QPointer<QWidget> later(box);
    QTimer::singleShot(0, box, [later, selectAll]() {
        if (later && later->hasFocus())
            selectAll(later);
    });
}

void EntryBehaviour::focusOut(QWidget* w)
{
    QWidget* box = boxOf(w);
    auto it = m_saved.find(box);
    if (it == m_saved.end())
        return;
    // An inner line edit and its box both lose the focus; only give the colour back when the focus left both.
    QWidget* f = QApplication::focusWidget();
    if (f && (f == box || box->isAncestorOf(f)))
        return;
    box->setPalette(it.value());
    m_saved.erase(it);
}

bool EntryBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    // A window of its own that this one owns (a picker in front of its entry window) keeps its own keys.
    if (w != m_window && w->isWindow())
        return false;
    if (w != m_window && w->window() != m_window && w->window()->windowType() != Qt::Popup)
        return false;
    switch (event->type()) {
    case QEvent::ChildAdded: {
        auto* ce = static_cast<QChildEvent*>(event);
        if (auto* c = qobject_cast<QWidget*>(ce->child()))
            watch(c);
        break;
    }
    case QEvent::ChildPolished: {
        // A box added after the install is only a complete line box by the time it is polished.
        auto* ce = static_cast<QChildEvent*>(event);
        keepSurrogatePairs(qobject_cast<QLineEdit*>(ce->child()));
        keepCleanText(qobject_cast<QPlainTextEdit*>(ce->child()));
        break;
    }
    case QEvent::FocusIn:
        focusIn(w);
        break;
    case QEvent::FocusOut:
        focusOut(w);
        break;
    case QEvent::Destroy:
        m_saved.remove(w);
        break;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int key = ke->key();
        const bool noMods = (ke->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && noMods && w != m_window && !inItemView(w)) {
            // Enter on a focused button presses it.
            // Pressed as Space presses it, so that whatever stands before its click (a save's checks) sees it.
            if (auto* b = qobject_cast<QPushButton*>(w); b && b->isEnabled()) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                QApplication::sendEvent(b, &press);
                QApplication::sendEvent(b, &release);
                return true;
            }
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && noMods && w != m_window && enterMovesOn(w)) {
            QWidget* box = boxOf(w);
            if (auto* cb = qobject_cast<QComboBox*>(box); cb && cb->view() && cb->view()->isVisible())
                return false;  // Enter chooses in an open list
            // The window moves the focus (a date box would take a Tab for its next section).
            QKeyEvent tab(QEvent::KeyPress, ke->modifiers() & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab,
                          ke->modifiers() & Qt::ShiftModifier);
            QApplication::sendEvent(m_window, &tab);
            return true;
        }
        if (key == Qt::Key_Escape && ke->modifiers() == Qt::NoModifier && w == m_window) {
            // Reached the window: no control took it (an open editor or list would have).
            if (!m_escapeCancels)
                return true;
            if (QAbstractButton* b = cancelButton(); b && b->isEnabled() && b->isVisible()) {
                b->click();
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return false;
}

}  // namespace ui

#include "moc_EntryBehaviour.cpp"
