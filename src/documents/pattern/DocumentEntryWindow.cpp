/*
 * Runs the shared life of a document entry window: opening and loading, the pickers, the lists
 * behind grid columns, the partner boxes, line editing by keyboard, and the telling of a save's
 * outcome. showEntry leads to onFirstActivate, which calls the derived window's loadDocument and
 * then marks the result as unchanged; onUnload releases what the showing gathered. Boxes and grids
 * are declared first (m_orderBoxes, m_completion, m_enterMoves, m_leftSteps), and the click
 * handlers and eventFilter look those declarations up when an event arrives. Failures travel
 * through the shared nErrNo and sErrMsg, which are cleared at set points so that one piece of work
 * does not report another's error.
 */
#include "documents/pattern/DocumentEntryWindow.h"

#include "core/Clash.h"
#include "core/FailureReport.h"
#include "core/WindowOpening.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "costing/clsStockFIFO.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/frmSupplier.h"
#include "masters/reference/clsCurrency.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowHost.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// A document's header and its line grid rarely fit a laptop's screen at their natural size: the window
// resizes, maximises, and opens within the screen (the grid shrinks, Save stays in sight).
DocumentEntryWindow::DocumentEntryWindow(QWidget* parent) : ui::EntryWindow(parent)
{
    setResizable(true);
    // The document is read before the window shows: one that cannot be read keeps it closed.
    setFillsBeforeShowing();
}

// Defined here because the header only forward-declares PartnerRelation, clsStockFIFO and
// db::Recordset: the unique_ptr members that own them need the complete types to destroy them.
DocumentEntryWindow::~DocumentEntryWindow() = default;

// --- showing and closing ---------------------------------------------------------------------------------------

bool DocumentEntryWindow::keepShownDocument()
{
    // False tells the caller to go on and load. ShowMe asks this before it replaces its data class
    // pointer, so a showing window keeps the data its boxes came from.
    if (!isShowing())
        return false;
    bringForward();
    return true;
}

void DocumentEntryWindow::showEntry(bool isNew)
{
    if (keepShownDocument())
        return;
    // The opening is the work under way: every read of it that fails (the document, its lines and charges, the
    // lists of its grids, the lock date, a right) is told once as this window not opened.
    const QString title = (isNew ? QStringLiteral("Add ") : QStringLiteral("Edit ")) + m_declaration.title;
    setWindowTitle(title);
    // A named local, so that it lives until showModeless has returned; an unnamed temporary would
    // be gone before the load began.
    const failure::WindowOpening opening(title);
    showModeless(isNew);
}

void DocumentEntryWindow::onFirstActivate()
{
    // Raised just around loadDocument: tellUnread reads it to choose between leaving the failure
    // to the opening and telling it at once.
    m_opening = true;
    loadDocument(!isNew());
    m_opening = false;
    // Captioned a second time because a window serving several kinds of document may declare
    // another title after showEntry set the first one.
    setWindowTitle((isNew() ? QStringLiteral("Add ") : QStringLiteral("Edit ")) + m_declaration.title);
    if (QWidget* focus = isNew() ? m_declaration.focusNew : m_declaration.focusEdit)
        focus->setFocus();
    // The grids' widths are known once the window shows (a window already showing widens now).
    if (isVisible())
        widenForLines();
    else
        m_widenAtShow = true;
    // Comes last, so that the values the load wrote into the boxes and lines become the state
    // later changes are compared with.
    markUnchanged();
}

void DocumentEntryWindow::tellUnread() const
{
    // The opening counted the failure and tells it as the window stays closed.
    if (!m_opening)
        oSystem->TellReadFailure();
}

void DocumentEntryWindow::onUnload()
{
    // The pickers close first, while the partner and batch objects they were opened on still
    // exist; the batch answer is disconnected before its object is freed. Clearing m_lists
    // destroys the record sets, so a pointer obtained from columnList must not be kept beyond this
    // point.
    closePickers();
    disconnect(m_batchPicked);
    m_batches.reset();
    m_lists.clear();
    m_partner.reset();  // the next showing starts without this one's partner
}

