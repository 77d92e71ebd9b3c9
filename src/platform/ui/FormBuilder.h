#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace ui {

class DateBox;
class NumericBox;

// Builds the usual entry window in a few lines: labelled rows (label left, control right) on top, full-width
// parts (grids, tab strips) below them, and a button row at the bottom right. Every control gets the object
// name passed in, its label "lbl" + that name, and the label is the control's buddy (so "&Bulan" works).
//
// When the window is first shown, rows too many for one column are laid side by side in as many columns as
// the screen's width allows and their height needs (arrangeInColumns): a window with a stretching wide part
// (a line grid) keeps its rows within about two fifths of the screen's height, so the grid takes the rest;
// one without keeps them within four fifths; a form within a window that has a line grid outside the form (a tab
// page of a document's header) within a third. Memo boxes are three lines high.
//
//   FormBuilder f(this);
//   auto* code = f.text("txtEntri0", "Kategori Id :", 50, true);
//   auto* name = f.text("txtEntri1", "Keterangan :", 100);
//   auto* sales = f.check("chkSales", "Sales");
//   auto [save, cancel] = f.saveCancel();
class FormBuilder {
public:
    explicit FormBuilder(QWidget* window);

    QLineEdit* text(const QString& name, const QString& label, int maxLength = 0, bool upperCase = false);
    NumericBox* number(const QString& name, const QString& label, const QString& format = QStringLiteral("#,##0.00"));
    DateBox* date(const QString& name, const QString& label);
    QComboBox* combo(const QString& name, const QString& label, const QStringList& items = {}, bool editable = false);
    QCheckBox* check(const QString& name, const QString& caption);
    QPlainTextEdit* memo(const QString& name, const QString& label, int maxLength = 0);
    // A box with a small picker button ("---" by default) beside it.
    std::pair<QLineEdit*, QPushButton*> lookup(const QString& name, const QString& label, int maxLength,
                                               const QString& buttonName, const QString& buttonCaption = QStringLiteral("---"),
                                               bool upperCase = true);
    // A row of any widgets under one label (the first widget is the label's buddy); returns the label.
    QLabel* row(const QString& label, std::initializer_list<QWidget*> widgets, const QString& labelName = QString());
    // A part spanning the whole width (a grid, a tab strip); stretch > 0 lets it take the spare height.
    void addWide(QWidget* widget, int stretch = 1);
    // Buttons of the bottom row, right-aligned in the order added.
    QPushButton* button(const QString& name, const QString& caption, const QString& tip = QString());
    // "&Save" (cmdSave, tip "Save Data") and "&Cancel" (cmdCancel, tip "Cancel"), the latter the window's
    // cancel button for Escape.
    std::pair<QPushButton*, QPushButton*> saveCancel();

    // Lays the rows of `grid` (label and field pairs, `pairWidth` grid columns each) into `columns` columns of
    // pairs, top to bottom and then left to right, balancing the columns' heights.
    static void arrangeInColumns(QGridLayout* grid, int columns);
    // How many columns of pairs the rows of `grid` need so their height stays within `heightBudget`, no more
    // than fit in `width`.
    static int columnsFor(const QGridLayout* grid, int width, int heightBudget);
    // A form's property: the share of the screen's height (percent) its rows may take before they are laid
    // side by side, where the default does not suit (the totals under a document's lines take little).
    static constexpr const char* kHeightShare = "formHeightShare";

    QWidget* window() const { return m_window; }
    QGridLayout* rows() const { return m_rows; }
    QVBoxLayout* layout() const { return m_layout; }
    QHBoxLayout* buttons() const { return m_buttons; }

private:
    QLabel* addRow(const QString& label, QWidget* field, const QString& name);

    QWidget* m_window;
    QVBoxLayout* m_layout;
    QGridLayout* m_rows;
    QHBoxLayout* m_buttons;
    int m_nextRow = 0;
};

}  // namespace ui
