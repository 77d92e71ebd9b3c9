// Salesmen and the customers assigned to them, on both backends: the save with a code change is one
// transaction that carries the new code everywhere the old one was stored.
#include "MastersFixture.h"

#include "core/clsSystem.h"
#include "masters/reference/clsSales.h"
#include "masters/reference/clsSalesCust.h"

namespace {

// Starting rows are written with plain SQL, so they do not depend on the class under test. GEN is
// the login company; OTH holds the same codes to show that a save or delete stays inside its own
// company.
class SalesmanData : public MastersTest {
protected:
    void addSalesman(const QString& id, const QString& name, const QString& ptid = QStringLiteral("GEN"))
    {
        // The values are bound in the order of the columns, company first, which is not the order
        // of this function's arguments.
        exec(QStringLiteral("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName, IsSalesman) values (?, 'K', ?, ?, 1)"),
             {ptid, id, name});
    }
    // One row naming the code in every table that stores a salesman's or technician's code.
    void addDocuments(const QString& ptid, const QString& code)
    {
        // Serves the tables with a single code column. The order and the sale store two codes each
        // and get the same one in both.
        const QVariantList p{ptid, code};
        exec(QStringLiteral("insert into Inv_Quotation (PTID, LOID, Order_No, Sales_Id) values (?, 'K', 'QT1', ?)"), p);
        exec(QStringLiteral("insert into Inv_Order_Penjualan (PTID, LOID, Order_No, Sales_Id, Sales_Id2) values (?, 'K', 'OJ1', ?, ?)"),
             {ptid, code, code});
        exec(QStringLiteral("insert into Inv_Penjualan (PTID, LOID, Tipe, NoFaktur, Sales_Id, Sales_Id2) values (?, 'K', 'S', 'SJ1', ?, ?)"),
             {ptid, code, code});
        exec(QStringLiteral("insert into Inv_AR (PTID, LOID, Tipe, NoFaktur, Sales_Id) values (?, 'K', 'S', 'AR1', ?)"), p);
        exec(QStringLiteral("insert into Inv_Piutang_Edar (PTID, LOID, PayNo, Sales_Id) values (?, 'K', 'TT1', ?)"), p);
        exec(QStringLiteral("insert into Inv_TT_Cust (PTID, LOID, PayNo, Sales_ID) values (?, 'K', 'TTC1', ?)"), p);
        exec(QStringLiteral("insert into Inv_Penjualan_Log (PTID, LOID, NoFaktur, Sales_Id) values (?, 'K', 'SJ0', ?)"), p);
        exec(QStringLiteral("insert into Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id) values (?, 'K', ?, 'C1')"), p);
    }
    // How many of the stored code columns of the company hold the code (ten when all do).
    int namedBy(const QString& ptid, const QString& code)
    {
        // Eight tables but ten columns, because the order and the sale count twice. It has to
        // match addDocuments: a column added to one and not to the other makes the expected ten
        // wrong.
        static const char* const columns[][2] = {
            {"Inv_Quotation", "Sales_Id"}, {"Inv_Order_Penjualan", "Sales_Id"}, {"Inv_Order_Penjualan", "Sales_Id2"},
            {"Inv_Penjualan", "Sales_Id"}, {"Inv_Penjualan", "Sales_Id2"},      {"Inv_AR", "Sales_Id"},
            {"Inv_Piutang_Edar", "Sales_Id"}, {"Inv_TT_Cust", "Sales_ID"},      {"Inv_Penjualan_Log", "Sales_Id"},
            {"Inv_Sales_Customer", "Sales_Id"}};
        int n = 0;
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the company and the code are bound.
        for (const auto& c : columns)
            n += count(QStringLiteral("select count(*) from %1 where PTID=? and %2=?").arg(QLatin1String(c[0]), QLatin1String(c[1])),
                       {ptid, code});
        return n;
    }
    // Loads the salesman as the entry window does for an edit.
    void load(clsSales& s, const QString& code)
    {
        // The object has to learn the stored code from GetData before a test sets another one; the
        // save can only find the old row and the old references through it. A failed ASSERT here
        // leaves just this helper and not the calling case.
        s.OpenData();
        ASSERT_TRUE(s.DataSource()->Find(QStringLiteral("Sales_Id = '") + code + QStringLiteral("'")));
        s.GetData();
    }
};

TEST_P(SalesmanData, ANewPersonIsOneRowOfTheLoginCompany)
{
    clsSales s;
    s.setSales_Id(QStringLiteral("S01"));
    s.setSales_Name(QStringLiteral("Budi"));
    s.setSales_Alamat(QStringLiteral("Jl. Merdeka 1\r\nJakarta"));
    s.setSales_Email(QStringLiteral("budi@example.com"));
    // Only the technician flag is set, so the salesman flag has to be stored as 0 from its
    // default.
    s.setIsTeknisi(true);
    s.UpdateData(true);
    expectNoError();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales where PTID='GEN' and LOID='K' and Sales_Id='S01' "
                                   "and IsSalesman=0 and IsTeknisi=1 and Operator='ADMIN'")),
              1);
    // A second object is used so that the values must come from the table, line break in the
    // address included. A lookup in lower case returns the stored S01.
    clsSales r;
    ASSERT_TRUE(r.FindData(QStringLiteral("s01")));
    EXPECT_EQ(r.Sales_Id(), QStringLiteral("S01"));
    EXPECT_EQ(r.Sales_Alamat(), QStringLiteral("Jl. Merdeka 1\r\nJakarta"));
    EXPECT_EQ(r.Sales_Email(), QStringLiteral("budi@example.com"));
    EXPECT_TRUE(r.IsTeknisi());
    EXPECT_FALSE(r.IsSalesman());
    EXPECT_FALSE(r.FindData(QStringLiteral("S99")));
    EXPECT_TRUE(r.Sales_Id().isEmpty() && r.Sales_Name().isEmpty() && r.Sales_Alamat().isEmpty());
}

