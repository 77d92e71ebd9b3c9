#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class QWidget;

namespace ui {

class LineGrid;

// What an entry window's boxes show, as a set of "name=value" entries (sorted): text, memo, number, date,
// combo and check boxes by their object name, line grids cell by cell on the rows `lineRows` gives (every line
// when none is given). Editors inside a grid, a combo or a spin box belong to it and are read through it. Two
// states compare equal when nothing typed differs; a window keeps the state it loaded or saved and asks before
// discarding a different one.
QStringList entryState(const QWidget* window, const std::function<QList<int>(const LineGrid*)>& lineRows = {});

}  // namespace ui
