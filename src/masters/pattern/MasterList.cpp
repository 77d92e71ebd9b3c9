/*
 * Builds a list's widgets on a host window and turns clicks, keys and toolbar buttons into work on
 * the rows behind data(). Signals and a key filter lead to the action methods, which leave what
 * differs between lists to virtual hooks. Loading sets m_loading, which holds off sorting until
 * endLoading() is called. Failed reads are noticed by comparing a running failure count before and
 * after, and failure::Doing objects name the work under way while they are in scope.
 */
#include "masters/pattern/MasterList.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/ColumnWidth.h"
#include "masters/pattern/MasterData.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryWindow.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ToolBar.h"

#include <functional>
#include <optional>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Routes the keys of the grid and of the search box to the list.
class KeyRouter : public QObject {
public:
    KeyRouter(QObject* parent, std::function<bool(QObject*, int key)> onKey) : QObject(parent), m_onKey(std::move(onKey)) {}

protected:
    // Returning true consumes the key, so the watched widget does not get it. Keys pressed with
    // Ctrl or Alt pass through untouched; Shift is not tested, so Shift+Delete still counts as
    // Delete.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            return m_onKey(watched, k->key());
        }
        return false;
    }

private:
    std::function<bool(QObject*, int)> m_onKey;
};

}  // namespace

// The widgets end up as children of host, so Qt destroys them with it and the pointers kept here
// own nothing. tlbMenu, and the three search widgets together, stay null when the options leave
// them out, which is why later code tests them.
MasterList::MasterList(QWidget* host, const Options& options) : m_host(host), m_options(options)
{
    auto* box = new QVBoxLayout(host);
    if (m_options.toolbar) {
        tlbMenu = new ui::ToolBar(host);
        tlbMenu->addListButtons();
        box->addWidget(tlbMenu);
        QObject::connect(tlbMenu, &ui::ToolBar::buttonClick, host, [this](const QString& key) {
            if (key == QLatin1String("New"))
                AddRecord();
            else if (key == QLatin1String("Edit"))
                EditRecord();
            else if (key == QLatin1String("Delete"))
                DeleteRecord();
            else if (key == QLatin1String("Refresh"))
                RefreshData();
            else
                runToolbarButton(key);
        });
    }
    if (m_options.search != Search::None) {
        auto* row = new QHBoxLayout();
        lblSearch = new QLabel(QStringLiteral("&Search :"), host);
        lblSearch->setObjectName(QStringLiteral("lblSearch"));
        cboSort = new QComboBox(host);
        cboSort->setObjectName(QStringLiteral("cboSort"));
        cboSort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        txtCari = new QLineEdit(host);
        txtCari->setObjectName(QStringLiteral("txtCari"));
        txtCari->setProperty("enterAsTab", false);  // Enter searches here
        lblSearch->setBuddy(cboSort);
        row->addWidget(lblSearch);
        row->addWidget(cboSort);
        row->addWidget(txtCari, 1);
        box->addLayout(row);
        QObject::connect(cboSort, &QComboBox::currentIndexChanged, host, [this](int) { sortChosen(); });
    }
    tdbGrid = new QTableView(host);
    tdbGrid->setObjectName(QStringLiteral("tdbGrid"));
    tdbGrid->setProperty("enterAsTab", false);
    box->addWidget(tdbGrid, 1);
    QObject::connect(tdbGrid, &QTableView::doubleClicked, host, [this](const QModelIndex&) { gridAction(m_options.doubleClick); });

    auto* router = new KeyRouter(host, [this](QObject* watched, int key) {
        if (watched == txtCari) {
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            searchEntered();
            return true;
        }
        // The table is built afresh on each key press, so a change in isPicker() takes effect at
        // once. Base keys are tried first, so onGridKey() does not see Insert, Delete or Enter.
        // The keypad's Key_Enter is matched to the Return entry.
        for (const BaseKey& k : baseKeys())
            if (k.key == key || (k.key == Qt::Key_Return && key == Qt::Key_Enter)) {
                k.action();
                return true;
            }
        return onGridKey(key);
    });
    tdbGrid->installEventFilter(router);
    if (txtCari)
        txtCari->installEventFilter(router);
}

MasterList::~MasterList() = default;

// --- hooks' defaults -------------------------------------------------------------------------------------------

ui::ColumnLayout MasterList::layout() const { return data()->ListField(); }

void MasterList::openData() { data()->OpenData(); }

void MasterList::refreshRows() { data()->Refresh(); }

void MasterList::getData() { data()->GetData(); }

