#pragma once

// Registers the product windows with the main window: the menu item "Daftar Produk" (mnuProduk) shows the one
// shared product list. Called once at start-up.
void registerProductWindows();
