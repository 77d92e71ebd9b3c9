#pragma once

#include <QString>

// Settings-file access and small text routines shared by the whole program.

// Value of `key` in `section` of the profile file (sections and keys matched without regard to case; blanks
// around the value and one pair of enclosing quotes dropped; at most 254 characters), or `def` when the file,
// the key or its value is missing or empty.
QString ReadINI(const QString& file, const QString& section, const QString& key, const QString& def);
// Writes the value (with every CR and LF taken out) under the key, creating the section or key when needed.
// A failure is ignored.
void WriteINI(const QString& file, const QString& section, const QString& key, const QString& value);

// A random tag for temporary file names: a number from 0 up to 1000 with its fraction, at least four
// characters (left-filled with "0").
QString RandomNo();
// The bank-account block printed on invoices for a cash account; mode "0" adds the payment heading.
QString BankAccountText(const QString& kasId, const QString& mode);
// The text repeated count times (empty for count 0 or less).
QString Replicate(const QString& text, int count);

// The leading number of a text as the settings reader takes it: leading blanks skipped, an optional sign,
// digits and one decimal point; 0 when the text does not begin with a number.
double LeadingNumber(const QString& text);
