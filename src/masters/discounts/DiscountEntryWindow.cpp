/*
 * Builds the boxes of an entry form and ties each to its data by a binding of small closures. One
 * shows the property in the box, one takes the box's value back into the property, and one empties
 * the box. The getters and setters come from the window, so nothing here knows which data class is
 * edited.
 */
#include "masters/discounts/DiscountEntryWindow.h"

#include "core/clsSystem.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/NumericBox.h"

#include <QLineEdit>
#include <QPushButton>

DiscountEntryWindow::Lookup DiscountEntryWindow::addLookup(const QString& name, const QString& label,
                                                           const Column& column, const QString& buttonName,
                                                           const QString& nameLabel, std::function<QString()> get,
                                                           std::function<void(const QString&)> set)
{
    Lookup l;
    auto [box, button] = form().lookup(name, label, widthOf(column), buttonName);
    l.box = box;
    l.button = button;
    if (!nameLabel.isEmpty()) {
        l.name = new QLabel(this);
        l.name->setObjectName(nameLabel);
        // form().lookup has just added its row, so the last grid row is this one. Adding another
        // row before this point would put the label on the wrong line.
        l.name->setMinimumWidth(200);
        // The name goes after the button, on the box's row.
        if (auto* row = qobject_cast<QBoxLayout*>(form().rows()->itemAtPosition(form().rows()->rowCount() - 1, 1)->layout()))
            row->addWidget(l.name, 1);
    }
    Binding b;
    b.box = box;
    b.show = [box, get] { box->setText(get()); };
    b.take = [box, set] { set(box->text()); };
    QLabel* nameBox = l.name;
    // The name label is emptied here with the box, though showing a row fills the box only; the
    // name has to be set separately.
    b.clear = [box, nameBox] {
        box->clear();
        if (nameBox)
            nameBox->clear();
    };
    b.text = [box] { return box->text(); };
    addBinding(b);
    return l;
}

ui::NumericBox* DiscountEntryWindow::addNumber(const QString& name, const QString& label, const QString& format,
                                               double lowest, double highest, std::function<double()> get,
                                               std::function<void(double)> set)
{
    ui::NumericBox* box = form().number(name, label, format);
    box->setAllowNegative(lowest < 0);
    // With a range of 0 to 100, 120 becomes 100 and -5 becomes 0.
    const auto bounded = [lowest, highest](double v) { return v < lowest ? lowest : (v > highest ? highest : v); };
    connect(box, &ui::NumericBox::valueChanged, box, [box, bounded](double v) {
        // The value set here lies within the range, so a further change signal for it finds
        // nothing to correct and the handler does not go round in a loop.
        if (bounded(v) != v)
            box->setValue(bounded(v));
    });
    Binding b;
    b.box = box;
    b.show = [box, get] { box->setValue(get()); };
    // Bounded again on the way out, so the setter gets a value in the range whatever the box holds
    // then.
    b.take = [box, set, bounded] { set(bounded(box->value())); };
    b.clear = [box] { box->setValue(0); };
    addBinding(b);
    return box;
}

bool DiscountEntryWindow::codeRefused(bool found, const QString& missing, QWidget* box)
{
    if (found)
        return false;
    if (!oSystem->IsError())
        oSystem->SayAlert(missing);
    box->setFocus();
    return true;
}

#include "moc_DiscountEntryWindow.cpp"
