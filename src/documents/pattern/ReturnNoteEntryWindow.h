#pragma once

#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/ReturnNotePage.h"
#include "ledger/frmGL.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QList>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class clsGL;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
namespace ui {
class DateBox;
class LineGrid;
class NumericBox;
class TabStrip;
}  // namespace ui

// The entry window of a returns note (the receivable credit note, the payable debit note): on the first tab the
// note's own fields in the order the note declares them, then its own tax invoice (returnnote::TaxPage) and the
// four accounts; below, "Detail" holds the returns the note covers and "Outstanding" the posted returns of the
// partner and currency dated up to the note date on offer (Ok copies every ticked one that neither the grid
// nor another note holds already); under them the amounts, Save and Cancel.
//
// Shared steps: the number offered on opening and drawn at the save (F5, or the note's button, completes a
// typed prefix); the due date from date and terms; the currency's rate and tax rate; supplier, currency, amount
// and date (and where the note says so its VAT) come from the lines while it has any; the offer refused without
// partner or currency and not loaded for a down-payment note; a ticked down payment empties the lines and books
// to the down-payment account; the account pickers; the amounts worked out as boxes are left; Delete on a line
// asks and removes it, Insert adds none; after the save a new note clears the window for the next one and an
// edited one closes it.
class ReturnNoteEntryWindow : public DocumentEntryWindow {
    Q_OBJECT
public:
    // The boxes of the first tab, in the order a note declares them.
    enum class Box {
        Number,          // "txtEntri0"
        Generate,        // the button "G" completing the number
        Partner,         // "txtEntri1".."txtEntri6" with the picker "cmdVendor"
        Date,
        Term,
        DueDate,
        Currency,
        Rate,
        GLDate,
        Salesman,         // "cboSales" with the hidden codes "cboSalesId"
        Remark,           // "txtEntri8", several lines
        SupplierInvoice,  // "txtEntri7"
        DownPayment,      // "chkPanjar"
        Order,            // "txtEntri13" with its picker "cmdOrder"
    };

    // What tells one note's window from the other's.
    struct Setup {
        PartnerKind partner;
        const char* title;   // the caption after "Add " / "Edit "
        const char* module;  // Save needs its right 1
        QList<Box> boxes;
        // Names and captions of the first tab, the tax tab and the accounts tab.
        const char* invoicePage;
        const char* invoiceCaption;
        const char* taxPage;
        const char* taxCaption;
        const char* accountsPage;
        const char* accountCaptions[4];
        int accountLength;
        const char* numberCaption;
        const char* orderCaption;
        const char* rateFormat;  // none: the usual amount format
        bool partnerDisabled;    // the partner's name and address boxes disabled rather than read only
        // The amounts: the settled amount's caption, whether the charges are shown.
        const char* paidCaption;
        bool charges;
        // The number: its series, prefix and table; the word of "... <what> disimpan dengan nomor ...".
        std::function<QList<clsSystem::NumberTable>()> series;
        const char* prefix;
        const char* numberTable;
        const char* numberWord;
        // The grids' columns: the tick, the return's number (the line's key), the first and last copied.
        int tickCol, keyCol, firstCol, lastCol;
        const char* partnerMissing;  // the offer without partner
        const char* noteWord;        // "Retur X sudah dipakai <noteWord> Y...!!!"
        std::function<std::optional<QString>(const QString& grnNo, const QString& exceptNote)> coveredBy;
        // The link accounts of a new note's four accounts (the first: a note over returns), and of a
        // down-payment note's first.
        const char* linkAccounts[4];
        const char* downPaymentAccount;
        const char* staleMessage;  // a save that finds the note posted meanwhile
        // Where the notes differ:
        bool vatFromLines;            // the VAT boxes too come from the lines while there are any
        bool ratesFollowDates;        // the rate follows the note date and the tax rate the tax date
        bool freshNumberAfterFailure; // a new note's failed save shows the next number at once
        bool keepsDownPayment;        // a new note after a saved one stays a down payment when that was
        // The order of the order box taken over (takeOverOrder).
        struct OrderTakeOver {
            bool discountAndSalesman;  // the order's discount percent and salesman too; no order clears the percent
            bool companyVatWithout;    // no order proposes the company's VAT (nVAT) rather than none
            // The rate of the currency shown at the note date, order or not; otherwise the rate stays as it was
            // with an order (whose currency is set without reading a rate) and goes back to 1 without one.
            bool rateAtNoteDate;
        } orderTakeOver;
    };

    ReturnNoteEntryWindow(const Setup& setup, QWidget* parent = nullptr);
    ~ReturnNoteEntryWindow() override;

    // The posted returns on offer for the partner, currency and note date.
    void LoadOpenReturns();
    // Copies the ticked returns on offer into the lines.
    void CopyTicked();

