#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/GridColumn.h"

namespace ui {

// What the grid binding needs of a data class: its record sets by index (0 the main list; other numbers the
// class's further sets, such as lines) and the layout of its list grid.
class DataClass {
public:
    virtual ~DataClass() = default;
    // The record set with that index, or nullptr when the class holds none.
    virtual db::Recordset* DataSource(int tipe = 0) = 0;
    // A copy of the list layout; empty before the class has built it.
    virtual ColumnLayout ListField() const = 0;
};

}  // namespace ui
