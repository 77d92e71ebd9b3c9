/*
 * Turns text into single Windows-1252 bytes, looking up only the characters whose code differs
 * from their byte.
 */
#include "tax/CodePage.h"

namespace tax {
namespace {

// The characters of bytes 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The index is the offset from 0x80: U+20AC at 0 gives 0x80, U+0178 at 31 gives 0x9F.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QByteArray toWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // UCS-4 joins surrogate pairs, so an emoji gives one "?", not two.
    for (const char32_t c : text.toUcs4())
        out.append(byteOf(c));
    return out;
}

}  // namespace tax
