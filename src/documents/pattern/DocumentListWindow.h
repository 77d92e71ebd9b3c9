#pragma once

#include "core/FailureReport.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "costing/PostResult.h"
#include "documents/pattern/DocumentPosting.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/pattern/MasterListWindow.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>

class WriteTransaction;

class PartnerRelation;
class clsBP;
class frmPeriodTrans;
class QAction;
class QMenu;
class frmPost;

// The list of a document kind as a child window: browser (ShowMe: the documents of a period, newest first) and
// picker (ShowLookUp: the documents other documents may take, positioned on the first number not below the
// caller's text; MeClose(true) only for a pick in that opening). Built on MasterListWindow, so the toolbar,
// sort, search, grid, add / edit / refresh and the add / edit / delete rights are the masters'.
//
// A document list adds:
//   keys     declared as a table (listKeys): key, modes, action; an action that opens a window of a later
//            library names its OpenerRegistry key and does nothing until that window is registered
//   period   F3 in browser mode: the period dialog (frmPeriodTrans) on the data class's period and partner;
//            on its save the list is read again (applyPeriod)
//   delete   nothing on an empty list; the delete right; where the list declares it (deleteChecksCloseDate), a
//            document dated on or before the close date is refused with "Transaksi Periode ini Telah
//            ditutup...!!!"; a posted document is refused with "Transaksi ini telah mengalami posting data...!!!"; a document dated on or before the lock date is refused with "Data telah dilock oleh supervisor...!!!" unless the
//            operator holds right 3 of INV_CLOSE; then the masters' in-use guard and the question. These checks read
//            the row as listed; the data class's DeleteData asks the same date checks again of the document as
//            stored, under its hold, with the close date read from the database (DocumentData::DateChecks), so
//            a month closed, a lock date moved or a date changed on another workstation meanwhile still refuses
//   posting  Posting / Un Post on the current document (PostRange): the range the document declares
//            (postingRange: the module whose right 5 posts, the link accounts every posting needs, refused
//            with "Setting Variabel untuk koneksi ke GL belum diset, proses dibatalkan...!!!") opens the list's
//            posting dialog (frmPost) on the document's number; a confirmed range goes to the data class's Post
//            (postRange) and a completed run reads the list again
//   prints   what every print of the list starts from, declared once (printPreamble: the module whose right 4
//            prints, the partner the prints name and the messages of a partner or tax identity not found);
//            startPrint runs it on the current document as far as the print needs
//   print    declared once per list (documentPrint: the module whose right 4 prints, what approves the
//            document, whether a real print posts it); printDocument runs it on the current document with the
//            job the list builds (template, caption, parameters) through DocumentServices: a document not yet
//            approved is previewed only, and after a real print (DocumentServices::printed) an unposted
//            document that the print posts is posted through postPrinted (the posting gate, then its own
//            number and date), held to what went to paper: the document's stored rows are read before the
//            print's (documents::readPrinted), and a document another workstation changed meanwhile is not posted
//            (documents::PostAsPrinted)
//
// DocumentListWindowOf<Data, Entry> below gives the steps every document list writes the same way: the entry
// window, the current row's number / date / posted flag, the period values and the range handed to Post.
class DocumentListWindow : public MasterListWindow {
    Q_OBJECT
public:
    enum Modes { Browser = 1, Picker = 2, Both = 3 };
    // The options of a document list: caption, rights module and the word of its delete question; the list
    // asks no edit right (a document opens for viewing, and its entry window enables Save by the rights).
    static Options documentOptions(const QString& caption, const QString& rightsModule, const QString& deleteWord)
    {
        Options o;
        o.caption = caption;
        o.rightsModule = rightsModule;
        o.editRight = -1;
        o.deleteWord = deleteWord;
        return o;
    }
    struct ListKey {
        int key;
        int modes;
        std::function<void()> action;
        QString opener;  // an OpenerRegistry key the action needs ("a|b": either will do); empty for none
        QString says;    // the words of the grid's tool tip for the key ("Pilih periode"); empty: named bare
    };

    explicit DocumentListWindow(const Options& options);
    ~DocumentListWindow() override;

    // What a list that posts declares: right 5 of `module` posts; each of `linkAccounts` must be set (asked
    // before the right when accountsBeforeRight). An empty module: the list has no posting.
    struct PostingRange {
        QString module;
        QStringList linkAccounts;
        bool accountsBeforeRight = false;
        // The dialog skips its close- and lock-date tests (a document that moves no stock and writes no journal).
        bool noCheckClose = false;
    };