void DocumentEntryWindow::registerPicker(QWidget* picker)
{
    // A list picking for this window shows in front of it.
    if (auto* child = qobject_cast<ui::ChildWindow*>(picker))
        child->setLookUpOwner(this);
    // A shared picker opened several times is registered once, so openPickers does not list it
    // twice.
    for (const QPointer<QWidget>& p : m_pickers)
        if (p == picker)
            return;
    m_pickers << QPointer<QWidget>(picker);
}

QList<QWidget*> DocumentEntryWindow::openPickers() const
{
    QList<QWidget*> open;
    for (const QPointer<QWidget>& p : m_pickers) {
        // The QPointer turns null when a picker of its own accord is destroyed, so such an entry
        // is passed over.
        if (!p)
            continue;
        auto* child = qobject_cast<ui::ChildWindow*>(p.data());
        if (child ? child->isOpen() : p->isVisible())
            open << p.data();
    }
    return open;
}

void DocumentEntryWindow::closePickers()
{
    // Walks the list openPickers built, not m_pickers itself, so a handler that registers a picker
    // during a close does not disturb the loop.
    for (QWidget* p : openPickers()) {
        if (auto* child = qobject_cast<ui::ChildWindow*>(p))
            child->closeWindow();
        else
            p->close();
    }
}

void DocumentEntryWindow::declareNumberCompletion(QLineEdit* box, const QString& table, const QString& field,
                                                  QAbstractButton* button)
{
    // F5 is recognised in eventFilter, and no filter is installed on the box here: the box must
    // already send its events to this window, as one declared with the Keys flag does.
    m_completion = {box, table, field};
    setNumberCompletion(button ? QStringLiteral("G atau F5") : QStringLiteral("F5"));
    if (button)
        connect(button, &QAbstractButton::clicked, this,
                [this] { completeNumber(m_completion.box, m_completion.table, m_completion.field); });
}

void DocumentEntryWindow::onOrderButton(std::function<void(const QString& partner, const QString& number)> open)
{
    // m_orderBoxes.button must be set before this call, since the connection is made on it now.
    // The partner and order boxes are read at each click instead, so the list opens on what they
    // hold then.
    connect(m_orderBoxes.button, &QPushButton::clicked, this, [this, open = std::move(open)] {
        if (!m_orderBoxes.needsPartner.isEmpty() && m_orderBoxes.partner->text().trimmed().isEmpty()) {
            refuse(m_orderBoxes.needsPartner, m_orderBoxes.partner);
            return;
        }
        open(m_orderBoxes.partner->text().trimmed(), m_orderBoxes.order->text());
    });
}

void DocumentEntryWindow::orderPicked(const QString& number, const std::function<bool()>& picked)
{
    if (m_orderBoxes.toFront)
        activateWindow();
    // Kept because the new number goes into the box before `picked` runs: `picked` can read it
    // there, and a false answer puts this text back. The focus also moves first, which lets
    // `picked` send it elsewhere.
    const QString before = m_orderBoxes.order->text();
    m_orderBoxes.order->setText(number);
    m_orderBoxes.lines->setFocus();
    if (!picked())
        m_orderBoxes.order->setText(before);
}

// --- Save and the period -------------------------------------------------------------------------------------

namespace {

// The lock date; one that cannot be read is shown and locks every date.
QDate entryLockDate()
{
    try {
        return costing::GetLockDate();
    } catch (const costing::DatabaseError& e) {
        oSystem->SayAlert(e.text());
        // A date beyond the documents' own: one of 31 May 2024 is earlier than 31 December 9999,
        // so enableSave asks for right 3 of INV_CLOSE as it would for a locked period.
        return QDate(9999, 12, 31);
    }
}

}  // namespace

