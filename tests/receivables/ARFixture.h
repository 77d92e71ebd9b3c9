#pragma once

#include "DbTest.h"
#include "WindowDriver.h"
#include "TableContents.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "masters/partners/PartnerLinks.h"
#include "platform/db/Connection.h"
#include "receivables/clsAR.h"

#include <QVariant>
#include <QWidget>

#include <functional>

#include "QStringPrinters.h"

// Receivable invoices on a fresh database of each backend: customers of the fixture company, and invoices,
// credit notes, sales, tax records and validation lines written as rows, as their entry windows save them.
class ARTest : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sys().setToday(QDate(2026, 3, 10));
        dCloseDate = QDate(2026, 1, 31);
        dLockDate = dCloseDate;
        addCustomer(QStringLiteral("C1"), QStringLiteral("PT Satu"));
        addCustomer(QStringLiteral("C2"), QStringLiteral("CV Dua"));
        exec("insert into Fin_Account (GLNOACC, GLNAMAACC, GLTIPEACC, GLJNSACC) values ('4-1000', 'Penjualan', 'R', 1)");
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

    // SO-7: a posted, open sales order of C1 in IDR, terms 45, 11 % VAT, salesman S1, one line of 10 at 100.
    void addOpenSalesOrder()
    {
        exec("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Tgl_Order, Customer_Id, Currency_Id, Rate, Terms, PctPPN, PctDisc, "
             "JlhDisc, Posted, Closed, IsPriceNet, SendTo, PIC, Sales_Id, Sales_Id2) "
             "values (?, ?, 'SO-7', ?, 'C1', 'IDR', 1, 45, 11, 0, 0, 1, 0, 0, '', '', 'S1', '')",
             {sPTID, sLOID, QDate(2026, 3, 1)});
        exec("insert into Inv_Order_Penjualan_Detail (PTID, LOID, Order_No, StockId, Unit, Qty, Harga, PctDisc, Amount, StockAlias, "
             "GudKet, Keterangan, PRNO) values (?, ?, 'SO-7', 'P1', 'PCS', 10, 100, 0, 1000, '', '', '', '')",
             {sPTID, sLOID});
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    // Runs `steps` in the entry window `list` shows beside itself after New, Insert, Edit or Enter.
    template <class ListPointer>
    static void inEntry(const ListPointer& list, const std::function<void(QWidget*)>& steps)
    {
        QWidget* shown = list->entryWindow();
        ASSERT_TRUE(shown && shown->isVisible());
        steps(shown);
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    // The login's group gets exactly these rights: module -> six flags "add edit delete view print post".
    void rights(const QList<QPair<QString, QString>>& modules)
    {
        exec("delete from setotorisasi where OTORTIPE='AR'");
        for (const auto& m : modules) {
            const QString f = m.second;
            exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                 "values ('AR', ?, ?, ?, ?, ?, ?, ?)",
                 {m.first, f.mid(0, 1).toInt(), f.mid(1, 1).toInt(), f.mid(2, 1).toInt(), f.mid(3, 1).toInt(),
                  f.mid(4, 1).toInt(), f.mid(5, 1).toInt()});
        }
        sUserGroup = QStringLiteral("AR");
    }

    void addCustomer(const QString& id, const QString& name)
    {
        if (count("select count(*) from Inv_BP where BP_Id=?", {id}) == 0)
            exec("insert into Inv_BP (BP_Id, BP_Name, Terms, BP_Type, AreaCode, Address, City, BP_Group) "
                 "values (?, ?, 30, '1', 'AR1', 'Jl. Register', 'Kota Register', 'GRP')",
                 {id, name});
        ASSERT_TRUE(PartnerLinks::Link({id}, QStringLiteral("C"))) << sErrMsg.toStdString();
    }

    // A receivable document as the entry window saves it (kind "1" unless said; Tipe 'S' invoice, 'R' note).
    struct Inv {
        QString no;
        QDate gl = QDate(2026, 3, 5);
        double dpp = 1000, ppn = 110, disc = 0;
        bool posted = false;
        QString cust = QStringLiteral("C1"), cur = QStringLiteral("IDR"), kind = QStringLiteral("1"), tipe = QStringLiteral("S");
        bool freePpn = false;
        QDate date = QDate(), due = QDate(), received = QDate();
        int terms = 30;
        QString sales = QString(), loid = QString();
    };
    void addInvoice(const Inv& i)
    {
        const QDate date = i.date.isValid() ? i.date : i.gl;
        exec("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, CUST_ID, Currency_Id, Rate, TaxRate, "
             "Sales_Id, Terms, Duedate, JlhFaktur, PCTPPN, PCTDISC, JLHDISC, Posted, Keterangan, IsARModul, acc_pendapatan, "
             "acc_piutang, acc_disc, acc_ppn, Operator, PPN, FreePPN, DP_AR, TotalDPP_IDR, TotalPPN_IDR, CustRecDate, "
             "Purchaser, PurchaserEmail) "
             "values (?, ?, ?, ?, ?, ?, ?, ?, 1, 1, ?, ?, ?, ?, 11, 0, ?, ?, 'Faktur', ?, '4-1000', '1-1300', '4-1200', "
             "'2-1200', 'SAVER', ?, ?, 0, ?, ?, ?, 'Budi', 'budi@x.id')",
             {sPTID, i.loid.isEmpty() ? sLOID : i.loid, i.tipe, i.no, date, i.gl, i.cust, i.cur, i.sales, i.terms,
              i.due.isValid() ? i.due : date.addDays(i.terms), i.dpp, i.disc, i.posted ? 1 : 0, i.kind, i.ppn,
              i.freePpn ? 1 : 0, i.dpp - i.disc, i.ppn, i.received.isValid() ? QVariant(i.received) : QVariant()});
    }
    // A validation line settling `amount` + `ppn` of a document; the validation posted on `date` when given.
    void addValidation(const QString& payNo, const QString& invoice, double amount, double ppn, const QDate& date = QDate(),
                       const QString& tipe = QStringLiteral("S"))
    {
        if (count("select count(*) from Inv_Validasi_Piutang where PayNo=?", {payNo}) == 0)
            exec("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted) "
                 "values (?, ?, ?, ?, 'C1', 'IDR', ?)",
                 {sPTID, sLOID, payNo, date.isValid() ? date : QDate(2026, 3, 6), date.isValid() ? 1 : 0});
        exec("insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN) values (?, ?, ?, ?, ?, ?, ?)",
             {sPTID, sLOID, payNo, tipe, invoice, amount, ppn});
    }
    // An invoice's tax record: header Autono with one line per covered document.
    void addTaxRecord(const QString& autono, const QString& invoice, const QString& taxNo = QString(),
                      const QDate& taxDate = QDate(2026, 3, 5), const QString& cur = QStringLiteral("IDR"))
    {
        exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, BP_Id, CurrencyId, GLDate, TaxDate, TaxRate) "
             "values (?, ?, ?, ?, 'S', 'C1', ?, ?, ?, 1)",
             {sPTID, sLOID, autono, taxNo, cur, taxDate, taxDate});
        if (!invoice.isEmpty())
            exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DPP, PPN, Rate, DocNo, DocTipe) "
                 "values (?, ?, ?, '', '', 1000, 110, 1, ?, 'S')",
                 {sPTID, sLOID, autono, invoice});
    }
    // A sale (Inv_Penjualan 'S') of the customer, for the billed-sales lists.
    void addSale(const QString& no, const QDate& date, bool posted, const QString& cust = QStringLiteral("C1"),
                 const QString& cur = QStringLiteral("IDR"), bool cancelled = false, const QString& tipe = QStringLiteral("S"),
                 const QString& arModul = QStringLiteral("0"), double amount = 500)
    {
        exec("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, Rate, JlhFaktur, PPN, "
             "PctPPN, Posted, IsCancel, IsARModul, Order_No, Sales_Id) values (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 11, ?, ?, ?, '', 'S1')",
             {sPTID, sLOID, tipe, no, date, cust, cur, amount, amount * 0.11, posted ? 1 : 0, cancelled ? 1 : 0, arModul});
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
