#pragma once

#include "documents/pattern/DocumentMultiPicker.h"

#include <memory>

class clsDPAP;

// "Panjar Pembelian": the purchase down payments. List mode (the hidden menu item): the down payments of a month,
// read only, the month of the server date first, F3 another month. Picker mode: the open down payments of one
// supplier with a tick column; Save fills PickedDocs with each ticked one's number and open amount ("Jumlah"
// less "Bayar").
class frmLookDPAP : public DocumentMultiPicker {
    Q_OBJECT
public:
    explicit frmLookDPAP(QWidget* parent = nullptr);
    ~frmLookDPAP() override;

    // Lists the mode's down payments and shows the window modally; true when down payments were picked.
    bool ShowMe(bool picker, const QString& supplierId);
    // The same list without showing it (the caller shows it with showModal()).
    void load(bool picker, const QString& supplierId);
    // F3 in list mode: another month through the month dialog, then the list again.
    void chooseMonth();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();

    std::unique_ptr<clsDPAP> m_data;
    bool m_picker = false;
};
