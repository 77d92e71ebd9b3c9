/*
 * Shared behaviour of the document lists: grid keys that depend on which windows can be opened,
 * and the posting, cancelling, deleting and printing of the current row. Posting and cancelling
 * check for a row and the right, read the row with getData, act, and then refresh the list.
 * Posting is split in two: PostRange opens the dialog, and its closing signal leads to postClosed,
 * which does the run. Failed reads are noticed by comparing db::Connection's shared failure count
 * before and after a step, while failure::Doing objects name the work for as long as they live.
 */
#include "documents/pattern/DocumentListWindow.h"

#include "platform/ui/WindowHost.h"

#include <QMainWindow>
#include <QStatusBar>

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "core/frmNotes.h"
#include "core/frmPeriodTrans.h"
#include "costing/FlowServices.h"
#include "costing/frmPost.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentData.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/clsBP.h"
#include "masters/pattern/LookUp.h"
#include "masters/pattern/MasterData.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"
#include "platform/ui/Grid.h"

#include <QTableView>

#include <optional>
#include <stdexcept>

DocumentListWindow::DocumentListWindow(const Options& options) : MasterListWindow(options)
{
    // Windows can register and leave while the list is open, and keyEnabled depends on them, so
    // both signals renew the key hints.
    auto changed = [this](const QString&) {
        openersChanged();
        showGridKeys();
    };
    m_registered = connect(&OpenerRegistry::instance(), &OpenerRegistry::registered, this, changed);
    m_removed = connect(&OpenerRegistry::instance(), &OpenerRegistry::removed, this, changed);
}

// Defined here because destroying the unique_ptr members needs the complete dialog types.
DocumentListWindow::~DocumentListWindow() = default;

bool DocumentListWindow::hasRow() const
{
    // No data, no recordset, a closed one, or a position beyond either end all count as having no
    // row.
    db::Recordset* rs = data() ? data()->DataSource(options().recordset) : nullptr;
    return rs && rs->isOpen() && !rs->Eof() && !rs->Bof();
}

bool DocumentListWindow::keyEnabled(int key) const
{
    const int mode = isLookUp() ? Picker : Browser;
    // `modes` is a set of bits, so one key can serve the picker, the browser or both. The first
    // entry with this key decides.
    for (const ListKey& k : m_keys)
        if (k.key == key)
            return (k.modes & mode) && openerReady(k.opener);
    return false;
}

bool DocumentListWindow::openerReady(const QString& opener)
{
    if (opener.isEmpty())
        return true;
    // One registered name is enough: "A|B" is ready when only B is registered.
    for (const QString& name : opener.split(QLatin1Char('|')))
        if (OpenerRegistry::instance().has(name))
            return true;
    return false;
}

bool DocumentListWindow::onGridKey(int key)
{
    for (const ListKey& k : m_keys) {
        if (k.key != key)
            continue;
        // A declared key that is disabled now does nothing but still counts as handled; only an
        // undeclared key gives false.
        if (keyEnabled(key))
            k.action();
        return true;
    }
    return false;
}

QList<ui::KeyHint> DocumentListWindow::gridKeyHints() const
{
    QList<ui::KeyHint> hints;
    for (const ListKey& k : m_keys)
        if (keyEnabled(k.key))
            hints.append({k.key, k.says});
    return hints;
}

void DocumentListWindow::onLoad()
{
    // Keys already held are kept when the list is loaded again.
    if (m_keys.isEmpty())
        m_keys = listKeys();
    // A list that declares no posting module gets no dialog, and PostRange returns at once when
    // m_post is null.
    if (!postingRange().module.isEmpty()) {
        m_post = std::make_unique<frmPost>(this);
        connect(m_post.get(), &frmPost::MeClose, this, &DocumentListWindow::postClosed);
    }
    m_period = std::make_unique<frmPeriodTrans>();
    // showPeriod puts the current values into this dialog; they come back here, and a dialog given
    // up changes nothing.
    connect(m_period.get(), &frmPeriodTrans::MeClose, this, [this](bool ok) {
        if (ok)
            applyPeriod(m_period->Date1, m_period->Date2, m_period->ID);
    });
    MasterListWindow::onLoad();
}

