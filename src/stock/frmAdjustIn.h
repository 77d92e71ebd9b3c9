#pragma once

#include "documents/pattern/GoodsEntryWindow.h"
#include "documents/pattern/HeaderFields.h"
#include "platform/ui/WindowHost.h"
#include "stock/clsAdjust.h"
#include "stock/AdjustEntryData.h"
#include "stock/AdjustMath.h"

#include <QPointer>

#include <memory>

class clsGL;
class clsOrderProduksi;
class QGroupBox;
class QLabel;

// The entry window of the stock documents: adjustments ("A"), production use ("R", drawn for a production
// order) and production output ("G", the goods of a production result). One window serves the three kinds;
// the kind decides the caption, the rights module, the number prefix, the default account and the rules of
// the line grid (AdjustMath.h).
//
// Header: number (drawn on saving; the box shows a preview), date, notes, the production order or result
// (picker "---"; picking one replaces the notes and the lines), and at production locations the account row
// with its picker. Lines: product (typed, upper-cased, or picked), unit, quantity signed by kind, warehouse,
// price and amount (shown only with right 5 on "INV_STOCK"), batch, expiry, batch document, note. Keys on the
// grid: F3 picks the cost layer of an outgoing line (production use split over layers), F5 splits one unit
// off a production-output line, Delete removes a line after asking (not in production output).
//
// The window is modeless beside the list that opened it: ShowMe loads it for a new document or the list's
// current one; a further ShowMe while it is open only brings it forward. Saving validates, asks, and
// writes header and lines in one transaction (adjust::saveDraft); a new document then starts the next one, a
// changed one closes the window. A posted or approved document, or an operator without the edit right, gets
// Save disabled. Closing raises MeClose(saved).
class frmAdjustIn : public DocumentEntryWindowOf<clsAdjust, GoodsEntryWindow> {
    Q_OBJECT
public:
    explicit frmAdjustIn(QWidget* parent = nullptr);
    ~frmAdjustIn() override;

    QString kind() const { return m_kind; }

    // The grid's own operations.
    void LoadProductionLines();
    void RefreshTotal();
    void LoadUnitList(const QString& unit);
    void LoadWarehouseList();
    // What the production order still has open for the line of `product` whose absolute quantity is `qty`,
    // after the other documents and the other rows of this one; 0 (and the error shown) when it cannot be read.
    double RemainingOrderQty(const QString& order, const QString& number, const QString& product, double qty);

    // The grid as the arithmetic sees it, and back.
    adjust::Lines gridLines() const;
    void putLines(const adjust::Lines& lines, int spareRows = 0);

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    void onUnload() override;
    void linesChanged() override { RefreshTotal(); }

private:
    void LoadLines();
    bool ValidateAdjust();  // true: do not save
    void SaveAdjust();
    void pickAccount();
    void pickProduction();
    void linePicked(int row, bool picked) override;
    void openBatchPicker();
    void batchPicked(int row, const PickedBatch& batch);
    void splitCurrentLine();
    void quantityTyped(int row);
    void putLine(int row, const adjust::Line& line);
    QString notes() const;

    QString m_kind;
    documents::HeaderFields<clsAdjust, adjust::Draft> m_fields;  // the header boxes bound to the document and its save draft
    std::unique_ptr<clsGL> m_gl;
    std::unique_ptr<clsOrderProduksi> m_order;
    bool m_costRight = false;

    QLineEdit* txtEntri0 = nullptr;
    QPlainTextEdit* txtEntri1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtEntri2 = nullptr;
    QLineEdit* txtEntri3 = nullptr;
    QLineEdit* txtEntri4 = nullptr;
    QLineEdit* txtEntri5 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdAcc0 = nullptr;
};