bool MasterList::onGridKey(int) { return false; }

void MasterList::onToolbarButton(const QString&) {}

void MasterList::runToolbarButton(const QString& key)
{
    // A failure of the button's work names it and the row: "Approve OP-1 gagal: ...".
    const failure::Doing naming(toolbarWork(key));
    onToolbarButton(key);
}

QString MasterList::toolbarWork(const QString& key) const
{
    // The mnemonic mark is dropped, so "&Approve" on row OP-1 gives "Approve OP-1". Without a
    // toolbar or such a button the key stands in for the caption.
    const QAction* button = tlbMenu ? tlbMenu->button(key) : nullptr;
    const QString caption = button ? button->text().remove(QLatin1Char('&')).simplified() : key;
    return (caption + QLatin1Char(' ') + shownRowKey()).trimmed();
}

void MasterList::openWithCondition(const MasterData::Sql&)
{
    Q_ASSERT_X(false, "MasterList", "a list searching by query re-opens its rows in openWithCondition");
}

bool MasterList::isUsed(const QString& table, const QString& field, const QVariant& value)
{
    // The value is bound, but table and field become part of the statement's text, so they must be
    // fixed names. One row is enough for an answer. A statement that did not open counts as used,
    // so an unanswered check blocks the delete.
    MasterData::Sql sql(QStringLiteral(" SELECT ") + field + QStringLiteral(" From ") + table + QStringLiteral(" Where ")
                        + field + QLatin1Char('='));
    sql.bind(value) << " LIMIT 1";
    const auto rs = oSystem->OpenRst(*oCnn, sql.text, sql.params);
    return !rs->isOpen() || rs->RecordCount() > 0;
}

// rowCode() comes from the data class, so DeleteRecord() calls getData() first to bring in the
// current row. The first match ends the loop, so the alert is shown at most once; an empty inUse
// refuses nothing.
bool MasterList::refuseDelete()
{
    const QString code = data()->rowCode();
    for (const Use& u : m_options.inUse) {
        if (isUsed(QString::fromLatin1(u.table), QString::fromLatin1(u.field), code)) {
            oSystem->SayAlert(m_options.inUseAlert);
            return true;
        }
    }
    return false;
}

QString MasterList::deleteQuestion() const
{
    return QStringLiteral("Hapus Data ") + m_options.deleteWord + QStringLiteral(" '") + data()->rowCode()
           + QStringLiteral("' Ini ?");
}

// Takes the key from the grid, not from rowCode(), because DeleteRecord() needs these words before
// getData() has read the row. simplified() closes the gap of an empty part: no deleteWord and row
// A9 give "Hapus Data A9".
QString MasterList::deleteWork() const
{
    return QStringList{QStringLiteral("Hapus Data"), m_options.deleteWord.trimmed(), shownRowKey()}.join(QLatin1Char(' ')).simplified();
}

QString MasterList::shownRowKey() const
{
    const QModelIndex at = tdbGrid ? tdbGrid->currentIndex() : QModelIndex();
    return at.isValid() ? tdbGrid->model()->index(at.row(), 0).data().toString().trimmed() : QString();
}

// --- load -----------------------------------------------------------------------------------------------------

void MasterList::loadList()
{
    // Filling cboSort below emits currentIndexChanged, which reaches sortChosen(); this flag makes
    // it return at once, so loading neither sorts the rows nor moves the focus. It stays set after
    // this method returns, until endLoading().
    m_loading = true;
    m_host->setWindowTitle(caption());
    ui::Grid::InitGrid(tdbGrid);
    openData();
    if (!oSystem->IsError())
        bindGrid();
    // This runs even when the rows did not open. Columns without a caption are skipped, so a
    // position in the box need not match one in the layout; the column is therefore looked up by
    // its caption text.
    if (cboSort) {
        cboSort->clear();
        txtCari->clear();
        for (const ui::GridColumn& c : layout())
            if (!c.caption.isEmpty())
                cboSort->addItem(c.caption);
        if (cboSort->count() > 0)
            cboSort->setCurrentIndex(0);
    }
}

void MasterList::bindGrid()
{
    ui::Grid::SetGrid(data(), tdbGrid, layout(), m_options.recordset);
    afterBind();
    showGridKeys();
}

