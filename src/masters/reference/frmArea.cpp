/*
 * Sets up the area list by handing the pattern window its caption, rights module and delete word;
 * no in-use table is given.
 */
#include "masters/reference/frmArea.h"

frmArea::frmArea()
    : MasterListWindowOf({.caption = QStringLiteral("Master Area"),
                          .rightsModule = QStringLiteral("INV_AREA"),
                          .enter = GridAction::Nothing,
                          .deleteWord = QStringLiteral("Area")})
{
    setObjectName(QStringLiteral("frmArea"));
}

#include "moc_frmArea.cpp"
