#include "platform/ui/ColumnFit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <limits>

namespace ui {

namespace {

// Wider than this in the layout (twips) a left-aligned unformatted column holds free text, not a code.
constexpr int kCodeTwips = 2000;

}  // namespace

bool ColumnFit::isText(int alignment, const QString& format, int layoutTwips)
{
    return alignment == 0 && format.isEmpty() && layoutTwips > kCodeTwips;
}

int ColumnFit::cellMargins(const QWidget* view)
{
    // The item delegate keeps a margin each side of the text, and the grid line takes a pixel.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return 2 * margin + 3;
}

int ColumnFit::cellWidth(const QWidget* view, const QString& text)
{
    return view->fontMetrics().horizontalAdvance(text) + cellMargins(view);
}

QVector<int> ColumnFit::widths(const QVector<Column>& columns, int room)
{
    QVector<int> out(columns.size(), 0);
    int taken = 0, total = 0, yielding = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        out[i] = c.layout;
        if (c.hidden)
            continue;
        if (!c.text && c.needed > c.layout) {
            out[i] = std::max(c.layout, std::min(c.needed, kMaxWidth));
            taken += out[i] - c.layout;
        }
        total += out[i];
        if (c.text)
            yielding += std::max(0, c.layout - std::max(c.needed, c.layout / 2));
    }
    // The text columns give back what the others took, as far as the view is too narrow, each in proportion
    // to what it can give (down to half its width, never below its caption).
    int give = std::min({taken, total - room, yielding});
    if (give <= 0)
        return out;
    int given = 0;
    for (int i = 0; i < columns.size() && given < give; ++i) {
        const Column& c = columns[i];
        if (c.hidden || !c.text)
            continue;
        const int can = std::max(0, c.layout - std::max(c.needed, c.layout / 2));
        const int share = std::min(give - given, int((qint64(give) * can + yielding - 1) / yielding));
        out[i] -= share;
        given += share;
    }
    return out;
}

void ColumnFit::apply(QTableView* view, const QVector<Column>& columns)
{
    // A view not shown yet has no width of its own to share: the text columns keep theirs.
    const int room = view->isVisible() ? view->viewport()->width() : std::numeric_limits<int>::max() / 2;
    const QVector<int> w = widths(columns, std::max(room, 1));
    for (int i = 0; i < columns.size() && i < view->horizontalHeader()->count(); ++i)
        if (!columns[i].hidden && view->columnWidth(i) != w[i])
            view->setColumnWidth(i, w[i]);
}

}  // namespace ui
