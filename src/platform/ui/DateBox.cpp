#include "platform/ui/DateBox.h"

namespace ui {

DateBox::DateBox(QWidget* parent, const QString& displayFormat) : QDateEdit(QDate::currentDate(), parent)
{
    setDisplayFormat(displayFormat);
    setCalendarPopup(true);
}

}  // namespace ui
