#pragma once

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/InvoiceSave.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/WindowHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <memory>
#include <optional>

class clsGL;
namespace ui {
class TabStrip;
}  // namespace ui

// The entry window of a ledger invoice (the receivable invoice, the payable invoice). Upper tabs: the invoice's
// own boxes in the order the invoice declares them, its tax invoice (the tax page's boxes in their declared
// order) and "GL Account" (four accounts, of which only the first is picked). Lower tabs: "Detail" (the billed
// goods documents), "Outstanding" (the partner's posted documents not yet billed, a partner and a currency
// first) and "Panjar" (the partner's open down payments above the invoice's deductions, Ok taking the ticked
// ones). Under them the amounts, Save and Cancel.
//
// Shared steps: the number completed by F5 (or "G") from the prefix typed, kept at the save while unchanged;
// the due date from date and terms; the rate following the invoice date and currency, the tax rate the tax
// date; the partner, currency and order boxes free only without an order; a ticked down payment empties the
// lines and books to the down-payment account; the outstanding and down-payment pages refused or passed over
// as the invoice's state says; the discount and VAT worked out as the amount boxes are left; Delete on a
// billed line or a deduction; the tax record shown and its kinds chosen by code; the date, rate and amount
// checks of the save and its outcome (a new invoice clears the window for the next one, an edited one closes
// it).
class InvoiceEntryWindow : public DocumentEntryWindow {
    Q_OBJECT
public:
    // The boxes of the first tab, in the order an invoice declares them.
    enum class Box {
        Number,           // "txtEntri0"
        Generate,         // the button "G" completing the number
        Partner,          // "txtEntri1".."txtEntri6" with the picker "cmdVendor"
        Date,
        Term,
        DueDate,
        Currency,
        Rate,
        Salesman,         // "cboSales" with the hidden codes "cboSalesId"
        Remark,           // "txtEntri8", several lines
        GLDate,
        Text7,            // "txtEntri7", captioned by the invoice
        TransferAccount,  // the picker "cmdAccount4" of "txtEntri7"
        Text14,           // "txtEntri14", captioned by the invoice
        DownPayment,      // "chkPanjar"
        Order,            // "txtEntri13" (shown only) with its picker "cmdOrder"
    };
    // The boxes of the tax page, in the order an invoice declares them.
    enum class TaxBox {
        Number,      // "txtTaxNo"
        Date,        // "dtpTax"
        SaveAlone,   // "cmdFPSave" on the page (otherwise a hidden button of the window)
        Kinds,       // "cboJenisTrans" and "cboJenisFak"
        Rate,        // "NumTaxRate"
        Decree,      // the rate decree: "txtKMKNo" and "tglKMK", shown only
        Autono,      // "txtAuto", shown only
        Remark,      // "cboTaxKet", the facility remark
        Form,        // "optSTD" / "optSDH"
        FreeVat,     // the free-VAT box, named by the invoice
    };

    // What tells one invoice's window from the other's.
    struct Setup {
        PartnerKind partner;
        const char* title;   // the caption after "Add " / "Edit ", and the word of "... <title> disimpan dengan nomor"
        const char* module;  // Save needs its right 1
        const char* numberTable;
        QList<Box> boxes;
        QList<TaxBox> taxBoxes;
        const char* invoiceCaption;
        const char* taxCaption;
        const char* numberCaption;
        const char* text7Caption;
        const char* text14Caption;
        const char* downPaymentCaption;
        const char* orderCaption;
        const char* taxRateFormat;  // none: the usual amount format
        const char* freeVatName;
        const char* freeVatCaption;
        const char* accountCaptions[4];
        // The receivable side types its revenue account and keeps the other three disabled; the payable side
        // shows all four read only.
        bool accountsDisabled;
        // The amounts: the captions of the amount, the total and the settled amount; whether the VAT amount is
        // the operator's to type; the goods receipts' base and VAT above and the tax invoice's home-currency
        // figures below (the payable side); the charges (the receivable side).
        const char* amountCaption;
        const char* totalCaption;
        const char* paidCaption;
        bool vatTyped;
        bool receiptAmounts;
        bool charges;
        bool okOnOfferPage;  // Ok of "Outstanding" on that page rather than under the tabs
        // The link accounts of a new invoice's four accounts, and of a down-payment invoice's first.
        const char* linkAccounts[4];
        const char* downPaymentAccount;
        const char* partnerMissing;  // "Outstanding" without partner
        // The key columns of the billed lines and of the deductions.
        int billedKey, deductionKey;
        // Where the invoices differ:
        bool currencyOnEveryChange;        // a currency set by the program (an order's) counts as chosen too
        bool offerOnDownPayment;           // "Outstanding" still lists a down-payment invoice's partner's documents
        bool downPaymentClearsDeductions;  // ticking the down payment empties the deductions too
    };

