#pragma once

#include "DbTest.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/db/Connection.h"
#include "payables/clsAP.h"

#include <QVariant>

#include "QStringPrinters.h"

// Supplier invoices on a fresh database of each backend: suppliers of the fixture company, and invoices,
// receipts, tax records and validation lines written as rows, as their entry windows save them.
class APTest : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sys().setToday(QDate(2026, 3, 10));
        dCloseDate = QDate(2026, 1, 31);
        dLockDate = dCloseDate;
        addSupplier(QStringLiteral("V1"), QStringLiteral("PT Pemasok"));
        addSupplier(QStringLiteral("V2"), QStringLiteral("CV Kedua"));
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC) values ('5-1000', 'Pembelian', 'E', 1)");
    }
    void TearDown() override
    {
        LinkAccounts::clear();
        DbTest::TearDown();
    }

    // Leaves an entry window holding typed changes that were not saved, as its operator would: Cancel asks
    // "Data belum disimpan, tutup tanpa menyimpan perubahan... ?", Yes drops what was typed and the window closes.
    void discardTyped(QWidget* entry)
    {
        prompter.answer(true);
        testsupport::WindowDriver(entry).click(QStringLiteral("cmdCancel"));
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Data belum disimpan, tutup tanpa menyimpan perubahan... ?")});
        EXPECT_FALSE(entry->isVisible());
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    // The login's group gets exactly these rights: module -> six flags "add edit delete view print post".
    void rights(const QList<QPair<QString, QString>>& modules)
    {
        exec("delete from setotorisasi where OTORTIPE='AP'");
        for (const auto& m : modules) {
            const QString f = m.second;
            exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                 "values ('AP', ?, ?, ?, ?, ?, ?, ?)",
                 {m.first, f.mid(0, 1).toInt(), f.mid(1, 1).toInt(), f.mid(2, 1).toInt(), f.mid(3, 1).toInt(),
                  f.mid(4, 1).toInt(), f.mid(5, 1).toInt()});
        }
        sUserGroup = QStringLiteral("AP");
    }

    void addSupplier(const QString& id, const QString& name)
    {
        if (count("select count(*) from Inv_BP where BP_Id=?", {id}) == 0)
            exec("insert into Inv_BP (BP_Id, BP_Name, Terms) values (?, ?, 30)", {id, name});
        ASSERT_TRUE(PartnerLinks::Link({id}, QStringLiteral("S"))) << sErrMsg.toStdString();
    }

    // A payable document as the entry window saves it (kind "2" unless said; Tipe 'B' invoice, 'R' note).
    struct Inv {
        QString no;
        QDate gl = QDate(2026, 3, 5);
        double dpp = 1000, ppn = 110, disc = 0;
        bool posted = false;
        QString vendor = QStringLiteral("V1"), cur = QStringLiteral("IDR"), kind = QStringLiteral("2"), tipe = QStringLiteral("B");
        bool freePpn = false;
        double rate = 1;
        QVariant invAdj = 0.0;
        QVariant grnDppIdr = QVariant();
        QString acc = QStringLiteral("5-1000"), supplierInvoice = QStringLiteral("INV-S");
        double dpAp = 0;
    };
    void addInvoice(const Inv& i)
    {
        const QVariant grn = i.grnDppIdr.isValid() ? i.grnDppIdr : QVariant(i.dpp * i.rate);
        exec("insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, Order_No, TglFaktur, GLDate, Vendor_Id, Currency_Id, Rate, TaxRate, "
             "SendTo, PIB, Terms, Duedate, JlhFaktur, PCTPPN, PPN, PCTDISC, JLHDISC, Posted, Keterangan, IsAPModul, acc_biaya, "
             "acc_hutang, acc_disc, acc_ppn, Operator, InvoiceNo, TotalDPP_IDR, TotalPPN_IDR, GRNDPP_IDR, DP_AP, FreePPN, INVADJ) "
             "values (?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, '', '', 30, ?, ?, 11, ?, 0, ?, ?, 'Nota', ?, ?, '2-1000', '5-1200', "
             "'1-1500', 'SAVER', ?, ?, ?, ?, ?, ?, ?)",
             {sPTID, sLOID, i.tipe, i.no, i.gl, i.gl, i.vendor, i.cur, i.rate, i.rate, i.gl.addDays(30), i.dpp, i.ppn, i.disc,
              i.posted ? 1 : 0, i.kind, i.acc, i.supplierInvoice, i.dpp * i.rate, i.ppn * i.rate, grn, i.dpAp, i.freePpn ? 1 : 0,
              i.invAdj});
    }
    // A goods receipt (Inv_Pembelian 'B') of the supplier.
    void addReceipt(const QString& no, const QDate& date, bool posted, double amount, double rate = 1,
                    const QString& vendor = QStringLiteral("V1"), const QString& cur = QStringLiteral("IDR"),
                    const QString& tipe = QStringLiteral("B"))
    {
        exec("insert into Inv_Pembelian (PTID, LOID, Tipe, NoFaktur, TglFaktur, Vendor_Id, Currency_Id, Rate, JlhFaktur, PPN, "
             "PctPPN, Posted, Order_No) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 11, ?, 'PO-1')",
             {sPTID, sLOID, tipe, no, date, vendor, cur, rate, amount, amount * 0.11, posted ? 1 : 0});
    }
    // A validation line settling `amount` + `ppn` of a document; the validation posted on `posted` when given,
    // else unposted.
    void addValidation(const QString& payNo, const QString& invoice, double amount, double ppn, const QString& tipe = QStringLiteral("B"),
                       const QDate& posted = QDate())
    {
        if (count("select count(*) from Inv_Validasi_Hutang where PayNo=?", {payNo}) == 0)
            exec("insert into Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate, Vendor_Id, Currency_Id, Posted) "
                 "values (?, ?, ?, ?, 'V1', 'IDR', ?)",
                 {sPTID, sLOID, payNo, posted.isValid() ? posted : QDate(2026, 3, 6), posted.isValid() ? 1 : 0});
        exec("insert into Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN) values (?, ?, ?, ?, ?, ?, ?)",
             {sPTID, sLOID, payNo, tipe, invoice, amount, ppn});
    }
    QStringList numbers(db::Recordset* rs, const char* field = "NoFaktur")
    {
        QStringList out;
        if (!rs || !rs->isOpen())
            return {QStringLiteral("<closed>")};
        for (int r = 0; r < rs->RecordCount(); ++r)
            out << rs->valueAt(r, rs->fieldIndex(QString::fromLatin1(field))).toString();
        return out;
    }
    QStringList journalNumbers()
    {
        QStringList out;
        auto rs = cnn().query(QStringLiteral("select GLNOTA from v_GLNOTA where PTID=? order by GLNOTA"), {sPTID});
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }
};
