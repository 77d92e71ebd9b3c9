#pragma once

#include "documents/pattern/GoodsEntryWindow.h"
#include "documents/pattern/HeaderFields.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsOrderBeli.h"

#include <QDate>
#include <QPointer>

#include <array>
#include <memory>

class clsOrderBeliReq;
class frmOrderBeliReq;

// The purchase-order entry window: header, supplier and contacts, currency and rate, the "Detail" line grid,
// the "Charges" grid and the "Request Pembelian" tab, the discount, VAT and total boxes; validation, the save
// in one transaction (clsOrderBeli::SaveOrder) and approval. A posted order, or one the operator may not edit,
// opens with Save disabled. The save of a changed order applies only while the order is not approved: when
// it was approved since it was loaded, nothing is written and the operator is told.
class frmOrderBeliIn : public DocumentEntryWindowOf<clsOrderBeli, GoodsEntryWindow> {
    Q_OBJECT
public:
    // Line grid columns
    enum LineCol { cNo, cProduk, cPick, cNama, cUnit, cHidden, cQty, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc, cJumlah,
                   cPRNo, cExpDate, cReqDate, cKet, cQtyDone, cQtySisa };
    // Charge grid columns
    enum ChargeCol { gNo, gAcc, gDesc, gUnit, gQty, gHarga, gJumlah };

    explicit frmOrderBeliIn(QWidget* parent = nullptr);
    ~frmOrderBeliIn() override;

    ui::LineGrid* vsReq = nullptr;

    void CalcLine(int row);
    void CalcTotal();
    // Reads the open request lines into the request tab (each choice of the tab).
    void LoadOpenRequests();
    // Appends the ticked request lines to the order's lines.
    void TakeTickedRequests();
    // The request in "P.R No." taken over (the picker's pick): its lines proposed for a new order.
    bool TakeRequest();

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void linesChanged() override { CalcTotal(); }

private:
    void LoadLines();
    void LoadContacts();
    void openRequestPicker();
    // The supplier of the code in the header shown (cleared when there is none); false when it could not be read
    // (told).
    bool FillSupplier();
    // A request's line still to order, with its product's name and unit, read before the order shows any.
    struct RequestLine {
        QString stockId, name, unit, keterangan;
        bool known = false;
        double qty = 0, harga = 0;
        std::array<double, 4> pct{};
    };
    using RequestLines = QList<RequestLine>;
    bool ReadRequestLines(RequestLines* read);
    void ShowRequestLines(const RequestLines& lines);
    bool ValidData();  // true: do not save
    void SaveData();
    void supplierLeft();
    void supplierPicked(bool picked);
    void linePicked(int row, bool picked) override;
    void indentLeft();
    QDate requireDate() const;

    documents::HeaderFields<clsOrderBeli, clsOrderBeli::Draft> m_fields;  // the header boxes bound to the order and its save draft
    std::unique_ptr<clsOrderBeliReq> m_request;
    QPointer<frmOrderBeliReq> m_requestPicker;

    QLineEdit* txtEntri[12] = {};
    QPlainTextEdit* txtPaymentTerms = nullptr;
    QComboBox* cboDay = nullptr;
    QPushButton* cmdApprove = nullptr;
};
