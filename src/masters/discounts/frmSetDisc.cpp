/*
 * Sets up the shared list window for discount schemes, with Enter to edit and a double click to
 * pick, and words the delete question with the scheme's code.
 */
#include "masters/discounts/frmSetDisc.h"

frmSetDisc::frmSetDisc()
    : DiscountListOf({.caption = QStringLiteral("Setup Discount"),
                      .rightsModule = QStringLiteral("INV_HARGA"),
                      .enter = GridAction::Edit,
                      .doubleClick = GridAction::Pick})
{
    setObjectName(QStringLiteral("frmSetDisc"));
}

QString frmSetDisc::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Setup Discount '") + dataClass()->ID() + QStringLiteral("' Ini ?");
}

#include "moc_frmSetDisc.cpp"
