#pragma once

#include "platform/ui/EntryWindow.h"

#include <QString>

class QLineEdit;

// What is left of one product at the login company and location: requested and not yet ordered, ordered from
// suppliers and not yet received, in the cost layers, promised to customers and not yet delivered, and what
// is available from these (requested + on order + in stock - promised). Only posted requests and orders count,
// and not those cancelled by hand (closed 2); only posted follow-up documents reduce them, and a line served in
// full or beyond adds nothing. A modal dialog without buttons; every showing reads the figures afresh. A figure
// that cannot be read is told in the system's words with the log's reference, and the window does not open.
class frmSaldoStock : public ui::EntryWindow {
    Q_OBJECT
public:
    frmSaldoStock();

    void ShowMe(const QString& stockId);

    // The four statements, each giving one value in its named column, with their values bound.
    static QString requestQuery();
    static QString orderBeliQuery();
    static QString gudangQuery();
    static QString orderJualQuery();

protected:
    void onLoad() override;

private:
    // Reads the four figures; false when one could not be read (told: the window is not shown with a figure
    // that was not read).
    bool readFigures();
    bool readFigure(double* value, const QString& sql, const QString& field);

    QString m_stockId;
    QLineEdit* tdbReq = nullptr;
    QLineEdit* tdbOrderBeli = nullptr;
    QLineEdit* tdbGudang = nullptr;
    QLineEdit* tdbOrderJual = nullptr;
    QLineEdit* tdbAvailable = nullptr;
    double m_req = 0, m_orderBeli = 0, m_gudang = 0, m_orderJual = 0;
};
