/*
 * Writes service documents straight into a test database by SQL, so that a test can start from
 * states such as a work order on an unposted diagnosis. SetUp fixes the date and links two
 * customers before a test adds anything. The documents are tied by number alone: a diagnosis names
 * an intake, a work order a diagnosis, a result a work order, and nothing here checks that the
 * earlier one exists. serviceTables turns the tables into text, which a test compares before and
 * after an action to show that nothing was written.
 */
#pragma once

#include "DbTest.h"
#include "TableContents.h"

#include "core/Globals.h"
#include "masters/partners/PartnerLinks.h"

#include <QDate>
#include <QVariant>

#include "QStringPrinters.h"

// The service documents on a fresh database of each backend: two customers (C1, C2) and documents written row
// by row as their windows store them. Today is 2026-03-10.
class ServiceTest : public testsupport::DbTest {
protected:
    // Fields left out of a designated initializer keep these defaults: unposted, unapproved, dated
    // today and not cancelled. The default QVariant in closed is stored as NULL, which differs
    // from a stored 0.
    struct Doc {
        QString no;
        QString earlier;  // the intake, diagnosis or work order it names
        int posted = 0;
        QString approvedBy = QString();  // NULL when empty
        QDate date = QDate(2026, 3, 10);
        QVariant closed = QVariant();
        QStringList lines = {};  // "Stock:A" / "Charges:999"
    };

    void SetUp() override
    {
        DbTest::SetUp();
        // The numbers the windows draw carry this date, so a test can expect SV-260310001 on
        // whatever day it runs.
        sys().setToday(QDate(2026, 3, 10));
        addCustomer(QStringLiteral("C1"), QStringLiteral("Pelanggan Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("Pelanggan Dua"));
    }

    // ASSERT_TRUE leaves this helper but not the test that called it, so the test goes on after a
    // failed statement, marked as failed with the SQL and the database text.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params); }

    void addCustomer(const QString& id, const QString& name)
    {
        exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name) values (?, ?)"), {id, name});
        ASSERT_TRUE(PartnerLinks::Link({id}, QStringLiteral("C"))) << sErrMsg.toStdString();
    }
    // The one date fills both the receipt date and the estimate date, and the item is named after
    // the number: SV1 gets Printer SV1. The purchase date is 1990-01-01, which the intake window
    // shows as no purchase date.
    void addIntake(const QString& no, const QString& customer = QStringLiteral("C1"), int posted = 0,
                   const QVariant& closed = QVariant(), const QDate& date = QDate(2026, 3, 10))
    {
        exec(QStringLiteral("insert into Svc_TandaTerima (PTID, LOID, ServiceNo, Tanggal, TglBeli, Teknisi, CustRefNo, BpId, "
                            "BPContact, TerimaDari, EstDate, StockName, Qty, Problem, Accessories, Description, bp_c_email, "
                            "Posted, Closed, Operator) values (?, ?, ?, ?, ?, 'Tono', '', ?, 'Budi', 'Ani', ?, ?, 1, "
                            "'Mati total', '', '', 'budi@x.id', ?, ?, 'ADMIN')"),
             {sPTID, sLOID, no, date, QDate(1990, 1, 1), customer, date, QStringLiteral("Printer ") + no, posted, closed});
    }
    // A diagnosis ("D"), work order ("S") or result ("H") with its lines.
    void addDoc(const QString& kind, const Doc& d)
    {
        const QString table = kind == QLatin1String("D") ? QStringLiteral("Svc_Service")
                              : kind == QLatin1String("S") ? QStringLiteral("Svc_SPKS")
                                                           : QStringLiteral("Svc_HS");
        // An approver left empty is bound as a null QVariant, so the column holds NULL and not an
        // empty text.
        const QVariant approver = d.approvedBy.isEmpty() ? QVariant() : QVariant(d.approvedBy);
        // approvedBy is written for a diagnosis and a result, closed for a diagnosis and a work
        // order; set on the remaining kind, either value is dropped without a word.
        if (kind == QLatin1String("D"))
            exec(QStringLiteral("insert into Svc_Service (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, "
                                "DeliverDate, Keterangan, Ket, QuotationNo, Payment, Franco, Operator, Posted, CLosed, "
                                "Approve_By) values (?, ?, ?, 'D', ?, ?, 'Tono', ?, ?, 'Ganti head', '', '', '', '', "
                                "'ADMIN', ?, ?, ?)"),
                 {sPTID, sLOID, d.no, d.date, d.earlier, d.date, d.date, d.posted, d.closed, approver});
        else if (kind == QLatin1String("S"))
            exec(QStringLiteral("insert into Svc_SPKS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, "
                                "Keterangan, Operator, Posted, Closed) values (?, ?, ?, 'S', ?, ?, 'Tono', ?, '', 'ADMIN', ?, ?)"),
                 {sPTID, sLOID, d.no, d.date, d.earlier, d.date, d.posted, d.closed});
        else
            exec(QStringLiteral("insert into Svc_HS (PTID, LOID, NoFaktur, Tipe, TglFaktur, ServiceNo, Teknisi, EstDate, "
                                "Keterangan, Operator, Posted, Approve_By) values (?, ?, ?, 'H', ?, ?, 'Tono', ?, '', "
                                "'ADMIN', ?, ?)"),
                 {sPTID, sLOID, d.no, d.date, d.earlier, d.date, d.posted, approver});
        int seq = 0;
        for (const QString& line : d.lines) {
            // Stock:A on a diagnosis becomes a row of Svc_Service_Detail with type Stock, code A
            // and name Nama A. Without a colon, value(1) yields an empty code instead of failing.
            const QStringList parts = line.split(QLatin1Char(':'));
            exec(QStringLiteral("insert into %1_Detail (PTID, LOID, NoFaktur, Tipe, SeqNo, DetailTipe, StockId, StockName, "
                                "Unit, Qty, Keterangan) values (?, ?, ?, ?, ?, ?, ?, ?, '', 1, '')")
                     .arg(table),
                 {sPTID, sLOID, d.no, kind, ++seq, parts.value(0), parts.value(1), QStringLiteral("Nama ") + parts.value(1)});
        }
    }
    void addQuotation(const QString& no, const QString& diagnosis)
    {
        exec(QStringLiteral("insert into Inv_Quotation (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Posted, Closed, "
                            "DiagnosaNo) values (?, ?, ?, ?, 'C1', 0, 0, ?)"),
             {sPTID, sLOID, no, QDate(2026, 3, 10), diagnosis});
    }
    // The numbers of the record set's rows in its order.
    static QStringList numbers(db::Recordset* rs, const QString& field)
    {
        QStringList out;
        // A set that is not open gives a marker, so that it cannot pass for an open set without
        // rows.
        if (!rs || !rs->isOpen())
            return {QStringLiteral("<closed>")};
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(field);
        return out;
    }
    // Inv_Quotation is not among these tables, so a comparison says nothing about quotations.
    QStringList serviceTables()
    {
        return testsupport::tableContents(cnn(), {QStringLiteral("Svc_TandaTerima"), QStringLiteral("Svc_Service"),
                                                  QStringLiteral("Svc_Service_Detail"), QStringLiteral("Svc_SPKS"),
                                                  QStringLiteral("Svc_SPKS_Detail"), QStringLiteral("Svc_HS"),
                                                  QStringLiteral("Svc_HS_Detail")});
    }
};
