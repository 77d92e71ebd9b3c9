/*
 * Sets up the dialog for one unit's conversions, without a search box and with Enter and double
 * click switched off. Its title takes the unit from the data class shared with the unit list.
 */
#include "masters/reference/frmUOMDtl.h"

frmUOMDtl::frmUOMDtl()
    : MasterListDialogOf({.search = Search::None,
                          .enter = GridAction::Nothing,
                          .doubleClick = GridAction::Nothing,
                          .recordset = 1})
{
    setObjectName(QStringLiteral("frmUOMDtl"));
}

QString frmUOMDtl::caption() const { return QStringLiteral("Konversi Satuan Barang ") + dataClass()->ID(); }

QString frmUOMDtl::deleteQuestion() const { return QStringLiteral("Hapus Data Konversi Satuan Barang Ini ?"); }

#include "moc_frmUOMDtl.cpp"
