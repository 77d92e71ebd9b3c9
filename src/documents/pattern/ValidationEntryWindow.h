#pragma once

#include "documents/pattern/DocumentEntryWindow.h"
#include "documents/pattern/ValidationSave.h"

#include <QStringList>

#include <memory>

class ValidationData;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui {
class DateBox;
class LineGrid;
class NumericBox;
}  // namespace ui

// The entry window of a validation ("Add Data" / "Edit Data"), the receivable and the payable one alike: number
// (offered on opening, drawn at the save), date, the partner typed or picked, currency (fixed while lines
// exist) with its hidden rate, remark, and the lines: the partner's invoices (positive, as picked), its notes
// (negative) and down payments (negative, the amount typed), each as a kind chosen from the window's list.
// Every row that names a document is a line: the total, the check and the save agree on them.
//
// Editing: a line's kind is chosen below a line that has one (the row is then started: its number, amounts
// 0); its amounts and remark only in a row with a kind; the line and document numbers never (documents come
// from the pickers). The amounts of a note or down-payment line are kept negative. A row left without a kind
// holds nothing. Delete on a line asks and removes it; Insert adds nothing. Enter in the remark moves to a new
// line's kind.
//
// Save checks the date (close and lock), the number, the partner, the finance side's takeover and the lines
// (checkEntered, which also gives the home-currency columns), asks "Simpan perubahan data ini... ?" and saves
// (saveEntered). A new validation then clears the window for the next one; an edited one closes it.
class ValidationEntryWindow : public DocumentEntryWindow {
    Q_OBJECT
public:
    enum Col { cNo, cTipe, cFaktur, cButton, cDPP, cPPN, cKet, cHomeDpp, cHomePpn };

    // What tells one validation's window from the other's.
    struct Setup {
        PartnerKind partner;
        const char* title;            // the caption after "Add" / "Edit" ("Data Validasi Piutang")
        const char* module;           // the rights module: Save needs its right 1
        const char* kinds;            // the kind list, invoices first ("S|R|P")
        const char* noteCaption;      // the notes' button
        const char* partnerMissing;   // the invoice button without a partner
        const char* partnerNotFound;  // the save with an unknown partner
        const char* numberTable;      // the header table, its number "PayNo" offered with `prefix`
        const char* prefix;
        QList<std::pair<const char*, const char*>> moreButtons;  // (name, caption) after the down payments'
        bool remarkFromPick = false;  // a picked invoice's line takes the partner's own invoice number as remark
        QString (*takenOverText)() = nullptr;  // what the operator is told of a validation the finance side took over
    };

    // One validation as entered, for the check and the save of its side.
    struct Entered {
        QString number;  // empty for a new validation
        QDate date;
        QString partnerId, currency, remark;
        double rate = 1;
        QList<validation::Line> lines;
    };

    explicit ValidationEntryWindow(const Setup& setup, QWidget* parent = nullptr);
    ~ValidationEntryWindow() override;

    // The total of the lines into "Total"; the currency chosen only while there are no lines.
    void CalcTotal();
    // Appends the documents of PickedDocs as lines of `kind` (invoices as picked, notes negative, down
    // payments with their number only) and empties the array.
    void AddPicked(const QString& kind);

    ui::LineGrid* VsGrid = nullptr;

protected:
    // The data class the window shows (the list's).
    virtual ValidationData* shownData() const = 0;
    // The loaded validation's partner.
    virtual QString loadedPartner() const = 0;
    // Whether the loaded validation may still be saved: unposted, or posted with a net of 0.
    virtual bool loadedStateAllowsSave() const;
    // Whether the finance side has taken the validation shown over so that it may no longer change (refused with
    // Setup::takenOverText).
    virtual bool takenOver(const QString& number) const = 0;
    // The lines checked against the documents (the first refusal's text; empty: they pass), their
    // home-currency amounts written on the way; and the save in one transaction.
    virtual QString checkEntered(Entered& e) = 0;
    virtual DocumentSave::Result saveEntered(Entered& e, bool isNew) = 0;
    // The buttons: the partner's open invoices and notes, its down payments.
    virtual void pickInvoices() = 0;
    virtual void pickNotes() = 0;
    virtual void pickDownPayments() {}

