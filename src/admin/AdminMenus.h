#pragma once

// Registers the windows of the administration tools with the main window's registries: the database
// upgrade window (frmUpdateORV, behind the hidden item mnuUpdateServer). Called once at start-up.
void registerAdminWindows();
