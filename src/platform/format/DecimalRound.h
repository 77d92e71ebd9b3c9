#pragma once

namespace textformat {

// The program's roundings of a number to `places` decimals (a negative `places` rounds to tens, hundreds, ...).
// Each takes the value as the decimal of 15 significant digits that a numeric column stores for it, so a tie
// is judged on the decimal value and not on the double's binary approximation: 2.5 x 19.99 (49.974999999999994
// as a double) is the tie 49.975, and 2201.03 / 8 the tie 275.12875. Beyond 15 significant digits a double
// holds no digit that a document could have typed or stored, so nothing but binary noise is given up.
// NaN and infinities come back as they are, and so does a value with no digit below the place.
class DecimalRound {
public:
    // A half goes up, towards positive infinity: 2.345 gives 2.35, -2.345 gives -2.34, -2.5 gives -2 at 0.
    // The rounding of money amounts (clsSystem::XRound and the database function xround).
    static double halfUp(double value, int places);
    // A half goes away from zero: -2.5 gives -3. The database's round() on both backends, and the amounts of
    // the cost layers.
    static double halfAwayFromZero(double value, int places);
    // A half goes to the even neighbour: 0.125 gives 0.12, 0.135 gives 0.14, 2.675 gives 2.68.
    static double halfEven(double value, int places);
    // Rounded down, the digits below the place dropped (towards zero: -2.7 gives -2 at 0). Binary error is
    // not taken for a fraction: a value within half a millionth of a unit of the place below the next step
    // (626,068.9999999 at 0, a product that should have been 626,069) is first taken as that step, so only a
    // true fraction (626,068.99) is dropped. The rupiah VAT's rounding (documents::wholeRupiah).
    static double down(double value, int places);
};

}  // namespace textformat
