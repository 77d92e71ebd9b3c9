#pragma once

#include "documents/pattern/DocumentListWindow.h"
#include "platform/ui/WindowHost.h"
#include "purchasing/clsOrderBeliReq.h"
#include "purchasing/frmOrderBeliReqIn.h"

// The purchase-request list ("Request Pembelian", menu mnuReqBeli) and the request picker of the order entry's
// "P.R No." (ShowLookUp: approved open requests, opened on the first number not below the caller's text;
// MeClose(true) only for a pick in that opening).
//
// Toolbar: New, Edit, Delete, Refresh, "Tanpa Harga" / "Dengan Harga" (with prices only for right 5 of
// INV_PR), Approve, Un Approv. Keys in both modes: F3 period (a picker keeps to approved open requests of the
// period), F6 the orders drawn from the request (frmShowValidasi "PR", once registered), F9 cancel or restore,
// F12 recompute of the period's requests. A posted request is not deleted, and the operator is told.
class frmOrderBeliReq : public DocumentListWindowOf<clsOrderBeliReq, frmOrderBeliReqIn, ListUse::BrowserAndPicker> {
    Q_OBJECT
public:
    frmOrderBeliReq();
    ~frmOrderBeliReq() override;

    // The print of the current request; sType "1" with prices, "0" without.
    void PrintRequest(const QString& sType);
    void RecomputeStates();

protected:
    void prepareData(clsOrderBeliReq& d) const override { d.Tipe = QStringLiteral("B"); }
    QList<ListKey> listKeys() override;
    QString periodTitle() const override { return QStringLiteral("Request Pembelian"); }
    void periodValues(QDate* from, QDate* to, QString* partner) const override;
    void applyPeriod(const QDate& from, const QDate& to, const QString& partner) override;
    bool refuseDelete() override;
    QString deleteQuestion() const override;
};
