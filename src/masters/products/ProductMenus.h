#pragma once

// Registers the product windows with the main window: the menu item "Daftar Produk" (mnuProduk) shows the one
// shared product list, "Setup &Harga Jual" (mnuHargaJual) the selling-price setup; and the side windows the
// product list opens by name for its current product ("code", "name"): frmGroupStock, frmStockInfo,
// frmStockGdgMaxMin (modal) and the two sheets frmStockScope and frmStockPack (one window per product).
// Called once at start-up.
void registerProductWindows();
