#include "admin/frmAnnouncement.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmPeriode.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/Grid.h"
#include "platform/ui/OpeningRead.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

MasterList::Options announcementOptions()
{
    MasterList::Options o;
    o.caption = QStringLiteral("Announcement");
    o.rightsModule = QStringLiteral("INV_ANNOUNCEMENT");
    o.search = MasterList::Search::None;
    o.entryInWindow = true;
    return o;
}

}  // namespace

frmAnnouncement::frmAnnouncement() : MasterListDialog(announcementOptions())
{
    setObjectName(QStringLiteral("frmAnnouncement"));
    // The toolbar holds New, Edit and Delete only.
    if (QAction* refresh = tlbMenu->button(QStringLiteral("Refresh")))
        refresh->setVisible(false);
    auto* entry = new QGridLayout;
    dtpDate = new ui::DateBox(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    auto* lblDate = new QLabel(QStringLiteral("Tanggal"), this);
    lblDate->setBuddy(dtpDate);
    txtEntri1 = new QPlainTextEdit(this);
    txtEntri1->setObjectName(QStringLiteral("txtEntri1"));
    txtEntri1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtEntri1->setTabChangesFocus(true);
    txtEntri1->setFixedHeight(80);
    ui::EntryBehaviour::setMaxLength(txtEntri1, 200);
    auto* lblText = new QLabel(QStringLiteral("Announcement"), this);
    lblText->setBuddy(txtEntri1);
    entry->addWidget(lblDate, 0, 0);
    entry->addWidget(dtpDate, 0, 1, Qt::AlignLeft);
    entry->addWidget(lblText, 1, 0, Qt::AlignTop);
    entry->addWidget(txtEntri1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("Save Data"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdSave, cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* box = qobject_cast<QVBoxLayout*>(QWidget::layout());
    box->addLayout(entry);
    box->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &frmAnnouncement::save);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAnnouncement::cancel);
}

frmAnnouncement::~frmAnnouncement() = default;

void frmAnnouncement::ShowMe() { show(false); }

void frmAnnouncement::ShowLookUp()
{
    // After the log-in the window comes only with something to tell: none of the last 30 days, no window. A read
    // that failed is told as the window's failed opening is.
    const ui::OpeningRead read;
    const std::optional<bool> any = clsAnnouncement::AnyLookUp(m_today.isValid() ? m_today : QDate::currentDate());
    if (!any) {
        // (Not shown yet, the window has no title of its own: named by its caption.)
        read.tell(announcementOptions().caption);
        return;
    }
    if (*any)
        show(true);
}

void frmAnnouncement::show(bool lookup)
{
    m_lookup = lookup;
    m_data = std::make_unique<clsAnnouncement>();
    showList();
}

void frmAnnouncement::onLoad()
{
    if (!m_today.isValid())
        m_today = QDate::currentDate();
    m_periode = std::make_unique<frmPeriode>(this);
    connect(m_periode.get(), &frmPeriode::MeClose, this, [this](bool ok) {
        if (ok)
            chooseMonth();
    });
    m_data->Periode1 = m_today.addDays(-30);
    m_data->Periode2 = m_today;
    m_monthChosen = false;
    MasterListDialog::onLoad();
    m_new = m_data->Eof();
    setEntryMode(false, m_lookup);
    showCurrent();
}

void frmAnnouncement::openData()
{
    if (m_lookup)
        m_data->OpenDataLookUp(m_today);
    else
        m_data->OpenData();
}

void frmAnnouncement::closeData()
{
    m_periode.reset();
    if (m_data)
        m_data->CloseData();
}

void frmAnnouncement::afterBind()
{
    if (auto* model = qobject_cast<ui::RecordsetModel*>(tdbGrid->model()))
        connect(model, &ui::RecordsetModel::currentRowChanged, this, &frmAnnouncement::rowChanged, Qt::UniqueConnection);
}

void frmAnnouncement::refreshRows()
{
    tdbGrid->viewport()->update();
    m_data->Refresh();
    m_new = m_data->Eof();
}

void frmAnnouncement::setEntryMode(bool editing, bool lookup)
{
    m_editing = editing;
    for (const char* key : {"New", "Edit", "Delete"})
        tlbMenu->setButtonEnabled(QString::fromLatin1(key), !editing && !lookup);
    cmdSave->setEnabled(editing && !lookup);
    cmdCancel->setEnabled(editing && !lookup);
    dtpDate->setEnabled(editing);
    txtEntri1->setReadOnly(!editing);
}

void frmAnnouncement::rowChanged(int) { showCurrent(); }

void frmAnnouncement::showCurrent()
{
    if (m_data->Eof()) {
        clearEntry();
        return;
    }
    m_data->GetData();
    dtpDate->setDate(m_data->Tanggal);
    txtEntri1->setPlainText(m_data->Keterangan);
}

void frmAnnouncement::clearEntry()
{
    dtpDate->setDate(m_today);
    txtEntri1->clear();
}

void frmAnnouncement::showEntry(bool isNew)
{
    m_new = isNew;
    if (isNew) {
        setEntryMode(true, false);
        clearEntry();
    } else {
        showCurrent();
        setEntryMode(true, false);
    }
    txtEntri1->setFocus();
}

bool frmAnnouncement::onGridKey(int key)
{
    if (key != Qt::Key_F3)
        return false;
    m_periode->Bulan = m_data->Periode1.month();
    m_periode->Tahun = m_data->Periode1.year();
    m_periode->ShowMe();
    return true;
}

void frmAnnouncement::chooseMonth()
{
    const QDate first(m_periode->Tahun, m_periode->Bulan, 1);
    if (!first.isValid())
        return;
    const QDate shownFrom = m_data->Periode1, shownTo = m_data->Periode2;
    m_data->Periode1 = first;
    m_data->Periode2 = QDate(first.year(), first.month(), clsSystem::LastDay(first));
    // The company's and location's list, also when the window came up after the login.
    nErrNo = 0;
    m_data->OpenData();
    if (oSystem->IsError()) {
        // Told; the list shows again what it showed (the failed read closed its rows), never an empty month
        // taken for one without announcements.
        m_data->Periode1 = shownFrom;
        m_data->Periode2 = shownTo;
        if (m_monthChosen)
            m_data->OpenData();
        else
            openData();
        if (oSystem->IsError())
            return;
    } else {
        m_monthChosen = true;
    }
    m_new = m_data->Eof();
    ui::Grid::SetGrid(m_data.get(), tdbGrid, m_data->ListField(), 0);
    afterBind();
    showCurrent();
}

void frmAnnouncement::save()
{
    if (txtEntri1->toPlainText().trimmed().isEmpty()) {
        oSystem->SayAlert(QStringLiteral("Pengumuman tidak boleh kosong...!!!"));
        txtEntri1->setFocus();
        return;
    }
    if (!oSystem->AskDialog(QStringLiteral("Simpan perubahan data Pengumuman ini... ?")))
        return;
    m_data->Tanggal = dtpDate->date();
    m_data->Keterangan = txtEntri1->toPlainText();
    m_data->UpdateData(m_new);
    if (oSystem->IsExists(QStringLiteral("Announcement '") + m_data->Keterangan + QLatin1Char('\''))) {
        txtEntri1->setFocus();
        return;
    }
    if (oSystem->IsError())
        return;
    if (m_new) {
        // Ready for the next one; the list shows the new rows after Cancel.
        clearEntry();
        txtEntri1->setFocus();
        return;
    }
    RefreshData();
    setEntryMode(false, false);
    tdbGrid->setFocus();
}

void frmAnnouncement::cancel()
{
    setEntryMode(false, false);
    RefreshData();
    showCurrent();
    tdbGrid->setFocus();
}

#include "moc_frmAnnouncement.cpp"