    InvoiceEntryWindow(const Setup& setup, QWidget* parent = nullptr);
    ~InvoiceEntryWindow() override;

    // The checks, then header, billed documents, deductions and tax record in one transaction (the invoice's).
    virtual void SaveInvoice() = 0;

    QLineEdit* txtEntri[15] = {};  // 8, the remark, is txtKeterangan
    QPlainTextEdit* txtKeterangan = nullptr;
    QPushButton* cmdGen = nullptr;
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdOrder = nullptr;
    QPushButton* cmdAccount = nullptr;
    QPushButton* cmdAcc[4] = {};
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdPanjar = nullptr;
    QPushButton* cmdFPSave = nullptr;
    ui::DateBox* dtpDate = nullptr;
    ui::DateBox* dtpDueDate = nullptr;
    ui::DateBox* dtpGLDate = nullptr;
    ui::NumericBox* tdbTerm = nullptr;
    ui::NumericBox* tdbKurs = nullptr;
    QComboBox* cboUang = nullptr;
    QComboBox* cboSales = nullptr;
    QComboBox* cboSalesId = nullptr;
    QCheckBox* chkPanjar = nullptr;
    ui::TabStrip* SSTab1 = nullptr;
    ui::TabStrip* SSTab2 = nullptr;
    ui::LineGrid* VsGrid = nullptr;       // the billed documents
    ui::LineGrid* vsDetail = nullptr;     // the partner's documents not yet billed
    ui::LineGrid* vsPanjarDtl = nullptr;  // the partner's open down payments
    ui::LineGrid* vsPanjar = nullptr;     // the deductions of this invoice
    ui::NumericBox* tdbJumlah = nullptr;
    ui::NumericBox* tdbDisc = nullptr;
    ui::NumericBox* tdbJlhDisc = nullptr;
    ui::NumericBox* tdbPPN = nullptr;
    ui::NumericBox* tdbJlhPPN = nullptr;
    ui::NumericBox* tdbTotal = nullptr;
    ui::NumericBox* tdbBayar = nullptr;
    ui::NumericBox* tdbCharges = nullptr;
    ui::NumericBox* tdbGRN[2] = {};    // the receipts' tax base and VAT
    ui::NumericBox* SDPP_IDR[3] = {};  // the tax invoice's home-currency base, VAT and total
    // The tax page.
    QLineEdit* txtTaxNo = nullptr;
    QLineEdit* txtAuto = nullptr;
    QLineEdit* txtKMKNo = nullptr;
    QLineEdit* tglKMK = nullptr;
    ui::DateBox* dtpTax = nullptr;
    ui::NumericBox* NumTaxRate = nullptr;
    QComboBox* cboJenisTrans = nullptr;
    QComboBox* cboJenisFak = nullptr;
    QComboBox* cboTaxKet = nullptr;
    QRadioButton* optSTD = nullptr;
    QRadioButton* optSDH = nullptr;
    QCheckBox* chkPPN = nullptr;  // free of VAT

protected:
    enum LowerTab { tabDetail, tabOutstanding, tabPanjar };

    // --- what an invoice adds ------------------------------------------------------------------------------
    // The partner's documents not yet billed into "Outstanding" (asked only with a partner and a currency).
    virtual void showOffer() = 0;
    // The partner's open down payments into "Panjar".
    virtual void showOpenDownPayments() = 0;
    // The partner's code typed and left; the partner chosen in its picker.
    virtual void partnerLeft() = 0;
    virtual void partnerPicked() = 0;
    // Ok under "Outstanding" and under "Panjar".
    virtual void takeTicked() = 0;
    virtual void takeTickedDownPayments() = 0;
    // The tax serial and date stored alone (the window then closes through taxSaved).
    virtual void saveTaxAlone() = 0;
    // The VAT amount on the amount less the discount; the totals after an amount box was left.
    virtual void vatStep() = 0;
    virtual void showTotals() = 0;
    // After the currency changed and the billed lines went; after Delete removed a line of `grid`.
    virtual void currencyChangedLines() = 0;
    virtual void lineRemoved(ui::LineGrid* grid) = 0;

