#pragma once

#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/DocumentMath.h"
#include "platform/ui/LineGrid.h"

#include <QList>
#include <QMetaProperty>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <type_traits>

namespace documents {

// What a header box shows on a new document: emptied (a number box 0, a date box today, a check box clear), 1
// (a rate), the program's VAT percent, the home currency "IDR", ticked, or left to the window (Kept).
enum class Fresh { Empty, One, Vat, Home, Ticked, Kept };

// A header box's value is its user property: a text box's, a memo's or a combo box's text (a combo box that
// does not list it and takes no typing keeps its choice), a number box's value, a date box's date, a check
// box's tick. freshBox gives it the start value.
void freshBox(QWidget* box, Fresh value);

// The header of an entry window bound to its document in one table, declared once in the constructor: each
// box filled from the data class's member when a document loads (`load`), set to its start value for a new
// one (`clear`), and read into the save draft's member at the save (`save`), in the order declared. A box
// without a member on one side (nullptr) is left out of that step; what a box does otherwise (a code looked
// up, a list chosen by its position) the window writes beside the table.
template <class Data, class Draft>
class HeaderFields {
public:
    using enum Fresh;
    enum Flag { Trimmed = 1 };  // the draft takes the text without its outer blanks

    template <class From, class To>
    HeaderFields& bind(QWidget* box, From from, To to, Fresh fresh = Fresh::Empty, int flags = 0)
    {
        const QMetaProperty value = box->metaObject()->userProperty();
        m_fields.append({box, fresh,
                         [=](const Data& data) {
                             if constexpr (!std::is_null_pointer_v<From>)
                                 value.write(box, QVariant::fromValue(data.*from));
                         },
                         [=](Draft& draft) {
                             if constexpr (!std::is_null_pointer_v<To>) {
                                 using T = std::remove_reference_t<decltype(draft.*to)>;
                                 const QVariant v = value.read(box);
                                 if constexpr (std::is_same_v<T, QString>)
                                     draft.*to = flags & Trimmed ? v.toString().trimmed() : v.toString();
                                 else if constexpr (std::is_same_v<T, int>)
                                     draft.*to = int(v.toDouble());
                                 else
                                     draft.*to = v.value<T>();
                             }
                         }});
        return *this;
    }

    void load(const Data& data) const
    {
        for (const Field& f : m_fields)
            f.load(data);
    }
    void clear() const
    {
        for (const Field& f : m_fields)
            freshBox(f.box, f.fresh);
    }
    void save(Draft& draft) const
    {
        for (const Field& f : m_fields)
            f.save(draft);
    }

private:
    struct Field {
        QWidget* box;
        Fresh fresh;
        std::function<void(const Data&)> load;
        std::function<void(Draft&)> save;
    };
    QList<Field> m_fields;
};

// The charges grid (the columns of DocumentData::chargesLayout) read for a save: one charge per row with an
// account; `more` reads what a document's charge adds.
template <class Charge>
QList<Charge> chargesOf(const ui::LineGrid* grid, const std::function<void(Charge&, int row)>& more = {})
{
    using C = DocumentEntryWindow::Charges;
    QList<Charge> out;
    for (int r : DocumentEntryWindow::keyedRows(grid, C::Account)) {
        Charge c;
        c.accId = grid->textMatrix(r, C::Account).trimmed();
        c.description = grid->textMatrix(r, C::Description);
        c.unit = grid->textMatrix(r, C::Unit);
        c.qty = cellNumber(grid->textMatrix(r, C::Qty));
        c.harga = cellNumber(grid->textMatrix(r, C::Price));
        c.amount = cellNumber(grid->textMatrix(r, C::Amount));
        if (more)
            more(c, r);
        out << c;
    }
    return out;
}

}  // namespace documents
