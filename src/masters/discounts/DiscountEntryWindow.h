#pragma once

#include "masters/pattern/MasterEntryWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace ui {
class NumericBox;
}

// The entry windows of the discount masters: the pattern's entry window, shown beside its list instead of
// over it (the list stays usable), with the boxes these windows share: number boxes held to a range and code
// boxes with a picker button and a label for the name of what the code names.
//
// Each window keeps the key of the row it was filled from and writes that row only: the list's data class
// is shared, and a delete or a move in the list while the window is open changes its properties.
class DiscountEntryWindow : public MasterEntryWindow {
    Q_OBJECT
public:
    using MasterEntryWindow::MasterEntryWindow;

protected:
    // A code box with its picker button ("---") and, when nameLabel is given, a label for the name.
    struct Lookup {
        QLineEdit* box = nullptr;
        QPushButton* button = nullptr;
        QLabel* name = nullptr;
    };
    Lookup addLookup(const QString& name, const QString& label, const Column& column, const QString& buttonName,
                     const QString& nameLabel, std::function<QString()> get, std::function<void(const QString&)> set);
    // A number box taking values from `lowest` to `highest` (a value typed outside goes to the nearer bound).
    // A picker on a data class of this window's: the button opens it at the box's code; a pick puts the
    // picked code in the box and its name (where it has one) in the label.
    template <class Picker, class PickData>
    void wirePicker(Picker* picker, PickData* pickData, const Lookup& l)
    {
        connect(l.button, &QPushButton::clicked, this, [picker, pickData, l] { picker->ShowLookUp(pickData, l.box->text()); });
        connect(picker, &Picker::MeClose, this, [pickData, l](bool picked) {
            if (!picked)
                return;
            l.box->setText(pickData->ID());
            if constexpr (requires { pickData->Description(); })
                if (l.name)
                    l.name->setText(pickData->Description());
        });
    }
    // The save's check of a code it looked up (`found`, the look-up's answer): false when found. Otherwise true
    // with the focus on `box` and the operator told `missing`, or, when the look-up could not be read, that
    // failure (pending in the shared error state) instead: a code that could not be read is not one that is not
    // there.
    static bool codeRefused(bool found, const QString& missing, QWidget* box);
    ui::NumericBox* addNumber(const QString& name, const QString& label, const QString& format, double lowest,
                              double highest, std::function<double()> get, std::function<void(double)> set);
};

template <class Data>
class DiscountEntryOf : public DiscountEntryWindow {
public:
    // Shows the window beside the list on the list's data class, for a new row or the list's current row.
    void ShowMe(Data* data, bool isNew)
    {
        setEntryData(data);
        showModeless(isNew);
    }
    Data* dataClass() const { return static_cast<Data*>(entryData()); }
};
