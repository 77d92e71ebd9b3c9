// The credit-note data class: the period list with settled shares, the open-note picker list, the lines and the
// returns on offer, finding one note (newer or older) with what validations settled, its tax numbers, deleting.
#include "masters/pattern/ApprovalGuard.h"
#include "ARFixture.h"

#include "receivables/clsNK.h"

namespace {

class NKData : public ARTest {
protected:
    // A sales return (Inv_Penjualan 'R', IsARModul '0') or an older credit note ('1').
    void addReturn(const QString& no, const QDate& date = QDate(2026, 3, 2), bool posted = true, const QString& sales = "S1",
                   const QString& arModul = "0", const QString& cust = "C1")
    {
        addSale(no, date, posted, cust, "IDR", false, "R", arModul, 1000);
        exec("update Inv_Penjualan set Sales_Id=? where NoFaktur=?", {sales, no});
    }
    QStringList column(db::Recordset* rs, const char* field)
    {
        QStringList out;
        for (int r = 0; rs && r < rs->RecordCount(); ++r)
            out << rs->valueAt(r, rs->fieldIndex(QString::fromLatin1(field))).toString();
        return out;
    }
};
ERP_DB_TEST_SUITE(NKData);

TEST_P(NKData, ThePeriodListShowsSettledSharesNewestFirst)
{
    addInvoice({.no = "NK-1", .dpp = 1000, .ppn = 100, .tipe = "R"});
    addInvoice({.no = "NK-2", .dpp = 0, .ppn = 0, .kind = "2", .tipe = "R"});
    addInvoice({.no = "NK-3", .dpp = 300, .ppn = 0, .cust = "C2", .kind = "2", .tipe = "R"});
    addInvoice({.no = "NK-4", .gl = QDate(2026, 4, 2), .tipe = "R"});  // ledger date outside
    addInvoice({.no = "NK-5"});                                       // an invoice
    addValidation("VP-1", "NK-1", -300, -30, QDate(), "R");
    addValidation("VP-2", "NK-1", -33.3, 0, QDate(), "R");
    clsNK nk;
    nk.Periode1 = QDate(2026, 3, 1);
    nk.Periode2 = QDate(2026, 3, 31);
    nk.OpenData();
    db::Recordset* rs = nk.DataSource(0);
    EXPECT_EQ(numbers(rs), (QStringList{"NK-3", "NK-2", "NK-1"}));
    EXPECT_EQ(column(rs, "Lunas"), (QStringList{"0.00 %", "100.00 %", "33.03 %"}));
    EXPECT_EQ(column(rs, "Bayar"), (QStringList{"0", "0", "363.3"}));
    EXPECT_EQ(column(rs, "GLNAMAACC"), (QStringList{"Penjualan", "Penjualan", "Penjualan"}));
    nk.ID = QStringLiteral("C2");
    nk.OpenData();
    EXPECT_EQ(numbers(nk.DataSource(0)), QStringList{"NK-3"});
    EXPECT_EQ(nk.ListField().size(), 18);
}

TEST_P(NKData, ThePickerListOffersPostedNotesWithAnOpenBalance)
{
    addInvoice({.no = "NK-1", .posted = true, .tipe = "R"});                      // open
    addInvoice({.no = "NK-2", .posted = true, .tipe = "R"});                      // settled in part
    addInvoice({.no = "NK-3", .posted = true, .tipe = "R"});                      // settled whole
    addInvoice({.no = "NK-4", .tipe = "R"});                                      // unposted
    addInvoice({.no = "NK-5", .posted = true, .cur = "USD", .tipe = "R"});        // other currency
    addInvoice({.no = "NK-6", .posted = true, .cust = "C2", .tipe = "R"});        // other customer
    addReturn("NK-7", QDate(2026, 3, 2), true, "S1", "1");                        // older note, posted
    addValidation("VP-1", "NK-2", -500, -50, QDate(), "R");
    addValidation("VP-1", "NK-3", -1000, -110, QDate(), "R");
    clsNK nk;
    nk.CUST_ID = QStringLiteral("C1");
    nk.CurrencyId = QStringLiteral("IDR");
    nk.OpenDataLookUp();
    EXPECT_EQ(numbers(nk.DataSource(0)), (QStringList{"NK-1", "NK-2", "NK-7"}));
    // The older note's home-currency amounts read as its base at its rate, without VAT.
    nk.DataSource(0)->MoveLast();
    nk.GetData();
    EXPECT_EQ(nk.NoFaktur, QStringLiteral("NK-7"));
    EXPECT_DOUBLE_EQ(nk.Total_DPP, 1000);
    EXPECT_DOUBLE_EQ(nk.Total_PPN, 0);
}

// The list and the picker sum the validation lines of the notes they may show alone; what they state of each note
// is what the sums of every validation line (v_Validasi_Piutang joined whole) state: notes settled whole, in part,
// by lines typed in the other letter case, unposted and cancelled ones, the older notes kept among the sales, and
// one number kept in both tables (its lines counted once), beside an invoice of the same number.
TEST_P(NKData, TheSettledSumsAreThoseOfEveryValidationLine)
{
    addInvoice({.no = "NK-1", .posted = true, .tipe = "R"});                      // settled whole
    addInvoice({.no = "NK-2", .posted = true, .tipe = "R"});                      // in part, twice
    addInvoice({.no = "NK-3", .posted = true, .tipe = "R"});                      // open
    addInvoice({.no = "NK-4", .tipe = "R"});                                      // unposted, named by a line
    addInvoice({.no = "NK-5", .posted = true, .cust = "C2", .tipe = "R"});        // another customer's
    addInvoice({.no = "NK-6", .posted = true, .cur = "USD", .tipe = "R"});        // another currency
    addInvoice({.no = "NK-7", .posted = true, .tipe = "R"});                      // its number also an older note's
    addInvoice({.no = "NK-8", .gl = QDate(2026, 4, 2), .posted = true, .tipe = "R"});  // after the period
    addInvoice({.no = "NK-3", .posted = true});                                   // an invoice of a note's number
    addReturn("NL-1", QDate(2026, 3, 2), true, "S1", "1");                         // older note, in part
    addReturn("NL-2", QDate(2026, 3, 2), true, "S1", "1");                         // older note, cancelled
    exec("update Inv_Penjualan set IsCancel=1 where NoFaktur='NL-2'");
    addReturn("NK-7", QDate(2026, 3, 2), true, "S1", "1");
    addValidation("VP-1", "NK-1", -1000, -110, QDate(), "R");
    addValidation("VP-1", "NK-2", -200, -20, QDate(), "R");
    addValidation("VP-2", "nk-2", -100, 0, QDate(2026, 3, 7), "R");
    addValidation("VP-2", "NK-4", -50, 0, QDate(2026, 3, 7), "R");
    addValidation("VP-2", "NK-5", -400, 0, QDate(2026, 3, 7), "R");
    addValidation("VP-3", "NK-7", -300, 0, QDate(), "R");
    addValidation("VP-3", "NL-1", -500, 0, QDate(), "R");
    addValidation("VP-3", "NL-2", -1110, 0, QDate(), "R");
    addValidation("VP-3", "NK-3", -700, 0, QDate(), "S");                       // the invoice's, not the note's
    addValidation("VP-3", "NK-8", -10, 0, QDate(), "R");

    // Each note's number and settled sums as texts, sorted.
    const auto settled = [](db::Recordset& rs, const char* total, const char* amount, const char* ppn) {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const auto n = [&](const char* f) { return QString::number(rs.valueAt(r, rs.fieldIndex(QString::fromLatin1(f))).toDouble(), 'f', 2); };
            out << rs.valueAt(r, rs.fieldIndex(QStringLiteral("NoFaktur"))).toString() + QLatin1Char('|') + n(total) + QLatin1Char('|')
                       + n(amount) + QLatin1Char('|') + n(ppn);
        }
        out.sort();
        return out;
    };
    const QString whole = QStringLiteral(
        "select a.NoFaktur, COALESCE(b.Total,0) as t, COALESCE(b.Amount,0) as m, COALESCE(b.PPN,0) as p from v_Credit_Note a"
        " left join v_Validasi_Piutang b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe)"
        " where a.PTID=? and a.LOID=?");
    struct Case {
        const char* name;
        bool picker;
        const char* customer;  // the list's customer ('' every one), the picker's
        const char* currency;  // the picker's
        const char* condition;
        QVariantList params;
    };
    const QDate from(2026, 3, 1), to(2026, 3, 31);
    const Case cases[] = {
        {"the period's list", false, "", "", " and a.GLDate>=? and a.GLDate<=?", {from, to}},
        {"one customer's list", false, "C2", "", " and a.GLDate>=? and a.GLDate<=? and a.Cust_Id='C2'", {from, to}},
        {"the picker", true, "C1", "IDR", " and a.Cust_Id='C1' and a.Currency_Id='IDR'", {}},
        {"another currency's picker", true, "C1", "USD", " and a.Cust_Id='C1' and a.Currency_Id='USD'", {}},
        {"another customer's picker", true, "C2", "IDR", " and a.Cust_Id='C2' and a.Currency_Id='IDR'", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsNK nk;
        QString condition = QString::fromLatin1(c.condition);
        if (c.picker) {
            nk.CUST_ID = QString::fromLatin1(c.customer);
            nk.CurrencyId = QString::fromLatin1(c.currency);
            nk.OpenDataLookUp();
            condition += QStringLiteral(" and a.Posted=1 and round(a.Total_Faktur - COALESCE(b.Total,0), 2) > 0");
        } else {
            nk.Periode1 = from;
            nk.Periode2 = to;
            nk.ID = QString::fromLatin1(c.customer);
            nk.OpenData();
        }
        ASSERT_TRUE(nk.DataSource(0)->isOpen()) << sErrMsg.toStdString();
        auto expected = cnn().query(whole + condition, QVariantList{sPTID, sLOID} + c.params);
        ASSERT_TRUE(expected->isOpen()) << cnn().errorText().toStdString();
        EXPECT_EQ(settled(*nk.DataSource(0), "Bayar", "BayarDPP", "BayarPPN"), settled(*expected, "t", "m", "p"));
    }
    // The fixture shows what it is meant to: the picker's notes, the number kept twice with its line counted once.
    clsNK nk;
    nk.CUST_ID = QStringLiteral("C1");
    nk.CurrencyId = QStringLiteral("IDR");
    nk.OpenDataLookUp();
    EXPECT_EQ(settled(*nk.DataSource(0), "Bayar", "BayarDPP", "BayarPPN"),
              (QStringList{"NK-2|320.00|300.00|20.00", "NK-3|0.00|0.00|0.00", "NK-7|300.00|300.00|0.00", "NK-7|300.00|300.00|0.00",
                           "NK-8|10.00|10.00|0.00", "NL-1|500.00|500.00|0.00"}));
}

TEST_P(NKData, TheReturnsOnOfferAreRealUncoveredReturnsOfTheCustomerAndSalesman)
{
    addReturn("R-1");                                             // on offer
    addReturn("R-2", QDate(2026, 3, 2), false);                   // unposted
    addReturn("R-3", QDate(2026, 3, 9));                          // after the latest date
    addReturn("R-4", QDate(2026, 3, 2), true, "S2");              // other salesman
    addReturn("R-5");                                             // named by another note
    addReturn("R-6", QDate(2026, 3, 2), true, "S1", "1");          // an older credit note
    addReturn("R-7", QDate(2026, 3, 2), true, "S1", "0", "C2");    // other customer
    addReturn("R-8", QDate(2026, 3, 2), true, "");                // no salesman
    addSale("S-1", QDate(2026, 3, 2), true);                      // a sale
    exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe, DPP, PPN, Rate) "
         "values (?, ?, 'NK-9', 'R', 'R-5', 'R', 1000, 110, 1)", {sPTID, sLOID});
    clsNK nk;
    nk.R_Date1 = QDate(2026, 3, 5);
    nk.OpenDataDetail(QString(), "C1", "IDR", "S1", true);
    db::Recordset* rs = nk.DataSource(1);
    EXPECT_EQ(numbers(rs, "InvoiceNo"), QStringList{"R-1"});
    EXPECT_EQ(column(rs, "PPN"), QStringList{"110"});
    EXPECT_EQ(column(rs, "Cek"), QStringList{"0"});
    EXPECT_EQ(nk.ListFields().at(0).kind, QStringLiteral("3"));
    EXPECT_EQ(nk.ListFields().at(3).field, QStringLiteral("Invoiceno"));
    // An empty salesman matches only returns without one.
    nk.OpenDataDetail(QString(), "C1", "IDR", "", true);
    EXPECT_EQ(numbers(nk.DataSource(1), "InvoiceNo"), QStringList{"R-8"});
    // The lines of a note, and the layout back to its line mode.
    nk.OpenDataDetail("NK-9");
    EXPECT_EQ(numbers(nk.DataSource(1), "GRNNO"), QStringList{"R-5"});
    EXPECT_EQ(nk.ListFields().at(0).kind, QStringLiteral("2"));
    EXPECT_EQ(nk.ListFields().at(3).field, QStringLiteral("GRNNo"));
}