    void onLoad() override;
    void loadDocument(bool existing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void linesChanged() override { CalcTotal(); }

    // The number shown, the partner code, currency and date the operator entered.
    QString shownNumber() const;
    QString partnerCode() const;
    QString currency() const;
    QDate date() const;
    // The invoice button's checks: a partner and a currency ("Mata Uang Validasi Harus Diisi...!!!").
    bool invoicePickAllowed() const;
    // Every line row removed (with `keepOneRow` one empty row stays).
    void emptyLines(bool keepOneRow);
    // The partner's open documents in the validation's currency, ticked in the window's own `picker` (made on
    // first use) opened in `mode`, become lines of `kind`.
    template <class Picker>
    void pickLines(std::unique_ptr<Picker>& picker, const QString& mode, const QString& kind)
    {
        if (!picker)
            picker = std::make_unique<Picker>(this);
        if (picker->ShowMe(mode, partnerCode(), currency()))
            AddPicked(kind);
    }
    // A button of Setup::moreButtons.
    QPushButton* button(const char* name) const;
    // Whether the window shows what it loaded (header and lines as they were after the last load).
    bool unchanged() const;

private:
    void LoadLines();
    bool CheckData();  // true: do not save
    void SaveData();
    void partnerEntered();
    QList<validation::Line> lines() const;
    Entered entered() const;
    QStringList snapshot() const;

    Setup m_setup;
    QString m_lastPartner;
    bool m_loading = false;
    QStringList m_loaded;

    QLineEdit* txtEntri[9] = {};
    ui::DateBox* dtpDate = nullptr;
    QComboBox* cboUang = nullptr;
    ui::NumericBox* tdbKurs = nullptr;
    ui::NumericBox* tdbTotal = nullptr;
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdInvoice = nullptr;
    QPushButton* cmdCredit = nullptr;
    QPushButton* cdmDP = nullptr;
    QPushButton* cmdSave = nullptr;
    QList<QPushButton*> m_more;
};

// The entry window of a validation on its list's data class `Data`, which it shows, checked and saved through
// its side's `Draft` (number, date, partner, currency, remark, rate, lines): `check(draft, false)` refuses or
// prices the lines, which come back into the window; `save` writes it and gives the number saved.
template <class Data, class Draft>
class ValidationEntryWindowOf : public DocumentEntryWindowOf<Data, ValidationEntryWindow> {
public:
    struct Rules {
        QString (*check)(Draft& d, bool hold);
        DocumentSave::Result (*save)(Draft& d, bool isNew);
    };

    ValidationEntryWindowOf(const ValidationEntryWindow::Setup& setup, Rules rules, QWidget* parent)
        : DocumentEntryWindowOf<Data, ValidationEntryWindow>(setup, parent), m_rules(rules)
    {
    }

protected:
    ValidationData* shownData() const override { return this->m_data; }

    QString checkEntered(ValidationEntryWindow::Entered& e) override
    {
        Draft d = draftOf(e);
        const QString refusal = m_rules.check(d, false);
        e.lines = d.lines;
        return refusal;
    }
    DocumentSave::Result saveEntered(ValidationEntryWindow::Entered& e, bool isNew) override
    {
        Draft d = draftOf(e);
        const DocumentSave::Result r = m_rules.save(d, isNew);
        e.number = d.number;
        return r;
    }

private:
    static Draft draftOf(const ValidationEntryWindow::Entered& e) { return {e.number, e.date, e.partnerId, e.currency, e.remark, e.rate, e.lines}; }

    Rules m_rules;
};
