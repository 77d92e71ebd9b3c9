#pragma once

#include "documents/pattern/DocumentMultiPicker.h"

#include <memory>

class clsDPAR;
class frmPeriode;
class QPushButton;

// The sales down payments ("Panjar Penjualan"), modal in both its modes:
//   - list (the hidden menu item mnuPanjarJual, view right of INV_AR): the down payments of one month, every
//     customer, the server date's month first; "Periode" (or F3) chooses another month;
//   - picker (a caller with a customer): the customer's down payments still open, any date, to tick; Save
//     (the multi-select picker's) fills PickedDocs with each ticked down payment's number and open amount
//     ("Jumlah" less "Bayar" as shown).
// "&Alokasi" opens the allocations of the current down payment (frmDPAlokasi) in both modes.
class frmLookDPAR : public DocumentMultiPicker {
    Q_OBJECT
public:
    explicit frmLookDPAR(QWidget* parent = nullptr);
    ~frmLookDPAR() override;

    // Loads the mode and shows it modally; true when down payments were picked (then in PickedDocs).
    bool ShowMe(bool picker, const QString& customerId = QString());
    // The same without showing it (the caller shows it with showModal()).
    void load(bool picker, const QString& customerId = QString());

    void Alokasi();
    void choosePeriod();
    clsDPAR* dataClass() const { return m_data.get(); }
    frmPeriode* monthDialog() const { return m_month.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();

    bool m_picker = false;
    std::unique_ptr<clsDPAR> m_data;
    std::unique_ptr<frmPeriode> m_month;
    QPushButton* cmdAlokasi = nullptr;
    QPushButton* cmdPeriode = nullptr;
};