QList<MasterList::BaseKey> MasterList::baseKeys()
{
    // Must agree with gridAction(), where a picker picks for Edit as well as for Pick. A picker
    // whose Enter is set to Edit is thus announced as "Pilih data", not "Buka data".
    const bool picks = isPicker() && m_options.enter != GridAction::Nothing;
    QList<BaseKey> keys{{Qt::Key_Insert, QStringLiteral("Tambah data"), [this] { AddRecord(); }},
                        {Qt::Key_Delete, QStringLiteral("Hapus data"), [this] { DeleteRecord(); }}};
    // Enter is taken even where it does nothing, so it never reaches the window; it is named only where it acts.
    keys.append({Qt::Key_Return,
                 picks ? QStringLiteral("Pilih data")
                       : (m_options.enter == GridAction::Edit ? QStringLiteral("Buka data") : QString()),
                 [this] { gridAction(m_options.enter); }});
    return keys;
}

void MasterList::showGridKeys()
{
    if (!tdbGrid)
        return;
    QList<ui::KeyHint> hints;
    for (const BaseKey& k : baseKeys())
        if (!k.says.isEmpty())
            hints.append({k.key, k.says});
    hints.append(gridKeyHints());
    ui::showKeyHints(tdbGrid, hints);
}

void MasterList::seekTo(const QVariant& value)
{
    if (cboSort)
        ui::Grid::dbSeek(data(), layout(), cboSort->currentText(), value);
}

// --- actions --------------------------------------------------------------------------------------------------

bool MasterList::allowed(int right) const
{
    // A negative right number lifts the check for that one action, while the other actions of the
    // same module keep theirs.
    if (m_options.rightsModule.isEmpty() || right < 0)
        return true;
    return oSystem->AllowAccess(m_options.rightsModule, right, true);
}

void MasterList::showEntryThenGrid(bool isNew)
{
    // The count must be taken before showEntry(). If it moves during the call, say from 4 to 5, an
    // entry window came forward, and focusing the grid would take the activation away from it.
    const quint64 forward = ui::EntryWindow::cameForward();
    showEntry(isNew);
    if (!m_options.entryInWindow && ui::EntryWindow::cameForward() == forward)
        focusGrid();
}

void MasterList::focusGrid()
{
    m_host->activateWindow();
    tdbGrid->setFocus();
}

void MasterList::AddRecord()
{
    // A failure of the right's read names the work: "Tambah Order Pembelian: pemeriksaan hak akses gagal: ...".
    std::optional<failure::Doing> naming;
    // Held in an optional so that reset() can end the naming before the entry window opens;
    // failures inside the entry are then not worded as part of this step.
    naming.emplace(QStringLiteral("Tambah ") + caption().trimmed());
    if (!allowed(m_options.addRight))
        return;
    naming.reset();
    showEntryThenGrid(true);
}

void MasterList::EditRecord()
{
    db::Recordset* rs = data() ? data()->DataSource(m_options.recordset) : nullptr;
    if (!rs || rs->Eof())
        return;
    std::optional<failure::Doing> naming;
    naming.emplace((QStringLiteral("Ubah ") + caption().trimmed() + QLatin1Char(' ') + shownRowKey()).trimmed());
    if (!allowed(m_options.editRight))
        return;
    naming.reset();
    showEntryThenGrid(false);
}

namespace {

// Runs `read` (the list read again); a read that failed is told with `text` and the failure's reference, its
// text in the log. True when the list was read.
bool readAgain(const std::function<void()>& read, const QString& text)
{
    const quint64 before = db::Connection::failureCount();
    read();
    if (db::Connection::failureCount() == before)
        return true;
    // The failure is logged before the shared error state is cleared, and the alert then carries
    // the log reference. Clearing keeps an error already told here from standing for later work.
    const QString ref = failure::log(oCnn->errorText(), sSQL);
    nErrNo = 0;
    sErrMsg.clear();
    oSystem->SayAlert(text + failure::referenceText(ref));
    return false;
}

}  // namespace

