#pragma once

#include <QString>

// Small text routines shared by the whole program and the bank-account block of the invoices, which reads through
// the service object. The settings-file routines are in SettingsFile.h: the service object reads its settings
// through them, so they stand below it.

// A random tag for temporary file names: a number from 0 up to 1000 with its fraction, at least four
// characters (left-filled with "0").
QString RandomNo();
// The bank-account block printed on invoices for a cash account; mode "0" adds the payment heading. Empty when
// the account has no row; also when it cannot be read, which is told in words first.
QString BankAccountText(const QString& kasId, const QString& mode);
// The text repeated count times (empty for count 0 or less).
QString Replicate(const QString& text, int count);