void DocumentEntryWindow::enableSave(bool stateAllows, const QDate& lockDated, bool lockDayLocked)
{
    auto* save = findChild<QPushButton*>(QStringLiteral("cmdSave"));
    if (!save)
        return;
    bool on = stateAllows && oSystem->AllowAccess(m_declaration.module, 1, false);
    // With a lock date of 31 March, a document of 31 March keeps Save by default (31 < 31 is
    // false), but needs the extra right when lockDayLocked is set (31 <= 31). The lock date is not
    // read when Save is already off or no date was passed.
    if (on && lockDated.isValid() && (lockDayLocked ? lockDated <= entryLockDate() : lockDated < entryLockDate()))
        on = oSystem->AllowAccess(QStringLiteral("INV_CLOSE"), 3, false);
    save->setEnabled(on);
}

// The answer is the constant true, so a validation can return it directly as "do not save";
// periodOpen, whose true means "go on", negates it.
bool DocumentEntryWindow::refuse(const QString& text, QWidget* focus)
{
    oSystem->SayAlert(text);
    ui::EntryBehaviour::focusBox(focus);
    return true;
}

bool DocumentEntryWindow::periodOpen(QDateEdit* dateBox)
{
    const QDate date = dateBox->date();
    // The close date is tested before any right is looked at, so no right passes it; a date equal
    // to the close date is refused too.
    if (date <= dCloseDate)
        return !refuse(QStringLiteral("Tanggal Periode Ini Telah mengalami tutup periode ...!!!"), dateBox);
    // CheckAccess separates a right that is denied from one that could not be read. Denied goes on
    // to the lock date, while unread stops the save without comparing dates.
    const clsSystem::Access mayPassLock = oSystem->CheckAccess(QStringLiteral("INV_CLOSE"), 3);
    if (mayPassLock == clsSystem::Access::Granted)
        return true;
    // The right could not be read: told as the failure it is, the save stopped.
    if (mayPassLock == clsSystem::Access::Unread) {
        dateBox->setFocus();
        return false;
    }
    QDate lock;
    try {
        lock = costing::GetLockDate();
    } catch (const costing::DatabaseError& e) {
        return !refuse(e.text(), dateBox);
    }
    // The lock day itself is shut: with a lock date of 31 March, 31 March is refused and 1 April
    // passes.
    if (date <= lock)
        return !refuse(QStringLiteral("Tanggal Periode Ini Telah di lock oleh supervisor ...!!!"), dateBox);
    return true;
}

// --- lists, pages, boxes -------------------------------------------------------------------------------------

db::Recordset* DocumentEntryWindow::setColumnList(ui::LineGrid* grid, int col, const QString& sql, const QVariantList& params,
                                                  const QString& fields, bool blankNotAllowed)
{
    // A reference to the map's own slot, so the assignment below replaces this column's earlier
    // record set and frees it. Pointers handed out for that column before are dead afterwards. The
    // map keeps ownership; callers and the grid's combo get a plain pointer.
    std::unique_ptr<db::Recordset>& rs = m_lists[{grid, col}];
    rs = oSystem->OpenRst(*oCnn, sql, params);
    if (!rs || !rs->isOpen())
        return nullptr;
    oSystem->SetVsGridCombo(grid, col, rs.get(), fields, blankNotAllowed);
    return rs.get();
}

db::Recordset* DocumentEntryWindow::columnList(const ui::LineGrid* grid, int col) const
{
    const auto it = m_lists.find({grid, col});
    // Looks up with find, which adds no empty slot for a column without a list. A slot whose query
    // failed to open counts as no list.
    return it != m_lists.end() && it->second && it->second->isOpen() ? it->second.get() : nullptr;
}

db::Recordset* DocumentEntryWindow::setUnitList(ui::LineGrid* grid, int col, const QString& unit, bool blankNotAllowed)
{
    return setColumnList(grid, col, QStringLiteral("select UOM_Id from Inv_UOM where UOM_Id=? order by UOM_Id"), {unit},
                         QStringLiteral("UOM_Id"), blankNotAllowed);
}

db::Recordset* DocumentEntryWindow::setWarehouseList(ui::LineGrid* grid, int col, bool blankNotAllowed)
{
    return setColumnList(grid, col,
                         QStringLiteral("select Gudang_Id, Gudang_Desc from Inv_Gudang where PTID=? and LOID=? order by Gudang_Id"),
                         {sPTID, sLOID}, QStringLiteral("Gudang_Id|Gudang_Desc"), blankNotAllowed);
}

