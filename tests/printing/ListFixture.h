#pragma once

// Fixtures of the list print-data tests: partners, receivable and payable documents with the documents they
// bill, deliveries with lines and charges, and the documents of a service job, written straight into the
// tables on oCnn for the login company and location.

#include "PrintFixture.h"

#include <QDate>

namespace printtest {

void addPartner(const QString& id, const QString& name);
void addLedgerDoc(const QString& table, const QString& tipe, const QString& no, const QDate& gl, double amount,
                  double ppn = 0, const QString& module = QStringLiteral("0"), int posted = 1, const QString& partner = {},
                  const QString& currency = QStringLiteral("IDR"), const QDate& date = {});
void addDocLine(const QString& table, const QString& tipe, const QString& no, const QString& grn, const QString& grnTipe);
void addSale(const QString& tipe, const QString& no, const QDate& d, int posted = 1, const QVariant& cancel = nullDate(),
             const QString& cust = QStringLiteral("C1"), const QString& sales = QStringLiteral("S1"), double rate = 1,
             const QString& currency = QStringLiteral("IDR"));
void addSaleLine(const QString& tipe, const QString& no, int seq, const QString& stock, double amount, double hpp = 0);
int nextSeq();
void addSaleCharge(const QString& tipe, const QString& no, int seq, double amount);
void addIntake(const QString& no, const QDate& date, const QString& bp = QStringLiteral("C1"), const QVariant& closed = QVariant());
void addDoc(const QString& table, const QString& tipe, const QString& no, const QString& prev, const QDate& date,
            int lines = 1, const QVariant& closed = QVariant());
void addDiagnosis(const QString& no, const QString& intake, const QDate& d, int lines = 1, const QVariant& closed = {});
void addWorkOrder(const QString& no, const QString& diag, const QDate& d, int lines = 1, const QVariant& closed = {});
void addResult(const QString& no, const QString& wo, const QDate& d, int lines = 1);

}  // namespace printtest
