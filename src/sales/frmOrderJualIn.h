#pragma once

#include "documents/pattern/GoodsEntryWindow.h"
#include "documents/pattern/HeaderFields.h"
#include "platform/ui/WindowHost.h"
#include "sales/clsOrderJual.h"
#include "sales/OrderJualDraft.h"

#include <QStringList>
#include <QVector>

#include <array>
#include <memory>

// The sales-order entry window: the customer with its contacts (purchaser and PIC), salesman and technician,
// delivery data (address rebuilt from the PIC, forwarder, insurance, delivery mode), currency and rate, tax
// type and the net-price flag above; the "Detail" line grid, the "Charges" grid and the "Quotation" tab of the
// customer's open quotation lines below, with the totals beside them.
//
// Lines take the product's price level A and the customer's discount scheme; six cascaded discounts make a
// line's amount (sales::orderLineAmount). The save validates, asks the credit-limit question when the order
// (in home currency) takes the customer past its limit, or else the plain confirmation, and writes the order
// in one transaction (OrderJualDraft::save). A posted order, or one the operator may not edit, opens with Save
// disabled; a changed order is saved only while it is still unapproved.
class frmOrderJualIn : public DocumentEntryWindowOf<clsOrderJual, GoodsEntryWindow> {
    Q_OBJECT
public:
    // Line grid columns
    enum LineCol { cNo, cProduk, cPick, cNama, cUnit, cHidden, cQty, cHarga, cDisc1, cDisc2, cDisc3, cDisc4, cDisc5,
                   cDisc6, cDisc, cJumlah, cAlias, cQuotation, cGudKet, cOngkir, cKet, cQtyDone, cQtySisa };
    // Charge grid columns
    enum ChargeCol { gNo, gAcc, gDesc, gUnit, gQty, gHarga, gJumlah, gQuotation };
    // Open-quotation grid columns
    enum QuoteCol { qCek, qTipe, qPRNo, qProduk, qNama, qUnit, qQty, qOrderQty, qHarga, qDisc, qJumlah, qOngkir, qKet,
                    qAlias, qOperator };

    explicit frmOrderJualIn(QWidget* parent = nullptr);
    ~frmOrderJualIn() override;

    ui::LineGrid* vsReq = nullptr;

    void CalcLine(int row);
    void CalcTotals();
    // The customer's open quotation lines and charges into the "Quotation" tab (each choice of the tab).
    void LoadOpenQuotations();
    // Copies the ticked quotation rows into the lines and charges with what is still open, then shows "Detail".
    void TakeTickedQuotations();

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    void linesChanged() override { CalcTotals(); }

private:
    void FillLists();
    void LoadFowarders();
    void LoadContacts(const QString& custId);
    void LoadGrids();
    void LookupCustomerDisc(int row);
    bool ValidData();  // true: do not save
    void SaveData();

    void customerLeft();
    void customerPicked(bool picked);
    void contactChosen(int index);
    void picChosen(int index);
    void setInsurance(bool on, bool focus);
    void openProductPicker(int row) override;
    void linePicked(int row, bool picked) override;
    void startLine(int row);
    void insertLineAbove();
    void deleteOrDrop();
    std::array<double, 6> linePercents(int row) const;

    documents::HeaderFields<clsOrderJual, OrderJualDraft> m_fields;  // the header boxes bound to the order and its save draft
    bool m_priceRight = false;
    QVector<int> m_contactIds;   // purchaser entries: contact numbers, in step with cboContact
    QStringList m_contactEmails; // ...and their e-mails

    QLineEdit* txtEntri[13] = {};
    QComboBox* cboSales2 = nullptr;
    QComboBox* cboPIC = nullptr;
    QComboBox* cboFowarder = nullptr;
    QComboBox* cboTax = nullptr;
    QCheckBox* chkInsurance = nullptr;
    QCheckBox* chkGaransi = nullptr;
    QCheckBox* chkNetto = nullptr;
    QRadioButton* optAntar = nullptr;
    QRadioButton* optJemput = nullptr;
    ui::NumericBox* tdbOngkir = nullptr;
};