std::optional<QString> DocumentEntryWindow::listText(const ui::LineGrid* grid, int col, const QString& keyField, const QString& key,
                                      const QString& field) const
{
    db::Recordset* rs = columnList(grid, col);
    if (!rs)
        return std::nullopt;
    // Scans from the first row and moves the record set's own cursor, so a caller walking the same
    // list loses its place. The comparison is exact, case included, and the first match wins. An
    // empty optional means no list or no row, which differs from a row whose field is empty.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        if (rs->text(keyField) == key)
            return rs->text(field);
    return std::nullopt;
}

void DocumentEntryWindow::chargeAccountChosen(ui::LineGrid* grid, int row, int accCol, int descCol)
{
    const QString acc = grid->textMatrix(row, accCol).trimmed();
    // An account the list does not hold leaves the description as it stands, so text typed there
    // is kept.
    if (const auto name = listText(grid, accCol, QStringLiteral("Acc_Code"), acc, QStringLiteral("Acc_Nama")))
        grid->setTextMatrix(row, descCol, *name);
    grid->ensureEntryRow();
}

void DocumentEntryWindow::chargeAmount(ui::LineGrid* grid, int row, int qtyCol, int priceCol, int amountCol)
{
    // Both cells are rewritten as plain numbers before they are multiplied, so the line shows the
    // values the amount came from: 3 at 1.111 gives 3.333, stored as 3.33.
    const double q = normaliseNumber(grid, row, qtyCol);
    const double p = normaliseNumber(grid, row, priceCol);
    grid->setTextMatrix(row, amountCol, documents::cellText(clsSystem::XRound(q * p, 2)));
}

double DocumentEntryWindow::keyedSum(const ui::LineGrid* grid, int col, int keyCol)
{
    double sum = 0;
    for (int r : keyedRows(grid, keyCol))
        sum += documents::cellNumber(grid->textMatrix(r, col));
    return sum;
}

ui::LineGrid* DocumentEntryWindow::addGridPage(ui::TabStrip* tabs, const QString& name, const QString& caption,
                                               const QString& gridName)
{
    QWidget* page = tabs->addPage(name, caption);
    auto* box = new QVBoxLayout(page);
    // The page is the grid's parent and deletes it, so the returned pointer is not the caller's to
    // free.
    auto* grid = new ui::LineGrid(page);
    grid->setObjectName(gridName);
    box->addWidget(grid);
    grid->installEventFilter(this);
    return grid;
}

bool DocumentEntryWindow::listRead(const db::Recordset* rows, const QString& what)
{
    if (rows && rows->isOpen())
        return true;
    const QString doing = QStringLiteral("Membaca daftar ") + what;
    const failure::Doing named(doing);
    // The failure as the read left it: in the shared error state (a data class's read), else the connection's.
    if (!oSystem->IsError())
        oSystem->SayError(failure::worded(doing, oCnn->errorText(), true));
    return false;
}

void DocumentEntryWindow::fillCurrencies(QComboBox* box)
{
    box->clear();
    box->addItem(QString());
    clsCurrency cur;
    // Cleared before the read, so that listRead does not take an error left by earlier work for a
    // failure of this one.
    nErrNo = 0;
    cur.OpenData();
    // The rows belong to `cur`, so they are copied into the box before CloseData.
    if (db::Recordset* rs = cur.DataSource(0); listRead(rs, QStringLiteral("mata uang")))
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            box->addItem(rs->text(QStringLiteral("Currency_Id")));
    cur.CloseData();
}