    // The close-date step of the delete checks: "Transaksi Periode ini Telah ditutup...!!!" shown and true when
    // `date` is on or before the close date (dCloseDate).
    static bool closeDateRefuses(const QDate& date);
    // Refusals of an action on the current document, told: a posted document ("Transaksi ini telah mengalami
    // posting data...!!!") and one not yet posted ("Data Belum pernah di posting...!!!"); true.
    static bool refusePosted();
    static bool refuseUnposted();

    // True when the key acts now (its mode, and its opener registered).
    bool keyEnabled(int key) const;
    frmPeriodTrans* periodDialog() const { return m_period.get(); }
    frmPost* postDialog() const { return m_post.get(); }
    // The last posting the list told in the status bar (empty before any).
    const QString& lastPostingNote() const { return m_lastNote; }

    // Posting (true) or Un Post (false) of the current document: a row, the declared right and link accounts,
    // then the posting dialog on the document's number and date.
    void PostRange(bool post);

protected:
    // --- what a document kind declares -----------------------------------------------------------------
    virtual QList<ListKey> listKeys() = 0;
    // The current document, read into the data class by getData(): its number, date and posted flag.
    virtual QString rowNumber() const = 0;
    virtual QDate rowDate() const = 0;
    virtual bool rowPosted() const = 0;
    // The period dialog's title and its values; applyPeriod re-opens the list for them.
    virtual QString periodTitle() const = 0;
    virtual void periodValues(QDate* from, QDate* to, QString* partner) const = 0;
    virtual void applyPeriod(const QDate& from, const QDate& to, const QString& partner) = 0;
    // The posting range (see PostingRange); none by default.
    virtual PostingRange postingRange() const { return {}; }
    // Whether the delete checks begin with the close date of the row's date (closeDateRefuses); off by default.
    virtual bool deleteChecksCloseDate() const { return false; }
    // Whether the delete checks ask the lock date (see refuseDelete); on by default.
    virtual bool deleteChecksLockDate() const { return true; }
    // The amount column a list shows only to the operator holding right 5 of `module`; none by default.
    struct RightColumn {
        int column;
        QString module;
    };
    virtual RightColumn amountColumn() const { return {-1, QString()}; }
    // The data class posts (unposts) the range the posting dialog confirmed (DocumentListWindowOf hands it to
    // the data class's Post).
    virtual costing::PostResult postRange(bool post, const documents::PostingRangeValues& range)
    {
        Q_UNUSED(post);
        Q_UNUSED(range);
        return costing::PostResult::nothingToDo();
    }

