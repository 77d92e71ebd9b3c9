#pragma once

#include <QString>

#include <array>

// The six cascaded discounts a document line takes from the customer discounts: what the quotation,
// sales-order and delivery lines call when a product is put on them.
//
// A row of Inv_Customer_Disc of the company, location and customer passes when each of its category, brand
// and type codes is empty or equal to the product's; of the passing rows the one naming the category wins,
// then the one naming the brand, then the type (an empty code counts for less than a named one). The winner's
// scheme (Inv_SetDisc of the same company and location) gives the six percentages.
struct CustomerDiscount {
    bool matched = false;      // a row passed
    bool schemeFound = false;  // ...and the scheme it names exists
    std::array<double, 6> disc{0, 0, 0, 0, 0, 0};  // the scheme's Disc1..Disc6; zeros unless both hold
    bool failed = false;  // the read failed (its error left in the shared error state): nothing is known
};

// Looks the discount up; a database failure is left in the shared error state and answers `failed`.
// A winning row whose scheme was deleted answers matched without scheme and six zeros: the caller decides
// what its line keeps.
CustomerDiscount customerLineDiscount(const QString& ptid, const QString& loid, const QString& custId,
                                      const QString& kategoriId, const QString& merekId, const QString& tipeId);
