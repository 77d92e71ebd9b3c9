/*
 * Turns a table of keys into help text and puts it on a grid as status tip and tool tip. Names
 * come from keyName, keyHintText joins them, and showKeyHints writes the result to the widget.
 */
#include "KeyHints.h"

#include <QKeySequence>
#include <QSet>
#include <QWidget>

namespace ui {

QString keyName(int key)
{
    switch (key) {
    case Qt::Key_Delete:
        return QStringLiteral("Delete");
    case Qt::Key_Insert:
        return QStringLiteral("Insert");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("Enter");
    case Qt::Key_Escape:
        return QStringLiteral("Esc");
    default:
        return QKeySequence(key).toString(QKeySequence::PortableText);
    }
}

QString keyHintText(const QList<KeyHint>& keys)
{
    QStringList lines;
    QSet<QString> named;
    for (const KeyHint& k : keys) {
        const QString name = keyName(k.key);
        // Duplicates are judged by name, not code: Key_Return and Key_Enter both read "Enter", so
        // only the first is listed.
        if (named.contains(name))
            continue;
        named.insert(name);
        lines << (k.says.isEmpty() ? name : name + QStringLiteral(": ") + k.says);
    }
    return lines.join(QLatin1Char('\n'));
}

void showKeyHints(QWidget* grid, const QList<KeyHint>& keys)
{
    if (!grid)
        return;
    const QString text = keyHintText(keys);
    // A tool tip the window wrote itself stays: the keys are then on the status line alone.
    static const char* const kShown = "keyHintTip";
    // The property holds the text last written here, so a repeated call replaces its own tip.
    if (grid->toolTip().isEmpty() || grid->toolTip() == grid->property(kShown).toString()) {
        grid->setToolTip(text);
        grid->setProperty(kShown, text);
    }
    QString status = text;
    grid->setStatusTip(status.replace(QLatin1Char('\n'), QStringLiteral("   ")));
}

}  // namespace ui
