#pragma once

// Registers the discount windows: the menu items "Setup Discount" (mnuSetupDisc), "General Discount"
// (mnuGeneralDisc) and "Special Promo" (mnuSpecialPromo), and the openers other windows ask for by name:
// frmCustDisc {"code": customer} for the customer list, frmPromo {"code": product} and frmDiscView
// {"data": the product list's clsStock*} for the product list. Called once at start-up.
void registerDiscountWindows();
