#pragma once

#include <QCheckBox>
#include <QListWidget>
#include <QStringList>

namespace ui {
class FormBuilder;
}

namespace reports {

// A check list of codes (operators, warehouses, companies), with or without a "Check ALL" box: ticking the box
// ticks every code, clearing it clears every code; ticking single codes leaves the box as it is.
class ReportCheckList : public QListWidget {
    Q_OBJECT
public:
    // A list laid out by its window; `all` (when given) is its "Check ALL" box.
    explicit ReportCheckList(QWidget* parent, QCheckBox* all = nullptr);
    // Adds the list under `label` and the box captioned `allCaption` to the form.
    static ReportCheckList* add(ui::FormBuilder& form, const QString& name, const QString& label, const QString& allName,
                                const QString& allCaption);

    QCheckBox* checkAll() const { return m_all; }
    // Replaces the codes, each ticked or not.
    void setCodes(const QStringList& codes, bool ticked);
    void tickAll(bool ticked);
    void setTicked(const QString& code, bool ticked);
    // The ticked codes in list order.
    QStringList ticked() const;
    // The rows ticked, in list order (for a list whose rows stand for ids kept beside it).
    QList<int> tickedRows() const;

private:
    QCheckBox* m_all;
};

}  // namespace reports
