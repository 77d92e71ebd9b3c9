#pragma once

// Registers the windows of the costing library that windows of earlier libraries open by name: the cost-layer
// browser "frmStockFIFO" (args "code" and "name": the product) for the product list.
void registerCostingWindows();
