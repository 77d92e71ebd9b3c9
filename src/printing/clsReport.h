#pragma once

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <memory>

// The print data of the documents: one query per printout, opened as a client-side record set whose columns
// (their order and aliases, and the position of the unnamed ones) are what the report templates read. A
// printing window keeps one instance while it is open: it sets Faktur or the R_ criteria, calls one Open
// member, hands DataSource(0) to the template and ends with CloseData.
//
// Every member selects the document of the login company and location (sPTID, sLOID) on oCnn, through the
// service object's OpenRst: a failing statement leaves its error in the service object's error state and the
// current record set unopened; a number that matches nothing gives an empty record set. The document number,
// criteria, company and location reach the statement as bound values. Aliases are quoted, so each column
// carries exactly the name written here on both backends (names that differ only in case stay apart).
//
// Lines are listed in line-number order (as numbers, not as texts), goods lines before charge lines.
class clsReport {
public:
    clsReport();
    ~clsReport();
    clsReport(const clsReport&) = delete;
    clsReport& operator=(const clsReport&) = delete;

    // The number of the document to print.
    QString Faktur() const { return m_faktur; }
    void setFaktur(const QString& vNewValue) { m_faktur = vNewValue; }

    // Criteria of the lists and some documents; each keeps the last value set until the instance ends.
    void setR_Amount1(const QString& vNewValue) { m_amount1 = vNewValue.toDouble(); }
    void setR_Amount2(const QString& vNewValue) { m_amount2 = vNewValue.toDouble(); }
    void setR_Layout(const QString& vNewValue) { m_layout = vNewValue; }
    void setR_Date1(const QDate& vNewValue) { m_date1 = vNewValue; }
    void setR_Date2(const QDate& vNewValue) { m_date2 = vNewValue; }
    void setR_Tipe(const QString& vNewValue) { m_tipe = vNewValue; }
    void setR_Vendor(const QString& vNewValue) { m_vendor = vNewValue; }
    void setR_Stock(const QString& vNewValue) { m_stock = vNewValue; }
    void setR_Currency(const QString& vNewValue) { m_currency = vNewValue; }
    void setR_Sales(const QString& vNewValue) { m_sales = vNewValue; }
    void setR_By(const QString& vNewValue) { m_by = vNewValue; }

    // 0: the current record set (the last one opened); any other index: a record set that is never opened.
    db::Recordset* DataSource(short Index);
    // Closes whichever of the two record sets is open; the others are left alone.
    void CloseData();

    // --- deliveries -----------------------------------------------------------------------------------------
    // Delivery note or sales invoice of the sale Faktur: goods lines merged where product, alias, unit,
    // warehouse, note, batch and expiry agree (quantities and net amounts summed, Harga 0), then the charges.
    // The customer's latest tax identity with a tax number gives the address (and a blank city) when it has
    // one. gdg2 is the warehouse's short code, blank for a sale marked isdo printed at once (lPrint). xTipe is
    // not read.
    void OpenSuratJalan(const QString& xTipe, bool lPrint);

    // --- receivable invoices --------------------------------------------------------------------------------
    // Receivable invoice Faktur (kind 'S') and the receipts printed from it. xType "2" (free invoice): one row,
    // the invoice's note at its amount. Any other xType: the numbered lines of BuildInvoiceLines ("1" the
    // deliveries the invoice bills, else the invoice's sales order). The customer is the business partner,
    // named and addressed by its latest tax identity where that has a name or an address.
    // A failing statement is shown in the error box at once and leaves the record set unopened; the work
    // table is dropped on every path.
    void OpenFaktur(const QString& xType);
    // Lines of the output-tax invoice: kind "1" the numbered goods and charge lines with their discount and
    // unit price (Harga, the last column), any other kind the invoice itself (one row per billed document, one
    // when it bills none) without quantity or unit, its amount before the down payments it deducts.
    void OpenFakturPajak(const QVariant& xFaktur);

