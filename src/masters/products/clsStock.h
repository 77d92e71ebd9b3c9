#pragma once

#include "masters/pattern/ApprovalGuard.h"
#include "masters/pattern/MasterData.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

// The product: one Inv_Stock row shared by every company and location, with the minimum, maximum and shelf
// that the login company and location keep for it in Inv_Stock_MaxMin. Every product window and every document
// line works through an instance of its own (a picker works on its caller's).
//
// Two record sets: the main one holds the product list, the picker rows or the result of the stock reports;
// the second one the lines of a delivery-scope or packing sheet or the limits per warehouse, each with the
// layout its opener builds (ListFields).
//
// Products belong to no company: Inv_Stock.PTID and LOID are never written, and every join to a product
// matches StockId alone. Where a list is restricted by location (customer products, the salesman's brands)
// it compares the other table's own PTID and LOID with the login's.
//
// Members are declared in the order the rest of the program knows them: picker settings, report filters, the
// openers, the record properties, navigation and the reading and writing members.
class clsStock : public MasterData {
public:
    clsStock();
    ~clsStock() override;

    // --- picker settings and report filters ---------------------------------------------------------
    void setCUST_ID(const QString& v) { m_custId = v; }
    void setSales_Id(const QString& v) { m_salesId = v; }
    void setR_Merek(const QString& v) { m_rMerek = v; }
    void setR_Kategori(const QString& v) { m_rKategori = v; }
    void setR_SaldoNol(bool v) { m_rSaldoNol = v; }
    // The warehouse and company ids the stock card covers (plain ids; the builder writes them as literals).
    void setR_Gudang(const QStringList& ids) { m_rGudang = ids; }
    QStringList R_Gudang() const { return m_rGudang; }
    QStringList R_Company() const { return m_rCompany; }
    void setR_Company(const QStringList& ids) { m_rCompany = ids; }
    QString R_Group() const { return m_rGroup; }
    void setR_Group(const QString& v) { m_rGroup = v; }
    QString R_Type() const { return m_rType; }
    void setR_Type(const QString& v) { m_rType = v; }
    void setR_Date1(const QDate& v) { m_rDate1 = v; }
    void setR_Date2(const QDate& v) { m_rDate2 = v; }
    void setR_Stock1(const QString& v) { m_rStock1 = v; }
    void setR_Stock2(const QString& v) { m_rStock2 = v; }
    // Picker mode: "B" purchase side (no sets), "S" sales categories, "A" all; any other text lists the
    // products of the customer CUST_ID. "A" when the instance is made.
    void setLookUpTipe(const QString& v) { m_lookUpTipe = v; }

    // What the picker was set to (read by the picker window and by tests).
    QString CUST_ID() const { return m_custId; }
    QString Sales_Id() const { return m_salesId; }
    QString LookUpTipe() const { return m_lookUpTipe; }
    // The name of the report builders' work table (empty while none exists).
    QString TempTable() const { return m_tempTable; }

    // --- record sets and layouts --------------------------------------------------------------------
    // 0 the main record set, 1 the second, nullptr for any other index.
    db::Recordset* DataSource(int index = 0) override;
    // ListField (the list and picker layout) is the base's; ListFields the layout of the second record set
    // last opened (empty before).
    ui::ColumnLayout ListFields() const { return m_layout2; }

    // Every active product with its general discount and the limits and shelf of the login location.
    void OpenData() override;
    // The lines of a product's delivery-scope sheet, of its packing sheet, and its limits per warehouse of
    // the login location (every warehouse, 0 where none is set), into the second record set.
    void OpenDataScope(const QString& xStockId);
    void OpenDataPack(const QString& xStockId);
    void OpenDataStockGdgMaxMin(const QString& xStockId);
    // The picker rows of the current mode for `strFilter`, a condition on the product alias "a." that the
    // list's query search built (GenFilterData, with the values it binds); an empty filter stands for the
    // product whose code is StockId.
    void OpenDataLookUp(const Sql& strFilter);
    // Closes the main record set; the second one stays.
    void CloseData() override;