    ui::LineGrid* VsGrid = nullptr;
    ui::LineGrid* vsDetail = nullptr;
    frmGL* accountPicker() const { return m_glPicker.get(); }

protected:
    // --- what a note adds ------------------------------------------------------------------------------------
    // The note's covered returns (offer false: of the note shown) or those on offer into `grid`; false when the
    // set did not open (told).
    virtual bool showReturns(ui::LineGrid* grid, bool offer) = 0;
    // The amounts from the lines (or the typed ones).
    virtual void recalc() = 0;
    // A loaded note into the boxes; a new note's own boxes after the shared ones were cleared.
    virtual void showNote() = 0;
    virtual void startNote() {}
    // The partner's code typed and left.
    virtual void partnerLeft() = 0;
    // The partner chosen in its picker.
    virtual void partnerPicked() = 0;
    // Save clicked: the note's save (saveNote, with its checks, its own fields and its side's save).
    virtual void SaveData() = 0;

    // --- shared steps ----------------------------------------------------------------------------------------
    void onLoad() override;
    void loadDocument(bool existing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void linesChanged() override { recalc(); }

    // What a note takes over of the order of its order box, read from the note's own order class.
    struct OrderTaken {
        QString partner, currency, salesman{};
        int terms = 0;
        double pctDisc = 0, pctVat = 0, amount = 0, vat = 0;
    };
    // The order picked into the boxes, or, when its number finds no order (none), the boxes it would set
    // cleared: partner and its terms, the order's terms (1 without), currency (fixed with an order, free
    // without), VAT percent, amount and VAT, and what the note declares (Setup::orderTakeOver). The boxes react
    // to one another through their signals (the partner and the terms move the due date, the VAT amount the
    // total), so they are set in this one order, the total last. An order that could not be read (the failure
    // pending in the shared error state) is told as that failure before the boxes are cleared.
    void takeOverOrder(const std::optional<OrderTaken>& order);
    // What every note shows alike of a loaded note, read from its data class's members of the same names.
    struct Loaded {
        QString number, currency, remark, accDiscount, accVat, order;
        int terms = 0;
        QDate date, dueDate, glDate;
        double amount = 0, rate = 1, pctDisc = 0, discount = 0, pctVat = 0, vat = 0;
        bool posted = false;
    };
    template <class Note>
    static Loaded loadedOf(const Note& n)
    {
        return {n.NoFaktur, n.CurrencyId, n.Uraian, n.Acc_Disc, n.Acc_PPN, n.ORDERNO, int(n.Terms), n.Tanggal, n.DueDate, n.GLDate,
                n.JUMLAH, n.Kurs, n.DISC, n.JlhDisc, n.PPN, n.JlhPPN, n.Posted};
    }
    // The loaded note into the boxes: number, currency, remark, discount and VAT accounts, terms, dates,
    // amounts, rate, the order and with it the down payment; Save enabled from its state and ledger date (a
    // posted note, no edit right, or on or before the lock date without right 3 of INV_CLOSE: shown only).
    void showLoaded(const Loaded& l);
    // While the note has lines the partner, currency, amount and date (and the VAT where declared) come from
    // them.
    void lockForLines();
    // The partner of the code box into its boxes and its terms (terms 0 when it is unknown; a partner that could
    // not be read is told as that failure and the terms stay as they were).
    void showPartnerTerms();
    // The checks every note's save makes alike, each telling its refusal and answering true to stop the save:
    // the ledger date and the number (`dateOrNumberRefused`), the currency and its rates (`currencyRefused`), the
    // partner of the code box not found (`partnerUnknown`, with its text), a total of 0 (`totalRefused`), VAT
    // without the tax invoice's serial (`taxNoRefused`). Each note calls them in its own order.
    bool dateOrNumberRefused();
    bool currencyRefused();
    bool partnerUnknown(const QString& text);
    bool totalRefused();
    bool taxNoRefused();
    // The total: tax base less discount plus VAT.
    void showTotal() { amounts().showTotal(); }
    returnnote::Amounts amounts() const;
    // The returns of the note's data class `note` into `grid`: on offer (dated up to the note date, of the partner
    // and currency typed and of `offerAlso`, as its OpenDataDetail takes them) or those the note shown covers;
    // false when the set did not open (told).
    template <class Note, class... Also>
    bool showReturnsOf(Note* note, ui::LineGrid* grid, bool offer, const Also&... offerAlso)
    {
        if (offer) {
            note->R_Date1 = dtpDate->date();
            note->OpenDataDetail(QString(), txtEntri[1]->text().trimmed(), cboUang->currentText(), offerAlso..., true);
        } else {
            note->OpenDataDetail(isNew() ? QString() : txtEntri[0]->text());
        }
        return showGrid(note, grid, note->ListFields());
    }
    // The covered returns of the lines grid, each made by `line` from its row, up to the first row without a
    // return number in column `key`.
    template <class Line>
    QList<Line> linesOf(int key, const std::function<Line(int row)>& line) const
    {
        QList<Line> out;
        for (int r = 1; r < VsGrid->rows(); ++r) {
            if (VsGrid->textMatrix(r, key).isEmpty())
                break;
            out << line(r);
        }
        return out;
    }
    // The save of a note: its checks (`refused` true stops it, each refusal told), the number asked for, the
    // draft with the covered returns (`lines`) and what every note puts alike into it (draftBoxes), the note's
    // own fields (`own`), its side's save (`save`: the draft, whether the note is new, the prefix a completed
    // number was previewed from) and the outcome (see the class comment).
    template <class Draft>
    void saveNote(const std::function<bool()>& refused, const std::function<decltype(Draft::lines)()>& lines,
                  const std::function<void(Draft&)>& own,
                  const std::function<DocumentSave::Result(Draft&, bool isNew, const QString& previewPrefix)>& save)
    {
        if (m_tax.unreadRefused(txtEntri[0]->text()) || refused())
            return;
        const NumberAtSave number = numberForSave();
        Draft d;
        d.lines = lines();
        draftBoxes(d, number, !d.lines.isEmpty());
        own(d);
        afterSave(save(d, isNew(), number.previewPrefix), number, d.number);
    }

    const Setup m_setup;
    std::unique_ptr<clsGL> m_gl;
    ui::WindowPtr<frmGL> m_glPicker;
    bool m_loading = false;

    QLineEdit* txtEntri[14] = {};  // 8 unused: the remark is txtRemark
    QPlainTextEdit* txtRemark = nullptr;
    QPushButton* cmdGen = nullptr;
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdOrder = nullptr;
    QPushButton* cmdAcc[4] = {};
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdOk = nullptr;
    ui::DateBox* dtpDate = nullptr;
    ui::DateBox* dtpDueDate = nullptr;
    ui::DateBox* dtpGLDate = nullptr;
    ui::NumericBox* tdbTerm = nullptr;
    ui::NumericBox* tdbKurs = nullptr;
    ui::NumericBox* tdbJumlah = nullptr;
    ui::NumericBox* tdbDisc = nullptr;
    ui::NumericBox* tdbJlhDisc = nullptr;
    ui::NumericBox* tdbPPN = nullptr;
    ui::NumericBox* tdbJlhPPN = nullptr;
    ui::NumericBox* tdbTotal = nullptr;
    ui::NumericBox* tdbCharges = nullptr;
    ui::NumericBox* tdbBayar = nullptr;
    QComboBox* cboUang = nullptr;
    QComboBox* cboSales = nullptr;
    QComboBox* cboSalesId = nullptr;
    QCheckBox* chkPanjar = nullptr;
    returnnote::TaxPage m_tax;
    ui::TabStrip* SSTab1 = nullptr;
    ui::TabStrip* SSTab2 = nullptr;

private:
    // What every note saves alike of its boxes, into its draft's members of the same names: the number asked
    // for, the kind ("1" over returns, "3" a down payment, "2" free), dates, currency, order, remark, discount and
    // VAT accounts, rates, terms, discount percent and the tax record.
    template <class Draft>
    void draftBoxes(Draft& d, const NumberAtSave& number, bool hasLines) const
    {
        d.number = number.number;
        d.kind = hasLines ? QStringLiteral("1") : chkPanjar->isChecked() ? QStringLiteral("3") : QStringLiteral("2");
        d.date = dtpDate->date();
        d.glDate = dtpGLDate->date();
        d.dueDate = dtpDueDate->date();
        d.currency = cboUang->currentText();
        d.orderNo = txtEntri[13]->text();
        d.remark = txtRemark->toPlainText();
        d.accDiscount = txtEntri[11]->text();
        d.accVat = txtEntri[12]->text();
        d.rate = tdbKurs->value();
        d.taxRate = m_tax.NumTaxRate->value();
        d.terms = int(tdbTerm->value());
        d.pctDisc = tdbDisc->value();
        d.tax = m_tax.own();
    }
    // The number the save asks for; after the save its outcome (see the class comment).
    NumberAtSave numberForSave() const;
    void afterSave(DocumentSave::Result r, const NumberAtSave& asked, const QString& saved);
    void addBox(ui::FormBuilder& f, QWidget* page, Box box);
    void clearForNew();
    void dateChosen();
    void currencyChosen();
    void tabChosen(int tab);
    void panjarClicked();
    void openAccountPicker(int index);
};