    // --- sales orders, quotations, returns -----------------------------------------------------------------
    // Sales order lines then charges (customer as "name[id]", contact person above the ship-to text).
    void OpenOrderJual();
    // The same order as a proforma invoice (proforma number and date, the customer's name alone).
    void OpenProformaInvoice();
    // Quotation lines (those whose product exists) then charges. xMasterBP true: the customer's name, address
    // and contact from the master; false: the ship-to text split at its first line break into name and
    // address.
    void OpenQuotation(bool xMasterBP);
    // Sales return lines with the returned sale's date and number at the end.
    void OpenReturJual();
    // Tax return note of a receivable credit note: kind "1" the returned goods summed per sales line, any
    // other kind the note itself.
    void OpenPajakReturJual(const QVariant& xFaktur);
    // Release note of held goods: the held lines in the order of the sale they were held from, then line.
    void OpenCabutDO();

    // --- purchase and stock documents -------------------------------------------------------------------
    // Purchase order lines then charges, in the 30-column document layout. Prices and amounts are 0 unless
    // the operator holds the post right of the purchase-order module.
    void OpenOrderBeli();
    // Purchase request lines (no supplier, no charges, no price factor).
    void OpenOrderBeliReq();
    // Goods receipt lines then charges.
    void OpenBeli();
    // Purchase return lines (19 columns).
    void OpenReturBeli();
    // Adjustment, production use or production output (R_Tipe "A", "R" or "G") with each line's warehouse;
    // a line whose product or warehouse is missing is left out.
    void OpenAdjust();
    // Transfer lines with the source and destination warehouses and the transfer partner.
    void OpenMutasi();
    // Tax return note of a payable debit note: kind "1" the returned goods summed per purchase line, any
    // other kind the note itself (one row per detail row of the note, one when it has none).
    void OpenPajakReturBeli(const QVariant& xFaktur);

    // --- notes, hand-over receipts and validations ---------------------------------------------------------
    // Where a note lives: the receivable or payable ledger (Inv_AR / Inv_AP, kind 'R'), or, for the notes of
    // the older note lists, the sales or purchase documents (Inv_Penjualan / Inv_Pembelian, kind 'R', marked
    // as notes by IsARModul / IsAPModul '1').
    enum class NoteTable { Ledger, Documents };
    // One-row look-ups of a note's number and date (NoFaktur, TglFaktur); the window passes the rest of the
    // note as template parameters.
    void OpenNCredit(NoteTable from = NoteTable::Ledger);
    void OpenNDebit(NoteTable from = NoteTable::Ledger);
    void OpenNHutang();
    // Salesman hand-over receipt: one row per receipt row whose receivable invoice exists.
    void OpenTandaTerima();
    // Customer receipt of handed-over invoices; Countno (and terblgFak, in words) counts every row of the
    // receipt, also those whose invoice is missing and left out.
    void OpenTTCust();
    // Receivable and payable validation notes: one row per row whose settled document exists.
    void OpenValidasi();
    void OpenValidasi_AP();

    // --- product sheets (by R_Stock alone, shared by every company) -----------------------------------------
    // The packing sheet (type 2) and the delivery-scope sheet (type 1) of the product, in line order: eleven
    // unnamed columns (four blanks, StockId2, StockName, Unit, the packing mark "YES"/"NO" of the scope or a
    // blank, a blank, Qty, 0).
    void OpenPackingList();
    void OpenScopeDelivery();

private:
    // Fills the work table `table` (created here) with the lines of receivable invoice `number`, numbered from 1
    // in line order: the goods lines merged where product, alias, price, unit and discount agree, then the
    // charge lines. Kind "1" reads the deliveries the invoice bills, any other kind its sales order. A failing
    // statement is shown as an alert and answers false.
    bool BuildInvoiceLines(const QString& table, const QString& number, const QString& kind);
    // Opens `sql` (the work table's name as %1) over a fresh work table of the invoice lines, drops the table
    // and shows a failure.
    void openOverInvoiceLines(const QString& sql, const QString& kind, const QVariantList& params);
    void openSheet(const QString& type);
    void openSalesOrder(bool proforma);
    void openNote(const QString& table, const QString& tipe, const QString& noteFlag);
    void openValidation(bool payable);
    void open(const QString& sql, const QVariantList& params);
    QVariantList docParams() const;  // Faktur, company, location