TEST_P(NKData, FindDataReadsEachNoteAfreshWithWhatOtherValidationsSettled)
{
    addInvoice({.no = "NK-1", .dpp = 1000, .ppn = 110, .posted = true, .kind = "2", .tipe = "R"});
    exec("update Inv_AR set Rate=2, TaxRate=3, TotalDPP_IDR=2000, TotalPPN_IDR=330 where NoFaktur='NK-1'");
    addReturn("NK-2", QDate(2026, 3, 2), true, "S1", "1");  // older note
    exec("update Inv_Penjualan set Rate=1.5, JlhFaktur=100.333 where NoFaktur='NK-2'");
    addValidation("VP-1", "NK-1", -100, -11, QDate(), "R");
    addValidation("VP-2", "NK-1", -200, -22, QDate(), "R");
    clsNK nk;
    struct Case {
        const char* no;
        const char* payNo;
        double bayar, bayarDpp, bayarPpn, totalDpp, totalPpn, taxRate;
        bool glDate;
    };
    const Case cases[] = {
        {"NK-1", "", 333, 300, 33, 2000, 330, 3, true},
        {"NK-1", "VP-2", 111, 100, 11, 2000, 330, 3, true},
        // After a newer note: the older one's NULL columns never keep the newer one's values.
        {"NK-2", "", 0, 0, 0, 150.5, 0, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.no) + "/" + k.payNo);
        ASSERT_TRUE(nk.FindData(QString::fromLatin1(k.no), QString::fromLatin1(k.payNo)));
        EXPECT_EQ(nk.NoFaktur, QString::fromLatin1(k.no));
        EXPECT_DOUBLE_EQ(nk.Bayar, k.bayar);
        EXPECT_DOUBLE_EQ(nk.BayarDPP, k.bayarDpp);
        EXPECT_DOUBLE_EQ(nk.BayarPPN, k.bayarPpn);
        EXPECT_DOUBLE_EQ(nk.Total_DPP, k.totalDpp);
        EXPECT_DOUBLE_EQ(nk.Total_PPN, k.totalPpn);
        EXPECT_DOUBLE_EQ(nk.TaxRate, k.taxRate);
        EXPECT_EQ(nk.GLDate.isValid(), k.glDate);
        EXPECT_EQ(nk.Cust_Name, QStringLiteral("PT Satu"));
        EXPECT_TRUE(nk.Posted);
    }
    // A number that does not exist: the note's texts emptied, JUMLAH and Posted kept.
    nk.FindData("NK-1");
    EXPECT_FALSE(nk.FindData("NK-404"));
    EXPECT_EQ(nk.NoFaktur, QString());
    EXPECT_EQ(nk.CUST_ID, QString());
    EXPECT_DOUBLE_EQ(nk.JUMLAH, 1000);
    EXPECT_TRUE(nk.Posted);
    EXPECT_DOUBLE_EQ(nk.Kurs, 1);
    EXPECT_DOUBLE_EQ(nk.Total_DPP, 0);
    EXPECT_EQ(nk.Tanggal, QDate(2026, 3, 10));
}

