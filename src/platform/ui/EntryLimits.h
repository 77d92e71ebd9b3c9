#pragma once

#include <QDate>
#include <QString>

#include <functional>

class Prompter;
class QWidget;

namespace ui {

// What the database columns hold, checked on an entry window before it saves, the same for both backends:
// numbers below 10^15 in size (the money and quantity columns keep 15 whole digits; SQLite would store more,
// PostgreSQL refuses them) and dates in the years 1753 to 9999 (outside them SQLite's date functions give
// NULL and PostgreSQL's date columns or the finance side refuse them).
//
// Every entry window (ui::EntryWindow) runs the check when its save button ("cmdSave") is clicked, before
// the window's own save sees the click: a value that does not fit never reaches a save.
//
// check() walks the window's number boxes, date boxes and the number and date cells of its line grids (a
// column with a number or date format, or holding numbers or dates) in the order they were made, read-only
// number boxes (totals computed from the rest) last, and refuses
// the first value that does not fit: it tells the operator so (message()), naming the field by the label of the box or the caption of the grid column, and puts the focus there.
// Cells that read as no number or date at all are left to the window's own checks.
class EntryLimits {
public:
    static constexpr double kNumberLimit = 1e15;
    static constexpr int kFirstYear = 1753;
    static constexpr int kLastYear = 9999;

    static bool numberFits(double value);
    static bool dateFits(const QDate& date);  // an empty (invalid) date fits: it is stored as no date

    // True when every value fits; false after the alert.
    static bool check(QWidget* window, Prompter* prompter);
    // Where the alert goes when an entry window checks before its save (the service object's prompter, set
    // by the core at start-up); nullptr shows nothing.
    static void setPrompterSource(std::function<Prompter*()> source);
    static Prompter* prompter();
    // The message for a field that does not fit, in the words the system uses for a limit:
    // "<field> tidak boleh lebih dari 999,999,999,999,999...!!!" (kurang dari -999,... for a negative number),
    // "<field> yang dimasukkan tidak valid...!!!" for a date.
    enum class Misfit { TooLarge, TooSmall, Date };
    static QString message(const QString& field, Misfit misfit);
    // The name the operator knows a box by: its label's text (without '&' and a closing ':'), else its
    // accessible name, else its object name.
    static QString fieldName(const QWidget* box);
};

}  // namespace ui
