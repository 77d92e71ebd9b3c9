#pragma once

// How a failed check prints Qt strings: the text itself, quoted where GoogleTest prints a value.

#include <QString>

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
