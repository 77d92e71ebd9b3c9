#pragma once

#include "platform/ui/EntryWindow.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

// The login dialog: the operator chooses the company and location, types the operator name and password,
// and the dialog sets the login values (company, location, operator, group, login time and the location's
// identity for printed documents). The operator is looked up when the operator box is left and again, for
// the company and location chosen at that moment, when OK is pressed; the password is checked against the
// stored hash (a password stored by the older cipher, or an empty one, is accepted once and replaced by its
// hash). The password box takes at most 20 characters and its text is compared as typed, without regard to
// case (see PasswordHash for the rule). Every try of OK is recorded, and repeated failures of an operator id
// make each next try of it wait longer (LoginThrottle).
class frmLogin : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    // Shows the dialog modal; returns lSukses.
    bool ShowMe();
    bool lSukses = false;

    // The company and location lists and their ids at the same positions.
    QStringList companyIds() const { return m_comIds; }
    QStringList locationIds() const { return m_locIds; }

    // Reads the identity of a company and location into the globals the prints take (sLoAlamat, sLoNPWP, ...):
    // at the login, for the company and location chosen, and again, for the logged-in ones, after the identity
    // was changed. False, the globals as they were, when it cannot be read or the location has no row (a fault
    // of the set-up: "Lokasi <loid> perusahaan <ptid> tidak ada di database, ..."): a login does not go on
    // without it. The failure in the system's words with its log reference is told, or, with `failed` given,
    // left there for the caller to tell.
    static bool readLocationIdentity(const QString& ptid, const QString& loid, QString* failed = nullptr);
    static bool readLocationIdentity(QString* failed = nullptr);

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadCompany();
    void LoadLocation();
    // Looks the operator up for the selected company and location; fills the read-only boxes. Returns
    // whether the operator was found (an active operator of that company and location).
    bool LookupOperator();
    // Replaces the operator's stored password (older cipher, empty or NULL) by the hash of the one typed.
    void giveHash(const QString& typed);
    void cmdSave_Click();
    void cmdCancel_Click();
    QString selectedCompanyId() const;
    QString selectedLocationId() const;

    QComboBox* m_cboCompany = nullptr;
    QComboBox* m_cboLokasi = nullptr;
    QLineEdit* m_txt[5] = {};
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QStringList m_comIds, m_locIds;
    bool m_found = false;
    bool m_lookupFailed = false;  // the last lookup could not read the operator (told already)
    QString m_kunci;    // the stored password of the operator found
    QString m_foundOpr; // the operator name of that row
};
