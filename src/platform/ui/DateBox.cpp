#include "platform/ui/DateBox.h"

#include "platform/ui/EntryLimits.h"

namespace ui {

DateBox::DateBox(QWidget* parent, const QString& displayFormat) : QDateEdit(QDate::currentDate(), parent)
{
    setDisplayFormat(displayFormat);
    setCalendarPopup(true);
    // The years both backends and the finance side take (EntryLimits).
    setDateRange(QDate(EntryLimits::kFirstYear, 1, 1), QDate(EntryLimits::kLastYear, 12, 31));
}

}  // namespace ui

#include "moc_DateBox.cpp"