    // --- shared steps -----------------------------------------------------------------------------------
    // A current row to act on (the header record set not at its end).
    bool hasRow() const;
    void showPeriod();
    // Rebinds the grid after the data class re-opened its rows (period change).
    void rebind();
    // The registered openers' arrivals enable the keys that wait for them; a window may update buttons.
    virtual void openersChanged() {}
    // After a completed posting (`post`) or unposting run: the list read again and what was done told in the
    // main window's status bar ("<range> telah diposting", "Posting <range> telah dibatalkan").
    void refreshAfter(const costing::PostResult& result, bool post);
    // Why a posting (unposting) of `range` through the posting dialog found no document to work on, told when
    // the run had nothing to do (unless another workstation took the documents first, which the run told); a
    // list whose documents need more than being unposted (an approval) says so.
    virtual QString skippedText(bool post, const QString& range) const;
    // What an unposting left out because later documents hold them (PostResult::held), one line each: the first
    // ten, then how many more.
    static QString heldText(const QStringList& held);
    // The follow-up notes dialog on `notes`; true with `notes` changed when the operator saved them.
    bool askNotes(QString& notes);
    // A cancel of the current document, or the undoing of one, as every list's cancel key runs it. Every failure
    // names the work and the document ("Pembatalan SJ-1 gagal: ...", "Pengembalian OP-1: pemeriksaan hak akses
    // gagal: ..."). In turn: a row; the right (`allowed`, its refusal told by it); the document as the database
    // holds it now (the list read again where `freshList`, then the row into the data class): a read that failed
    // stops the work there, told once, before anything is asked or written; `decide` (the list's refusals and
    // its question; false stops); `write` (true: committed, the failure told by it otherwise); then the list read
    // again, where a read that failed says the work stands ("SJ-1 telah dibatalkan, tetapi daftar tidak dapat
    // dibaca ulang dari database...!!!"). Nothing is left pending in the shared error state.
    struct CancelWork {
        // The row, as the list shows it and then as read, is cancelled already: the work restores it.
        std::function<bool()> restoring = {};
        // What is cancelled, before the number: empty for the document, "cetak " for its print.
        QString object = {};
        bool freshList = false;
        std::function<bool()> allowed = {};
        std::function<bool()> decide = {};
        std::function<bool()> write = {};
        // After the list was read again (or could not be), when the work stood: what the list then says (optional).
        std::function<void()> done = {};
    };
    // True when the work was written.
    bool runCancel(const CancelWork& work);
    // The work's name on `number` ("Pembatalan SJ-1", "Pengembalian OP-1", "Pembatalan cetak TT-1") and what a
    // list that cannot be read again says once it stands ("SJ-1 telah dibatalkan, tetapi daftar tidak dapat dibaca
    // ulang dari database...!!!").
    static QString cancelWorkName(bool restore, const QString& object, const QString& number);
    static QString cancelStandsText(bool restore, const QString& object, const QString& number);
    // What a list that cannot be read again after a print that marked or posted document `number` says: "SJ-1 telah
    // dicetak, tetapi daftar tidak dapat dibaca ulang dari database...!!!".
    static QString printStandsText(const QString& number);
    // Hand cancel or restore of an ordering document (see DocumentListWindowOf::cancelOrRestore).
    struct HandCancel {
        QString table;  // the header table, its state in Closed and its number in Order_No
        QString cancelQuestion, restoreQuestion;
        // Whether the document is complete; false in *ok when that could not be read.
        std::function<bool(const QString& number, bool* ok)> complete;
        // The document as the operator's messages name it ("Order Pembelian OP-1").
        QString document = {};
        // What the document keeps from its state, written again after the state in the same transaction (the
        // header still held); empty: nothing. False: the work fails, nothing written.
        std::function<bool(WriteTransaction& wt, const QString& number)> kept = {};
    };
    // The decision and the write of a hand cancel or restore of document `number` (posted, in `state`): the
    // refusals, the question, then in one transaction the header held in the state decided on (another
    // workstation's change meanwhile told, nothing written), its completeness read for a restore, the state
    // written. True when written.
    bool handCancelDecide(const HandCancel& declared, bool posted, int state);
    bool handCancelWrite(const HandCancel& declared, const QString& number, int state);
    // The number swap window (frmCHFaktur) on document `number` of `kind` in `table`; a completed swap reads
    // the list again.
    void openNumberSwap(const QString& kind, const QString& table, const QString& number);
    // The start of every print of the current document: a row, right 4 of `module` (refused as the rights
    // say), the row read into the data class. False: nothing to print.
    bool printableRow(const QString& module);
    // The partner a list's prints name.
    enum class PrintPartner { None, Customer, Supplier };
    // What every print of a list starts from, declared once: right 4 of `module` prints; the current
    // document's partner, of kind `partner`, is told as `partnerMissing` when it is not found; a tax print tells
    // a partner without tax identity as `taxMissing`, with the error state cleared first where
    // `taxMissingClearsError` (a failed read of the identity is told the same way).
    struct PrintPreamble {
        QString module = {};
        PrintPartner partner = PrintPartner::None;
        QString partnerMissing = {}, taxMissing = {};
        bool taxMissingClearsError = false;
    };
    virtual PrintPreamble printPreamble() const { return {}; }
    // How far a print's start goes: the row alone, its partner too, or the partner's tax identity as well.
    enum class PrintNeeds { Row, Partner, TaxIdentity };
    // What a print's start found: the partner (Partner, TaxIdentity) and its tax identity (TaxIdentity), and the
    // job begun (its template, caption and the document's number; the print adds its parameters).
    struct PrintStart {
        PrintStart();
        PrintStart(PrintStart&&) noexcept;
        ~PrintStart();
        std::unique_ptr<PartnerRelation> partner;
        std::unique_ptr<clsBP> tax;
        documents::PrintJob job;
    };
    // The template a print opens and the caption of its viewer.
    struct PrintTemplate {
        QString templateName = {};
        QString caption = {};
    };
    // The start of a print of the current document by printPreamble: printableRow, then as far as `needs` asks
    // the partner (printPartner) and its tax identity; the job begun on `print` and the document's number.
    // None: nothing to print, the reason told.
    std::optional<PrintStart> startPrint(PrintNeeds needs, const PrintTemplate& print);
    std::optional<PrintStart> startPrint(PrintNeeds needs) { return startPrint(needs, PrintTemplate()); }
    // What a returns note's tax invoice lays out by side.
    struct TaxReturnPrint {
        QString caption = {};
        bool partnerSells = false;          // the partner sells and the company buys (a purchase return)
        std::optional<QDate> undated = {};  // both dates of a note without a tax record of its own; unset: as read
    };
    // The tax invoice ("ReturSTD") of the current returns note: the start with the partner's tax identity, then
    // its parameters from the note's tax numbers `read` gives (called after the start, on the note as read).
    // None: nothing to print, the reason told.
    std::optional<PrintStart> startTaxReturn(const TaxReturnPrint& print, const std::function<documents::NoteTaxNumbers()>& read);
    // The current document's partner code of `kind` (DocumentListWindowOf: the data class's CUST_ID or
    // VENDOR_ID); a list without one that declares a partner for its prints is a programming error.
    virtual QString rowPartner(PrintPartner kind) const;
    // The columns of a receivable document's settlement (its total, the amount settled and the settled share:
    // Total_Faktur, Bayar, Lunas, in any letter case) shown only to the operator who may view the sales
    // invoices (right 3 of INV_JUAL_FAKTUR), hidden from any other.
    void showSettledToInvoiceViewers();
    // The partner a print names: found by `code` into `partner`; otherwise false, with `missing` told when it is
    // not there and the failure told when it could not be read (the error state cleared either way).
    static bool printPartner(PartnerRelation& partner, const QString& code, const QString& missing);
    // The drill-down of the current document: the window of its related documents ("frmShowValidasi") in
    // `mode` on the document's number. Nothing without a row or, where `rightModule` is given, without its
    // right 3 (refused with the right's message). Where a list has a `fallback` opener, that one opens with the
    // number under `fallbackArgument` while "frmShowValidasi" is not registered. As a list key: `key` in
    // `modes`, waiting for "frmShowValidasi" (or the fallback).
    ListKey drillDownKey(int key, int modes, const QString& mode, const QString& rightModule = QString(),
                         const QString& fallback = QString(), const QString& fallbackArgument = QString());
    void drillDown(const QString& mode, const QString& rightModule = QString(), const QString& fallback = QString(),
                   const QString& fallbackArgument = QString());
    // A toolbar button and what it does; nothing while the list has no data class.
    QAction* addToolButton(const QString& key, const QString& caption, const std::function<void()>& action,
                           const QString& tip = QString());
    // "Posting" and "Un Post" under their keys: PostRange(true) and PostRange(false).
    void addPostingButtons(const QString& postKey = QStringLiteral("Posting"), const QString& unpostKey = QStringLiteral("UnPost"));
    // A toolbar button whose menu holds the list's prints (the button itself does nothing; a click beside its
    // arrow opens the menu): each entry an action with its object name, its caption and what it does.
    struct MenuEntry {
        QString name;
        QString caption;
        std::function<void()> action;
    };
    QMenu* addPrintMenu(const QString& key, const QString& caption, const QList<MenuEntry>& entries);
    // The list of one ordering document's documents, in a window of its own: every document of `orderNo`
    // (the data class reads orderShown() in prepareData), under the caption "<caption> - [ <order> ]".
    void showForOrder(const QString& orderNo);
    const QString& orderShown() const { return m_orderNo; }

