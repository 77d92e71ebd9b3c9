#pragma once

#include <QString>

class QMainWindow;

namespace ui {

// What the program tells on the main window's status line ("SJ-001 telah diposting") stays there until the
// program writes its next note: the status tips of what the mouse crosses (a grid's keys, a menu item's words)
// show on the line only while no note stands. A grid's keys stay in its tool tip meanwhile (showKeyHints).
// A note written with showMessage elsewhere, or the line cleared, ends the note's hold.
void showStatusNote(QMainWindow* main, const QString& note);
// The note standing on `main`'s status line, empty when none does (or when something else was written over it).
QString statusNote(const QMainWindow* main);

}  // namespace ui
