#pragma once

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmPeriode.h"
#include "documents/pattern/DocumentListWindow.h"
#include "documents/pattern/MonthChoice.h"

#include <memory>

// The list of an older one-amount note (the payable debit note, the receivable credit note): the notes of a
// month, this month's at opening (F3 chooses another, in picker mode too), or as picker (ShowLookUp) the posted
// notes of the caller's partner, any currency, with an open amount. New, Edit, Delete, Refresh, Print (the
// note's own, `PrintNote`), Posting and Un Post under the note's rights module. Delete: only an unposted note of
// the window's own kind; a goods return of the same table refused with the note's words, a posted note with
// "Transaksi ini telah mengalami posting data...!!!", a note dated on or before the close date with "Transaksi
// Periode ini Telah ditutup...!!!"; then "Delete This '<number>' AP Invoice ?".
template <class Data, class Entry>
class OneAmountNoteListOf : public DocumentListWindowOf<Data, Entry, ListUse::BrowserAndPicker> {
    using Base = DocumentListWindowOf<Data, Entry, ListUse::BrowserAndPicker>;

public:
    struct Side {
        QString caption;        // the list's caption and the month dialog's title
        QString module;         // the rights module
        QString returnRefusal;  // a goods return of the same table asked to be deleted here
    };

    explicit OneAmountNoteListOf(const Side& side)
        : Base({.caption = side.caption,
                .rightsModule = side.module,
                .search = MasterList::Search::Seek,
                .enter = MasterList::GridAction::Edit,
                .doubleClick = MasterList::GridAction::Edit}),
          m_side(side)
    {
        this->tlbMenu->addSeparator();
        this->addToolButton(QStringLiteral("Print"), QStringLiteral("Print"), [this] { PrintNote(); });
        this->addPostingButtons();
    }

    virtual void PrintNote() = 0;
    // The month dialog on the list's month; a confirmed month lists its notes (in picker mode too).
    void chooseMonth()
    {
        Data* d = this->dataClass();
        if (!documents::chooseMonth(m_month, d->Bulan, d->Tahun))
            return;
        d->OpenData();
        if (oSystem->IsError())
            return;
        this->rebind();
    }

protected:
    // Whether the current row is a note of the window's own kind (its module flag '1').
    virtual bool ownNote() const = 0;

    void prepareData(Data& d) const override
    {
        d.Bulan = oSystem->today().month();
        d.Tahun = oSystem->today().year();
    }
    QList<DocumentListWindow::ListKey> listKeys() override
    {
        return {{Qt::Key_F3, DocumentListWindow::Both, [this] { chooseMonth(); }, {}, QStringLiteral("Pilih bulan")}};
    }
    QString periodTitle() const override { return m_side.caption; }
    DocumentListWindow::PostingRange postingRange() const override { return {m_side.module, {}}; }
    bool refuseDelete() override
    {
        const Data* n = this->dataClass();
        if (!ownNote()) {
            oSystem->SayAlert(m_side.returnRefusal);
            return true;
        }
        if (n->Posted)
            return DocumentListWindow::refusePosted();
        if (n->Tanggal <= dCloseDate) {
            oSystem->SayAlert(QStringLiteral("Transaksi Periode ini Telah ditutup...!!!"));
            return true;
        }
        // No lock-date step: the older notes were never asked it.
        return MasterListWindow::refuseDelete();
    }
    QString deleteQuestion() const override
    {
        return QStringLiteral("Delete This '") + this->dataClass()->NoFaktur + QStringLiteral("' AP Invoice ?");
    }

private:
    const Side m_side;
    std::unique_ptr<frmPeriode> m_month;
};
