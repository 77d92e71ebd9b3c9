#pragma once

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QTableView;

namespace ui {

// The footer line of a list grid: one text per grid column (the totals under a list), drawn under the
// column it belongs to and following the grid as its columns are resized, moved, hidden or scrolled. A
// window puts it right under its grid. Texts of columns that are not set are empty.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(QTableView* grid, QWidget* parent = nullptr);

    void setText(int column, const QString& text, Qt::Alignment alignment = Qt::AlignRight);
    QString text(int column) const { return m_texts.value(column); }
    void clear();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QTableView> m_grid;
    QMap<int, QString> m_texts;
    QMap<int, Qt::Alignment> m_alignments;
};

}  // namespace ui
