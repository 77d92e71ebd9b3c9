#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

class frmProcess;

// Rebuilding the journals of one kind of posted document over a date range, at the login company and
// location, with the same builders the postings call.
//
// One run is one transaction on oCnn: the login location's headers of the kind's module id dated in the range
// are deleted with their lines, then the location's lines left without a header (matching company, location and number), then
// every posted document of the kind selected by its date column in the range, in number order, gets its
// journal again. Any failure rolls all of it back; nothing of another location is read, deleted or written.
//
// Deliveries end in the same journals, but a delivery's journal of the range that is already what the delivery
// gives now (header and lines, in their order) is left as it stands: its lines keep their sequence numbers and
// its header the time and operator of its writing, since nothing of it was written again. Only the journals of
// the range that no selected delivery gives are deleted first; each other one is compared as its part of the
// run is written, and removed and written again where it differs (GenGLJualChanged); so is a journal standing
// under a selected delivery's number outside the range (its delivery's date changed since it was written) or
// under another module, which would otherwise meet the written one on its key. Once a part finds more
// than three quarters of its journals changed, the rest of the range is written whole, part by part, as the
// first run writes it (each part's journals removed first).
namespace ledger {

struct RegenerationKind {
    QString option;      // the option button's name, "optBeli"
    QString caption;     // its caption, "Pembelian"
    QString table;       // the document table
    QString dateColumn;  // selected by this column
    QString tipe;        // the document's Tipe
    bool positiveOnly;   // only documents whose JlhFaktur is above 0
    QString module;      // the journals' module id (GLTRANS)
    QString success;     // the text after a run that found documents
    bool production;     // offered only at a production location
};

// The twelve kinds, in the order the window offers and tests them.
const QVector<RegenerationKind>& regenerationKinds();

// Reads the link accounts again and answers true when every one the offered kinds need is set: ten at every
// location, and ADJUST, PERSEDIAAN, HPP2 and HPP1 as well at a production location. No answer when they could
// not be read (the connection's error text tells why): the accounts held from before are no answer either.
std::optional<bool> regenerationAccountsSet(bool production);

struct RegenerationResult {
    bool ok = false;
    int documents = 0;  // documents whose journals were written again
    QString message;    // the success text, the no-data text or the failure text
};

// Runs kind `kind` (index into regenerationKinds()) over [from, to]. The progress window, when given, is shown
// with the number of documents as its maximum and stepped once per document. Checks no gate: the caller tests
// the link accounts and the ledger's close date first.
RegenerationResult regenerate(int kind, const QDate& from, const QDate& to, frmProcess* progress = nullptr);

}  // namespace ledger
