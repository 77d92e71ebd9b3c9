#pragma once

// Registers the payable windows with the menu and opener registries.
void registerPayablesWindows();
