#pragma once

#include "core/CompanyIdentity.h"
#include "platform/ui/EntryWindow.h"

#include <QHash>

class QLineEdit;
class QPushButton;

// The company's identity on its prints ("Setup Identitas Perusahaan"), for the company and location logged in
// to: the company's and the location's names, the tax number, the taxable-entrepreneur number and date, the
// address and city, the signer of tax invoices and the title, phone, fax, e-mail and the finance e-mail of
// the customer statement. It reads and saves what erp-setup reads and saves (CompanyIdentity): the columns of
// setpt and setLokasi in one transaction, the finance e-mail in [TAGIHAN] of the settings file. Saving takes
// the edit right of INV_IDENTITAS; the prints that follow show the saved identity without a new login.
class frmIdentitas : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmIdentitas(QWidget* parent = nullptr);
    void ShowMe();

protected:
    void onLoad() override;

private:
    void save();

    QHash<QString, QLineEdit*> m_boxes;  // by the item's key
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    bool m_read = false;
};
