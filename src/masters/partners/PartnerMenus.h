#pragma once

// Registers the partner windows: the menu items "mnuBP" (the partner register), "mnuSupplier" and
// "mnuCustomer" (the suppliers and customers of the login company and location), and the opener "frmBP"
// through which windows of the core pick a partner (arguments "lookup", "find"; the close handler gets the
// picked partner's BP_Id, BP_Name and BP_Group). Called once at start-up.
void registerPartnerMasters();
