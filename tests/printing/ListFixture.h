#pragma once

// Fixtures of the list print-data tests: partners, receivable and payable documents with the documents they
// bill, deliveries with lines and charges, and the documents of a service job, written straight into the
// tables on oCnn for the login company and location.

#include "PrintFixture.h"

#include <QDate>

namespace printtest {

// A partner of the register (Inv_BP), terms 30, group "GRP".
void addPartner(const QString& id, const QString& name);
// A receivable (Inv_AR) or payable (Inv_AP) document of kind `tipe` with its GL date, amount and VAT (home
// currency amounts the same), due 30 days after the GL date; partner C1 or V1 unless given; CustRefNo
// "PO-<no>" (receivable) or InvoiceNo "INV-<no>" (payable).
void addLedgerDoc(const QString& table, const QString& tipe, const QString& no, const QDate& gl, double amount,
                  double ppn = 0, const QString& module = QStringLiteral("0"), int posted = 1, const QString& partner = {},
                  const QString& currency = QStringLiteral("IDR"), const QDate& date = {});
// A line of a receivable or payable document billing the document `grn` of kind `grnTipe`.
void addDocLine(const QString& table, const QString& tipe, const QString& no, const QString& grn, const QString& grnTipe);
// A delivery or sales return (Inv_Penjualan) of the customer, salesman S1 unless given, header discount 5.
void addSale(const QString& tipe, const QString& no, const QDate& d, int posted = 1, const QVariant& cancel = nullDate(),
             const QString& cust = QStringLiteral("C1"), const QString& sales = QStringLiteral("S1"), double rate = 1,
             const QString& currency = QStringLiteral("IDR"));
// A goods line of quantity 1 at `amount`, global discount 1, line discount 2, cost `hpp`.
void addSaleLine(const QString& tipe, const QString& no, int seq, const QString& stock, double amount, double hpp = 0);
// Line numbers are unique over a whole table: lines whose number does not matter take the next free one.
int nextSeq();
// A charge line (account 6100, "Ongkos kirim").
void addSaleCharge(const QString& tipe, const QString& no, int seq, double amount);
// The documents of a service job: the intake (customer `bp`, item "Printer LX-300", technician Andi), and a
// diagnosis, work order or result following `prev`, with `lines` lines "Spare <n> of <no>" (diagnosis lines
// priced 1000 * n plus 50 freight).
void addIntake(const QString& no, const QDate& date, const QString& bp = QStringLiteral("C1"), const QVariant& closed = QVariant());
void addDoc(const QString& table, const QString& tipe, const QString& no, const QString& prev, const QDate& date,
            int lines = 1, const QVariant& closed = QVariant());
void addDiagnosis(const QString& no, const QString& intake, const QDate& d, int lines = 1, const QVariant& closed = {});
void addWorkOrder(const QString& no, const QString& diag, const QDate& d, int lines = 1, const QVariant& closed = {});
void addResult(const QString& no, const QString& wo, const QDate& d, int lines = 1);

}  // namespace printtest