void DocumentListWindow::onUnload()
{
    // An open period window is closed before it is destroyed. It was made without a parent, so
    // m_period is its owner.
    if (m_period && m_period->isOpen())
        m_period->closeWindow();
    m_period.reset();
    MasterListWindow::onUnload();
    m_post.reset();
}

// Prepares and opens the posting dialog with both ends of the range on the current row. Nothing is
// posted here; that waits for postClosed.
void DocumentListWindow::PostRange(bool post)
{
    const PostingRange range = postingRange();
    if (!m_post || !hasRow())
        return;
    // A failure before the dialog opens (the accounts, the right, the row) names the work on the current row:
    // "Posting SJ-1: pemeriksaan hak akses gagal: ...".
    std::optional<failure::Doing> naming;
    naming.emplace(frmPost::workText(post, shownRowKey(), shownRowKey()));
    const auto accountsSet = [&range] {
        if (range.linkAccounts.isEmpty())
            return true;
        // The accounts as they are now: a read that failed is told, not taken for the accounts held before.
        if (!LinkAccounts::refresh()) {
            oSystem->SayAlert(failure::worded(failure::Doing::step(QStringLiteral("Membaca akun penghubung GL")),
                                              oCnn ? oCnn->errorText() : QString(), true));
            return false;
        }
        // The first account that is empty or only blanks stops the work with one message for them
        // all.
        for (const QString& key : range.linkAccounts)
            if (LinkAccounts::account(key).trimmed().isEmpty()) {
                oSystem->SayAlert(
                    QStringLiteral("Setting Variabel untuk koneksi ke GL belum diset, proses dibatalkan...!!!"));
                return false;
            }
        return true;
    };
    // The flag decides only the order, and so whether a missing account or a missing right is told
    // first; the accounts are read once either way.
    if (range.accountsBeforeRight && !accountsSet())
        return;
    if (!oSystem->AllowAccess(range.module, 5, true))
        return;
    if (!range.accountsBeforeRight && !accountsSet())
        return;
    // The posting dialog opens on the row as read: a read that failed opens none (the failure told).
    const quint64 failures = db::Connection::failureCount();
    getData();
    // getData's result is not looked at here, so a failed read shows only as a changed count. The
    // message is added only if IsError is false.
    if (db::Connection::failureCount() != failures) {
        if (!oSystem->IsError())
            oSystem->SayAlert(failure::worded(failure::Doing::step(QStringLiteral("Membaca dokumen")), oCnn->errorText(), true));
        return;
    }
    m_post->setFaktur1(rowNumber());
    m_post->setFaktur2(rowNumber());
    m_post->setDate1(rowDate());
    m_post->setDate2(rowDate());
    // The check is only ever switched off here; a range that does not ask for it leaves the dialog
    // as it stands.
    if (range.noCheckClose)
        m_post->setNoCheckClose(true);
    // The dialog names its own work, with the range as chosen there.
    naming.reset();
    m_post->ShowMe(post);
}

void DocumentListWindow::postClosed(bool confirmed, bool post)
{
    if (!confirmed || !data())
        return;
    // Taken from the dialog and not from the row, since the operator may have changed the range
    // there.
    const documents::PostingRangeValues range{m_post->Date1(), m_post->Date2(), m_post->Faktur1(), m_post->Faktur2()};
    // Declared outside the block so that it outlives `naming`, which ends before the messages
    // below. The failed result is just a starting value that postRange replaces.
    costing::PostResult result = costing::PostResult::failed(QString());
    {
        // A failure of the run names it: "Posting SJ-1 gagal: ...", "Posting SJ-1: jurnal gagal: ...".
        const failure::Doing naming(frmPost::workText(post, range.first, range.last));
        result = postRange(post, range);
    }
    // Documents left out because later documents hold them are named with their holders: they are posted.
    if (!result.held().isEmpty() && (result.isCompleted() || result.kind() == costing::PostResult::Kind::NothingToDo))
        oSystem->SayAlert(heldText(result.held()));
    else if (result.kind() == costing::PostResult::Kind::NothingToDo && result.passedOver() == 0)
        oSystem->SayAlert(skippedText(post, costing::documentRange(range.first, range.last)));
    // Called for every outcome, since refreshAfter itself asks the result whether the list needs
    // reading.
    refreshAfter(result, post);
}

