#pragma once

// Registers the windows of every library with the main window's menus and the opener registry: what the
// program does at start-up, and what a test walking every registered window does first.
void registerProgramWindows();
