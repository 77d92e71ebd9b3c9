/*
 * Switches a line edit between two texts for one number: the formatted one at rest and the plain
 * one while it has the focus. Gaining the focus sets m_editing and shows the plain text; from then
 * on value() parses that text, while m_value keeps the last number taken over. Enter or losing the
 * focus runs takeTyped, which stores the parsed number and emits valueChanged if it differs. The
 * validator holds typing and pasting to a pattern and to the precision of a double.
 */
#include "platform/ui/NumericBox.h"

#include "platform/ui/ValueFormat.h"

#include <QFocusEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <cmath>

namespace ui {

namespace {

// The significant digits of a number text ("0012.3400" -> "1234"; "1e+16" -> "1").
QString significantDigits(QStringView text)
{
    QString digits;
    for (const QChar c : text) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (c.isDigit())
            digits += c;
    }
    // Zeros at both ends go, so 1200 and 0.012 both give 12 and a text of zeros gives an empty
    // string. The magnitude is lost, which does not matter when a text is compared with its own
    // parsed value.
    qsizetype b = 0, e = digits.size();
    while (b < e && digits[b] == QLatin1Char('0'))
        ++b;
    while (e > b && digits[e - 1] == QLatin1Char('0'))
        --e;
    return digits.mid(b, e - b);
}

// Digits, one decimal point and (when allowed) a leading minus; and no more digits than a double holds: a
// number whose digits would not all come back (12345678901234567 reads as ...568) is refused as typed, as a
// letter is, so the box never holds a value other than the one shown.
class NumberTextValidator : public QRegularExpressionValidator {
public:
    using QRegularExpressionValidator::QRegularExpressionValidator;
    State validate(QString& input, int& pos) const override
    {
        const State state = QRegularExpressionValidator::validate(input, pos);
        if (state == Invalid)
            return state;
        const QString typed = significantDigits(input);
        if (typed.size() <= 15)  // every decimal of 15 digits survives a double
            return state;
        double v = 0;
        if (!ValueFormat::parseNumber(input, &v) || !std::isfinite(v))
            return Invalid;
        // 1234567890123456 comes back with the same digits and passes; 9007199254740993 comes back
        // ending in 992 and is refused.
        return significantDigits(QString::number(v, 'e', QLocale::FloatingPointShortest)) == typed ? state : Invalid;
    }
};

}  // namespace

NumericBox::NumericBox(QWidget* parent, const QString& format) : QLineEdit(parent), m_format(format)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateValidator();
    showFormatted();
    connect(this, &QLineEdit::editingFinished, this, [this]() {
        if (m_editing)
            takeTyped();
    });
}

double NumericBox::value() const
{
    if (!m_editing)
        return m_value;
    double v = 0;
    return ValueFormat::parseNumber(text(), &v) ? v : 0;
}

void NumericBox::updateValidator()
{
    const QString point = QRegularExpression::escape(ValueFormat::locale().decimalPoint());
    // Both runs of digits are optional, so an empty text, a lone minus or "12." passes and typing
    // can go on.
    const QString pattern = QStringLiteral("^%1\\d*(%2\\d*)?$").arg(m_negative ? QStringLiteral("-?") : QString(), point);
    setValidator(new NumberTextValidator(QRegularExpression(pattern), this));
}

void NumericBox::setAllowNegative(bool on)
{
    m_negative = on;
    updateValidator();
}

void NumericBox::setFormat(const QString& format)
{
    m_format = format;
    if (!m_editing)
        showFormatted();
}

void NumericBox::setValue(double value)
{
    const bool changed = value != m_value;
    m_value = value;
    if (m_editing) {
        QLineEdit::setText(ValueFormat::plain(value));
        selectAll();
    } else {
        showFormatted();
    }
    // Emitted after the text is replaced, so that a slot calling value() during editing parses the
    // new text.
    if (changed)
        emit valueChanged(m_value);
}

void NumericBox::takeTyped()
{
    double v = 0;
    if (!ValueFormat::parseNumber(text(), &v))
        v = 0;
    const bool changed = v != m_value;
    m_value = v;
    if (changed)
        emit valueChanged(m_value);
}

void NumericBox::showFormatted()
{
    // A change of display is no edit, so textChanged stays silent; putting the former state back
    // keeps a block set by a caller.
    const bool blocked = blockSignals(true);
    QLineEdit::setText(m_format.isEmpty() ? ValueFormat::plain(m_value) : ValueFormat::number(m_value, m_format));
    blockSignals(blocked);
}

void NumericBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_editing)
        return;
    m_editing = true;
    const bool blocked = blockSignals(true);
    QLineEdit::setText(ValueFormat::plain(m_value));
    blockSignals(blocked);
    selectAll();
}

void NumericBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_editing)
        return;
    // The text must be read before showFormatted replaces it. The base handler may already have
    // emitted editingFinished and so run takeTyped; a second run finds the same number and emits
    // nothing.
    takeTyped();
    m_editing = false;
    showFormatted();
}

}  // namespace ui

#include "moc_NumericBox.cpp"