    // --- record properties ------------------------------------------------------------------------------
    QString StockId() const { return m_stockId; }
    void setStockId(const QString& v) { m_stockId = v; }
    QString STOCKNAME() const { return m_stockName; }
    void setSTOCKNAME(const QString& v) { m_stockName = v; }
    QString UNIT() const { return m_unit; }
    void setUNIT(const QString& v) { m_unit = v; }
    QString GROUPID() const { return m_groupId; }
    void setGROUPID(const QString& v) { m_groupId = v; }
    QString BrandId() const { return m_brandId; }
    void setBrandId(const QString& v) { m_brandId = v; }
    QString TipeId() const { return m_tipeId; }
    void setTipeId(const QString& v) { m_tipeId = v; }
    QString UKURAN() const { return m_ukuran; }
    void setUKURAN(const QString& v) { m_ukuran = v; }
    // The shelf of the login location (Inv_Stock_MaxMin.RakNo).
    QString PARTSNO() const { return m_partsNo; }
    void setPARTSNO(const QString& v) { m_partsNo = v; }
    QString BeliCur() const { return m_beliCur; }
    void setBeliCur(const QString& v) { m_beliCur = v; }
    QString JUALCUR() const { return m_jualCur; }
    void setJUALCUR(const QString& v) { m_jualCur = v; }
    // Written only when the product is inserted.
    double PACKING() const { return m_packing; }
    void setPACKING(double v) { m_packing = v; }
    double HBeli() const { return m_hBeli; }
    void setHBeli(double v) { m_hBeli = v; }
    // Mark-up percents and selling prices of the six levels A..F (level 0..5).
    double PHJual(int level) const { return m_pHJual[level]; }
    void setPHJual(int level, double v) { m_pHJual[level] = v; }
    double HJual(int level) const { return m_hJual[level]; }
    void setHJual(int level, double v) { m_hJual[level] = v; }
    double PHJualA() const { return m_pHJual[0]; }
    void setPHJualA(double v) { m_pHJual[0] = v; }
    double HJualA() const { return m_hJual[0]; }
    void setHJualA(double v) { m_hJual[0] = v; }
    double HJualB() const { return m_hJual[1]; }
    double HJualC() const { return m_hJual[2]; }
    double HJualD() const { return m_hJual[3]; }
    double HJualE() const { return m_hJual[4]; }
    double HJualF() const { return m_hJual[5]; }
    // Minimum and maximum of the login location.
    double Min() const { return m_min; }
    void setMin(double v) { m_min = v; }
    double Max() const { return m_max; }
    void setMax(double v) { m_max = v; }
    QString HSCOde() const { return m_hsCode; }
    void setHSCOde(const QString& v) { m_hsCode = v; }
    QString HSKET() const { return m_hsKet; }
    void setHSKET(const QString& v) { m_hsKet = v; }
    QString HSLARTAS() const { return m_hsLartas; }
    void setHSLARTAS(const QString& v) { m_hsLartas = v; }
    double HSPPH() const { return m_hsPph; }
    void setHSPPH(double v) { m_hsPph = v; }
    double HSBM() const { return m_hsBm; }
    void setHSBM(double v) { m_hsBm = v; }
    bool IsBuild() const { return m_isBuild; }
    void setIsBuild(bool v) { m_isBuild = v; }
    // Written only when the product is inserted.
    bool ISSTOCK() const { return m_isStock; }
    void setISSTOCK(bool v) { m_isStock = v; }
    // Who approved the product's delivery-scope and packing sheets (ApproveData).
    QString ApproveBy() const { return m_approveBy; }

    // --- navigation (Eof, Refresh, FirstRec, LastRec, PreviousRec, NextRec: the base's) ------------------

    // --- reading and writing ---------------------------------------------------------------------------
    // The current row of the main record set into the properties, column by column: a text NULL reads as
    // empty, a number or flag NULL and a column the row lacks leave the property as it was. A row of the
    // whole list (OpenData), which carries only the columns the list shows, is completed from the product's
    // record, so an edit or a side window always starts from the whole product.
    void GetData() override;
    // What an approver of the product's sheets sees, as one text: the approval stamp, then the lines of both
    // sheets (one stamp approves both). A null text when the read failed (the error in the connection), an
    // empty one when the product is not there.
    QString SheetState(const QString& xStockId) const;
    // The approver a SheetState text holds (empty: not approved).
    static QString SheetApprover(const QString& state);
    // Stamps the operator and the server time as the approval of the sheets of product StockId, only while
    // they are what the approver saw (`seen`, SheetState when the sheet was shown): the product's row is held
    // and its state read again under that hold (ApprovalGuard), so a sheet saved or approved meanwhile on
    // another workstation answers Stale, nothing written and the operator told "<document> telah diubah di
    // komputer lain sejak ditampilkan, periksa kembali...!!!". A failure is shown and answers Failed. ApproveBy
    // becomes the operator on Done only. `document` names the sheet in the messages.
    ApprovalGuard::Result ApproveData(const QString& document, const QString& seen);
    // Inserts (bNew) or updates the product, then writes the minimum, maximum and shelf of the login
    // location (inserting their row when the location has none), in one transaction. An update never
    // touches Packing, IsStock, the approval stamp or isaktif. A failure rolls both back and is left in the
    // shared error state (6248 for a code that exists).
    void UpdateData(bool bNew);
    // Deletes the product row; its rows of other tables stay.
    void DeleteData();
    // Loads the active product of that code with the limits and shelf of the login location; true when
    // found. Not found (or a failed query, whose error stays for the caller) empties the properties, with
    // PACKING 1. Reads into a record set of its own: a list open on this instance keeps its rows.
    bool FindData(const QString& code);
    // True when the login location has an Inv_Stock_MaxMin row for the product (StockId becomes the code).
    // A failure is shown and answers false.
    bool FindDataMaxMin(const QString& code);