    // --- shared steps ----------------------------------------------------------------------------------------
    void onLoad() override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // What both invoices show alike of a stored invoice, from its data class's members of the same names and
    // the side's partner and first two accounts.
    struct Loaded {
        QString number, partner, order, currency, remark, accFirst, accSecond, accDiscount, accVat;
        int terms = 0;
        QDate date, dueDate, glDate;
        double amount = 0, rate = 1, pctDisc = 0, discount = 0, pctVat = 0, vat = 0;
    };
    template <class Invoice>
    static Loaded loadedOf(const Invoice& n, const QString& partner, const QString& accFirst, const QString& accSecond)
    {
        return {n.NoFaktur, partner, n.ORDERNO, n.CurrencyId, n.Uraian, accFirst, accSecond, n.Acc_Disc, n.Acc_PPN, int(n.Terms),
                n.Tanggal, n.DueDate, n.GLDate, n.JUMLAH, n.Kurs, n.DISC, n.JlhDisc, n.PPN, n.JlhPPN};
    }
    void showLoaded(const Loaded& l);
    // What both invoices save alike, into the draft both sides' drafts derive from: number (with the
    // prefix of a completed one), order, currency, remark, discount and VAT accounts, dates, terms, rates,
    // amounts, and the tax record's number, serial, date, kinds, form and VAT freedom.
    void headerInto(invoicesave::Draft& d) const;
    // The partner of the code box into its boxes and its terms (emptied, terms 0, when unknown). A partner that
    // could not be read is told as that failure and the terms stay as they were.
    void showPartnerTerms();
    // The order of the order box not found: no partner (terms 1), rate 1, no amount or VAT, the currency free;
    // true. An order that could not be read (the failure pending in the shared error state) is told as that
    // failure and changes nothing: false, and the caller leaves the boxes as they are too.
    bool orderMissing();
    // A new invoice: the boxes emptied, today in "IDR" at rate 1, the link accounts, nothing deducted, the tax
    // page without serial or record; the tax kinds and the form keep the last choice.
    void clearForNew();

    // The partner's documents not yet billed, when partner and currency are there and the window is loaded.
    void loadOffer();
    // The partner, currency and order boxes: free only without an order.
    void orderTextChanged();
    // The ticked rows of `from` (tick in column 0, number in `key`) copied from column 1 to `lastCol` into the
    // spare row of `to` or a new one, each once: `refusal` (the row, its number, whether `to` holds it already)
    // answers why one is not taken, told; then "Detail" shows.
    void takeTickedInto(ui::LineGrid* from, ui::LineGrid* to, int key, int lastCol,
                        const std::function<QString(int row, const QString& number, bool taken)>& refusal);
    void completeInvoiceNumber();
    // The prefix the save draws again from when the completed number was taken meanwhile (none: as typed).
    QString previewPrefixFor(const QString& number) const;
    // The ledger-account picker of look type `kind` on `box`, over `gl`; a pick fills the box.
    void pickLedgerAccount(clsGL* gl, QLineEdit* box, const QString& kind);

    // The tax record of the invoice, as its tax page shows it.
    struct TaxRecord {
        QString autono, taxNo, jenis, tipe, form;
        QDate date;
        double rate = 1;
        bool freeVat = false;
        int remark = 0;
    };
    // The record whose lines name this invoice (`docTipe`), of `recordType` when one is given; none when there
    // is none. A read that failed answers none as well, is told, and leaves the invoice unsaveable (taxUnread)
    // until a record is read again or a new invoice begins: a save would write a second record beside the
    // stored one, and the serial-only save would change none.
    std::optional<TaxRecord> readTaxRecord(const QString& docTipe, const QString& recordType);
    // True, with the refusal told, while the invoice's tax record could not be read.
    bool taxUnread();
    // The record into the tax page; a stored kind no entry begins is kept as an entry of its own with
    // `keepUnknown`, otherwise the last entry is chosen.
    void showTaxRecord(const TaxRecord& r, bool keepUnknown);
    // The tax kind lists, each a blank entry first: list '93' the kinds of transaction, '92' of tax invoice.
    void fillTaxKinds();
    // The code of a kind list's entry: the trimmed text before its first "-".
    static QString taxCode(const QComboBox* box);
    // The end of the tax serial's own save: stored, the window closes without asking about serial and date (it
    // still asks about anything else typed); not stored, the failure told.
    void taxSaved(bool stored);
    // A failure's text as the operator reads it: a clash with another workstation (a deadlock, a lock wait that
    // timed out) in the system's words for the invoice shown, any other failure as it is.
    QString clashText(const QString& raw) const;

