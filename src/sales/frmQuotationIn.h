#pragma once

#include "documents/pattern/GoodsEntryWindow.h"

#include <QStringList>
#include <QVariantList>

#include <array>
#include <memory>

class clsQuotation;

// The quotation entry window: the customer with its contact person, salesman, ship-to text, currency, terms,
// shipping text, the diagnosis it was made from and the remarks above; the "Detail" line grid and the
// "Charges" grid below, with the totals.
//
// A line's price is the product's selling price in its own currency times that currency's rate at the
// quotation date (sales::quotationLine); six cascaded discounts from the customer's scheme take their share
// of it, the delivery cost per unit stays outside them. The header sums are not rounded. The save validates,
// asks, and writes the quotation in one transaction (QuotationDraft::save); a posted quotation, or one the
// operator may not edit, opens with Save disabled, and a quotation posted meanwhile is not overwritten.
class frmQuotationIn : public DocumentEntryWindowOf<clsQuotation, GoodsEntryWindow> {
    Q_OBJECT
public:
    enum LineCol { cNo, cProduk, cPick, cNama, cUnit, cHidden, cQty, cCur, cOriPrice, cRate, cHarga, cDisc1, cDisc2,
                   cDisc3, cDisc4, cDisc5, cDisc6, cDisc, cHargaNet, cOngkir, cHargaOngkir, cJumlah, cAlias, cStock,
                   cDevDate, cKet, cQtyDone, cQtySisa };
    enum ChargeCol { gNo, gAcc, gDesc, gUnit, gQty, gHarga, gJumlah, gDevDate };

    explicit frmQuotationIn(QWidget* parent = nullptr);
    ~frmQuotationIn() override;

    void CalcLine(int row);
    void CalcTotals();
    // The lines of the diagnosis `number` into the grids: products at their price in home currency, every other
    // kind as a charge at price 0.
    void ImportDiagnosis(const QString& number);

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    void linesChanged() override;

private:
    void FillLists();
    void LoadContacts(const QString& custId);
    void LoadGrids();
    void LookupCustomerDisc(int row);
    void lockDiagnosis();
    bool ValidData();  // true: do not save
    void SaveData();

    void customerLeft();
    void customerPicked(bool picked);
    void customerChanged();
    void contactChosen(int index);
    void openDiagnosisPicker();
    void openProductPicker(int row) override;
    void productPicked(bool picked) override;
    void priceLine(int row);
    void startLine(int row);
    void wipeLine(int row);
    std::array<double, 6> linePercents(int row) const;

    bool m_priceRight = false;
    int m_pickRow = 0;
    QString m_customerShown;
    QVariantList m_contactIds;  // contact numbers, in step with cboContact

    QLineEdit* txtEntri[12] = {};
    ui::NumericBox* tdbOngkir = nullptr;
    QPushButton* cmdDiagnosa = nullptr;
};
