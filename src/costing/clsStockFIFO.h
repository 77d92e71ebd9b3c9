#pragma once

#include "platform/ui/DataClass.h"

#include <QDate>
#include <QString>

#include <memory>

// The cost layers (Inv_FIFO) of one product of the login company and location, for the layer browser and the
// batch picker (frmStockFIFO).
//
// How a document entry window uses it as a batch picker: it keeps a clsStockFIFO of its own, sets StockId to
// the line's product and FifoDate to the document's date, and hands it to frmStockFIFO::ShowLookUp. When
// MeClose(true) arrives, BATCHFAKTUR, BATCHNO, GUDANG, QTY (the most the line may take from the layer), HARGA
// and EXPDATE hold the picked layer; MeClose(false) means nothing was picked and the line stays as it was.
// StockId and FifoDate are never changed by the picker. A layer without expiry date gives a null EXPDATE; test
// it with NoExpiry(). The class must not be reused for another line until MeClose has arrived.
//
// Rows of both queries: Tanggal, NoFaktur, WareHouseId, Harga, Qty (InitQty + InQty), OutQty, Sisa (InitQty +
// InQty - OutQty), BatchNo, ExpDate; ordered by Tanggal, then NoFaktur.
class clsStockFIFO : public ui::DataClass {
public:
    clsStockFIFO();
    ~clsStockFIFO() override;

    db::Recordset* DataSource(int tipe = 0) override;
    ui::ColumnLayout ListField() const override { return m_layout; }

    // Every layer of StockId, exhausted ones included (the browser).
    void OpenData();
    // The layers of StockId dated on or before FifoDate that still hold quantity, in every warehouse (the
    // picker). A failing query leaves the error for clsSystem::IsError in both.
    void OpenDataLookUp();
    void CloseData();

    QString StockId() const { return m_stockId; }
    void setStockId(const QString& v) { m_stockId = v; }
    QDate FifoDate() const { return m_fifoDate; }
    void setFifoDate(const QDate& v) { m_fifoDate = v; }

    // The current layer, as GetData copied it.
    QString BATCHNO() const { return m_batchNo; }
    void setBATCHNO(const QString& v) { m_batchNo = v; }
    QString BATCHFAKTUR() const { return m_batchFaktur; }
    void setBATCHFAKTUR(const QString& v) { m_batchFaktur = v; }
    QString GUDANG() const { return m_gudang; }
    void setGUDANG(const QString& v) { m_gudang = v; }
    double QTY() const { return m_qty; }
    void setQTY(double v) { m_qty = v; }
    double HARGA() const { return m_harga; }
    void setHARGA(double v) { m_harga = v; }
    QDate EXPDATE() const { return m_expDate; }
    void setEXPDATE(const QDate& v) { m_expDate = v; }

    // True for the EXPDATE of a layer that has no expiry date.
    static bool NoExpiry(const QDate& expDate) { return !expDate.isValid(); }

    bool Eof() const;
    // True when the list is open and stands on a row.
    bool onRow() const;
    // Re-reads the list and goes back to the row it stood on. False when the read failed (the connection's error
    // text tells why); a list that is not open is left alone.
    bool Refresh();
    void FirstRec();
    void LastRec();
    void PreviousRec();
    void NextRec();
    // Copies the current row into BATCHNO ("" when null), EXPDATE (null when null), BATCHFAKTUR, GUDANG, QTY
    // (Sisa) and HARGA; a column that cannot be read leaves its property as it was. StockId stays.
    void GetData();

private:
    void open(bool lookUp);
    void initListField();

    std::unique_ptr<db::Recordset> m_rs;
    ui::ColumnLayout m_layout;
    QString m_stockId;
    QDate m_fifoDate;
    QString m_batchNo;
    QString m_batchFaktur;
    QString m_gudang;
    double m_qty = 0;
    double m_harga = 0;
    QDate m_expDate;
};
