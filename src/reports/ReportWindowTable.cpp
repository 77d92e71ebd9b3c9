/*
 * Two constant tables, keyed by window class, say where a report window goes when it opens and
 * what the print routine adds to its request. Both lookups walk their table from the top and hand
 * out a pointer into it, so the caller frees nothing and may keep the pointer while the program
 * runs. A new report window needs a row in each table.
 */
#include "reports/ReportWindowTable.h"

namespace reports {

namespace {

using P = Opening::Placement;

// Values follow the field order of Opening, so a field inserted in the struct shifts every row.
// The first row keeps three instances of frmRepBeli, modes 1 to 3, each placed 400 twips from the
// top (about 27 pixels at 96 dpi).
const std::vector<Opening> kOpenings = {
    {"frmRepBeli", {"1", "2", "3"}, P::Top, 400},
    {"frmRepJual", {}, P::Top, 200},
    {"frmRepUmurHtg", {}, P::Top, 400},
    {"frmRepUmurPtg", {}, P::Top, 400},
    {"frmRepValAP", {}, P::Top, 400},
    {"frmRepValAR", {}, P::Top, 400},
    {"frmRepSupplier", {}, P::Top, 400},
    {"frmRepCustomer", {}, P::Top, 400},
    {"frmRepVendor", {"S", "C"}, P::Top, 400},
    {"frmRepKasGIro", {}, P::Centred, 0, true},
    {"frmRepTitipDO", {}, P::Top, 400},
    {"frmRepStock", {}, P::Top, 400},
    {"frmRepAdj", {}, P::Top, 400},
    {"frmRepHPP", {}, P::Top, 200},
    {"frmRepUmurstock", {}, P::Centred, 0},
    {"frmRepOrder", {"B", "S", "Q", "R"}, P::Top, 400},
    {"frmRepPanjar", {}, P::Top, 400},
    {"frmRepCharges", {}, P::Top, 400},
    {"frmRepARDue", {}, P::None, 0},
    {"frmRepNota", {}, P::None, 0},
    {"frmRepPajak", {}, P::None, 0},
    {"frmRepService", {}, P::None, 0},
};

// The right parameters of the windows still to come are added with their windows.
const std::vector<Printing> kPrintings = {
    {"frmRepBeli", true, true, {}, {{"ISHARGA", "INV_AP", 5, "Y", "N", {"1"}}}},
    {"frmRepJual", true, true, {}, {{"HIDE", "INV_GEN_GL", 4, "0", "1", {}}}},
    {"frmRepUmurHtg", true, true, {}, {}},
    {"frmRepUmurPtg", true, true, {}, {}},
    {"frmRepValAP", true, true, {}, {}},
    {"frmRepValAR", true, true, {}, {}},
    {"frmRepSupplier", true, true, {}, {}},
    {"frmRepCustomer", true, true, {}, {}},
    {"frmRepVendor", true, false, {}, {}},
    {"frmRepKasGIro", true, false, {}, {}},
    {"frmRepTitipDO", true, false, {}, {}},
    {"frmRepStock", true, false, {}, {}},
    {"frmRepAdj", true, false, {}, {{"ISHARGA", "INV_STOCK", 5, "Y", "N", {}}}},
    {"frmRepHPP", true, false, {}, {}},
    {"frmRepUmurstock", true, false, {}, {}},
    {"frmRepOrder", true, true, {"B", "S", "Q"},
     {{"RIGHT", "INV_ORDER_BELI", 5, "1", "0", {"B"}}, {"RIGHT", "INV_GEN_GL", 4, "1", "0", {"S"}},
      {"RIGHT", "INV_QUOTATION", 5, "1", "0", {"Q"}}, {"RIGHT", "INV_PR", 5, "1", "0", {"R"}}}},
    {"frmRepPanjar", true, false, {}, {}},
    {"frmRepCharges", true, false, {}, {}},
    {"frmRepARDue", false, false, {}, {}},
    {"frmRepNota", true, false, {}, {}},
    {"frmRepPajak", true, false, {}, {}},
    {"frmRepService", true, false, {}, {}},
};

}  // namespace

const std::vector<Opening>& openings() { return kOpenings; }

const Opening* openingOf(const QString& windowClass)
{
    // The comparison is exact and case-sensitive: frmRepKasGIro is found, frmRepKasGiro is not.
    // With two equal names the first row would win.
    for (const Opening& o : kOpenings)
        if (o.windowClass == windowClass)
            return &o;
    return nullptr;
}

// For frmRepOrder the row holds four RIGHT entries with one mode each, so mode B takes only the
// INV_ORDER_BELI one.
const Printing* printingOf(const QString& windowClass)
{
    for (const Printing& p : kPrintings)
        if (p.windowClass == windowClass)
            return &p;
    return nullptr;
}

}  // namespace reports
