#pragma once

#include <QDateEdit>

namespace ui {

// The date picker of entry windows and dialogs: "dd-MM-yyyy" with a drop-down calendar, today at start, in
// the years 1753 to 9999.
class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr, const QString& displayFormat = QStringLiteral("dd-MM-yyyy"));
};

}  // namespace ui
