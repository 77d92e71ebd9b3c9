#pragma once

#include "masters/partners/clsTransporter.h"
#include "masters/pattern/MasterEntryWindow.h"
#include "masters/pattern/MasterListWindow.h"

class QComboBox;
class QPlainTextEdit;

namespace ui {
class NumericBox;
}

// Adds tariffs of a transporter or edits one: destination, notes, a currency, rate and minimum per mode, the
// delivery boxes ("Antar", "Pick Up") and the payment boxes ("Tunai", "Termin", "Transfer", "Bayar Tujuan")
// that make the status strings. The name, phone, mobile, e-mail and contact of a row are kept as read.
class frmBPTransporterIn : public MasterEntryOf<clsTransporter> {
    Q_OBJECT
public:
    frmBPTransporterIn();

    QPlainTextEdit* txtAlamat = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QComboBox* cboCur[3] = {};          // land, sea, air
    ui::NumericBox* txtHarga[3] = {};   // land, sea, air
    ui::NumericBox* txtMin[3] = {};     // land, sea, air
    QCheckBox* chkAntar[2] = {};        // "Antar", "Pick Up"
    QCheckBox* chkBayar[4] = {};        // "Tunai", "Termin", "Transfer", "Bayar Tujuan"

protected:
    void onLoad() override;
    void writeData(bool isNew) override { dataClass()->UpdateData(isNew); }
};

// The tariffs of one transporter, opened from the partner list ("Trans Cost") or the allocation list; a
// ShowMe for another transporter while the list is open lists that transporter's tariffs instead.
class frmBPTransporter : public MasterListWindowOf<clsTransporter, frmBPTransporterIn, ListUse::BrowserOnly> {
    Q_OBJECT
public:
    frmBPTransporter();

    void ShowMe(const QString& id, const QString& name);
    QString transporter() const { return m_id; }

protected:
    QString caption() const override { return QStringLiteral("Transporter-") + m_name; }
    void openData() override;
    QString deleteQuestion() const override;

private:
    QString m_id, m_name;
};