void MasterList::DeleteRecord()
{
    db::Recordset* rs = data() ? data()->DataSource(m_options.recordset) : nullptr;
    if (!rs || rs->RecordCount() == 0)
        return;
    // A failure of the right's read, of the row's read, of the checks or of the delete names it: "Hapus Data Area
    // A9 gagal: ...".
    const failure::Doing naming(deleteWork());
    if (!allowed(m_options.deleteRight))
        return;
    // A read of the row or of its checks that failed leaves what the delete would act on unknown, never "allowed":
    // the delete stops there (the failure told by the read, or here).
    const quint64 failures = db::Connection::failureCount();
    // Both counts are taken before getData(), so they cover the row's read and the in-use checks
    // alike. A failure count going from 7 to 8 in either one ends the delete before the question.
    const quint64 told = oSystem->toldCount();
    getData();
    // The order of the && matters: after a failed getData() the properties may not hold the
    // current row, so refuseDelete() is not asked about them.
    const bool refused = db::Connection::failureCount() == failures && refuseDelete();
    if (db::Connection::failureCount() != failures) {
        // Told once: by the read that failed (a check of the rights tells its own failure), else here.
        if (!oSystem->IsError() && oSystem->toldCount() == told)
            oSystem->SayAlert(failure::worded(failure::Doing::step(QStringLiteral("Membaca data")), oCnn->errorText(), true));
        return;
    }
    if (refused)
        return;
    if (oSystem->AskDialog(deleteQuestion())) {
        // The message given to readAgain() states that the row was deleted, so the refresh runs
        // only when deleteData() left no error.
        deleteData();
        // The delete stands; a list that cannot be read again says so.
        if (!oSystem->IsError() && data())
            readAgain([this] { refreshRows(); },
                      QStringLiteral("Data telah dihapus, tetapi daftar tidak dapat dibaca ulang dari database...!!!"));
    }
    tdbGrid->setFocus();
}


bool MasterList::RefreshAfter(const QString& text)
{
    // Without a data class there is nothing to read, and that counts as success. When false comes
    // back the operator has already been told, so callers need no alert of their own.
    return !data() || readAgain([this] { refreshRows(); }, text);
}

bool MasterList::RefreshAfterSave()
{
    return RefreshAfter(QStringLiteral("Data telah disimpan, tetapi daftar tidak dapat dibaca ulang dari database...!!!"));
}

void MasterList::RefreshData()
{
    if (data())
        // Read again as a step of the work under way, when there is one: "Approve OP-1: daftar tidak dapat ...".
        readAgain([this] { refreshRows(); }, failure::Doing::step(QStringLiteral("Daftar tidak dapat dibaca ulang dari database...!!!")));
}

void MasterList::gridAction(GridAction action)
{
    // A picker turns Edit into a pick too, so the default options work for it unchanged. Outside a
    // picker, Pick does nothing.
    if (isPicker() && action != GridAction::Nothing) {
        pickRecord();
        return;
    }
    if (action == GridAction::Edit)
        EditRecord();
}

void MasterList::sortChosen()
{
    if (m_loading || !data() || data()->Eof())
        return;
    ui::Grid::SortData(data(), layout(), cboSort->currentText(), oSystem->prompter());
    tdbGrid->setFocus();
}

QString MasterList::searchText(const QString& typed) const
{
    const ui::ColumnLayout columns = layout();
    const int col = ui::Grid::findColumn(columns, cboSort ? cboSort->currentText() : QString());
    // A column's search entry takes precedence over its field. An unknown caption gives width 0
    // and so falls back to kLongestSearch. With a width of 5, "ABCDEFG" becomes "ABCDE".
    int width = col < 0 ? 0 : searchedColumnWidth(columns[col].search.isEmpty() ? columns[col].field : columns[col].search);
    if (width <= 0)
        width = kLongestSearch;
    // Sizes count UTF-16 units. Past this test the text is longer than width, so index width - 1
    // exists; if that unit opens a surrogate pair, a width of 5 keeps 4 units.
    if (typed.size() <= width)
        return typed;
    // Never half of a surrogate pair at the cut.
    const int cut = typed.at(width - 1).isHighSurrogate() ? width - 1 : width;
    return typed.left(cut);
}

void MasterList::searchEntered()
{
    if (!data())
        return;
    // cboSort is used untested below because it is created together with txtCari, whose Enter key
    // leads here. searchForm() is asked at each search, so a window can change its form between
    // searches.
    const QString text = searchText(txtCari->text());
    switch (searchForm()) {
    case Search::Seek:
        ui::Grid::dbSeek(data(), layout(), cboSort->currentText(), text);
        break;
    case Search::Filter:
        ui::Grid::dbFilterData(data(), layout(), cboSort->currentText(), text);
        break;
    case Search::Query: {
        QVariantList params;
        // GenFilterData() supplies the bound values through params, so text and values must go on
        // together in one Sql.
        const QString condition = ui::Grid::GenFilterData(data(), layout(), cboSort->currentText(), text, searchAlias(),
                                                          oSystem->prompter(), params);
        openWithCondition(MasterData::Sql(condition, params));
        if (!oSystem->IsError())
            bindGrid();
        break;
    }
    case Search::None:
        break;
    }
    tdbGrid->setFocus();
    tdbGrid->viewport()->update();
    txtCari->clear();
}
