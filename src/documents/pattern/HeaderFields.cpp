// A header box's value as a document holds it.
#include "documents/pattern/HeaderFields.h"

#include "core/Globals.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumericBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

namespace documents {

void putBox(QWidget* box, const QVariant& value)
{
    if (auto* number = qobject_cast<ui::NumericBox*>(box))
        number->setValue(value.toDouble());
    else if (auto* text = qobject_cast<QLineEdit*>(box))
        text->setText(value.toString());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        memo->setPlainText(value.toString());
    else if (auto* date = qobject_cast<ui::DateBox*>(box))
        date->setDate(value.toDate());
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setCurrentText(value.toString());
    else if (auto* check = qobject_cast<QCheckBox*>(box))
        check->setChecked(value.toBool());
}

QVariant boxValue(const QWidget* box)
{
    if (auto* number = qobject_cast<const ui::NumericBox*>(box))
        return number->value();
    if (auto* text = qobject_cast<const QLineEdit*>(box))
        return text->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(box))
        return memo->toPlainText();
    if (auto* date = qobject_cast<const ui::DateBox*>(box))
        return date->date();
    if (auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    if (auto* check = qobject_cast<const QCheckBox*>(box))
        return check->isChecked();
    return {};
}

void freshBox(QWidget* box, Fresh value)
{
    if (value == Fresh::Kept)
        return;
    if (qobject_cast<ui::NumericBox*>(box))
        putBox(box, value == Fresh::One ? 1 : value == Fresh::Vat ? nVAT : 0);
    else if (qobject_cast<ui::DateBox*>(box))
        putBox(box, oSystem->today());
    else if (qobject_cast<QCheckBox*>(box))
        putBox(box, value == Fresh::Ticked);
    else
        putBox(box, value == Fresh::Home ? QStringLiteral("IDR") : QString());
}

}  // namespace documents