QString DocumentListWindow::heldText(const QStringList& held)
{
    // A long range names the first few and counts the rest.
    constexpr qsizetype kNamed = 10;
    // With 13 held documents, ten are listed and the closing line counts 3 more; with exactly ten
    // there is no closing line.
    QStringList lines = held.mid(0, kNamed);
    if (held.size() > kNamed)
        lines << QStringLiteral("... dan %1 dokumen lain yang dipakai dokumen berikutnya, tidak dapat di-unposting...!!!")
                     .arg(held.size() - kNamed);
    return lines.join(QLatin1Char('\n'));
}

QString DocumentListWindow::skippedText(bool post, const QString& range) const
{
    return post ? QStringLiteral("Tidak ada dokumen yang diposting: ") + range
                      + QStringLiteral(" telah diposting atau belum memenuhi syarat posting...!!!")
                : QStringLiteral("Tidak ada posting yang dibatalkan: ") + range + QStringLiteral(" belum diposting...!!!");
}


void DocumentListWindow::refreshAfter(const costing::PostResult& result, bool post)
{
    if (!result.refreshesList())
        return;
    // Without document numbers there is nothing to tell, so the list is simply read again.
    if (result.numbers().isEmpty()) {
        RefreshData();
        return;
    }
    // What was done, where the operator looks after a run: the main window's status bar; and in the message of a
    // list that cannot be read again, since the run stands.
    m_lastNote = documents::tellPosting(result, post);
    // tellPosting may give no text; RefreshAfter would then have only the tail of a sentence to
    // show, so the plain refresh is used.
    if (m_lastNote.isEmpty()) {
        RefreshData();
        return;
    }
    // The tail is added only to the text handed over; m_lastNote keeps the plain note.
    RefreshAfter(m_lastNote + QStringLiteral(", tetapi daftar tidak dapat dibaca ulang dari database...!!!"));
}

void DocumentListWindow::showPeriod()
{
    QDate from, to;
    QString partner;
    // m_period lives from onLoad to onUnload, so this may be called only in between. The dialog's
    // fields are filled before it is shown.
    periodValues(&from, &to, &partner);
    m_period->Date1 = from;
    m_period->Date2 = to;
    m_period->ID = partner;
    m_period->ShowMe(periodTitle());
}

void DocumentListWindow::rebind()
{
    if (!data())
        return;
    oSystem->SetGrid(data(), tdbGrid, MasterList::layout(), options().recordset);
    // Follows SetGrid so that the amount column is hidden or shown on the grid as newly bound.
    afterBind();
}

bool DocumentListWindow::closeDateRefuses(const QDate& date)
{
    // The closing date itself is closed: with a closing date of 31 January, 31 January is refused
    // and 1 February passes. An invalid date is not refused here.
    if (!date.isValid() || date > dCloseDate)
        return false;
    oSystem->SayAlert(DocumentData::closedText());
    return true;
}

bool DocumentListWindow::refusePosted()
{
    oSystem->SayAlert(QStringLiteral("Transaksi ini telah mengalami posting data...!!!"));
    // The fixed true lets a caller tell and refuse in one step, as refuseDelete does with `return
    // refusePosted()`.
    return true;
}

bool DocumentListWindow::refuseUnposted()
{
    oSystem->SayAlert(QStringLiteral("Data Belum pernah di posting...!!!"));
    return true;
}

// True means that the delete is refused. The closing date comes first, then posting, then the lock
// date, and the base list's own checks last; the first refusal ends the search, so the operator
// gets one reason.
bool DocumentListWindow::refuseDelete()
{
    if (deleteChecksCloseDate() && closeDateRefuses(rowDate()))
        return true;
    if (rowPosted())
        return refusePosted();
    if (!deleteChecksLockDate())
        return MasterListWindow::refuseDelete();
    QDate lock;
    try {
        lock = costing::GetLockDate();
    } catch (const costing::DatabaseError& e) {
        // A lock date that cannot be read refuses the delete, since the document might be locked.
        oSystem->SayAlert(e.text());
        return true;
    }
    // The lock date itself counts as locked. A document on or before it can go on only when
    // AllowOrRefuse grants INV_CLOSE. An invalid lock date sorts before every valid date and so
    // holds none of them.
    if (rowDate() <= lock && !oSystem->AllowOrRefuse(QStringLiteral("INV_CLOSE"), 3, DocumentData::lockedText()))
        return true;
    return MasterListWindow::refuseDelete();
}