    bool onGridKey(int key) override;
    QList<ui::KeyHint> gridKeyHints() const override;
    bool refuseDelete() override;
    void onToolbarButton(const QString& key) override;
    // Hides the declared amount column from an operator without its right.
    void afterBind() override;
    QString caption() const override;
    QString deleteQuestion() const override;
    QString deleteWork() const override { return QStringLiteral("Hapus ") + shownRowKey(); }
    void onLoad() override;
    void onUnload() override;

private:
    static bool openerReady(const QString& opener);
    QString m_lastNote;
    void postClosed(bool confirmed, bool post);

    QList<ListKey> m_keys;
    std::unique_ptr<frmPeriodTrans> m_period;
    std::unique_ptr<frmPost> m_post;
    QMetaObject::Connection m_registered, m_removed;
    QHash<QString, std::function<void()>> m_toolActions;
    QString m_orderNo;
};

// The typed list of a document's data class and its entry window (as MasterListWindowOf for the masters): the
// entry window shown on the list's data class and the list read again after a save; the current document's
// number (NoFaktur), date (Tanggal) and posted flag (Posted); the period dialog on Periode1, Periode2 and the
// partner ID (a data class without ID has no partner); the range of a posting run handed to the data class's
// Post. A list that also serves other documents as their picker says ListUse::BrowserAndPicker: ShowLookUp,
// and OpenDataLookUp instead of OpenData while it picks.
template <class Data, class Entry, ListUse use = ListUse::BrowserOnly>
class DocumentListWindowOf : public DocumentListWindow {
public:
    explicit DocumentListWindowOf(const Options& options) : DocumentListWindow(options) {}