TEST_P(SalesmanData, ARenameCarriesTheCodeIntoEveryTableOfTheCompany)
{
    addSalesman(QStringLiteral("S01"), QStringLiteral("Budi"));
    addSalesman(QStringLiteral("S01"), QStringLiteral("Budi Lain"), QStringLiteral("OTH"));
    addDocuments(QStringLiteral("GEN"), QStringLiteral("S01"));
    // Both companies now hold S01 in all ten columns, so an update that forgets the company would
    // show up as fewer than ten for OTH.
    addDocuments(QStringLiteral("OTH"), QStringLiteral("S01"));
    clsSales s;
    load(s, QStringLiteral("S01"));
    s.setSales_Id(QStringLiteral("S02"));
    s.setSales_Name(QStringLiteral("Budi S"));
    // One save writes the new code and the new name together.
    s.UpdateData(false);
    expectNoError();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales where PTID='GEN' and Sales_Id='S02' and SalesName='Budi S'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales where Sales_Id='S01'")), 1);  // the other company's
    EXPECT_EQ(namedBy(QStringLiteral("GEN"), QStringLiteral("S02")), 10);
    EXPECT_EQ(namedBy(QStringLiteral("GEN"), QStringLiteral("S01")), 0);
    EXPECT_EQ(namedBy(QStringLiteral("OTH"), QStringLiteral("S01")), 10);
    // The salesman's customers follow him.
    sys().userid = QStringLiteral("ADMIN");
    EXPECT_EQ(sys().CustSalesman(QStringLiteral("C1")), QStringLiteral("S02"));
}

TEST_P(SalesmanData, AChangeOfLetterCaseCountsAsARename)
{
    addSalesman(QStringLiteral("s01"), QStringLiteral("Budi"));
    addDocuments(QStringLiteral("GEN"), QStringLiteral("s01"));
    clsSales s;
    load(s, QStringLiteral("s01"));
    // Old and new code differ only in case. If the class compared them without regard to case, it
    // would see no rename and leave s01 in the documents.
    s.setSales_Id(QStringLiteral("S01"));
    s.UpdateData(false);
    expectNoError();
    // Compared as QString, which tells s01 from S01; an equality in SQL may accept both.
    EXPECT_EQ(scalar(QStringLiteral("select Sales_Id from Inv_Quotation")).toString(), QStringLiteral("S01"));
    EXPECT_EQ(scalar(QStringLiteral("select Sales_Id from Inv_Sales_Customer")).toString(), QStringLiteral("S01"));
}

TEST_P(SalesmanData, ARenameOntoAnExistingCodeChangesNothing)
{
    addSalesman(QStringLiteral("S01"), QStringLiteral("Budi"));
    addSalesman(QStringLiteral("S02"), QStringLiteral("Andi"));
    addDocuments(QStringLiteral("GEN"), QStringLiteral("S01"));
    clsSales s;
    load(s, QStringLiteral("S01"));
    s.setSales_Id(QStringLiteral("S02"));
    s.setSales_Name(QStringLiteral("Berubah"));
    s.UpdateData(false);
    // The key of the salesman table refuses the second S02, with the same number as a refused
    // insert, so the entry window can treat both alike.
    EXPECT_EQ(nErrNo, 6248);
    EXPECT_TRUE(sys().IsExists(QStringLiteral("Sales ID 'S02'")));
    prompter.take();
    EXPECT_EQ(namedBy(QStringLiteral("GEN"), QStringLiteral("S01")), 10);
    EXPECT_EQ(namedBy(QStringLiteral("GEN"), QStringLiteral("S02")), 0);
    // The new name must not be stored either, neither on S01 nor on S02.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales where SalesName='Berubah'")), 0);
    // The refused save has to close its transaction; one left open would swallow whatever is
    // written next.
    EXPECT_EQ(cnn().transactionDepth(), 0);
}

