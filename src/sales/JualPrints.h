#pragma once

#include <QString>

class clsJual;

// The delivery-note and invoice prints and the approvals of the sales list, acting on the sale on which the
// list record set of `sale` stands (nothing, silently, on an empty list). Each runs clsJual::GetData first,
// asks and tells the operator through the service object's prompter, and answers true when it changed the
// sale so that the list is to be refreshed.
namespace sales {

// The delivery note, its gates in this order: the customer's credit limit (on Kurs x Total), the layout
// question (half page "Surat_Jalan" / full page "Surat_Jalan2"), the finance confirmation of a cash customer
// (partner terms 0), the direct-print rights ("INV_JUAL_SJ" for an unposted sale, "INV_SJ_REPRINT" for any),
// the batch check of an unposted sale (ValidFaktur), the template, the printer question. After the first real
// print (Print_Click) of an unposted sale the sale is posted through the posting gate (post right 5 of
// "INV_JUAL", close date, lock date): a refusal is told and leaves the sale unposted, so the next print is a
// first print again; a sale another workstation changed after the print read it is not posted, told so (its
// rows read before the print's: documents::readPrinted, documents::postPrinted). `custRefNo` is the list row's
// "CustRefNo".
bool PrintSuratJalan(clsJual& sale, const QString& custRefNo);

// The invoice ("Faktur"): right 4 of "INV_JUAL_FAKTUR", a posted sale only with the reprint right, for an
// unposted sale the batch check (as the delivery note's, naming the product short), the below-cost question, the
// amount in words in the sale currency's name; after a real print UpdatePrint(true).
// A print of an unposted sale posts it as printed: its rows are read before the print's (documents::readPrinted)
// and a sale another workstation changed meanwhile is not posted (documents::PostAsPrinted), told so.
bool PrintFaktur(clsJual& sale);

// True when no product of the sale is sold below its cost (line Amount x the sale's Rate against the part
// rows' HPP of the product); `names` gets the products that are, each followed by CR LF, joined by ",".
bool CheckBelowCost(const QString& number, QString& names);

// Approve ("INV_JUAL_APPROVE" right 5), Un Apprv (right 2) and FC Approve (right 0) of the current sale, each
// applied only while the sale is as the list showed it (clsJual::StampSeen).
bool ApproveSale(clsJual& sale);
bool UnApproveSale(clsJual& sale);
bool FinanceApprove(clsJual& sale);

}  // namespace sales
