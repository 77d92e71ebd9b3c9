#pragma once

#include "platform/ui/ChildWindow.h"

#include <QList>
#include <QVariant>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class StockSheetGrid;
class clsStock;

// What the delivery-scope sheet and the packing sheet of a product share: the window (line grid, approver,
// Approve, Print, Save, Cancel), the load, the button rights, the check before a save, the save of the lines
// in one transaction, the approval and the print. Each sheet gives its kind, its lines query, its columns'
// meaning and its editing rules.
//
//   one window per product   a sheet window belongs to the product it was opened for (the opener keeps
//                            one per product);
//                            asking again for that product's sheet brings it forward; the save stores the
//                            lines under that product only
//   rights                   Approve: not yet approved and the post right of SVC_TANDA_TERIMA; Save: not yet
//                            approved, approved by this operator, or the post right of SVC_HS_APPROVE;
//                            Print: the print right of INV_STOCK and the sheet print registered
//                            ("stockSheetPrint"); no refusal box for any of them
//   approval                 one stamp per product for both sheets (Inv_Stock.Scope_Approve), never
//                            cleared; approving neither saves nor checks the lines; a failed approval is
//                            shown and the sheet stays unapproved
//   several workstations     the approval stamps only the sheets as this window showed them (both sheets
//                            and the stamp, read when it loaded): one saved or approved meanwhile is told
//                            and shown again, nothing stamped; the save holds the product and refuses,
//                            nothing written, when an approval was given since the window loaded
//   deletes                  Delete on a filled line asks, removes it and renumbers the lines; a grid left
//                            without lines gets one empty line back
//   close                    MeClose(true) after a committed save (which closes the window)
class StockSheetWindow : public ui::ChildWindow {
    Q_OBJECT
public:
    ~StockSheetWindow() override;

    void ShowMe(const QString& xStockId);

    QString stockId() const { return m_stockId; }
    // The product's name kept at load ("-" when the product was not found).
    QString stockName() const { return m_stockName; }

    StockSheetGrid* VsGrid = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtEntri0 = nullptr;  // the approver
    QPushButton* cmdApprove = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    // Column numbers of the line grid that the shared steps need.
    struct Columns {
        int filled;  // the cell that makes a line a line (the product code, the description)
        int qty;
    };
    // `sheetName`: how the operator's messages name the sheet ("Scope of Delivery", followed by the product).
    StockSheetWindow(const QString& sheetType, const QString& sheetName, const QString& captionPrefix, const Columns& columns);

    // Opens the sheet's lines into the data class's second record set (OpenDataScope / OpenDataPack).
    virtual void openLines(clsStock& data, const QString& stockId) = 0;
    // After the grid is laid out and filled: further column settings (check boxes, drop-downs).
    virtual void afterLoadGrid() {}
    // The stored values of a filled line: StockId2, StockName, Unit, PackingList.
    struct Line {
        QString stockId2, stockName, unit;
        int packingList = 0;
    };
    virtual Line lineValues(int row) const = 0;
    // False (the operator told why) when the sheet may not be approved in its present state.
    virtual bool mayApprove() { return true; }
    // The editing rules of a sheet.
    virtual bool refuseEdit(int row, int col) const;
    virtual void afterCellEdit(int /*row*/, int /*col*/, bool /*byEnter*/) {}
    virtual void onEnterKey(int /*row*/, int /*col*/) {}
    // Enter that ended an edit of the quantity: a new line when the last one is filled, then the code or
    // description of the last line.
    void enterOnQuantity();

    clsStock& stock() { return *m_stock; }
    bool isFilled(int row) const;
    void renumber();
    void LoadGrid();

    void onLoad() override;
    void onFirstActivate() override;
    void onUnload() override;

private:
    // The sheet as the operator sees it now: what an approval rests on, the lines, the approver, the buttons.
    void loadSheet();
    QString documentName() const { return m_sheetName + QLatin1Char(' ') + m_stockId; }
    void SetButtons();
    bool ValidData();
    void SaveData();
    void ApproveSheet();
    void PrintData();
    void deleteLine(int row);

    QString m_type, m_sheetName, m_captionPrefix;
    // The sheets and stamp as loaded (clsStock::SheetState; null when that read failed) and the approver
    // among them, which a save must still find.
    QString m_seen, m_seenApprover;
    Columns m_cols;
    QString m_stockId, m_stockName;
    std::unique_ptr<clsStock> m_stock;
};