QString DocumentListWindow::deleteQuestion() const
{
    return QStringLiteral("Delete This '") + rowNumber() + QStringLiteral("' Invoice ?");
}

bool DocumentListWindow::askNotes(QString& notes)
{
    frmNotes dlg(this);
    dlg.Notes = notes;
    bool saved = false;
    // `saved` is read as soon as ShowMe returns, so this relies on MeClose having come by then.
    // The dialog is local too, so the connection does not outlive the variable it refers to.
    connect(&dlg, &frmNotes::MeClose, this, [&saved](bool ok) { saved = ok; });
    dlg.ShowMe(false);
    // When the dialog is given up, the caller's text stays as it was.
    if (saved)
        notes = dlg.Notes;
    return saved;
}

namespace {

// The database's text of the newest failure a connection met: what a read that failed told nothing about is logged
// with.
QString newestFailureText()
{
    const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
    // With no failure recorded, the connection's current error text stands in, or an empty text
    // when there is no connection.
    if (recent.isEmpty())
        return oCnn ? oCnn->errorText() : QString();
    QString text;
    for (const db::NativeError& e : recent.last().errors)
        text += e.description + QLatin1Char('\n');
    return text;
}

}  // namespace

QString DocumentListWindow::cancelWorkName(bool restore, const QString& object, const QString& number)
{
    // No blank is put between object and number, so the object text must end with its own; an
    // empty object leaves just the number.
    return (restore ? QStringLiteral("Pengembalian ") : QStringLiteral("Pembatalan ")) + object + number.trimmed();
}

QString DocumentListWindow::cancelStandsText(bool restore, const QString& object, const QString& number)
{
    QString what = object + number.trimmed();
    // An empty text has no first character to raise.
    if (!what.isEmpty())
        what[0] = what[0].toUpper();
    return what + (restore ? QStringLiteral(" telah dikembalikan") : QStringLiteral(" telah dibatalkan"))
           + QStringLiteral(", tetapi daftar tidak dapat dibaca ulang dari database...!!!");
}

QString DocumentListWindow::printStandsText(const QString& number)
{
    return number.trimmed() + QStringLiteral(" telah dicetak, tetapi daftar tidak dapat dibaca ulang dari database...!!!");
}

// True means that the write succeeded, whatever the list shows afterwards. `allowed`, `decide`,
// `restoring` and `done` may be left undeclared, but a missing `write` ends the work like a failed
// one.
bool DocumentListWindow::runCancel(const CancelWork& work)
{
    if (!hasRow())
        return false;
    const QString number = shownRowKey();
    const auto restoring = [&work] { return work.restoring && work.restoring(); };
    bool restore = restoring();
    std::optional<failure::Doing> naming;
    naming.emplace(cancelWorkName(restore, work.object, number));
    // Both counts are taken before the first step, so `failed` covers every read since then and
    // can see whether a message has already been given.
    const quint64 failures = db::Connection::failureCount();
    const quint64 told = oSystem->toldCount();
    // A read that failed stops the work where it is: told once (by the read, or here), nothing left pending.
    const auto failed = [&] {
        if (db::Connection::failureCount() == failures)
            return false;
        if (oSystem->toldCount() == told)
            oSystem->SayAlert(failure::worded(failure::Doing::current(), newestFailureText(), true));
        // A leftover must not be taken for a later failure: handCancelWrite, for one, prefers
        // sErrMsg to the connection's own text.
        nErrNo = 0;
        sErrMsg.clear();
        return true;
    };
    if (work.allowed && !work.allowed()) {
        // The refusal may come from a read that failed. The result is false either way; the call
        // is made for its message and for clearing the pending error.
        failed();
        return false;
    }
    // Decided on the document as the database holds it now, never on a row read before.
    if (work.freshList) {
        RefreshData();
        // The fresh list may have come back empty, so the row is tested again before it is read.
        if (failed() || !hasRow())
            return false;
    }
    getData();
    if (failed())
        return false;
    // The fresh row may turn a cancel into a restore, or the reverse, if its state changed
    // meanwhile. The work is then renamed, so that later messages and the closing text tell what
    // is really done.
    if (restoring() != restore) {
        restore = !restore;
        naming.reset();
        naming.emplace(cancelWorkName(restore, work.object, number));
    }
    // Asked after the fresh read, so that the operator answers for the document's present state.
    if (work.decide && !work.decide()) {
        failed();
        return false;
    }
    if (!work.write || !work.write()) {
        nErrNo = 0;
        sErrMsg.clear();
        // What another workstation did meanwhile shows.
        if (db::Connection::failureCount() == failures)
            RefreshData();
        return false;
    }
    // The work stands whatever the list shows now.
    naming.reset();
    RefreshAfter(cancelStandsText(restore, work.object, number));
    if (work.done)
        work.done();
    return true;
}

