#pragma once

// The sales-order windows: the menu item "&Order Penjualan" (mnuOrderJual) and the order prints' rows.
void registerOrderJualWindows();
