#pragma once

#include <QString>

// What tells the four service documents apart, held as data: one row per kind, read by the one record class
// (ServiceRecord) and the one list window (ServiceListWindow).
//
// The documents form a chain: a diagnosis names its intake receipt in ServiceNo, a work order its diagnosis,
// a result its work order. The customer and the item live only on the intake receipt, reached through the
// chain by inner joins: every read of a document gives the intake receipt the alias "b" and the partner
// (Inv_BP) the alias "c", and a document whose chain is broken is read nowhere.
struct ServiceKind {
    // A column of another table that names a document of this kind (within the same company and location).
    struct Naming {
        const char* table = "";
        const char* field = "";
        bool isSet() const { return *table != 0; }
    };

    const char* tipe;         // the Tipe column's value; "" for the intake receipt, whose table has no Tipe
    const char* table;
    const char* numberField;  // ServiceNo of the intake, NoFaktur of the others
    const char* dateField;
    const char* prefix;       // of the daily number "<prefix>-yyMMdd999"
    const char* lineTable;    // "" for a document without lines
    const char* closedField;  // the open/closed (cancelled) flag, NULL read as 0; "" for none
    const char* chain;        // the joins after "from <table> a" reaching b (intake) and c (partner)
    const char* chainColumns; // the intake's and partner's columns every read adds to a.*
    const char* customer;     // the customer's column among them
    Naming next;              // the later service document naming this one
    Naming quote;             // the sales quotation naming it (diagnosis): the picker of kind other than "2"
    Naming keepsPosted;       // an unposting passes over a document named here
    bool approval;            // Approve_By: a posting run takes approved documents only
    bool pickerByCustomer;    // the picker keeps to VENDOR_ID (empty: every customer)
    const char* name;         // how the operator's messages name one document of the kind
    const char* nextName;     // ... and the later document naming it
    // Its kind among the drawn sources (drawn::pairs), and the kind of the earlier document it draws on (held
    // and found posted by its save); nullptr: none.
    const char* heldAs = nullptr;
    const char* drawsOn = nullptr;

    bool hasKind() const { return *tipe != 0; }
    bool hasLines() const { return *lineTable != 0; }

    static const ServiceKind& intake();
    static const ServiceKind& diagnosis();
    static const ServiceKind& workOrder();
    static const ServiceKind& result();
};
