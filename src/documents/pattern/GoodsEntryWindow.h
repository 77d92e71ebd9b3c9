#pragma once

#include "documents/pattern/DocumentEntryWindow.h"

#include <memory>

// The entry window of a goods document (purchase request, order, receipt and return; quotation, sales order,
// delivery, sales return and release note; stock adjustment and transfer): a header above a product line grid.
// The boxes and grids those windows have in common, under the names they all use, stand here once; each window
// lays out only those its document has (the others stay null) and declares its own boxes beside them. What their
// rules make different (the totals, the line arithmetic, the checks of the save) each window keeps.
class GoodsEntryWindow : public DocumentEntryWindow {
    Q_OBJECT
public:
    explicit GoodsEntryWindow(QWidget* parent = nullptr);
    ~GoodsEntryWindow() override;

    ui::LineGrid* VsGrid = nullptr;     // the product lines
    ui::LineGrid* vsCharges = nullptr;  // the charges, where the document has them

protected:
    // The tab strip "SSTab1" with the "Detail" page of the lines and, with `charges`, the "Charges" page.
    void addLinePages(bool charges);
    // A further page of the tab strip whose grid lists lines of other documents to take over: the grid, with
    // the button "cmdOk" captioned `okCaption` below it that takes the ticked ones.
    ui::LineGrid* addTakePage(const QString& name, const QString& caption, const QString& gridName,
                              const QString& okCaption);
    // The amounts (Jumlah, VAT and Total with their labels) only for the operator with right 5 of `module`; they
    // are computed all the same.
    void showAmounts(const QString& module);
    // The salesman of `code` chosen in cboSales, whose entries keep the salesmen's codes as their data: compared
    // exactly, the blank code finds the blank entry, and an unknown one leaves the choice alone.
    void chooseSalesman(const QString& code);
    // The names of the products `codes`, in their order, read before a take changes anything in the window:
    // false when one cannot be read (told once); a product no longer on file gives ''.
    bool productNames(const QStringList& codes, QStringList* names);
    // As productNames, of the products of `lines` (each line's stockId).
    template <class Lines>
    bool productNamesOf(const Lines& lines, QStringList* names)
    {
        QStringList codes;
        for (const auto& l : lines)
            codes << l.stockId;
        return productNames(codes, names);
    }

    std::unique_ptr<clsStock> m_stock;  // the product look-ups of the lines
    bool m_loading = false;             // boxes filled by the program: their change handlers stand still

    ui::DateBox* dtpDate = nullptr;
    ui::DateBox* dtpDueDate = nullptr;
    ui::NumericBox* tdbTerm = nullptr;
    QPlainTextEdit* txtSendTo = nullptr;
    QPlainTextEdit* txtKeterangan = nullptr;
    QComboBox* cboContact = nullptr;
    QComboBox* cboSales = nullptr;
    QComboBox* cboSalesId = nullptr;  // hidden: the codes of cboSales's salesmen
    QComboBox* cboUang = nullptr;
    ui::NumericBox* tdbKurs = nullptr;
    ui::NumericBox* tdbJumlah = nullptr;
    ui::NumericBox* tdbDisc = nullptr;
    ui::NumericBox* tdbJlhDisc = nullptr;
    ui::NumericBox* tdbPPN = nullptr;
    ui::NumericBox* tdbJlhPPN = nullptr;
    ui::NumericBox* tdbTotal = nullptr;
    ui::TabStrip* SSTab1 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdVendor = nullptr;  // the partner's picker
    QPushButton* cmdOrder = nullptr;   // the picker of the document the lines are drawn from
    QPushButton* cmdReset = nullptr;   // ... and its reset
    QPushButton* cmdOk = nullptr;      // takes the ticked lines of the take-over page
};
