#pragma once

class PartnerRelation;
class QComboBox;

namespace documents {

// The contact persons of the partner `partner` holds (its contact list, PartnerRelation::OpenDataDtl): each
// contact's first and middle name ("D_ND D_NT") in `names` and its number (Autono) in the same order in the
// hidden `ids`, each list ending in one blank entry so that no contact can be chosen; none chosen. A list that
// cannot be read is told once and leaves both lists with the blank entry only; false then.
bool fillContacts(PartnerRelation& partner, QComboBox* names, QComboBox* ids);

// The contact number of the entry `names` shows (its position in `ids`); 0 for none or the blank entry.
int contactNumber(const QComboBox* names, const QComboBox* ids);

}  // namespace documents