TEST_P(NKData, FindTaxNoReadsTheNoteAndTheSaleTaxNumbers)
{
    addInvoice({.no = "NK-1", .tipe = "R"});
    addReturn("R-1");
    exec("insert into Inv_Penjualan_Detail (PTID, LOID, Tipe, NoFaktur, StockId, FakturJual) values (?, ?, 'R', 'R-1', 'P1', 'J-1')",
         {sPTID, sLOID});
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate, TaxRate) values (?, ?, 'NX-1', '010.001-26.1', 'R', ?, 15000)",
         {sPTID, sLOID, QDate(2026, 3, 6)});
    exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe) values (?, ?, 'NX-1', 'R-1', 'R', 'NK-1', 'R')",
         {sPTID, sLOID});
    exec("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate, TaxRate) values (?, ?, 'SX-1', '010.001-26.9', 'S', ?, 1)",
         {sPTID, sLOID, QDate(2026, 2, 6)});
    exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DocNo, DocTipe) values (?, ?, 'SX-1', 'J-1', 'S', 'A-1', 'S')",
         {sPTID, sLOID});
    clsNK nk;
    ASSERT_TRUE(nk.FindTaxNo("NK-1"));
    EXPECT_EQ(nk.PajakNo, QStringLiteral("010.001-26.1"));
    EXPECT_EQ(nk.PajakTgl, QDate(2026, 3, 6));
    EXPECT_DOUBLE_EQ(nk.PajakKurs, 15000);
    EXPECT_EQ(nk.PajakJualNo, QStringLiteral("010.001-26.9"));
    EXPECT_EQ(nk.PajakJualTgl, QDate(2026, 2, 6));
    EXPECT_FALSE(nk.FindTaxNo("NK-2"));
    EXPECT_EQ(nk.PajakNo, QString());
    EXPECT_EQ(nk.PajakJualNo, QString());
    EXPECT_DOUBLE_EQ(nk.PajakKurs, 1);
    EXPECT_EQ(nk.PajakTgl, QDate(2026, 3, 10));
}