    // The checks of a save every invoice makes, each true (do not save) with its refusal told. A new invoice's
    // GL date moves past the close date; the GL date on or before the lock date needs right 3 of INV_CLOSE.
    bool ledgerDateRefused();
    // No currency; a foreign one at rate 1, or at tax rate 1 with VAT.
    bool currencyRefusedFor(double vat);
    // The partner not found in its master.
    bool partnerRefused();
    // Nothing to bill: no deductions and no total.
    bool amountMissing(bool hasDeductions);
    // A saved invoice (`autono` its tax record): an edited one closes the window; a new one saved under another
    // number than `typed` says so, and the window starts the next one.
    void invoiceSaved(const QString& typed, const QString& saved, const QString& autono);
    // The save of an invoice: its checks (`refused` true stops it, each refusal told), the draft with what both
    // invoices save alike (headerInto), the side's own fields and lines (`own`; false stops it, its refusal told),
    // the side's save in one transaction (the draft's save), its outcome told (`postedText` for one posted
    // meanwhile) and a saved one ended by invoiceSaved.
    template <class Draft>
    void saveInvoice(const std::function<bool()>& refused, const std::function<bool(Draft&)>& own, const QString& postedText)
    {
        if (taxUnread() || refused())
            return;
        Draft d;
        headerInto(d);
        if (!own(d))
            return;
        const QString typed = d.number;
        if (reportSave(d.save(isNew()), postedText))
            invoiceSaved(typed, d.number, d.taxAutono);
    }

    const Setup m_setup;
    std::unique_ptr<clsGL> m_gl;
    bool m_loading = false;
    bool m_shown = false;  // between load and unload
    bool m_taxUnread = false;  // the loaded invoice's tax record could not be read

private:
    void addBox(ui::FormBuilder& f, QWidget* page, Box box);
    void addTaxBox(ui::FormBuilder& f, QWidget* page, TaxBox box);
    void addAccounts(QWidget* page);
    void addAmounts(ui::FormBuilder& f);
    void currencyChanged();
    void dateChanged();
    void panjarToggled();
    void lowerTabChanged(int index);
    void amountLeft(QObject* box);

    QString m_preview, m_previewPrefix;  // the number F5 or "G" completed, and the prefix it completed
};

// An invoice window on its list's data class: the billed lines, the deductions and the open down payments
// opened and laid out alike.
template <class Data>
class InvoiceEntryWindowOf : public DocumentEntryWindowOf<Data, InvoiceEntryWindow> {
public:
    using DocumentEntryWindowOf<Data, InvoiceEntryWindow>::DocumentEntryWindowOf;

protected:
    // The invoice's billed lines (none for a new one) into "Detail"; its deductions under "Panjar".
    void showBilled(const QString& number)
    {
        this->m_data->OpenDataDetail(number);
        oSystem->SetVsGrid(this->m_data, this->VsGrid, this->m_data->ListFields(), 1, false);
    }
    void showDeductions(const QString& number)
    {
        this->m_data->OpenDataDetail2(number);
        oSystem->SetVsGrid(this->m_data, this->vsPanjar, this->m_data->ListFieldss(), 2, false);
    }
    void showOpenDownPayments() override
    {
        if (!this->m_data)
            return;
        this->m_data->OpenDataDetail2(QString(), this->txtEntri[1]->text(), this->cboUang->currentText(), true);
        if (!oSystem->IsError())
            oSystem->SetVsGrid(this->m_data, this->vsPanjarDtl, this->m_data->ListFieldss(), 2, true);
    }
};
