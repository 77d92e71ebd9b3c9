#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentData.h"

#include <QDate>

// A second data class over receivable invoices, for their output-tax records. The tax-invoice print uses one
// member: FindTaxNo(invoice) gives the tax serial and date of the invoice's tax record and the exchange-rate
// decree in force on that date (NoKMK, tglKMK). The rest is the older interface of the class: a monthly invoice
// list, picker lists, the billed-sale lines, a find by number, ageing rows, a delete, and the posting of the
// older receivable invoices kept in the sales table (Inv_Penjualan 'S', IsARModul '1').
//
// Record sets (DataSource index): 0 the main set (OpenData, OpenDataLookUp, OpenReportData), any other the line
// set (OpenDataDetail). FindData, FindTaxNo and FindTaxnoUnique read into record sets of their own.
// TaxNo holds the tax serial after FindTaxNo, and the invoice number after FindData, which DeleteData deletes.
class clsAR_Tax : public DocumentData {
public:
    clsAR_Tax();
    ~clsAR_Tax() override;

    static QDate zeroDate() { return QDate(1899, 12, 30); }

    int Bulan = 0, Tahun = 0, R_Day1 = 0, R_Day2 = 0, Terms = 0;
    QString R_Print_Address, R_ALL, R_Tipe, R_Sales, R_Check, R_Customer, R_Customer2, R_Product, R_Currency, R_Print,
        R_Print_By;
    QDate R_Date1, R_Date2;
    QString Post_Faktur1, Post_Faktur2;
    QDate Post_Date1, Post_Date2;
    QString LookTipe, Acc_Pendapatan, Acc_Piutang, Acc_Disc, Acc_PPN, ORDERNO, TaxNo, NoKMK, SalesId, CUST_ID, SENDTO1,
        SENDTO2, SENDTO3, Cust_Name, Uraian, IsARModul, Alamat, KOTA, PROPINSI, NEGARA, CurrencyId, Tipe;
    bool Posted = false;
    QDate TaxDate, tglKMK = zeroDate(), GLDate, DueDate;
    double JUMLAH = 0, Insurance = 0, Bayar = 0, DISC = 0, Charges = 0, Kurs = 0, JlhDisc = 0, PPN = 0, JlhPPN = 0,
           Total = 0;

    // Empty before the first OpenDataDetail.
    ui::ColumnLayout ListFields() const { return m_lines; }

    // The invoices whose GL date falls in month Bulan of year Tahun, with what validations settled of them.
    void OpenData() override;
    // The billed sales of invoice xFaktur, or (xLookup) the posted sales of customer, currency and salesman
    // that no receivable invoice line bills yet, their VAT from the sale's percent.
    void OpenDataDetail(const QString& xFaktur, const QString& xSupplier = QString(), const QString& xCurrency = QString(),
                        const QString& xSales = QString(), bool xLookup = false);
    // "TTC" open posted invoices of CUST_ID, "TT" of every customer, "DP" those of CUST_ID due on or after
    // TaxDate with room for allocation and payment; another LookTipe opens an empty set without a statement.
    void OpenDataLookUp();
    // The invoice xFind of v_AR with its settled tax base without validation xPayNo (the row's Bayar column);
    // TaxNo becomes xFind. Not found: the header properties cleared. Of a found row GetData takes only what a
    // tax row and an invoice row share (Kurs from TaxRate, GLDate).
    bool FindData(const QString& xFind, const QString& xPayNo = QString());
    // True when an output-tax record (Type 'S') of the company and location carries the serial xFind.
    bool FindTaxnoUnique(const QString& xFind);
    // The output-tax record covering invoice xFind into TaxNo, TaxDate, CUST_ID, CurrencyId, Kurs and GLDate,
    // and the decree in force on TaxDate for that currency into NoKMK and tglKMK (kept when there is none).
    // Not found: TaxNo, CUST_ID, CurrencyId, Cust_Name empty, TaxDate today, Kurs 1, PPN, DISC, JlhDisc 0.
    bool FindTaxNo(const QString& xFind);
    // Ageing rows of the R_ filters.
    void OpenReportData();
    void GetData() override;
    // Deletes invoice TaxNo: its billed sales, the invoice, its deductions and its own tax record, in one
    // transaction; a failure is shown and nothing changes.
    bool DeleteData();
    // Posts (true) or unposts the older invoices of the sales table in the posting range (invoice dates and
    // numbers). Refused, naming it, when a number of the range is also a receivable invoice of Inv_AR, whose
    // journal the run would write or remove. A failure is shown; nothing of the run stays.
    costing::PostResult Post(bool xPost);

protected:
    int slotOf(int index) const override { return index == 0 ? 0 : 1; }
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("NoFaktur")}; }

private:
    void readRow(const db::Recordset& rs);
    Sql rangeCondition(const QString& a) const;

    ui::ColumnLayout m_lines;
};
