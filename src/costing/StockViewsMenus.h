#pragma once

// Registers the stock views of the costing library in OpenerRegistry: "frmStockWH" (args "code", "name"),
// "frmSaldoStock" and "frmHistory" (args "code"), and the two rebuild commands "RecalcStockFifo" ("code") and
// "RecalcAllStockFifo".
void registerStockViews();