void DocumentEntryWindow::fillSalesmen(QComboBox* names, QComboBox* ids)
{
    names->clear();
    ids->clear();
    nErrNo = 0;
    auto rs = oCnn->query(QStringLiteral("select Sales_Id, SalesName from Inv_Sales where PTID=? and LOID=? order by Sales_Id"),
                          {sPTID, sLOID});
    if (listRead(rs.get(), QStringLiteral("salesman")))
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            names->addItem(rs->text(QStringLiteral("SalesName")));
            ids->addItem(rs->text(QStringLiteral("Sales_Id")));
        }
    // Added to both boxes even when the read failed, so the two lists keep equal lengths and
    // matching positions: with three salesmen, index 3 is the blank in each.
    names->addItem(QString());
    ids->addItem(QString());
    // Qt selects the first item put into an empty combo box, so the choice has to be taken back
    // after filling.
    names->setCurrentIndex(-1);
    ids->setCurrentIndex(-1);
}

void DocumentEntryWindow::selectSalesman(QComboBox* names, QComboBox* ids, const QString& code)
{
    // Searches by code and applies the position to both boxes, which relies on fillSalesmen having
    // filled them in step. An empty code reaches the blank entry at the end.
    for (int i = 0; i < ids->count(); ++i)
        if (ids->itemText(i) == code) {
            ids->setCurrentIndex(i);
            names->setCurrentIndex(i);
            return;
        }
}

QString DocumentEntryWindow::salesmanCode(const QComboBox* names, const QComboBox* ids)
{
    // The position comes from the names box, the one the operator uses; the current index of `ids`
    // may lag behind and is not consulted.
    const int i = names->currentIndex();
    return i >= 0 && i < ids->count() ? ids->itemText(i) : QString();
}

void DocumentEntryWindow::showWithLabels(bool visible, std::initializer_list<QWidget*> boxes)
{
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (QWidget* w : boxes) {
        w->setVisible(visible);
        // A label belongs to a box as its buddy or by name: "txtEntri3" takes "lbltxtEntri3"
        // along.
        for (QLabel* l : labels)
            if (l->buddy() == w || l->objectName() == QStringLiteral("lbl") + w->objectName())
                l->setVisible(visible);
    }
}

// --- the partner block ---------------------------------------------------------------------------------------

QPushButton* DocumentEntryWindow::addPartnerBlock(ui::FormBuilder& f, PartnerKind kind, QLineEdit** boxes, bool disabled)
{
    m_partnerKind = kind;
    // The window keeps the caller's array, not a copy: it needs at least seven slots, must outlive
    // its use here, and has slot 0 left untouched.
    m_partnerBoxes = boxes;
    auto [code, picker] = f.lookup(QStringLiteral("txtEntri1"),
                                   kind == PartnerKind::Supplier ? QStringLiteral("Dari Supplier") : QStringLiteral("Dari Customer"),
                                   20, QStringLiteral("cmdVendor"));
    boxes[1] = code;
    // Indexed by box number; the first two entries are placeholders, as the loop starts at 2.
    const char* labels[] = {"", "", "Nama", "Alamat", "Kota", "Propinsi", "Negara"};
    const int lengths[] = {0, 0, 50, 250, 50, 50, 30};
    for (int i = 2; i <= 6; ++i) {
        boxes[i] = f.text(QStringLiteral("txtEntri%1").arg(i), QString::fromLatin1(labels[i]), lengths[i]);
        if (disabled)
            boxes[i]->setEnabled(false);
        else
            boxes[i]->setReadOnly(true);
    }
    return picker;
}

PartnerRelation* DocumentEntryWindow::partner()
{
    // Created at first use and kept until unload, so the partner kind must be settled before the
    // first call. partnerAs casts without a check and depends on the same kind.
    if (!m_partner) {
        if (m_partnerKind == PartnerKind::Supplier)
            m_partner = std::make_unique<clsSupplier>();
        else
            m_partner = std::make_unique<clsCustomer>();
    }
    return m_partner.get();
}

void DocumentEntryWindow::showPartner(bool showCode)
{
    PartnerRelation* p = partner();
    if (showCode)
        m_partnerBoxes[1]->setText(p->code());
    m_partnerBoxes[2]->setText(p->name());
    m_partnerBoxes[3]->setText(p->Address);
    m_partnerBoxes[4]->setText(p->City);
    m_partnerBoxes[5]->setText(p->State);
    m_partnerBoxes[6]->setText(p->Country);
}