    Data* dataClass() const { return static_cast<Data*>(data()); }
    Entry* entryWindow() const { return m_entry.get(); }
    void ShowLookUp(Data* callerData, const QVariant& find)
        requires(use == ListUse::BrowserAndPicker)
    {
        lookUpOn(callerData, find);
    }

protected:
    // A new list's data class: today's period; prepareData sets what the document adds.
    std::unique_ptr<MasterData> createData() const override
    {
        auto d = std::make_unique<Data>();
        d->Periode1 = d->Periode2 = oSystem->today();
        prepareData(*d);
        return d;
    }
    virtual void prepareData(Data&) const {}
    void openData() override
    {
        if constexpr (use == ListUse::BrowserAndPicker)
            if (isLookUp()) {
                dataClass()->OpenDataLookUp();
                return;
            }
        dataClass()->OpenData();
    }
    void createEntry() override
    {
        m_entry.reset(new Entry());
        QObject::connect(m_entry.get(), &Entry::MeClose, this, [this](bool saved) {
            if (saved && isOpen())
                RefreshAfterSave();
        });
    }
    void releaseEntry() override { m_entry.reset(); }
    void showEntry(bool isNew) override { m_entry->ShowMe(dataClass(), isNew); }
    void deleteData() override { dataClass()->DeleteData(); }

    QString rowNumber() const override { return dataClass()->NoFaktur; }
    QString rowPartner(PrintPartner kind) const override
    {
        const Data* d = dataClass();
        if constexpr (requires { d->CUST_ID; })
            if (kind == PrintPartner::Customer)
                return d->CUST_ID;
        if constexpr (requires { d->VENDOR_ID; })
            if (kind == PrintPartner::Supplier)
                return d->VENDOR_ID;
        return DocumentListWindow::rowPartner(kind);
    }
    QDate rowDate() const override { return dataClass()->Tanggal; }
    bool rowPosted() const override { return dataClass()->Posted; }
    void periodValues(QDate* from, QDate* to, QString* partner) const override
    {
        *from = dataClass()->Periode1;
        *to = dataClass()->Periode2;
        if constexpr (requires(Data& d) { d.ID; })
            *partner = dataClass()->ID;
        else
            partner->clear();
    }
    void applyPeriod(const QDate& from, const QDate& to, const QString& partner) override
    {
        Data* d = dataClass();
        d->Periode1 = from;
        d->Periode2 = to;
        if constexpr (requires { d->ID; })
            d->ID = partner;
        d->OpenData();
        if (oSystem->IsError())
            return;
        rebind();
    }
    costing::PostResult postRange(bool post, const documents::PostingRangeValues& range) override
    {
        // A data class without a posting run (the orders approve instead) declares no posting range.
        if constexpr (requires(Data& d) { { d.Post(post) } -> std::same_as<costing::PostResult>; })
            return documents::postRange(*dataClass(), post, range);
        else
            return costing::PostResult::nothingToDo();
    }
    // What a list declares for its prints: right 4 of `module` prints; a document `approved` does not yet
    // accept is previewed only (none: always printable); `posts`: a real print of an unposted document posts it.
    struct DocumentPrint {
        QString module;
        std::function<bool(const Data&)> approved;
        bool posts = false;
    };
    virtual DocumentPrint documentPrint() const { return {}; }

