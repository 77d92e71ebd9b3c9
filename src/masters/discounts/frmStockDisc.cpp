/*
 * Sets up the shared list window for general discounts, with Enter and double click switched off,
 * and words the delete question with the category code alone.
 */
#include "masters/discounts/frmStockDisc.h"

frmStockDisc::frmStockDisc()
    : DiscountListOf({.caption = QStringLiteral("General Discount"),
                      .rightsModule = QStringLiteral("INV_GENERAL_DISC"),
                      .enter = GridAction::Nothing,
                      .doubleClick = GridAction::Nothing})
{
    setObjectName(QStringLiteral("frmStockDisc"));
}

QString frmStockDisc::deleteQuestion() const
{
    return QStringLiteral("Hapus Data General Discount Kategori '") + dataClass()->ID() + QStringLiteral("' Ini ?");
}

#include "moc_frmStockDisc.cpp"