    std::unique_ptr<db::Recordset> m_rs;
    std::unique_ptr<db::Recordset> m_unopened;
    QString m_faktur;
    double m_amount1 = 0;
    double m_amount2 = 0;
    QString m_layout, m_tipe, m_vendor, m_stock, m_currency, m_sales, m_by;
    QDate m_date1, m_date2;

    // --- service workshop documents, receivable and payable lists, tax and margin lists ----------------------
public:
    // Service documents, each walking the job chain (result -> work order -> diagnosis -> intake) back to the
    // intake for the customer, contact, item and technician. Faktur is the intake's ServiceNo or the number of
    // the diagnosis, work order or result. A document without lines, or whose chain is broken, gives no row.
    void OpenTTService();
    void OpenHasilDiagnosa();
    void OpenHDQuotation();
    void OpenSPKS();
    void OpenHS();
    // Service lists over R_Date1..R_Date2 (xTipe "0") or the documents outstanding at R_Date1 (any other
    // xTipe): dated on or before the date, not closed, and not followed by the next document of the chain
    // dated on or before the same date. R_Vendor: the intake's customer, empty = all. The result list knows
    // the period kind only.
    void OpenSVCTandaTerima(const QString& xTipe);
    void OpenSVCHasilDiagnosa(const QString& xTipe);
    void OpenSVCSPKS(const QString& xTipe);
    void OpenSVCHS(const QString& xTipe);

    // Posted down-payment invoices (payable module "3" / receivable module "3") with what posted invoices
    // deducted of them up to the cut-off: R_Tipe "P" issued in R_Date1..R_Date2 (cut-off R_Date2), any other
    // value still open at R_Date1. R_Vendor the partner, R_Sales the salesman (sales side), empty = all.
    void OpenPanjarBeli();
    void OpenPanjarJual();
    // Charge lines of deliveries dated R_Date1..R_Date2, posted or not; R_Vendor the customer, empty = all.
    void OpenCharges();
    // Posted receivable invoices of customer R_Vendor due on or before R_Date1 with an amount still owed after
    // the receipts dated up to R_Date1. An empty R_Vendor gives no rows.
    void OpenARDueData();

    // Posted deliveries or sales returns (R_Tipe "S" / "R") dated up to R_Date1 that no receivable invoice or
    // credit note with a GL date up to R_Date1 covers, and not cancelled on or before R_Date1; one row per
    // goods line and per charge line (31 columns, ordered by seq). R_Vendor, R_Currency: empty = all.
    void OpenJualNoInvoice();
    // The same for goods receipts and purchase returns (R_Tipe "B" / "R") against payable invoices and notes
    // (23 columns, seq a text).
    void OpenBeliNoInvoice();

    // Invoices and notes issued in R_Date1..R_Date2 by GL date, posted: xTipe "1" payable, else receivable.
    // R_Tipe the kind ("PB"/"PS" the down-payment invoices, "MT" the stamp-duty list of receivable invoices),
    // R_Layout "2" the extended layout, R_Vendor / R_Currency empty = all. The stamp-duty list needs at least
    // one valid band in aMaterai; without one it is refused with a message and nothing is opened. A failing
    // statement is shown in the error box at once.
    void PrintNotaHtg(const QString& xTipe);
    // Tax invoices of the month of R_Date1 with their documents, amounts signed (notes negative): xTipe "1"
    // input tax, else output tax; xPeriode "2" those whose document lies in another month or year, else those
    // of the document's own month and year.
    void ESPT(const QString& xTipe, const QString& xPeriode);

    // Delivery amounts in IDR against their cost over R_Date1..R_Date2 (kind "S", any state), per delivery and
    // product (OpenHPP; R_Stock the product) or per delivery and product with its brand (OpenMEREK; R_Stock the
    // brand); the amount is rounded once after summing. R_Sales the salesman, empty = all.
    void OpenHPP();
    void OpenMEREK();
    // Per delivery (or per delivery and product with xDetail), each line's amount and cost rounded before
    // summing, kept when the margin lies in R_Amount1..R_Amount2; R_Stock the customer, R_Sales the salesman.
    void OpenHPPNo(bool xDetail);

private:
    void openServiceList(int kind, const QString& xTipe);
    void openPanjar(bool payable);
    void openNoInvoice(bool sales);
    void openMargin(bool brand);
};
