#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "sales/clsQuotation.h"
#include "sales/frmQuotationIn.h"

class QMenu;

// The quotation list ("Quotation", menu mnuQuotation) and the picker of posted open quotations (ShowLookUp).
//
// Toolbar: New, Edit, Delete, Refresh, Print (menu: "Tanpa Disc", "Dengan Disc"), Posting, Un Post, History.
// Keys: F3 period (browser only), F6 the quotation's documents (frmShowValidasi, mode "QT", once registered),
// F9 cancel or restore, F12 recompute of the period's quotations. Posting and unposting go over a date and
// number range through the posting dialog without close- or lock-date test; a real print posts the quotation.
// Amounts ("Jumlah", the prints) only for right 5 of INV_QUOTATION.
class frmQuotation : public DocumentListWindowOf<clsQuotation, frmQuotationIn, ListUse::BrowserAndPicker> {
    Q_OBJECT
public:
    frmQuotation();
    ~frmQuotation() override;

    // The print of the current quotation; kind "2" shows the discounts, "1" does not.
    void PrintQuotation(const QString& kind);
    void CancelOrRestore();
    void RecomputeStates();
    void OpenHistory();

    QMenu* printMenu() const { return m_printMenu; }

protected:
    void prepareData(clsQuotation& d) const override { d.Tipe = QStringLiteral("S"); }
    // The quotation total only for the operator who may post quotations.
    RightColumn amountColumn() const override { return {4, QStringLiteral("INV_QUOTATION")}; }
    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Sales Quotation"); }
    QString deleteQuestion() const override
    {
        return QStringLiteral("Delete This '") + rowNumber() + QStringLiteral("' Quotation ?");
    }
    PostingRange postingRange() const override
    {
        return {.module = QStringLiteral("INV_QUOTATION"), .linkAccounts = {}, .accountsBeforeRight = false,
                .noCheckClose = true};
    }

private:
    QMenu* m_printMenu = nullptr;
};