// State 1 is a completed order and is refused; state 2 is a cancelled one, for which the restore
// question is asked; any other state gets the cancel question.
bool DocumentListWindow::handCancelDecide(const HandCancel& declared, bool posted, int state)
{
    if (!posted) {
        oSystem->SayAlert(QStringLiteral("Data Belum pernah di posting...!!!"));
        return false;
    }
    if (state == 1) {
        oSystem->SayAlert(QStringLiteral("Order ini telah selesai, tidak dapat dicancel...!!!"));
        return false;
    }
    return oSystem->AskDialog(state == 2 ? declared.restoreQuestion : declared.cancelQuestion);
}

bool DocumentListWindow::handCancelWrite(const HandCancel& declared, const QString& number, int state)
{
    // Nothing is committed before the last line; each step that fails returns ahead of it.
    WriteTransaction wt(WriteTransaction::Report::Alert,
                        declared.document.isEmpty() ? number.trimmed() : declared.document + QLatin1Char(' ') + number.trimmed());
    // Held in the state the operator decided on: a document another workstation cancelled, restored or completed
    // meanwhile is told, and nothing is written. (The state is the program's own number.)
    if (!wt.holdUnchanged(QStringLiteral("select Order_No from ") + declared.table
                              + QStringLiteral(" where PTID=? and LOID=? and Order_No=? and Posted=1 and isnull(Closed,0)=")
                              + QString::number(state),
                          {sPTID, sLOID, number}))
        return false;
    // A document that is not cancelled goes to 2. A cancelled one goes back to 1 if `complete`
    // finds it complete, otherwise to 0.
    int next = 2;
    if (state == 2) {
        bool ok = false;
        const bool complete = declared.complete(number, &ok);
        // `ok` tells a failed reading from a plain no; without it, an order that could not be read
        // would be reopened as 0.
        if (!ok) {
            // Copied before the globals are cleared, or the reason would be lost to wt.fail.
            const QString error = sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg;
            nErrNo = 0;
            sErrMsg.clear();
            wt.fail(0, error);
            return false;
        }
        next = complete ? 1 : 0;
    }
    // A table name cannot be a bound value, so it comes from the declaration and joins the text,
    // while the rest is bound.
    if (!wt.run(QStringLiteral("update ") + declared.table + QStringLiteral(" set Closed=? where PTID=? and LOID=? and Order_No=?"),
                {next, sPTID, sLOID, number}))
        return false;
    // Runs inside the same transaction, so what it writes through `wt` stands or falls with the
    // new state.
    if (declared.kept && !declared.kept(wt, number))
        return false;
    return wt.commit();
}

void DocumentListWindow::openNumberSwap(const QString& kind, const QString& table, const QString& number)
{
    OpenerRegistry::instance().open(QStringLiteral("frmCHFaktur"),
                                    {{QStringLiteral("R_Tipe"), kind}, {QStringLiteral("R_Table"), table}, {QStringLiteral("R_NoFaktur"), number}},
                                    [this](bool changed, const QVariantMap&) {
                                        // The answer may come after the list was closed, so it is
                                        // read again only while open and only if the number
                                        // changed.
                                        if (changed && isOpen())
                                            RefreshData();
                                    });
}

DocumentListWindow::PrintStart::PrintStart() = default;
// The declared destructor suppresses the implicit move, and the unique_ptr members rule out
// copying, so without this a PrintStart could not be returned in an optional.
DocumentListWindow::PrintStart::PrintStart(PrintStart&&) noexcept = default;
DocumentListWindow::PrintStart::~PrintStart() = default;