void DocumentEntryWindow::clearPartner()
{
    // Starts at 2 so that the code box keeps what was typed, and an unknown code can be corrected
    // in place.
    for (int i = 2; i <= 6; ++i)
        m_partnerBoxes[i]->clear();
}

bool DocumentEntryWindow::findPartner(const QString& code, bool showCode)
{
    if (!partner()->FindData(code.trimmed())) {
        clearPartner();
        return false;
    }
    showPartner(showCode);
    return true;
}

void DocumentEntryWindow::openPartnerPicker(std::function<void(bool)> picked)
{
    // The partner lists are shared instances: when another window opens the same list later, the pick answers that window alone.
    auto open = [&](auto* w, auto* data) {
        keepPicker(w);
        // Marks the latest opener on the shared list. If window A opens it and then window B does,
        // both handlers run at the close, but A finds B here and ignores the pick. Each handler is
        // dropped after that one answer.
        w->setProperty("pickOwner", QVariant::fromValue<QObject*>(this));
        connect(
            w, &ui::ChildWindow::MeClose, this,
            [this, w, picked = std::move(picked)](bool p) {
                if (w->property("pickOwner").template value<QObject*>() == this)
                    picked(p);
            },
            Qt::SingleShotConnection);
        w->ShowLookUp(data, m_partnerBoxes[1]->text());
    };
    if (m_partnerKind == PartnerKind::Supplier)
        open(ui::WindowHost::instance<frmSupplier>(), partnerAs<clsSupplier>());
    else
        open(ui::WindowHost::instance<frmCustomer>(), partnerAs<clsCustomer>());
}

// --- lines -----------------------------------------------------------------------------------------------------

bool DocumentEntryWindow::hasKey(const ui::LineGrid* grid, int row, int keyCol)
{
    if (row <= 0)
        return true;  // the heading counts as filled
    return row < grid->rows() && !grid->textMatrix(row, keyCol).trimmed().isEmpty();
}

QList<int> DocumentEntryWindow::keyedRows(const ui::LineGrid* grid, int keyCol)
{
    QList<int> rows;
    // With keys "A", empty and "B" in rows 1 to 3 the answer is 1 and 3: a gap does not end the
    // scan.
    for (int r = 1; r < grid->rows(); ++r)
        if (hasKey(grid, r, keyCol))
            rows << r;
    return rows;
}

const DocumentEntryWindow::CellRule* DocumentEntryWindow::ruleOf(const QList<CellRule>& rules, int col)
{
    for (const CellRule& r : rules)
        if (r.col == col)
            return &r;
    return nullptr;
}

bool DocumentEntryWindow::allowEdit(const ui::LineGrid* grid, const QList<CellRule>& rules, int row, int col, int keyCol)
{
    // Row 3 opens for editing once row 2 has a key, which keeps lines from being started below an
    // empty one. A column without a rule is refused like one marked not editable.
    if (!hasKey(grid, row - 1, keyCol))
        return false;
    const CellRule* r = ruleOf(rules, col);
    return r && r->editable;
}

double DocumentEntryWindow::normaliseNumber(ui::LineGrid* grid, int row, int col)
{
    const double v = documents::cellNumber(grid->textMatrix(row, col));
    grid->setTextMatrix(row, col, documents::cellText(v));
    return v;
}

bool DocumentEntryWindow::deleteLine(ui::LineGrid* grid, int keyCol)
{
    const int r = grid->row();
    if (r < 1 || !hasKey(grid, r, keyCol))
        return false;
    if (!oSystem->AskDialog(QStringLiteral("Delete This Detail Transaction...?")))
        return false;
    grid->removeRow(r);
    // Runs before the spare line is put back, so an override of linesChanged can meet a grid
    // holding just its heading (rows() is 1).
    linesChanged();
    if (grid->rows() < 2) {
        grid->addRow();
        grid->select(1, keyCol);
    }
    grid->setFocus();
    return true;
}

bool DocumentEntryWindow::insertLine(ui::LineGrid* grid, int keyCol)
{
    // False means the last line is still empty and can be used, so empty lines do not pile up.
    if (grid->rows() > 1 && !hasKey(grid, grid->rows() - 1, keyCol))
        return false;
    grid->addRow();
    return true;
}

