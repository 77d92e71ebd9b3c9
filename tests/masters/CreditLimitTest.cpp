// The customer credit check on both backends: what the exposure counts and leaves out, the strict comparison
// with the register's limit, Limit and Hutang after each answer, and a failed check answering over the limit.
#include "MastersFixture.h"

#include "core/Globals.h"
#include "masters/partners/PartnerRelation.h"

#include <functional>

namespace {

// Checks clsCustomer::IsLimit by writing documents straight into the tables and comparing its
// answer with a worked sum. The helpers set a customer's limit and add invoices, credit notes,
// deducted down payments and settled lines. The table-driven test gives each case its own
// customer, so the documents of one case do not reach the next. Two further tests cover a check
// whose statement fails and customer codes made of awkward text.
class CreditLimit : public MastersTest {
public:  // the case table's set-up steps call these
    // Limit is a reserved word in SQL, hence the quotes. The customer must exist already, since an
    // update that matches no row changes nothing and raises no error.
    void setLimit(const QString& cust, double limit)
    {
        exec(QStringLiteral("update Inv_BP set \"Limit\"=? where BP_Id=?"), {limit, cust});
    }
    // A receivable document in home currency (tax base and VAT).
    void ar(const QString& cust, const QString& no, const QString& tipe, double dpp, double ppn,
            const QString& kind = QStringLiteral("1"), const QString& ptid = QStringLiteral("GEN"))
    {
        // The amounts go in twice, as the document's own and as IDR totals, because the currency
        // is the home one. kind lands in IsARModul, where the case table uses 3 for a down-payment
        // invoice.
        exec(QStringLiteral("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, TglFaktur, CUST_ID, Currency_Id, JlhFaktur,"
                            " PPN, TotalDPP_IDR, TotalPPN_IDR, IsARModul, Posted) values (?, 'K', ?, ?, ?, ?, 'IDR', ?, ?, ?, ?, ?, 0)"),
             {ptid, tipe, no, QDate(2024, 3, 1), cust, dpp, ppn, dpp, ppn, kind});
    }
    void deducted(const QString& invoice, const QString& dpNo, double dpp, double ppn)
    {
        exec(QStringLiteral("insert into Inv_AR_DP (PTID, LOID, NoFaktur, Tipe, DPNO, DPTipe, TotalIDR_DPP, TotalIDR_PPN)"
                            " values ('GEN', 'K', ?, 'S', ?, 'S', ?, ?)"),
             {invoice, dpNo, dpp, ppn});
    }
    void validationLine(const QString& cust, const QString& payNo, const QString& tipe, double dpp)
    {
        // Several lines may share one payment number, so the header is written only with the first
        // of them.
        if (count(QStringLiteral("select count(*) from Inv_Validasi_Piutang where PayNo=?"), {payNo}) == 0)
            exec(QStringLiteral("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted)"
                                " values ('GEN', 'K', ?, ?, ?, 'IDR', 0)"),
                 {payNo, QDate(2024, 3, 2), cust});
        exec(QStringLiteral("insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN,"
                            " TotalDPP_IDR, TotalPPN_IDR) values ('GEN', 'K', ?, ?, 'X', ?, 0, ?, 0)"),
             {payNo, tipe, dpp, dpp});
    }
};

TEST_P(CreditLimit, ExposureAgainstTheLimit)
{
    struct Case {
        const char* name;
        double limit;
        std::function<void(CreditLimit&, const QString&)> documents;
        double amount;
        bool over;
        double hutang;  // the exposure, when over
    };
    // The inner lambda copies dpp and ppn, since it runs after this call has returned.
    const auto invoice = [](double dpp, double ppn) {
        return [=](CreditLimit& t, const QString& c) { t.ar(c, c + QStringLiteral("-1"), QStringLiteral("S"), dpp, ppn); };
    };
    const Case cases[] = {
        {"equal to the limit is not over it", 1000, invoice(600, 60), 340, false, 0},
        {"a cent above the limit is over it", 1000, invoice(600, 60), 340.01, true, 1000.01},
        {"no limit and nothing owed, nothing added", 0, nullptr, 0, false, 0},
        {"no limit: any positive amount is over it", 0, nullptr, 5, true, 5},
        {"another company's invoices do not count", 100,
         [](CreditLimit& t, const QString& c) { t.ar(c, c + QStringLiteral("-X"), QStringLiteral("S"), 5000, 0, QStringLiteral("1"), QStringLiteral("OTH")); },
         50, false, 0},
        {"a down-payment invoice is not invoiced", 100,
         [](CreditLimit& t, const QString& c) { t.ar(c, c + QStringLiteral("-D"), QStringLiteral("S"), 500, 0, QStringLiteral("3")); },
         50, false, 0},
        {"a down payment deducted on an invoice is added back", 250,
         [](CreditLimit& t, const QString& c) {
             // 200 invoiced plus the 70 and 10 deducted gives 280, which is over 250.
             t.ar(c, c + QStringLiteral("-1"), QStringLiteral("S"), 200, 0);
             t.deducted(c + QStringLiteral("-1"), c + QStringLiteral("-D"), 70, 10);
         },
         0, true, 280},
        {"settled lines count except those of credit notes", 249,
         [](CreditLimit& t, const QString& c) {
             // The R line is left out, so the settled sum is 300 - 50 = 250, and 500 - 250 leaves
             // 250, just over 249. With the R line counted the exposure would be 350.
             t.ar(c, c + QStringLiteral("-1"), QStringLiteral("S"), 500, 0);
             t.validationLine(c, c + QStringLiteral("-V"), QStringLiteral("S"), 300);
             t.validationLine(c, c + QStringLiteral("-V"), QStringLiteral("R"), -100);
             t.validationLine(c, c + QStringLiteral("-V"), QStringLiteral("P"), -50);
         },
         0, true, 250},
        {"credit notes lower the exposure", 399,
         [](CreditLimit& t, const QString& c) {
             t.ar(c, c + QStringLiteral("-1"), QStringLiteral("S"), 450, 50);
             t.ar(c, c + QStringLiteral("-R"), QStringLiteral("R"), 100, 0);
         },
         0, true, 400},
        {"a negative amount lowers the exposure", 450, invoice(500, 0), -60, false, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cust = QStringLiteral("C%1").arg(++n, 2, 10, QLatin1Char('0'));
        addCustomer(cust, QStringLiteral("Customer ") + cust);
        setLimit(cust, c.limit);
        if (c.documents)
            c.documents(*this, cust);
        clsCustomer customer;
        ASSERT_TRUE(customer.FindData(cust));
        customer.Limit = 777;  // whatever a look-up left there
        customer.Hutang = 777;
        EXPECT_EQ(customer.IsLimit(cust, c.amount), c.over);
        // A check that succeeds overwrites both fields: with the figures when the answer is over
        // the limit, with zero when it is not. The 777 must be gone either way.
        EXPECT_DOUBLE_EQ(customer.Limit, c.over ? c.limit : 0.0);
        EXPECT_NEAR(customer.Hutang, c.hutang, 1e-6);
        expectNoError();
    }
}

TEST_P(CreditLimit, AFailedCheckAnswersOverTheLimitAndKeepsItsError)
{
    addCustomer(QStringLiteral("C1"), QStringLiteral("Customer"));
    // With a limit of 1e9 an amount of 1 cannot be over it, so a true answer can only come from
    // the failure.
    setLimit(QStringLiteral("C1"), 1e9);
    clsCustomer customer;
    customer.Limit = 5;
    customer.Hutang = 6;
    // Comes after the set-up statements, so that the failure hits the check itself. Limit and
    // Hutang must then keep their 5 and 6 instead of being cleared.
    cnn().failStatement(1);
    EXPECT_TRUE(customer.IsLimit(QStringLiteral("C1"), 1));
    EXPECT_NE(nErrNo, 0);
    EXPECT_FALSE(sErrMsg.isEmpty());
    EXPECT_EQ(customer.Limit, 5);
    EXPECT_EQ(customer.Hutang, 6);
    nErrNo = 0;
    // The next check reads again.
    EXPECT_FALSE(customer.IsLimit(QStringLiteral("C1"), 1));
    expectNoError();
}

TEST_P(CreditLimit, TheCodeIsBound)
{
    addCustomer(QStringLiteral("C1"), QStringLiteral("Customer"));
    clsCustomer customer;
    // A quote that would end a literal, a backslash, half of a surrogate pair and 10000
    // characters: none of them matches a customer, so each code counts as having no limit and
    // nothing owed. Zero is then not over the limit, and 0.01 is.
    for (const QString& code : {QStringLiteral("C1' or '1'='1"), QStringLiteral("C\\1"),
                                QStringLiteral("C1") + QString(QChar(0xD83D)), QString(10000, QLatin1Char('x'))}) {
        EXPECT_FALSE(customer.IsLimit(code, 0)) << code.left(20).toStdString();
        EXPECT_TRUE(customer.IsLimit(code, 0.01));
        expectNoError();
    }
}

}  // namespace

ERP_DB_TEST_SUITE(CreditLimit);
