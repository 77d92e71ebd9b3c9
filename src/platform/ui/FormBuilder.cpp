#include "platform/ui/FormBuilder.h"

#include "platform/ui/DateBox.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/NumericBox.h"

namespace ui {

FormBuilder::FormBuilder(QWidget* window) : m_window(window)
{
    m_layout = new QVBoxLayout(window);
    m_rows = new QGridLayout();
    m_rows->setColumnStretch(1, 1);
    m_layout->addLayout(m_rows);
    m_buttons = new QHBoxLayout();
    m_buttons->addStretch(1);
    m_layout->addLayout(m_buttons);
}

QLabel* FormBuilder::addRow(const QString& label, QWidget* field, const QString& name)
{
    field->setObjectName(name);
    auto* l = new QLabel(label, m_window);
    l->setObjectName(QStringLiteral("lbl") + name);
    l->setBuddy(field);
    m_rows->addWidget(l, m_nextRow, 0);
    m_rows->addWidget(field, m_nextRow, 1);
    ++m_nextRow;
    return l;
}

QLineEdit* FormBuilder::text(const QString& name, const QString& label, int maxLength, bool upperCase)
{
    auto* box = new QLineEdit(m_window);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (upperCase)
        EntryBehaviour::setUpperCase(box);
    addRow(label, box, name);
    return box;
}

NumericBox* FormBuilder::number(const QString& name, const QString& label, const QString& format)
{
    auto* box = new NumericBox(m_window, format);
    addRow(label, box, name);
    return box;
}

DateBox* FormBuilder::date(const QString& name, const QString& label)
{
    auto* box = new DateBox(m_window);
    addRow(label, box, name);
    return box;
}

QComboBox* FormBuilder::combo(const QString& name, const QString& label, const QStringList& items, bool editable)
{
    auto* box = new QComboBox(m_window);
    box->setEditable(editable);
    box->addItems(items);
    addRow(label, box, name);
    return box;
}

QCheckBox* FormBuilder::check(const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, m_window);
    box->setObjectName(name);
    m_rows->addWidget(box, m_nextRow, 1);
    ++m_nextRow;
    return box;
}

QPlainTextEdit* FormBuilder::memo(const QString& name, const QString& label, int maxLength)
{
    auto* box = new QPlainTextEdit(m_window);
    if (maxLength > 0)
        EntryBehaviour::setMaxLength(box, maxLength);
    addRow(label, box, name);
    return box;
}

std::pair<QLineEdit*, QPushButton*> FormBuilder::lookup(const QString& name, const QString& label, int maxLength,
                                                        const QString& buttonName, const QString& buttonCaption,
                                                        bool upperCase)
{
    auto* box = new QLineEdit(m_window);
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (upperCase)
        EntryBehaviour::setUpperCase(box);
    auto* b = new QPushButton(buttonCaption, m_window);
    b->setObjectName(buttonName);
    b->setAutoDefault(false);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(buttonCaption) + 16);
    row(label, {box, b}, QStringLiteral("lbl") + name);
    return {box, b};
}

QLabel* FormBuilder::row(const QString& label, std::initializer_list<QWidget*> widgets, const QString& labelName)
{
    auto* l = new QLabel(label, m_window);
    if (!labelName.isEmpty())
        l->setObjectName(labelName);
    auto* line = new QHBoxLayout();
    bool first = true;
    for (QWidget* w : widgets) {
        w->setParent(m_window);
        line->addWidget(w, first ? 1 : 0);
        if (first) {
            l->setBuddy(w);
            if (labelName.isEmpty() && !w->objectName().isEmpty())
                l->setObjectName(QStringLiteral("lbl") + w->objectName());
        }
        first = false;
    }
    m_rows->addWidget(l, m_nextRow, 0);
    m_rows->addLayout(line, m_nextRow, 1);
    ++m_nextRow;
    return l;
}

void FormBuilder::addWide(QWidget* widget, int stretch)
{
    widget->setParent(m_window);
    m_layout->insertWidget(m_layout->count() - 1, widget, stretch);
}

QPushButton* FormBuilder::button(const QString& name, const QString& caption, const QString& tip)
{
    auto* b = new QPushButton(caption, m_window);
    b->setObjectName(name);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    // Enter in a box moves on; it never presses a button by being the default.
    b->setAutoDefault(false);
    m_buttons->addWidget(b);
    return b;
}

std::pair<QPushButton*, QPushButton*> FormBuilder::saveCancel()
{
    QPushButton* save = button(QStringLiteral("cmdSave"), QStringLiteral("&Save"), QStringLiteral("Save Data"));
    QPushButton* cancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
    EntryBehaviour::setCancelButton(m_window, cancel);
    return {save, cancel};
}

}  // namespace ui
