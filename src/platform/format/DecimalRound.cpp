#include "platform/format/DecimalRound.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace textformat {
namespace {

enum class Tie { Up, AwayFromZero, Even, Down };

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Whether the rounded magnitude goes one up, for a value that is `twiceRest` halves of a unit past `kept`
// (in units of the place; twiceRest == unit means a tie).
bool bumps(long long kept, long long twiceRest, long long unit, bool negative, Tie tie)
{
    if (tie == Tie::Down)
        return false;  // the rest dropped, whatever it is
    if (twiceRest != unit)
        return twiceRest > unit;
    switch (tie) {
    case Tie::Down: return false;
    case Tie::Up: return !negative;  // towards positive infinity: a negative tie keeps its magnitude
    case Tie::AwayFromZero: return true;
    case Tie::Even: return kept % 2 != 0;
    }
    return false;
}

double exact(double value, int places, Tie tie)
{
    // The 15 significant digits as the whole number `digits` (10^14 <= digits < 10^15) times 10^(exponent - 14).
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    long long digits = 0;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits = digits * 10 + (*p - '0');
    const int exponent = *p ? std::atoi(p + 1) : 0;
    // The digits below the place: `drop` of them.
    const int drop = 14 - exponent - places;
    if (drop <= 0)
        return value;
    const bool negative = value < 0;
    long long kept = 0, rest = digits, unit = 1;
    if (drop <= 15) {
        for (int i = 0; i < drop; ++i)
            unit *= 10;
        kept = digits / unit;
        rest = digits % unit;
    } else {
        unit = -1;  // less than a tenth of a unit: never a half
    }
    if (unit > 0 && bumps(kept, rest * 2, unit, negative, tie))
        ++kept;
    if (kept == 0)
        return 0.0;
    double magnitude;
    if (places >= 0)
        magnitude = places < 16 ? double(kept) / kPow10[places] : double(kept) / std::pow(10.0, places);
    else
        magnitude = double(kept) * (-places < 16 ? kPow10[-places] : std::pow(10.0, -places));
    return negative ? -magnitude : magnitude;
}

double roundTo(double value, int places, Tie tie)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    // Most values lie well away from a half: then the double itself rounds as its 15 digits would (their
    // difference is below 6e-15 of the value, far inside the margin), without writing the digits out.
    if (places >= 0 && places < 16) {
        const double scaled = value * kPow10[places];
        const double size = std::fabs(scaled);
        if (tie == Tie::Down && size < 1e13) {
            // Away from a whole unit the double itself truncates as its 15 digits would.
            const double below = std::floor(size);
            const double fraction = size - below;
            const double margin = size * 1e-13 + 1e-9;
            if (fraction > margin && fraction < 1 - margin)
                return below == 0 ? 0.0 : (value < 0 ? -below : below) / kPow10[places];
            return exact(value, places, tie);
        }
        if (size < 1e13) {
            const double below = std::floor(scaled);
            const double fraction = scaled - below;
            if (std::fabs(fraction - 0.5) > size * 1e-13 + 1e-9) {
                const double whole = fraction > 0.5 ? below + 1 : below;
                return whole == 0 ? 0.0 : whole / kPow10[places];
            }
        }
    }
    return exact(value, places, tie);
}

}  // namespace

double DecimalRound::halfUp(double value, int places) { return roundTo(value, places, Tie::Up); }

double DecimalRound::halfAwayFromZero(double value, int places) { return roundTo(value, places, Tie::AwayFromZero); }

double DecimalRound::halfEven(double value, int places) { return roundTo(value, places, Tie::Even); }

double DecimalRound::down(double value, int places)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    return roundTo(roundTo(value, places + 6, Tie::Up), places, Tie::Down);
}

}  // namespace textformat
