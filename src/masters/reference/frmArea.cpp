#include "masters/reference/frmArea.h"

namespace {
MasterList::Options listOptions()
{
    MasterList::Options o;
    o.caption = QStringLiteral("Master Area");
    o.rightsModule = QStringLiteral("INV_AREA");
    o.enter = MasterList::GridAction::Nothing;
    return o;
}
}  // namespace

frmArea::frmArea() : MasterListWindowOf(listOptions()) { setObjectName(QStringLiteral("frmArea")); }

QString frmArea::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Area '") + dataClass()->ID() + QStringLiteral("' Ini ?");
}
