#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Parts the goods documents' prints share (purchase orders, receipts, returns).
namespace documents {

using PrintParameters = QList<QPair<QString, QString>>;

// The unit word of an amount in words: the description of the currency, "Rupiah" when the currency is not
// found (or, with `blankIsRupiah`, found without a description).
QString currencyWord(const QString& currencyId, bool blankIsRupiah = false);

// The opening parameters of a goods document's print: the amount in words (TERBILANG), its VAT percent (PPN),
// the operator (DIBUAT) and the company (PT).
PrintParameters goodsPrintOpening(const QString& words, double pctPpn);

// The footer of a goods document's print: the header discount (DISKON), the VAT amount (NILAIPPN) and the amount
// due (TOTAL), as plain amounts.
PrintParameters goodsPrintFooter(double discount, double vat, double total);

}  // namespace documents
