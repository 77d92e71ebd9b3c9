#pragma once

#include "documents/pattern/GoodsEntryWindow.h"

class clsCabutDO;

// The release-note entry window: number ("DO", shown on opening and drawn at the save; the box is locked), date,
// customer, remarks and the lines, which come from the held-goods picker ("LookUp Titip DO") and replace the
// grid's; the warehouse of a line may be chosen from the location's warehouses. Save checks the close date,
// number, customer, each line's warehouse and that there is a line, then writes the note in one transaction
// (clsCabutDO::SaveNote, which also refuses a line taking more than its held line still holds). A new note then
// clears the window for the next one; an edited one closes it.
class frmCabutDOIn : public GoodsEntryWindow {
    Q_OBJECT
public:
    enum Col { cNo, cFaktur, cSeq, cProduk, cNama, cUnit, cGudang, cQty };

    explicit frmCabutDOIn(QWidget* parent = nullptr);
    ~frmCabutDOIn() override;

    void ShowMe(clsCabutDO* data, bool isNew);

    // "LookUp Titip DO": the lines picked in the held-goods picker replace the grid's.
    void LookUpTitipDO();

protected:
    void loadDocument(bool existing) override;
    void onUnload() override;

private:
    void LoadLines();
    bool ValidData();  // true: do not save
    void SaveData();
    void customerPicked(bool picked);

    clsCabutDO* m_data = nullptr;
    QString m_loadedCustomer;
    QLineEdit* txtEntri[8] = {};
    QPushButton* cmdLookUp = nullptr;
};
