#include "platform/ui/NumericBox.h"

#include "platform/ui/ValueFormat.h"

#include <QFocusEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace ui {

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
    const QString pattern = QStringLiteral("^%1\\d*(%2\\d*)?$").arg(m_negative ? QStringLiteral("-?") : QString(), point);
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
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
    takeTyped();
    m_editing = false;
    showFormatted();
}

}  // namespace ui
