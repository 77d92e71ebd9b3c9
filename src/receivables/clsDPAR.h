#pragma once

#include "documents/pattern/DocumentData.h"

#include <QDate>

// The sales down payments (Inv_Penjualan rows of Tipe 'P', which come into the database from outside the
// system) of the login company and location, read only, with their allocations to receivable invoices
// (inv_DP_Alokasi), which the allocation window writes through this class.
//
// Record sets (DataSource index): 0 the down payments, in number order: the list (OpenData: those dated in
// month Bulan of year Tahun, every customer) or the picker list (OpenDataLookUp: those of customer CUST_ID,
// any date, still open); any other index the allocations of down payment NoFaktur (OpenDataDetail). Only down
// payments whose customer is linked to the company and location are listed.
//
// Each row carries Total_Faktur = (JlhFaktur - JlhDisc) plus PctPPN percent of it (not rounded), Bayar = the sum
// of the absolute Amount of the lines of posted validations that settle it as kind 'P' (VAT not counted), and
// Lunas = Bayar as a share of the total, "nn.nn_%" ("100.00_%" for a total of 0). Open = Total_Faktur - Bayar.
class clsDPAR : public DocumentData {
public:
    clsDPAR();

    int Bulan = 0, Tahun = 0;
    // The down payment held (GetData), and the customer of the picker list.
    QString NoFaktur, CUST_ID, SENDTO1, Uraian, CurrencyId, SalesId, Cust_Name, IsARModul, ORDERNO, Acc_Pendapatan,
        Acc_Piutang, Acc_Disc, Acc_PPN;
    int Terms = 0;
    QDate Tanggal, DueDate;
    bool Posted = false;
    double Kurs = 0, JUMLAH = 0, Bayar = 0, PPN = 0, DISC = 0, JlhDisc = 0, JlhPPN = 0;

    void OpenDataLookUp() { DocumentData::OpenDataLookUp(LookUpMode); }
    // The allocations of NoFaktur with the receivable invoices they name ("No Faktur", Tanggal, Jumlah, SeqNo),
    // by the invoice's date.
    void OpenDataDetail();
    ui::ColumnLayout ListFields() const { return m_allocations; }
    void GetData() override;
    QString rowCode() const override { return NoFaktur; }

    // Allocations of down payment NoFaktur, each one statement; a failure is left in the shared error state
    // (false then). Adding or changing one holds the invoice it is allocated to and finds it posted, else
    // refuses naming it ("Invoice Y belum diposting...!!!", nErrNo -1); while an allocation names the invoice,
    // the invoice is neither unposted, changed nor deleted (drawn::pairs).
    bool AddAllocation(const QString& invoiceNo, double amount);
    bool UpdateAllocation(const QVariant& seqNo, double amount);
    bool DeleteAllocation(const QVariant& seqNo);

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("NoFaktur")}; }
    int slotOf(int index) const override { return index == 0 ? 0 : 1; }

private:
    // `statement` in one transaction after invoice `invoiceNo` is held and found posted;
    // with an empty `invoiceNo`, the invoice the allocation SeqNo `seqNo` names.
    bool run(const Sql& statement, const QString& invoiceNo, const QVariant& seqNo = QVariant()) const;
    // A statement that draws on nothing (a deletion).
    static bool run(const Sql& statement);

    ui::ColumnLayout m_allocations;
};
