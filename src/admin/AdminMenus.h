#pragma once

// Registers the windows of the administration tools with the main window's registries: the database
// upgrade window (frmUpdateORV, behind the hidden item mnuUpdateServer) and the tools of the menu items
// (frmSQLQuery, ...), each modal. Called once at start-up.
void registerAdminWindows();