TEST_P(NKData, DeleteRemovesTheNoteWithItsTaxRecordAndNothingElse)
{
    const QStringList tables{"Inv_AR", "Inv_AR_Detail", "Inv_Tax", "Inv_Tax_Detail"};
    auto arrange = [&] {
        for (const QString& t : tables)
            exec("delete from " + t);
        addInvoice({.no = "NK-1", .tipe = "R"});
        addInvoice({.no = "NK-1"});  // an invoice of the same number
        addInvoice({.no = "NK-2", .tipe = "R"});
        exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'NK-1', 'R', 'R-1', 'R')",
             {sPTID, sLOID});
        exec("insert into Inv_AR_Detail (PTID, LOID, NoFaktur, Tipe, GRNNO, GRNTipe) values (?, ?, 'NK-1', 'S', 'J-1', 'S')",
             {sPTID, sLOID});
        for (const char* a : {"NX-1", "NX-2", "SX-1"})
            exec("insert into Inv_Tax (PTID, LOID, Autono, Type) values (?, ?, ?, 'R')", {sPTID, sLOID, QString::fromLatin1(a)});
        exec("insert into Inv_Tax (PTID, LOID, Autono, Type) values (?, 'X', 'NX-3', 'R')", {sPTID});  // other location
        exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, DocNo, DocTipe) values (?, ?, 'NX-1', 'R-1', 'NK-1', 'R')",
             {sPTID, sLOID});
        exec("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, DocNo, DocTipe) values (?, ?, 'SX-1', 'J-1', 'NK-1', 'S')",
             {sPTID, sLOID});
        // NX-2 lost its lines before: it goes with this deletion.
    };
    arrange();
    const QStringList before = testsupport::tableContents(cnn(), tables);
    for (int n = 1;; ++n) {
        clsNK nk;
        nk.NoFaktur = QStringLiteral("NK-1");
        cnn().failStatement(n);
        const bool ok = nk.DeleteData();
        cnn().failStatement(0);
        if (ok)
            break;
        ASSERT_LT(n, 20);
        EXPECT_EQ(prompter.takeTexts().size(), 1) << "statement " << n;
        ASSERT_EQ(testsupport::tableContents(cnn(), tables), before) << "statement " << n;
    }
    EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur='NK-1' and Tipe='R'"), 0);
    EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur='NK-1' and Tipe='S'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_AR_Detail where NoFaktur='NK-1' and Tipe='S'"), 1);
    EXPECT_EQ(count("select count(*) from Inv_AR_Detail where Tipe='R'"), 0);
    EXPECT_EQ(numbers(cnn().query("select Autono from Inv_Tax order by Autono").get(), "Autono"), (QStringList{"NX-3", "SX-1"}));
    // A posted note stays.
    exec("update Inv_AR set Posted=1 where NoFaktur='NK-2'");
    clsNK nk;
    nk.NoFaktur = QStringLiteral("NK-2");
    EXPECT_FALSE(nk.DeleteData());
    EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur='NK-2'"), 1);
    EXPECT_EQ(prompter.takeTexts(), QStringList{ApprovalGuard::staleText(QStringLiteral("Nota Kredit NK-2"))}) << "kept, and told why";
}

}  // namespace
