#pragma once

// Registers the menu items of the reference masters with the main window's menu registry: categories,
// brands, product types, areas, units, warehouses, salesmen and the exchange-rate viewer. Each item shows
// the one shared instance of its window. Called once at start-up.
void registerReferenceMasters();
