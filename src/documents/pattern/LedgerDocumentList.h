#pragma once

#include "documents/pattern/DocumentListWindow.h"

// The list of a document of the ledger tables of either side (the receivable and payable invoices, the current
// credit and debit notes): browser and single-row picker, the documents of a period and partner (F3), newest
// number first. What such a list does alike: a new list's data class holds the declared kind and every
// partner; deleting and posting go by the ledger date, a document dated on or before the close date refused
// first; the delete question names the document as "AP Invoice" on both sides; Posting and Un Post run with
// right 5 of the list's module.
template <class Data, class Entry>
class LedgerDocumentListOf : public DocumentListWindowOf<Data, Entry, ListUse::BrowserAndPicker> {
    using Base = DocumentListWindowOf<Data, Entry, ListUse::BrowserAndPicker>;

public:
    // `kind`: the Tipe a new list's data class lists (none: the data class's own).
    LedgerDocumentListOf(const MasterList::Options& options, const QString& kind) : Base(options), m_kind(kind) {}

protected:
    void prepareData(Data& d) const override
    {
        if constexpr (requires { d.Tipe; })
            if (!m_kind.isEmpty()) {
                d.Tipe = m_kind;
                d.ID.clear();
            }
    }
    QString periodTitle() const override { return this->options().caption; }
    QDate rowDate() const override { return this->dataClass()->GLDate; }
    bool deleteChecksCloseDate() const override { return true; }
    QString deleteQuestion() const override
    {
        return QStringLiteral("Delete This '") + this->dataClass()->NoFaktur + QStringLiteral("' AP Invoice ?");
    }
    DocumentListWindow::PostingRange postingRange() const override { return {this->options().rightsModule, {}}; }
    // F3: the period dialog, in both modes.
    DocumentListWindow::ListKey periodKey()
    {
        return {Qt::Key_F3, DocumentListWindow::Both, [this] { this->showPeriod(); }, {}, QStringLiteral("Pilih periode")};
    }

private:
    const QString m_kind;
};
