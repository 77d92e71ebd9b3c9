#pragma once

#include "core/clsSystem.h"
#include "documents/pattern/DocumentEntryWindow.h"
#include "ledger/frmGL.h"
#include "platform/ui/WindowHost.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class clsGL;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui {
class DateBox;
class NumericBox;
}  // namespace ui

// The entry window of an older one-amount note (the payable debit note, the receivable credit note): number (a
// number of the note's series, drawn again at the save), date, partner with its currency, rate, amount, remark,
// where the note has one the salesman, and the four accounts with their picker. A new note is one row of the
// goods table of its side (Tipe 'R' under its module flag '1'); the window then starts the next one. An edit
// rewrites the row and closes; an edit that finds no unposted row of the note's kind and number saves nothing
// and says so. A posted note opens with Save disabled; a row of another kind (a goods return) only for looking
// at. The checks, in order: the close date, the number, the partner, an amount of at least 1, the question.
class OneAmountNoteEntryWindow : public DocumentEntryWindow {
    Q_OBJECT
public:
    // What tells one note's window from the other's.
    struct Setup {
        PartnerKind partner;
        const char* title;   // the caption after "Add " / "Edit ", and the note's name in the stale message
        const char* module;  // Save of a loaded note needs its right 1
        const char* goodsTable;
        const char* moduleFlag;     // "IsAPModul": '1' marks the window's own notes
        const char* partnerColumn;  // the partner's column in the goods table
        // The number: its series and prefix.
        std::function<QList<clsSystem::NumberTable>()> series;
        const char* prefix;
        // The four accounts: captions, box length, the columns of the first two (discount and VAT are shared),
        // and the link accounts a new note starts the second and third with.
        const char* accountCaptions[4];
        int accountLength;
        const char* accountColumns[2];
        const char* linkAccounts[2];
        int currencyLength;
        const char* rateFormat;  // none: the usual amount format
        // Where the notes differ:
        bool salesman;                 // a salesman box, chosen with the customer and saved in Sales_Id
        bool editClearsOrder;          // an edit empties Order_No and SendTo and keeps the percents, or the reverse
        bool codesLocked;              // the currency and the accounts only from the partner and the pickers
        bool numberAlwaysLocked;       // the number locked on a new note too, not only on a loaded one
        bool trimsTexts;               // the remark and the accounts saved trimmed rather than as typed
        bool freshNumberAfterFailure;  // a new note's failed save shows the next number at once
        const char* amountViewModule;  // the amount shown only with right 3 of this module; none: always
    };

    OneAmountNoteEntryWindow(const Setup& setup, QWidget* parent = nullptr);
    ~OneAmountNoteEntryWindow() override;

    QLineEdit* txtEntri[13] = {};
    QPushButton* cmdVendor = nullptr;
    QPushButton* cmdAcc[4] = {};
    QPushButton* cmdSave = nullptr;
    ui::DateBox* dtpDate = nullptr;
    ui::NumericBox* tdbKurs = nullptr;
    ui::NumericBox* tdbJumlah = nullptr;
    QComboBox* cboSales = nullptr;  // with Setup::salesman only
    QComboBox* cboSalesId = nullptr;

protected:
    // A loaded note as the window shows it, read from the data class's members.
    struct Loaded {
        QString number, partner, currency, remark, accounts[4], salesman;
        double amount = 0, rate = 1;
        QDate date;
        bool ours = false;  // the module flag is '1'
        bool posted = false;
    };
    template <class Note>
    static Loaded loadedOf(const Note& n, const QString& partner, const QString& firstAccount, const QString& secondAccount,
                           const QString& flag, const QString& salesman = QString())
    {
        return {n.NoFaktur, partner, n.CurrencyId, n.Uraian, {firstAccount, secondAccount, n.Acc_Disc, n.Acc_PPN}, salesman,
                n.JUMLAH, n.Kurs, n.Tanggal, flag == QLatin1String("1"), n.Posted};
    }
    // The data class's current row, read.
    virtual Loaded loadCurrent() = 0;

    void onLoad() override;
    void loadDocument(bool existing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool ValidData();  // true: do not save
    void SaveData();
    // The partner typed, picked or loaded: found or not, the partner's currency and (with a salesman box) its
    // salesman.
    void partnerShown(bool found);

    const Setup m_setup;

private:
    // The salesman the salesman box shows; '' for none.
    QString chosenSalesman() const;
    QString text(int box) const;
    void offerNumber();

    std::unique_ptr<clsGL> m_gl;
    ui::WindowPtr<frmGL> m_glPicker;
    QString m_drawnNumber;
};
