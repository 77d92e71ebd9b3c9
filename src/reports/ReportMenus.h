#pragma once

// Registers the report windows with the opener registry under their class names, so the report menu's items
// open them (with the item's mode) and come alive.
void registerReportWindows();
