#include "masters/reference/frmUOMDtl.h"

namespace {
MasterList::Options listOptions()
{
    MasterList::Options o;
    o.search = MasterList::Search::None;
    o.enter = MasterList::GridAction::Nothing;
    o.doubleClick = MasterList::GridAction::Nothing;
    o.recordset = 1;
    return o;
}
}  // namespace

frmUOMDtl::frmUOMDtl() : MasterListDialog(listOptions()) { setObjectName(QStringLiteral("frmUOMDtl")); }

void frmUOMDtl::ShowMe(clsUOM* data)
{
    m_uom = data;
    showList();
}

QString frmUOMDtl::caption() const { return QStringLiteral("Konversi Satuan Barang ") + m_uom->ID(); }

QString frmUOMDtl::deleteQuestion() const { return QStringLiteral("Hapus Data Konversi Satuan Barang Ini ?"); }

void frmUOMDtl::createEntry()
{
    m_entry.reset(new frmUOMDtlIn());
    connect(m_entry.get(), &frmUOMDtlIn::MeClose, this, [this](bool saved) {
        if (saved)
            RefreshData();
    });
}

void frmUOMDtl::closeData()
{
    if (m_uom)
        m_uom->CloseDataDtl();
    m_uom = nullptr;
}