TEST_P(SalesmanData, AFailureAnywhereInTheRenameRollsEverythingBack)
{
    addSalesman(QStringLiteral("S01"), QStringLiteral("Budi"));
    addDocuments(QStringLiteral("GEN"), QStringLiteral("S01"));
    // The failure is placed at the start, early, in the middle and late in the save. Since an
    // error is expected even for 11, the rename must run at least that many statements.
    for (int failing : {1, 2, 6, 11}) {
        SCOPED_TRACE(failing);
        clsSales s;
        load(s, QStringLiteral("S01"));
        s.setSales_Id(QStringLiteral("S02"));
        // Armed after the load, so that the statements of the load do not use up the count.
        cnn().failStatement(failing);
        s.UpdateData(false);
        EXPECT_NE(nErrNo, 0);
        // Any number but the duplicate one, so the failure is reported as an error and not as an
        // existing code.
        EXPECT_NE(nErrNo, 6248);
        EXPECT_TRUE(sys().IsError());
        prompter.take();
        // Disarmed before the checks, which run statements of their own. Each round needs the
        // previous one fully undone, because it loads S01 again and expects ten references.
        cnn().failStatement(0);
        EXPECT_EQ(namedBy(QStringLiteral("GEN"), QStringLiteral("S01")), 10);
        EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales where Sales_Id='S01'")), 1);
    }
}

TEST_P(SalesmanData, DeletingASalesmanOrHisCustomersLeavesOtherRows)
{
    addSalesman(QStringLiteral("S01"), QStringLiteral("Budi"));
    addSalesman(QStringLiteral("S02"), QStringLiteral("Andi"));
    // Of these four rows DeleteCust may remove C1 and C2 only. C3 belongs to S02 and C4 to another
    // company, which leaves two.
    exec(QStringLiteral("insert into Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id) values ('GEN','K','S01','C1'), "
                        "('GEN','K','S01','C2'), ('GEN','K','S02','C3'), ('OTH','K','S01','C4')"));
    clsSales s;
    // Setting the code is enough for both deletes; no row has to be loaded first.
    s.setSales_Id(QStringLiteral("S01"));
    EXPECT_TRUE(s.DeleteCust());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales_Customer")), 2);
    s.DeleteData();
    expectNoError();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales")), 1);
    cnn().failStatement(1);
    // DeleteCust shows its message itself and answers false, so the caller has no need to call
    // IsError.
    EXPECT_FALSE(s.DeleteCust());
    EXPECT_EQ(prompter.take().size(), 1);
}

TEST_P(SalesmanData, CustomersOfASalesmanAndTheCandidatesForHim)
{
    // Added out of order, so the expected C1, C3 also shows that the candidates come sorted.
    addCustomer(QStringLiteral("C3"), QStringLiteral("Cahaya"));
    addCustomer(QStringLiteral("C1"), QStringLiteral("Abadi"));
    addCustomer(QStringLiteral("C2"), QStringLiteral("Bintang"));
    addCustomer(QStringLiteral("C4"), QStringLiteral("Dunia"), QStringLiteral("OTH"));
    exec(QStringLiteral("insert into Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id) values ('GEN','K','S02','C2')"));
    clsSalesCust sc;
    sc.setSales_Id(QStringLiteral("S01"));
    auto candidates = sc.OpenCandidates();
    ASSERT_TRUE(candidates->isOpen());
    QStringList ids;
    for (int r = 0; r < candidates->RecordCount(); ++r)
        ids << candidates->valueAt(r, candidates->fieldIndex(QStringLiteral("Id"))).toString();
    EXPECT_EQ(ids, (QStringList{"C1", "C3"}));  // C2 has a salesman, C4 is another company's

    // Assigned in reverse, yet the list below must start with C1. The salesman's code stays in the
    // object, so only the customer changes between the inserts.
    for (const char* c : {"C3", "C1"}) {
        sc.setCUST_ID(QString::fromLatin1(c));
        sc.UpdateData(true);
    }
    expectNoError();
    sc.OpenData();
    expectNoError();
    ASSERT_EQ(sc.ListField().size(), 2);
    db::Recordset* rs = sc.DataSource();
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->text(QStringLiteral("cust_Id")), QStringLiteral("C1"));
    EXPECT_EQ(rs->text(QStringLiteral("BP_Name")), QStringLiteral("Abadi"));
    EXPECT_EQ(sys().CustSalesman(QStringLiteral("C3")), QStringLiteral("S01"));
    // C1 and C3 are now taken, C2 was before, and C4 is not of this company, so nobody is left.
    EXPECT_EQ(sc.OpenCandidates()->RecordCount(), 0);

    sc.NextRec();  // C3
    sc.GetData();
    EXPECT_EQ(sc.CUST_ID(), QStringLiteral("C3"));
    EXPECT_GT(sc.SEQNO(), 0);
    sc.DeleteData();
    expectNoError();
    // The recordset fetched earlier stays in use across the refresh. Its current row C3 is gone,
    // and the set must come to rest on C1, the one row left.
    sc.Refresh();
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->text(QStringLiteral("cust_Id")), QStringLiteral("C1"));
    // What remains is C1 with S01 and C2 with S02.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Sales_Customer")), 2);
}

}  // namespace

ERP_DB_TEST_SUITE(SalesmanData);
