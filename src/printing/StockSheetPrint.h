#pragma once

#include <QString>

namespace printing {

// Prints a product's sheet in the report viewer (caption "Stock Packing List"): kind "1" the delivery-scope
// sheet (template "ScopeDel", with the operator as "Operator"), kind "2" the packing sheet ("PackingList").
// The parameters are the company for reports ("PT"), the company's description ("TITLE1"), the location's
// address block ("ALAMAT") and the product name ("STOCKPACKNAME"). Returns false when the kind is neither or
// the template cannot be opened (the report service has told the operator).
bool stockSheetPrint(const QString& kind, const QString& code, const QString& name);

// The address block of the login location under the company name of the printed sheets and orders.
QString locationAddressBlock();

}  // namespace printing
