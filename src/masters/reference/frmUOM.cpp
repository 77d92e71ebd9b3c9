#include "masters/reference/frmUOM.h"

#include "platform/ui/ToolBar.h"

namespace {
MasterList::Options listOptions()
{
    MasterList::Options o;
    o.caption = QStringLiteral("Master Satuan Barang");
    o.rightsModule = QStringLiteral("INV_UOM");
    o.enter = MasterList::GridAction::Nothing;
    return o;
}
}  // namespace

frmUOM::frmUOM() : MasterListWindowOf(listOptions())
{
    setObjectName(QStringLiteral("frmUOM"));
    tlbMenu->addButton(QStringLiteral("Konversi"), QStringLiteral("Konversi"));
}

void frmUOM::onToolbarButton(const QString& key)
{
    if (key == QLatin1String("Konversi"))
        ShowConversion();
}

void frmUOM::ShowConversion()
{
    if (!dataClass() || dataClass()->Eof())
        return;
    dataClass()->GetData();
    if (!m_conversions)
        m_conversions.reset(new frmUOMDtl());
    m_conversions->ShowMe(dataClass());
}

bool frmUOM::refuseDelete()
{
    return usedIn(QStringLiteral("Inv_Stock"), QStringLiteral("Unit"), dataClass()->ID(),
                  QStringLiteral("Kode Satuan ini telah digunakan oleh produk..!!!"));
}

QString frmUOM::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Satuan Barang '") + dataClass()->ID() + QStringLiteral("' Ini ?");
}