namespace {

// True when `shown` is the database's text of the connection's last errors: as the connection gives it, or as
// the shared error state recorded it (clsSystem::SetError: each description ended by '\r', then the statement).
// A message the program put in the shared error state itself is none.
bool isConnectionText(const QString& shown)
{
    if (shown.isEmpty() || shown == oCnn->errorText())
        return true;
    QString recorded;
    // Errors "E1" and "E2" build "E1\rE2\r", and a recorded text continues with the statement,
    // hence the prefix test. The empty check matters because every string starts with an empty
    // one.
    for (const db::NativeError& e : oCnn->errors())
        recorded += e.description + QLatin1Char('\r');
    return !recorded.isEmpty() && shown.startsWith(recorded);
}

// The failure of a save as the operator reads it: the program's own message as it is; the database's text
// through clash::operatorText (a clash or a lost connection in the system's words, naming the document by the
// number box "txtEntri0" of `window`). A step that failed without leaving a text is told in the system's words
// for the save: with the last failure of the database when one came after `failuresBefore` (this attempt's,
// logged under the reference shown), otherwise as the program's own failure. The connection's last errors are
// never read for it: they outlive the attempt that met them (a success does not clear them), so they may be a
// failure told before, or one of work that has nothing to do with this save.
QString failureText(const QWidget* window, quint64 failuresBefore)
{
    const auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtEntri0"));
    const QString number = box ? box->text().trimmed() : QString();
    const QString document = number.isEmpty() ? QStringLiteral("Dokumen ini") : QStringLiteral("Dokumen ") + number;
    // The shared message has first say, then a database failure counted since the attempt began,
    // then a general text. The middle step keeps an older failure out of the message.
    if (!sErrMsg.isEmpty())
        return isConnectionText(sErrMsg) ? clash::operatorText(document, sErrMsg) : sErrMsg;
    if (const std::optional<DocumentApproval::MetFailure> met = DocumentApproval::failureSince(failuresBefore))
        return clash::operatorText(document, met->raw, met->errors);
    failure::log(QStringLiteral("a step of the save of ") + document + QStringLiteral(" failed without a message"));
    return failure::notDoneText(failure::Doing::workOr(document));
}

}  // namespace

bool DocumentEntryWindow::reportSave(DocumentSave::Result r, const QString& staleMessage)
{
    switch (r) {
    case DocumentSave::Result::Saved:
        setSaved();
        break;
    case DocumentSave::Result::Stale:
        oSystem->SayAlert(staleMessage);
        break;
    case DocumentSave::Result::Failed:
        // The text is built from sErrMsg, so it must be told before the two lines below clear it.
        oSystem->SayAlert(failureText(this, m_failuresAtSave));
        nErrNo = 0;
        sErrMsg.clear();
        break;
    }
    // Moves the mark past the failures met so far, so that a later report does not pick them up
    // again.
    m_failuresAtSave = db::Connection::failureCount();
    return r == DocumentSave::Result::Saved;
}

void DocumentEntryWindow::saveStarts()
{
    m_failuresAtSave = db::Connection::failureCount();
    nErrNo = 0;
    sErrMsg.clear();
}

