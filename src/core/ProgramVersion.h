#pragma once

#include <QString>

// The program's own version, "major.minor.revision" (each a plain decimal number), and the comparison of
// version texts as numbers part by part, so that 2.1.10 is newer than 2.1.9.
namespace ProgramVersion {

QString text();
// Tests start the program as another version; an empty text goes back to the built one.
void setOverride(const QString& version);
// True when the text is a version: dot-separated whole numbers.
bool isValid(const QString& version);
// <0, 0 or >0 as a is older than, equal to or newer than b (missing trailing parts count as 0).
int compare(const QString& a, const QString& b);

}  // namespace ProgramVersion
