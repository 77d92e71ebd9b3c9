#pragma once

#include "masters/pattern/MasterEntryWindow.h"
#include "masters/products/clsStock.h"

class QComboBox;
class QLineEdit;
class QCheckBox;
class QPushButton;
namespace ui {
class NumericBox;
}

// Adds or edits one product on the product list's data class. A new product's code is drawn from its category
// and brand ("G", and again at every save, so the code saved is that of the category and brand saved); the
// code box itself takes no typing. Prices the operator may not see stay in their hidden boxes, so an edit
// writes them back as they were and a new product saves 0.
//
//   margin   the hidden level-A margin: a changed purchase price with a margin above 0, or a changed margin,
//            sets the level-A price to purchase price + purchase price x margin / 100
//   set      on an edit, a product with set members becomes a set, unless a receipt, sale or adjustment
//            names it: then it keeps the set flag it had
//   fixed    every save stores the margins of levels B to F and the level-F price as 0, and a new product
//            packing 1 as a stock item
class frmStockIn : public MasterEntryOf<clsStock> {
    Q_OBJECT
public:
    frmStockIn();

    // Draws the code of a new product into the code box; false (and the operator told why) when there is
    // none to give.
    bool NewStockCode();

    QLineEdit* txtEntri0 = nullptr;  // code
    QLineEdit* txtEntri1 = nullptr;  // name
    QLineEdit* txtEntri2 = nullptr;  // shelf
    QLineEdit* txtEntri3 = nullptr;  // size / description
    QLineEdit* txtEntri4 = nullptr;  // HS code
    QLineEdit* txtEntri5 = nullptr;  // Lartas
    QLineEdit* txtEntri6 = nullptr;  // Ket
    QPushButton* cmdGenerate = nullptr;
    QCheckBox* chkGroup = nullptr;
    QComboBox* cboKelompok = nullptr;
    QComboBox* cboMerek = nullptr;
    QComboBox* cboTipe = nullptr;
    QComboBox* cboUnit = nullptr;
    QComboBox* cboBeliCur = nullptr;
    QComboBox* cboJualCur = nullptr;
    ui::NumericBox* tdbHarga = nullptr;
    ui::NumericBox* tdbHJual[10] = {};  // 0 margin A; 1, 3, 5, 7, 9 prices A to E
    ui::NumericBox* tdbBatas[2] = {};   // minimum, maximum
    ui::NumericBox* tdbBM = nullptr;
    ui::NumericBox* tdbPPH = nullptr;

protected:
    void onLoad() override;
    void lockKey() override;
    void readCurrent() override;
    bool isNotValid() override;
    void writeData(bool isNew) override;

private:
    void fillCombos();
    void applyMargin(bool marginChanged);
    void setFlagRule();
    void bindText(QLineEdit* box, std::function<QString()> get, std::function<void(const QString&)> set);
    void bindNumber(ui::NumericBox* box, std::function<double()> get, std::function<void(double)> set);
    void bindCombo(QComboBox* box, std::function<QString()> get, std::function<void(const QString&)> set,
                   bool clearToLast, bool keepOnClear = false, const QString& proposed = QString());

    bool m_storedIsBuild = false;
};
