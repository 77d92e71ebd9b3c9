/*
 * Draws one boxed text per column in a strip lined up with a table view. Setters only store texts
 * by logical column and request a repaint. Painting reads positions and widths afresh from the
 * grid's header, so the header and scroll signals need only trigger an update.
 */
#include "platform/ui/GridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace ui {

// The parent must also be an ancestor of the grid, because painting maps both widgets into its
// coordinates.
GridFooter::GridFooter(QTableView* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("gridFooter"));
    setAutoFillBackground(true);
    QHeaderView* h = grid->horizontalHeader();
    const auto relayout = [this] { update(); };
    connect(h, &QHeaderView::sectionResized, this, relayout);
    connect(h, &QHeaderView::sectionMoved, this, relayout);
    connect(h, &QHeaderView::geometriesChanged, this, relayout);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, relayout);
}

void GridFooter::setText(int column, const QString& text, Qt::Alignment alignment)
{
    // An empty text still leaves an outlined box; only clear() removes the entry.
    m_texts.insert(column, text);
    m_alignments.insert(column, alignment);
    update();
}

void GridFooter::clear()
{
    m_texts.clear();
    m_alignments.clear();
    update();
}

QSize GridFooter::sizeHint() const { return {100, fontMetrics().height() + 6}; }

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // The pointer turns null once the grid is destroyed, leaving just the background.
    if (!m_grid)
        return;
    const QHeaderView* h = m_grid->horizontalHeader();
    // the grid's cells start after its frame and its row header
    const int left = m_grid->viewport()->mapTo(m_grid, QPoint(0, 0)).x() + m_grid->mapTo(parentWidget(), QPoint(0, 0)).x()
                     - mapTo(parentWidget(), QPoint(0, 0)).x();
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        const int col = it.key();
        if (col >= h->count() || h->isSectionHidden(col))
            continue;
        // The header position already includes scrolling: with left 30 and position -20, the cell
        // starts at 10.
        const QRect cell(left + h->sectionViewportPosition(col), 0, h->sectionSize(col), height());
        // A one-pixel outline extends past its rectangle's width and height, so both shrink by one
        // to stay inside the cell.
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.drawText(cell.adjusted(3, 0, -3, 0), int(m_alignments.value(col, Qt::AlignRight) | Qt::AlignVCenter), it.value());
    }
}

}  // namespace ui

#include "moc_GridFooter.cpp"