    // --- stock reports (they read only; the main record set takes their rows) --------------------------
    // The stock card of the products R_Stock1..R_Stock2 in the warehouses R_Gudang of the locations of the
    // companies R_Company, from R_Date1 to R_Date2: per product and warehouse an opening row (kind "A",
    // "-Saldo Awal", dated R_Date1) and one row per movement in the period (kinds B, R, S, C, A, G, P, Q, M,
    // E), quantities and values at cost; opening + in - out is the balance at R_Date2. The opening of a
    // location comes from its live layers when R_Date1 is after its last close (a location never closed counts
    // as closed on 1999-12-31), else from the last month-end snapshot before R_Date1's month (none: from the first movement on),
    // plus the movements between that point and R_Date1. Without R_SaldoNol a product and warehouse without any
    // opening or movement is left out; with IsMax the products whose closing balance (opening + in - out over
    // the location's warehouses) is below their maximum, else with IsMin those above their minimum (products
    // without limits stay). R_Kategori and R_Merek narrow the rows handed back. Rows in date, kind, description
    // order. Each row also carries its own part of the closing balance, QtyAkhir (opening + in - out) and
    // SaldoAkhir (the same of the values), which the printed cards sum and run. An empty warehouse or company
    // list gives an empty report and says so. A failure is shown and
    // answers false, leaving the main record set closed. The work table stays for RemoveTempTable.
    bool OpenReportDetail(bool IsMax, bool IsMin);
    // What is left of every cost layer of the login company and location and of every incoming line of the
    // running month (after dCloseDate), less what the running month's issues took from it (spread over the
    // rows of one batch oldest first), with its date, for the age band R_Type: "1" all, "2" up to 180 days,
    // "3" 181-365, "4" 366-730, "5" over 730, counted to the server's date; any other number keeps all, a
    // text that is no number fails. R_Kategori and R_Merek narrow every step. Rows whose remainder (SisaQty,
    // InQty - OutQty) is not 0.
    // Failures as OpenReportDetail.
    bool OpenReportUmurStock();
    // Drops the work table of the last report, errors ignored (the name stays).
    void RemoveTempTable();

    QString rowCode() const override { return m_stockId; }

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override;

private:
    // The list and picker statement: the product with its general discount and the login location's limits.
    Sql productQuery(bool withSaldo, const Sql& join, const Sql& condition, bool wholeList) const;
    void readRecord(const db::Recordset& rs);
    // Whether the login location has a limits row for StockId; false with *ok false when the query failed.
    bool maxMinRow(bool* ok) const;
    // The whole list with the limits and the discount rules joined in the program (OpenData, Refresh).
    bool fillWholeList(db::Recordset& rs);
    bool joinWholeList(db::Recordset& rs);
    void clearRecord();
    void openSecond(const Sql& query);
    // The opening and movements of one location of the stock card.
    void buildLocation(const QString& ptid, const QString& loid, bool isMax, bool isMin);

    std::unique_ptr<db::Recordset> m_rs2;
    ui::ColumnLayout m_layout2;

    QString m_custId, m_salesId;
    QString m_rMerek, m_rKategori, m_rGroup, m_rType, m_rStock1, m_rStock2;
    QStringList m_rGudang, m_rCompany;
    bool m_rSaldoNol = false;
    QDate m_rDate1, m_rDate2;
    QString m_lookUpTipe = QStringLiteral("A");
    QString m_tempTable;

    QString m_stockId, m_stockName, m_unit, m_groupId, m_brandId, m_tipeId, m_ukuran, m_partsNo, m_beliCur,
        m_jualCur, m_hsCode, m_hsKet, m_hsLartas, m_approveBy;
    double m_packing = 0, m_hBeli = 0, m_min = 0, m_max = 0, m_hsPph = 0, m_hsBm = 0;
    double m_pHJual[6] = {0, 0, 0, 0, 0, 0};
    double m_hJual[6] = {0, 0, 0, 0, 0, 0};
    bool m_isBuild = false, m_isStock = false;
};
