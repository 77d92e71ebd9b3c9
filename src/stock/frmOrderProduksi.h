#pragma once

#include "masters/pattern/MasterListDialog.h"

#include <QVariant>

class QTableView;
class clsOrderProduksi;

// The modal picker of production orders (the caller's clsOrderProduksi with Tipe "R") and production results
// (any other Tipe): the open ones in the upper list, the lines of the row under the cursor in the lower one.
// ShowLookUp(data, seek) stands on the first row not below the seek value (the last row when none is);
// Enter or a double click in the list picks, Enter in the search box searches, a caption of the sort box
// sorts (descending). Closing raises MeClose(picked); after a pick the data class holds the row. Results are
// captioned "Nota Hasil Produksi", with "Nota" and "Batch No" over their first and fourth columns; the lower
// list's value column ("Total") shows only to an operator with right 5 on "INV_STOCK", and never for orders,
// whose lines also show no serial number.
class frmOrderProduksi : public MasterListDialog {
    Q_OBJECT
public:
    frmOrderProduksi();
    ~frmOrderProduksi() override;

    void ShowLookUp(clsOrderProduksi* data, const QVariant& seek);

    QTableView* tdbGrids = nullptr;

protected:
    MasterData* data() const override;
    bool isPicker() const override { return true; }
    QString caption() const override;
    void pickRecord() override;
    void onLoad() override;
    void afterBind() override;
    void createEntry() override {}
    void releaseEntry() override {}
    void closeData() override;
    void showEntry(bool) override {}
    void deleteData() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void showLines();

private:

    clsOrderProduksi* m_data = nullptr;
    QVariant m_seek;
    bool m_valueRight = false;
};