namespace {

bool isEnter(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's Enter carries KeypadModifier, which is masked out; Shift, Ctrl or Alt with
    // Enter is not taken as Enter.
    return (key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

const DocumentEntryWindow::EnterMove* DocumentEntryWindow::moveOf(const QList<EnterMove>& moves, int col)
{
    // Remembered while the search goes on, so a move naming the column wins even when the
    // anyColumn entry stands before it.
    const EnterMove* any = nullptr;
    for (const EnterMove& m : moves) {
        if (m.col == col)
            return &m;
        if (m.col == anyColumn)
            any = &m;
    }
    return any;
}

void DocumentEntryWindow::moveOnEnter(ui::LineGrid* grid, const QList<EnterMove>& moves, int row, int col, int keyCol)
{
    const EnterMove* m = moveOf(moves, col);
    if (!m)
        return;
    if (m->toNewLine) {
        // The answer is not needed: with four rows counting the heading, a keyed row 3 gets a new
        // row 4 and the cursor goes there, while an empty row 3 receives the cursor itself.
        insertLine(grid, keyCol);
        grid->select(grid->rows() - 1, keyCol);
        return;
    }
    // In a grid of 7 columns, a step of 1 from column 5 lands on 6; from 6 it would reach 7, which
    // does not exist, so the cursor stays.
    if (m->step != 0 && col + m->step < grid->cols())
        grid->select(row, col + m->step);
}

void DocumentEntryWindow::setEnterMoves(ui::LineGrid* grid, const QList<EnterMove>& idle, const QList<EnterMove>& editing,
                                        int keyCol)
{
    // A later call replaces the table without connecting again; a second connection would handle
    // each Enter twice.
    const bool first = !m_enterMoves.contains(grid);
    m_enterMoves.insert(grid, EnterMoves{idle, editing, keyCol});
    if (!first)
        return;
    grid->installEventFilter(this);
    connect(grid, &ui::LineGrid::keyPressEdit, this,
            [this, grid](int row, int col, int key, Qt::KeyboardModifiers modifiers, bool* handled) {
                if (!isEnter(key, modifiers))
                    return;
                *handled = true;
                // Copied before finishEdit, whose handlers may declare new moves and change the
                // hash.
                const EnterMoves moves = m_enterMoves.value(grid);
                if (!grid->finishEdit())
                    return;  // the value was refused: the editor stays
                moveOnEnter(grid, moves.editing, row, col, moves.keyCol);
            });
}

void DocumentEntryWindow::whenLeft(QWidget* box, std::function<void()> step)
{
    box->installEventFilter(this);
    // One step is held per box, so a second declaration replaces the first.
    m_leftSteps.insert(box, std::move(step));
}

void DocumentEntryWindow::whenTypedLeft(QLineEdit* box, std::function<void()> step)
{
    m_leftTyped.insert(box, false);
    // Qt emits textEdited for the user's typing but not for setText, so a box filled by the
    // program does not count as typed into.
    connect(box, &QLineEdit::textEdited, this, [this, box] { m_leftTyped[box] = true; });
    whenLeft(box, [this, box, step = std::move(step)] {
        bool& typed = m_leftTyped[box];
        if (!typed)
            return;
        // Cleared before the step runs: a step that shows a message takes the focus away again,
        // and the second leaving must not repeat it. The reference into the hash is also finished
        // with before the step can alter the hash.
        typed = false;
        step();
    });
}

bool DocumentEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed here, so the box still does its own handling of the lost focus.
    if (event->type() == QEvent::FocusOut)
        if (const auto left = m_leftSteps.constFind(watched); left != m_leftSteps.constEnd())
            left.value()();
    if (event->type() == QEvent::KeyPress) {
        // Declared line keys come first, so a grid that declares Enter among them overrides its
        // Enter moves.
        if (lineKey(watched, event))
            return true;
        const auto it = m_enterMoves.constFind(watched);
        auto* ke = static_cast<QKeyEvent*>(event);
        if (m_completion.box && watched == m_completion.box && ke->key() == Qt::Key_F5 && !m_completion.box->isReadOnly()) {
            completeNumber(m_completion.box, m_completion.table, m_completion.field);
            return true;
        }
        // The cast relies on setEnterMoves, which puts grids alone into m_enterMoves.
        auto* grid = it != m_enterMoves.constEnd() ? static_cast<ui::LineGrid*>(watched) : nullptr;
        // An open editor's Enter arrives through keyPressEdit instead. On the heading row the key
        // moves nothing but is still swallowed, so it cannot press the window's default button.
        if (grid && !grid->isEditing() && isEnter(ke->key(), ke->modifiers())) {
            if (grid->row() >= 1)
                moveOnEnter(grid, it->idle, grid->row(), grid->col(), it->keyCol);
            return true;
        }
    }
    return ui::EntryWindow::eventFilter(watched, event);
}

#include "moc_DocumentEntryWindow.cpp"