    // Prints the current document by the declaration: nothing without a row or the right; the current row
    // read; `build` fills the job (its number is the document's already) and answers false when the operator
    // declined. True when the job went to the printer service.
    bool printDocument(const std::function<bool(Data&, documents::PrintJob&)>& build)
    {
        const DocumentPrint declared = documentPrint();
        if (!printableRow(declared.module))
            return false;
        Data& d = *dataClass();
        documents::PrintJob job;
        job.number = rowNumber();
        // A failure of the print's reads is told naming the document it stopped.
        const failure::Doing doing(QStringLiteral("Cetak ") + job.number);
        // A print that may post reads what it prints from first: its posting books the document as printed.
        // (A data class without a posting run, as the orders that approve instead, has no print that posts.)
        constexpr bool posting = requires(Data& dc) { { dc.Post(true) } -> std::same_as<costing::PostResult>; };
        // What its posting would refuse (a product short) is told before anything goes to paper.
        QString seen;
        const bool previewOnly = declared.approved && !declared.approved(d);
        if constexpr (posting)
            if (declared.posts && !d.Posted && !previewOnly
                && ((seen = documents::readPrinted(d)).isNull() || !documents::printedPostWouldPass(d, postingRange().module)))
                return false;
        if (!build(d, job))
            return false;
        job.previewOnly = previewOnly;
        if (!documents::DocumentServices::print(job))
            return false;
        // The service's answer belongs to this job alone: a preview, a closed viewer or a template that did not
        // open never counts as printed.
        if constexpr (posting)
            if (!seen.isNull() && documents::DocumentServices::printed())
                postPrinted(seen);
        return true;
    }

    // The current document read into the data class for a command that takes only a posted one (`posted`
    // true) or only an unposted one: null when there is no row, or when the document is in the other state
    // (refuseUnposted or refusePosted told).
    Data* rowInState(bool posted)
    {
        if (!hasRow())
            return nullptr;
        getData();
        Data* d = dataClass();
        if (bool(d->Posted) != posted) {
            posted ? refuseUnposted() : refusePosted();
            return nullptr;
        }
        return d;
    }

    // The current document's follow-up notes (Notes) in the notes dialog; saved ones are written
    // (SaveNotes) and the list is read again.
    void editNotes()
    {
        if (!hasRow())
            return;
        getData();
        Data* d = dataClass();
        if (!askNotes(d->Notes))
            return;
        d->SaveNotes();
        RefreshData();
    }

    // The current ordering document cancelled by hand (state 2) or, cancelled, restored to the state its
    // completeness gives (1 complete, 0 open), decided on the document as stored now (runCancel): refused while
    // unposted with "Data Belum pernah di posting...!!!", a complete one refused with "Order ini telah selesai,
    // tidak dapat dicancel...!!!", the declared question first (handCancelDecide, handCancelWrite).
    void cancelOrRestore(const HandCancel& declared)
    {
        const Data* d = dataClass();
        CancelWork work;
        work.restoring = [this] {
            // As read, once read; as the list shows it before.
            db::Recordset* rs = data()->DataSource(options().recordset);
            return rs && !rs->Eof() && !rs->Bof() && rs->value(QStringLiteral("Closed")).toInt() == 2;
        };
        work.freshList = true;
        work.decide = [this, d, &declared] { return handCancelDecide(declared, d->Posted, d->Order_Finish); };
        work.write = [this, d, &declared] { return handCancelWrite(declared, d->NoFaktur, d->Order_Finish); };
        runCancel(work);
    }

    // The number swap of the current document (F5, right 3 of INV_GEN_GL) with the swap window's `kind` and
    // `table`; `closedPeriodStays`: a document dated on or before the close date is refused ("Transaksi Periode ini
    // Telah ditutup...!!!"). Without the right the refusal is told.
    void swapNumber(const QString& kind, const QString& table, bool closedPeriodStays)
    {
        if (!hasRow() || !oSystem->AllowAccess(QStringLiteral("INV_GEN_GL"), 3, true))
            return;
        getData();
        if (closedPeriodStays && closeDateRefuses(dataClass()->Tanggal))
            return;
        openNumberSwap(kind, table, dataClass()->NoFaktur);
    }

    // After a real print of the current document while unposted: posted through the posting gate of the
    // declared module; a completed run reads the list again.
    void postPrinted(const QString& seen)
    {
        if (const auto result = documents::postPrinted(*dataClass(), postingRange().module, seen))
            refreshAfter(*result, true);
    }

    ui::WindowPtr<Entry> m_entry;
};