// Gathers what a print needs in stages and stops at the one asked for: the row, then the partner,
// then the tax identity. An empty result means that the print must not go on.
std::optional<DocumentListWindow::PrintStart> DocumentListWindow::startPrint(PrintNeeds needs, const PrintTemplate& print)
{
    const PrintPreamble declared = printPreamble();
    if (!printableRow(declared.module))
        return std::nullopt;
    PrintStart start;
    // rowNumber is taken after printableRow, which has read the row.
    start.job = {print.templateName, print.caption, {}, rowNumber()};
    if (needs == PrintNeeds::Row)
        return start;
    const QString code = rowPartner(declared.partner);
    if (declared.partner == PrintPartner::Customer)
        start.partner = std::make_unique<clsCustomer>();
    else
        start.partner = std::make_unique<clsSupplier>();
    if (!printPartner(*start.partner, code, declared.partnerMissing))
        return std::nullopt;
    if (needs == PrintNeeds::Partner)
        return start;
    start.tax = std::make_unique<clsBP>();
    // The tax data is looked up under the same partner code. Any result but Found ends the print
    // with the declared message, a failed read included.
    if (lookUpWith([&] { return start.tax->FindDataTax(code); }, ReadFailure::LeftToCaller) != LookUp::Found) {
        if (declared.taxMissingClearsError)
            nErrNo = 0;
        oSystem->SayAlert(declared.taxMissing);
        return std::nullopt;
    }
    return start;
}

std::optional<DocumentListWindow::PrintStart> DocumentListWindow::startTaxReturn(const TaxReturnPrint& print,
                                                                                 const std::function<documents::NoteTaxNumbers()>& read)
{
    auto start = startPrint(PrintNeeds::TaxIdentity, {.templateName = QStringLiteral("ReturSTD"), .caption = print.caption});
    if (!start)
        return std::nullopt;
    // Called only after the row, the partner and the tax identity are in hand.
    documents::NoteTaxNumbers t = read();
    if (!t.read) {
        // Told as the failed read it is: a note printed as if it had no tax record would carry no numbers.
        const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
        // last() needs a list that is not empty, so with no recorded failure the text stays empty.
        QString raw;
        for (const db::NativeError& e : recent.isEmpty() ? QList<db::NativeError>() : recent.last().errors)
            raw += e.description + QLatin1Char('\n');
        oSystem->SayError(failure::worded(QStringLiteral("Cetak faktur pajak retur ") + rowNumber(), raw, true));
        nErrNo = 0;
        sErrMsg.clear();
        return std::nullopt;
    }
    // A note without a tax record takes the one declared date for both of its dates; if none is
    // declared, the dates stay as read.
    if (!t.found && print.undated)
        t.returnDate = t.taxDate = *print.undated;
    const documents::TaxParty partner = documents::partnerTaxParty(*start->tax);
    const documents::TaxParty company = documents::companyTaxParty();
    // partnerSells puts the partner's identity first and the company's second; otherwise they
    // change places.
    start->job.parameters = documents::taxReturnParameters(t.returnNo, t.taxNo, print.partnerSells ? partner : company,
                                                           print.partnerSells ? company : partner, t.taxDate, t.returnDate, t.vat, t.rate, t.vatIdr);
    return start;
}

QString DocumentListWindow::rowPartner(PrintPartner kind) const
{
    Q_UNUSED(kind);
    // Reached when a list asks for more than PrintNeeds::Row without its own rowPartner. It
    // throws, so that no partner is looked up under an empty code.
    throw std::logic_error("the list's prints name a partner its data class does not hold");
}

void DocumentListWindow::showSettledToInvoiceViewers()
{
    const bool shown = oSystem->AllowAccess(QStringLiteral("INV_JUAL_FAKTUR"), 3, false);
    const ui::ColumnLayout layout = MasterList::layout();
    // The index in the layout is used as the grid's column, so the grid must be bound in the
    // layout's order. The three fields are matched without regard to case and are shown or hidden
    // together.
    for (int c = 0; c < layout.size(); ++c) {
        const QString& field = layout[c].field;
        if (field.compare(QLatin1String("Total_Faktur"), Qt::CaseInsensitive) == 0
            || field.compare(QLatin1String("Bayar"), Qt::CaseInsensitive) == 0
            || field.compare(QLatin1String("Lunas"), Qt::CaseInsensitive) == 0)
            tdbGrid->setColumnHidden(c, !shown);
    }
}

#include "moc_DocumentListWindow.cpp"
