#pragma once

#include "platform/ui/EntryWindow.h"

#include <QPointer>
#include <QString>

#include <memory>

class clsGL;
class frmGL;
class QLabel;
class QLineEdit;
class QPushButton;

// "COA": the account an approver books a stock adjustment to. ShowLookUp(account) shows the dialog modal with
// the account preset; the approver types another ledger account or picks one from the account list ("---",
// frmGL on ledger accounts). The dialog writes nothing; its answer is the signal MeClose(xReturn, xAccNo):
//   OK          true and the account in the box; OK is refused while the box is empty or names no ledger
//               account (v_GLACC), so an approval never lands on a missing account;
//   Cancel      false and an empty account, also after a pick;
//   close box   false and the account ShowLookUp was given.
// The account's name shows beside the box: read once on the first activation, and after every pick.
// The answer signal overloads the entry window's MeClose(bool); connect it as
//   connect(dialog, qOverload<bool, const QString&>(&frmApproveACC::MeClose), ...).
class frmApproveACC : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmApproveACC(QWidget* parent = nullptr);
    ~frmApproveACC() override;

    void ShowLookUp(const QString& account);

    QLineEdit* txtEntri0 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdAcc0 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

signals:
    void MeClose(bool xReturn, const QString& xAccNo);

protected:
    void onLoad() override;
    void onFirstActivate() override;
    void onUnload() override;

private:
    void pickAccount();
    void confirm();
    void cancel();

    std::unique_ptr<clsGL> m_gl;
    QString m_account;
    bool m_picked = false;
};
