#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// How the journals of a company treat discounts: with discount lines, the sales, sales-return and cancellation
// journals book the revenue gross (price x quantity) and the line and header discounts on the discount account;
// without, they book the revenue net and write no discount line. The rule is the company's, kept in the database
// (Sys_Jurnal_Rule, one row per company), so that every workstation of a database books one kind of document one
// way: the settings file's GEN_JURNAL_DISC (bGenJurnalDisc) is only the first value, stored by the first
// workstation that needs the rule (its login, or a journal written before any login stored it). From then on the
// stored row rules, whatever a workstation's file says; a workstation whose file says otherwise is told at login
// and books by the company's rule. The program never changes a stored rule.
//
// Every journal builder asks here (ledger's mdlGenGL); nothing else reads bGenJurnalDisc.
namespace JournalRule {

// The login company's rule (sPTID) on oCnn: read, or stored from bGenJurnalDisc when the company has none yet
// (two workstations storing at once keep the first row). nullopt when the database could not be read or written:
// the caller stops its work (oCnn's error text says why); a failed read never stands for either rule.
std::optional<bool> discountLines();

// What the login settles: the company's rule (read, or stored as above) and whether this workstation's settings
// file says otherwise.
struct Settled {
    bool ok = false;             // false: the database could not be read or written
    bool discountLines = false;  // the company's rule
    bool fileDiffers = false;    // bGenJurnalDisc is not the company's rule
};
Settled settle(db::Connection& cnn, const QString& ptid);

// What the operator of a workstation whose file differs reads at login.
QString differsText(bool companyRule);

}  // namespace JournalRule
