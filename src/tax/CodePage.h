#pragma once

#include <QByteArray>
#include <QString>

// The export files are single-byte text for the tax authority's import tools: Windows-1252. A character that
// code page cannot hold (an emoji, a CJK letter) is written as "?", one per character.
namespace tax {

QByteArray toWindows1252(const QString& text);

}  // namespace tax
