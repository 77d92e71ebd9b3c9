#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace ui {

// A key a grid answers and the few words of what it does ("Hapus baris"), as the table that binds the key
// declares them. The grid shows its keys as its status tip (and tool tip), "<key>: <words>" each, built
// from the same table: a key added to a table is shown without another edit.
struct KeyHint {
    int key;
    QString says;
};

// The key's name as the clerk reads it on the keyboard: "F5", "Delete", "Insert", "Enter", "G".
QString keyName(int key);
// "<key>: <words>" per key, one a line, in the table's order; a key declared twice is named once (the first).
QString keyHintText(const QList<KeyHint>& keys);
// The grid's status tip (shown on the main window's status line while the mouse is over the grid, unless a note
// of the program stands there: showStatusNote) set to
// keyHintText on one line, and its tool tip to keyHintText unless the window gave the grid a tool tip of its own.
void showKeyHints(QWidget* grid, const QList<KeyHint>& keys);

}  // namespace ui
