#pragma once

#include "platform/ui/EntryWindow.h"

#include <QList>

class QLineEdit;

namespace ui {
class NumericBox;
}

// The selling-price setup of the login company and location: six price levels A to F, each a short caption
// (typed in capitals) and a margin percent, kept in the one Inv_SetPrice row of the company and location.
//
// Whether the save inserts the row or updates it is decided by what the table holds when Save is pressed,
// not when the window opened: two windows opened on a location without a row both end with the one row
// (the key refuses a second; an insert refused so becomes the update). A failed save is shown and the
// window stays open with the operator's values and the focus in the first caption.
class frmHargaJual : public ui::EntryWindow {
    Q_OBJECT
public:
    frmHargaJual();

    void ShowMe();

    QList<QLineEdit*> txtEntri;
    QList<ui::NumericBox*> TDBNumber1;

protected:
    void onLoad() override;
    void onFirstActivate() override;

private:
    void saveData();

    QList<QVariant> m_loaded;  // the row read at load: six texts and six margins (empty when none)
};
