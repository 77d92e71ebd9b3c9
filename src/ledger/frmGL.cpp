/*
 * Drives one account list in two roles: picking into an object the caller owns, or browsing on an
 * object of its own. Both entry points fill m_data, m_picker and m_seek before showList(), because
 * loading, picking and closing work from them. closeData() then clears m_data, so each showing has
 * to set it anew.
 */
#include "ledger/frmGL.h"

#include <QKeyEvent>
#include <QTableView>

namespace {

MasterList::Options pickerOptions()
{
    MasterList::Options o;
    o.caption = QStringLiteral("LookUp Account");
    o.toolbar = false;
    o.search = MasterList::Search::Seek;
    o.enter = MasterList::GridAction::Pick;
    o.doubleClick = MasterList::GridAction::Pick;
    return o;
}

}  // namespace

frmGL::frmGL() : MasterListDialog(pickerOptions())
{
    setObjectName(QStringLiteral("frmGL"));
    // The list only picks: the add and delete keys of the list do nothing here.
    tdbGrid->installEventFilter(this);
}

frmGL::~frmGL() = default;

bool frmGL::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tdbGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert || key == Qt::Key_Delete)
            return true;
    }
    return MasterListDialog::eventFilter(watched, event);
}

void frmGL::ShowLookUp(clsGL* data, const QVariant& number, const QVariant& kind)
{
    m_data = data;
    m_data->setLookType(kind.toString());
    m_picker = true;
    m_seek = number;
    showList();
}

void frmGL::ShowMe()
{
    if (!m_own)
        m_own = std::make_unique<clsGL>();
    m_data = m_own.get();
    m_picker = false;
    m_seek = QVariant();
    showList();
}

void frmGL::onLoad()
{
    MasterListDialog::onLoad();
    if (m_picker)
        seekTo(m_seek);
}

void frmGL::pickRecord()
{
    // With no open recordset, or a position past the last row, the window stays open and nothing
    // is picked.
    db::Recordset* rs = m_data ? m_data->DataSource(0) : nullptr;
    if (!rs || !rs->isOpen() || rs->Eof())
        return;
    m_data->GetData();
    setSaved(true);
    accept();
}

void frmGL::closeData()
{
    if (m_data)
        m_data->CloseData();
    // Only the pointer is dropped: the caller or m_own still holds the object.
    m_data = nullptr;
}

#include "moc_frmGL.cpp"
