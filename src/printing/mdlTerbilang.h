#pragma once

#include <QString>

// Amounts of money in Indonesian words, for printed documents ("Seratus Rupiah Dua puluh Lima Sen ").
namespace mdlTerbilang {

// The amount in words followed by the unit word, then the cents in words followed by the cent word when
// there are cents. An empty unit word means "Rupiah ", an empty cent word "Sen ". Every word ends with one
// blank, so the text ends with a blank unless the last word given does not. Cents are rounded half up.
// Amounts of 10^15 or more are worded with the trillion group counting on ("Seribu Trilyun "); from 10^18
// on, and for a value that is not a number, the text is empty.
QString Terbilang(double amount, const QString& unitWord = QString(), const QString& centWord = QString());

// A number in words without unit and cent words, as the database function fc_Terbilang gives it in the record
// sets of the printed documents: for a whole number the words of Terbilang less the unit ("Dua puluh Lima ").
// A fraction is taken to 4 decimals and its digits are read one by one after "Koma " ("Dua Koma Nol Lima "
// for 2.05), trailing zeros dropped. Below zero "Negatif " comes first (also when the value rounds to 0);
// 0 is "Nol "; from 10^18 on, and for a value that is not a number, the text is empty.
QString NumberWords(double value);

// 0 to 999 in words; 0 (or a number outside that range) gives the empty text.
QString HundredsToWords(int x);
// "Satu " to "Sembilan belas " for 1 to 19; the empty text otherwise.
QString UnitWord(int n);
// "Dua puluh " to "Sembilan puluh " for the tens digit 2 to 9; the empty text otherwise.
QString TensWord(int digit);

}  // namespace mdlTerbilang
