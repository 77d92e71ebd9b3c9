#pragma once

#include <QDate>
#include <QString>

namespace ui {
class LineGrid;
}

// The checks the validation of ordering documents makes on each of their lines, one way for every window
// (the messages stay the window's own, since documents word them differently).
namespace documents {

// Whether a later row of `grid` holds the same key as `row` (codes compared without regard to case).
bool keyTakenLater(const ui::LineGrid* grid, int row, int keyCol = 1);

// A date cell against today: empty (nothing to check), a date on or after today, no date at all, or a date
// before today (today itself is accepted).
enum class DateCell { Empty, Valid, NotADate, BeforeToday };
DateCell checkDateCell(const QString& text, const QDate& today);
// The window's refusal of a date cell as checkDateCell finds it: `notADate` or `beforeToday`, or an empty text
// when the cell passes.
QString dateCellRefusal(const QString& text, const QDate& today, const QString& notADate, const QString& beforeToday);

}  // namespace documents
