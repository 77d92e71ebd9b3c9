/*
 * Plain checks on one document line: a repeated key is looked for in the rows below it, and a date
 * cell is sorted into one of four states that can then be turned into the window's refusal text.
 */
#include "documents/pattern/DocumentLineChecks.h"

#include "documents/pattern/DocumentMath.h"
#include "platform/ui/LineGrid.h"

namespace documents {

bool keyTakenLater(const ui::LineGrid* grid, int row, int keyCol)
{
    const QString code = grid->textMatrix(row, keyCol).trimmed();
    if (code.isEmpty())
        return false;
    // Only rows below are searched, so with equal codes in rows 2 and 5, row 2 reports the repeat
    // and row 5 does not.
    for (int later = row + 1; later < grid->rows(); ++later)
        if (grid->textMatrix(later, keyCol).trimmed().compare(code, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

DateCell checkDateCell(const QString& text, const QDate& today)
{
    if (text.trimmed().isEmpty())
        return DateCell::Empty;
    const QDate d = cellDate(text);
    if (!d.isValid())
        return DateCell::NotADate;
    return d < today ? DateCell::BeforeToday : DateCell::Valid;
}

QString dateCellRefusal(const QString& text, const QDate& today, const QString& notADate, const QString& beforeToday)
{
    switch (checkDateCell(text, today)) {
    case DateCell::NotADate:
        return notADate;
    case DateCell::BeforeToday:
        return beforeToday;
    default:
        return QString();
    }
}

}  // namespace documents
