// The partner register on both backends: loading and clearing by FindData / FindDataTax, the one-transaction
// delete, contacts that belong to their partner, trimming and quotes; linking partners to the login company
// and location with their supplier and customer rows, unlinking, and a partner save renaming its rows in
// every company.
#include "MastersFixture.h"

#include "core/clsSystem.h"
#include "masters/partners/PartnerLinks.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/clsBP.h"

namespace {

// Fixture for the register and link tests. Its helpers write through clsBP rather than plain SQL,
// so a test starts from rows the class itself produced, and each one ends with expectNoError so
// that a broken setup shows up there and not in a later check.
class PartnerData : public MastersTest {
protected:
    // A partner written through the class, as the entry window writes it.
    void addPartner(const QString& id, const QString& name, int terms = 0, double limit = 0)
    {
        clsBP bp;
        bp.BP_Id = id;
        bp.BP_Name = name;
        bp.Terms = terms;
        bp.Limit = limit;
        // Fixed values that later tests lean on: Medan must turn up in the customer row that a
        // link creates, and G1 must still stand in the object after a look-up that finds nothing.
        bp.City = QStringLiteral("Medan");
        bp.BP_Group = QStringLiteral("G1");
        bp.BP_Type = QStringLiteral("1");
        bp.UpdateData(true);
        expectNoError();
    }
    // Each call adds one more tax row, so a partner can hold several. The two dates decide which
    // of them FindDataTax takes as the current one.
    void addTax(const QString& id, const QString& npwp, const QDate& kukuh, const QDate& kuasa)
    {
        clsBP bp;
        bp.BP_Id = id;
        bp.T_NPWP = npwp;
        bp.T_tglKukuh = kukuh;
        bp.T_tglKuasa = kuasa;
        bp.UpdateTax(true);
        expectNoError();
    }
    // Table and condition are put into the SQL text itself, so they have to be text written in the
    // test. Values that vary go through params, one for each question mark.
    int rows(const QString& table, const QString& where, const QVariantList& params = {})
    {
        return count(QStringLiteral("select count(*) from %1 where %2").arg(table, where), params);
    }
};

TEST_P(PartnerData, FindDataLoadsOrClearsOnlyWhatTheRegisterFills)
{
    // Terms and limit are given values other than zero, so that loading them and later clearing
    // them can be told apart from a fresh object.
    addPartner(QStringLiteral("P1"), QStringLiteral("PT Satu"), 30, 1500.5);
    clsBP bp;
    ASSERT_TRUE(bp.FindData(QStringLiteral("P1")));
    EXPECT_EQ(bp.BP_Name, QStringLiteral("PT Satu"));
    EXPECT_EQ(bp.Terms, 30);
    EXPECT_DOUBLE_EQ(bp.Limit, 1500.5);
    EXPECT_EQ(bp.BP_Group, QStringLiteral("G1"));
    EXPECT_FALSE(bp.DataSource(0)->isOpen());  // the look-up's set is closed again

    // A GetData after FindData changes nothing (the set is closed).
    bp.BP_Name = QStringLiteral("changed");
    bp.GetData();
    EXPECT_EQ(bp.BP_Name, QStringLiteral("changed"));

    // Both fields get a value the failed look-up could wipe. IsTrans has to fall back to false
    // while CustNote stays, which shows that a miss clears chosen fields and does not reset the
    // whole object.
    bp.CustNote = QStringLiteral("keep");
    bp.IsTrans = true;
    EXPECT_FALSE(bp.FindData(QStringLiteral("NOPE")));
    EXPECT_EQ(bp.BP_Id, QString());
    EXPECT_EQ(bp.BP_Name, QString());
    EXPECT_EQ(bp.City, QString());
    EXPECT_EQ(bp.Terms, 0);
    EXPECT_EQ(bp.Limit, 0.0);
    EXPECT_FALSE(bp.IsTrans);
    EXPECT_EQ(bp.BP_Group, QStringLiteral("G1"));  // kept
    EXPECT_EQ(bp.CustNote, QStringLiteral("keep"));
    expectNoError();
}

TEST_P(PartnerData, CurrentTaxIdentityIsTheLatestConfirmationThenTheLatestSigning)
{
    addPartner(QStringLiteral("P1"), QStringLiteral("PT Satu"));
    addPartner(QStringLiteral("P2"), QStringLiteral("PT Dua"));
    // The first row has the latest signing date, 2024-01-01, but a confirmation of 2020, so
    // ordering by signing alone would wrongly pick "old". The next two tie on 2023-05-01, and the
    // signing of 2023-09-30 beats 2023-05-02, which leaves "late".
    addTax(QStringLiteral("P1"), QStringLiteral("old"), QDate(2020, 1, 1), QDate(2024, 1, 1));
    addTax(QStringLiteral("P1"), QStringLiteral("early"), QDate(2023, 5, 1), QDate(2023, 5, 2));
    addTax(QStringLiteral("P1"), QStringLiteral("late"), QDate(2023, 5, 1), QDate(2023, 9, 30));
    // Later than P1's rows on both dates: it would win if the look-up did not keep to the partner
    // asked for.
    addTax(QStringLiteral("P2"), QStringLiteral("other"), QDate(2025, 1, 1), QDate(2025, 1, 1));

    clsBP bp;
    ASSERT_TRUE(bp.FindDataTax(QStringLiteral("P1")));
    EXPECT_EQ(bp.T_NPWP, QStringLiteral("late"));
    EXPECT_EQ(bp.T_tglKuasa, QDate(2023, 9, 30));
    // Remembered so that the miss below can be shown to leave the key alone.
    const int seq = bp.T_SeqNo;
    EXPECT_GT(seq, 0);
    bp.GetDataTax();  // the set is closed: nothing changes
    EXPECT_EQ(bp.T_NPWP, QStringLiteral("late"));

    addPartner(QStringLiteral("P3"), QStringLiteral("Tanpa NPWP"));
    // After a miss the number is empty, yet the date and T_SeqNo still belong to P1's row. A
    // caller therefore has to go by the return value, not by whether these fields are filled.
    EXPECT_FALSE(bp.FindDataTax(QStringLiteral("P3")));
    EXPECT_EQ(bp.T_NPWP, QString());
    EXPECT_EQ(bp.T_tglKuasa, QDate(2023, 9, 30));  // the dates and the key stay
    EXPECT_EQ(bp.T_SeqNo, seq);
    expectNoError();
}

TEST_P(PartnerData, DeleteRemovesPartnerContactsAndTaxTogetherOrNothing)
{
    // A number n makes the n-th statement after the call fail, and 0 lets all pass. Rounds 1 to 3
    // break the delete at each of its three statements in turn, and the last round lets it finish.
    for (int failing : {1, 2, 3, 0}) {
        SCOPED_TRACE(failing);
        addPartner(QStringLiteral("P1"), QStringLiteral("PT Satu"));
        addPartner(QStringLiteral("P2"), QStringLiteral("PT Dua"));
        addTax(QStringLiteral("P1"), QStringLiteral("01"), QDate(2023, 1, 1), QDate(2023, 1, 1));
        exec(QStringLiteral("insert into Inv_BP_C (BP_Id, First_Name) values ('P1', 'Ani'), ('P2', 'Budi')"));
        // Gives P1 a row in Inv_Vendor, needed to show further down that deleting the partner does
        // not take its links along.
        PartnerLinks::Link({QStringLiteral("P1")}, QStringLiteral("C"));
        expectNoError();

        clsBP bp;
        bp.BP_Id = QStringLiteral("P1");
        cnn().failStatement(failing);
        bp.DeleteData();
        // Switched off before the rows are counted, so that the checks' own queries run
        // undisturbed.
        cnn().failStatement(0);
        // One row of each kind if the delete failed anywhere, none if it went through. A mix of
        // the two across the three tables would mean a delete that was only half rolled back.
        const int left = failing ? 1 : 0;
        if (failing) {
            // IsError has to be called before the boxes are counted, since it raises the second
            // one itself.
            EXPECT_TRUE(sys().IsError());
            EXPECT_EQ(prompter.take().size(), 2);  // the delete's error box and IsError's
        }
        EXPECT_EQ(rows(QStringLiteral("Inv_BP"), QStringLiteral("BP_Id='P1'")), left);
        EXPECT_EQ(rows(QStringLiteral("Inv_BP_C"), QStringLiteral("BP_Id='P1'")), left);
        EXPECT_EQ(rows(QStringLiteral("Inv_BP_Tax"), QStringLiteral("BP_Id='P1'")), left);
        // The other partner's contact has to survive in each round, the successful one included.
        EXPECT_EQ(rows(QStringLiteral("Inv_BP_C"), QStringLiteral("BP_Id='P2'")), 1);
        EXPECT_EQ(rows(QStringLiteral("Inv_Vendor"), QStringLiteral("BP_Id='P1'")), 1);  // links stay

        // Each round adds the same two codes again, and a code that already exists is refused, so
        // the tables are emptied before the next round.
        for (const char* t : {"Inv_BP", "Inv_BP_C", "Inv_BP_Tax", "Inv_Vendor", "Inv_Customer"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    }
}

TEST_P(PartnerData, ContactsAreEditedAndDeletedOnlyForTheirOwnPartner)
{
    addPartner(QStringLiteral("P1"), QStringLiteral("PT Satu"));
    addPartner(QStringLiteral("P2"), QStringLiteral("PT Dua"));
    exec(QStringLiteral("insert into Inv_BP_C (BP_Id, First_Name) values ('P2', 'Budi')"));
    // count returns a single integer from the query, here the contact's key and not a number of
    // rows.
    const int other = count(QStringLiteral("select Autono from Inv_BP_C where BP_Id='P2'"));

    clsBP bp;
    // The partner code is P1 but the key belongs to a contact of P2. The update and the delete
    // have to match on both, so they find no row, and finding none is not an error.
    bp.BP_Id = QStringLiteral("P1");
    bp.D_Autono = other;
    bp.D_ND = QStringLiteral("Hijacked");
    bp.UpdateDtl(false);
    bp.DeleteDtl();
    expectNoError();
    EXPECT_EQ(scalar(QStringLiteral("select First_Name from Inv_BP_C where Autono=?"), {other}).toString(), QStringLiteral("Budi"));

    // The same key under its real owner now matches. The blanks and the apostrophe test trimming
    // and quoting in the same save.
    bp.BP_Id = QStringLiteral("P2");
    bp.D_ND = QStringLiteral("  Budi O'Neil  ");
    bp.UpdateDtl(false);
    expectNoError();
    bp.OpenDataDtl();
    // Set 1 holds the contacts, while set 0 is the one FindData uses for the partner.
    ASSERT_EQ(bp.DataSource(1)->RecordCount(), 1);
    // Emptied first, because the object still holds the text as typed. Whatever GetDataDtl leaves
    // here can then only have come from the stored row.
    bp.D_ND.clear();
    bp.GetDataDtl();
    EXPECT_EQ(bp.D_ND, QStringLiteral("Budi O'Neil"));  // trimmed, apostrophe kept
    EXPECT_EQ(bp.D_Autono, other);
    bp.DeleteDtl();
    expectNoError();
    EXPECT_EQ(rows(QStringLiteral("Inv_BP_C"), QStringLiteral("1=1")), 0);
}

TEST_P(PartnerData, TextsAreTrimmedQuotedAndAnExistingCodeIsRefused)
{
    clsBP bp;
    // The blanks around the code are dropped on saving, so the partner is found below as O'K.
    bp.BP_Id = QStringLiteral("  O'K  ");
    bp.BP_Name = QStringLiteral(" Toko 'Maju' \\ Jaya ");
    bp.UpdateData(true);
    expectNoError();
    clsBP back;
    ASSERT_TRUE(back.FindData(QStringLiteral("O'K")));
    // The doubled backslash is one character in C++. Both quotes and the backslash have to come
    // back as typed on either backend, with only the outer blank at each end gone.
    EXPECT_EQ(back.BP_Name, QStringLiteral("Toko 'Maju' \\ Jaya"));

    bp.BP_Id = QStringLiteral("o'k");  // codes compare without regard to case
    bp.BP_Name = QStringLiteral("Second");
    bp.UpdateData(true);
    EXPECT_EQ(nErrNo, 6248);
    // nErrNo is shared by the whole program and the refused save leaves it set, so it is put back
    // before the test goes on.
    nErrNo = 0;
    // The refused save must not have turned into an update of the existing partner: the name is
    // still the first one, not "Second".
    ASSERT_TRUE(back.FindData(QStringLiteral("O'K")));
    EXPECT_EQ(back.BP_Name, QStringLiteral("Toko 'Maju' \\ Jaya"));
}

TEST_P(PartnerData, PickerQueriesAndUnlinkedPartners)
{
    for (const char* id : {"A", "B", "C"})
        addPartner(QLatin1String(id), QStringLiteral("Partner ") + QLatin1String(id));
    // Written straight to the table because Link files its rows under the current login. This way
    // B can become a customer at location X without switching sLOID.
    exec(QStringLiteral("insert into Inv_Vendor (PTID, LOID, BP_Id, BP_Type) values ('GEN','K','A','S'), ('GEN','X','B','C'), "
                        "('GEN','K','C','C')"));
    clsBP bp;
    // A condition that is never true asks for the columns alone, so a grid can be laid out before
    // there is anything to show.
    bp.OpenDataLookUpBP(QStringLiteral("0=1"));
    EXPECT_EQ(bp.DataSource()->RecordCount(), 0);
    EXPECT_GE(bp.DataSource()->fieldIndex(QStringLiteral("BP_Rate")), 0);  // empty, yet laid out

    // Reads whichever set bp has open at the time of the call, so it has to follow the
    // OpenDataLookUp it is meant to check.
    auto ids = [&bp] {
        QStringList out;
        db::Recordset* rs = bp.DataSource();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text(QStringLiteral("BP_Id"));
        return out;
    };
    bp.OpenDataLookUp(QStringLiteral("C"));  // A is a supplier only; B a customer of another location
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Now A drops out as the linked supplier, while B and C come up because their only links are
    // customer links.
    bp.OpenDataLookUp(QStringLiteral("S"));
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    expectNoError();
}

// --- linking --------------------------------------------------------------------------------------------------

TEST_P(PartnerData, LinkingWritesTheLinkAndTheCompanyRowFromTheRegister)
{
    // A is registered but never linked. It is there to show that Link writes rows for the codes it
    // is given and for no others.
    addPartner(QStringLiteral("A"), QStringLiteral("PT A"), 7, 100);
    addPartner(QStringLiteral("C"), QStringLiteral("PT C"), 45, 2500.75);
    // One call for each kind. Together they make two rows in Inv_Vendor that differ in BP_Type,
    // one row in Inv_Customer and one in Inv_Supplier.
    ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C")}, QStringLiteral("C")));
    ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("C")}, QStringLiteral("S")));
    expectNoError();

    EXPECT_EQ(rows(QStringLiteral("Inv_Vendor"), QStringLiteral("BP_Id='A'")), 0);
    // Terms and limit are copied from the register, 45 and 2500.75, while price type 0 and the
    // active flag 1 are set by the link itself. Limit stands in quotes because it is a keyword in
    // common SQL dialects.
    db::Recordset link;
    ASSERT_TRUE(cnn().fill(QStringLiteral("select Terms, \"Limit\", PriceType, IsActive from Inv_Vendor where PTID='GEN' "
                                          "and LOID='K' and BP_Id='C' and BP_Type='C'"), link));
    ASSERT_EQ(link.RecordCount(), 1);
    EXPECT_EQ(link.number(QStringLiteral("Terms")), 45.0);
    EXPECT_EQ(link.number(QStringLiteral("Limit")), 2500.75);
    EXPECT_EQ(link.number(QStringLiteral("PriceType")), 0.0);
    EXPECT_EQ(link.number(QStringLiteral("IsActive")), 1.0);

    db::Recordset cust;
    ASSERT_TRUE(cnn().fill(QStringLiteral("select * from Inv_Customer"), cust));
    // Exactly one row, although C was linked twice: the supplier link must not add a customer.
    ASSERT_EQ(cust.RecordCount(), 1);
    EXPECT_EQ(cust.text(QStringLiteral("Cust_Id")), QStringLiteral("C"));
    EXPECT_EQ(cust.text(QStringLiteral("Cust_Name")), QStringLiteral("PT C"));
    EXPECT_EQ(cust.text(QStringLiteral("City")), QStringLiteral("Medan"));
    EXPECT_EQ(cust.text(QStringLiteral("PriceType")), QStringLiteral("0"));
    EXPECT_EQ(cust.number(QStringLiteral("Limit")), 2500.75);
    EXPECT_EQ(cust.text(QStringLiteral("Currency")), QString());
    // No discount scheme has been chosen yet, but the column has to be filled with something other
    // than null.
    EXPECT_FALSE(cust.isNull(QStringLiteral("DiscId")));
    EXPECT_EQ(rows(QStringLiteral("Inv_Supplier"), QStringLiteral("Vendor_Id='C' and Terms=45")), 1);

    // A second link of the same partner and kind is refused by the key and leaves everything as it was.
    EXPECT_FALSE(PartnerLinks::Link({QStringLiteral("C")}, QStringLiteral("C")));
    // IsExists answers true for the refusal Link has just left behind. Boxes shown on the way are
    // taken off the prompter afterwards so that they don't count in a later check.
    EXPECT_TRUE(sys().IsExists(QStringLiteral("Bisnis Partner 'C'")));
    prompter.take();
    EXPECT_EQ(rows(QStringLiteral("Inv_Customer"), QStringLiteral("1=1")), 1);
}

TEST_P(PartnerData, AFailedLinkRollsBackEveryLinkOfTheSave)
{
    for (const char* id : {"A", "B", "C"})
        addPartner(QLatin1String(id), QStringLiteral("PT ") + QLatin1String(id));
    // Each partner takes two statements; the third fails at the second partner.
    for (int failing : {3, 4, 6}) {
        SCOPED_TRACE(failing);
        cnn().failStatement(failing);
        EXPECT_FALSE(PartnerLinks::Link({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, QStringLiteral("C")));
        cnn().failStatement(0);
        EXPECT_NE(nErrNo, 0);
        nErrNo = 0;
        // With 6 the failure comes at C's last statement, when five writes have already succeeded.
        // Both tables must still be empty, so A and B may not be kept from a save that failed at
        // C.
        EXPECT_EQ(rows(QStringLiteral("Inv_Vendor"), QStringLiteral("1=1")), 0);
        EXPECT_EQ(rows(QStringLiteral("Inv_Customer"), QStringLiteral("1=1")), 0);
    }
}

TEST_P(PartnerData, UnlinkingRemovesOnlyThatCompanysRowOfThatKind)
{
    addPartner(QStringLiteral("P"), QStringLiteral("PT P"));
    PartnerLinks::Link({QStringLiteral("P")}, QStringLiteral("C"));
    PartnerLinks::Link({QStringLiteral("P")}, QStringLiteral("S"));
    // Link takes the location from sLOID, so switching it for one call gives P a customer row at X
    // as well. It has to be back at K before Unlink runs.
    sLOID = QStringLiteral("X");
    PartnerLinks::Link({QStringLiteral("P")}, QStringLiteral("C"));
    sLOID = QStringLiteral("K");
    expectNoError();

    // Of P's three company rows only the customer row at K may go. The customer row at X, the
    // supplier row at K and the partner in the register stay.
    ASSERT_TRUE(PartnerLinks::Unlink(QStringLiteral("P"), QStringLiteral("C")));
    EXPECT_EQ(rows(QStringLiteral("Inv_Customer"), QStringLiteral("LOID='K'")), 0);
    EXPECT_EQ(rows(QStringLiteral("Inv_Customer"), QStringLiteral("LOID='X'")), 1);
    EXPECT_EQ(rows(QStringLiteral("Inv_Supplier"), QStringLiteral("LOID='K'")), 1);
    EXPECT_EQ(rows(QStringLiteral("Inv_Vendor"), QStringLiteral("BP_Type='C' and LOID='K'")), 0);
    EXPECT_EQ(rows(QStringLiteral("Inv_BP"), QStringLiteral("BP_Id='P'")), 1);

    // A failure of the second statement keeps the link and its row together.
    cnn().failStatement(2);
    EXPECT_FALSE(PartnerLinks::Unlink(QStringLiteral("P"), QStringLiteral("S")));
    cnn().failStatement(0);
    EXPECT_EQ(prompter.take().size(), 1);
    nErrNo = 0;
    // P has a single supplier link, so a count of 1 shows that the first statement, which had
    // succeeded, was undone with the second.
    EXPECT_EQ(rows(QStringLiteral("Inv_Vendor"), QStringLiteral("BP_Type='S'")), 1);
    EXPECT_EQ(rows(QStringLiteral("Inv_Supplier"), QStringLiteral("1=1")), 1);
}

TEST_P(PartnerData, APartnerSaveRenamesItsRowsInEveryCompanyAndKeepsTheirOwnValues)
{
    addPartner(QStringLiteral("P"), QStringLiteral("Old name"), 10);
    addPartner(QStringLiteral("Q"), QStringLiteral("Other"), 10);
    // After this setup P has customer rows under GEN and OTH and one supplier row, and Q has one
    // customer row. The counts of 2 and 1 in the loop come from here.
    PartnerLinks::Link({QStringLiteral("P"), QStringLiteral("Q")}, QStringLiteral("C"));
    PartnerLinks::Link({QStringLiteral("P")}, QStringLiteral("S"));
    sPTID = QStringLiteral("OTH");
    PartnerLinks::Link({QStringLiteral("P")}, QStringLiteral("C"));
    sPTID = QStringLiteral("GEN");
    // Has no condition on the company, so both customer rows of P get these values, and both have
    // to keep them through the partner save.
    exec(QStringLiteral("update Inv_Customer set Currency='USD', DiscId='D1', PriceType='3' where Cust_Id='P'"));

    // The successful round has to come last: once the name is changed, the failing rounds could no
    // longer find "Old name".
    for (int failing : {1, 2, 3, 0}) {
        SCOPED_TRACE(failing);
        clsBP bp;
        // Loaded before the change, so that the fields not set below go into the save with their
        // stored values.
        ASSERT_TRUE(bp.FindData(QStringLiteral("P")));
        bp.BP_Name = QStringLiteral("New name");
        bp.Terms = 60;
        bp.AreaCode = QStringLiteral("A1");
        cnn().failStatement(failing);
        bp.UpdateData(false);
        cnn().failStatement(0);
        const QString name = failing ? QStringLiteral("Old name") : QStringLiteral("New name");
        if (failing) {
            EXPECT_TRUE(sys().IsError());
            prompter.take();
        }
        // Q's rows carry another name, so 2, 1 and 1 are P's rows alone. A rename that stopped
        // halfway would lower at least one of these counts.
        EXPECT_EQ(rows(QStringLiteral("Inv_Customer"), QStringLiteral("Cust_Name=?"), {name}), 2);
        EXPECT_EQ(rows(QStringLiteral("Inv_Supplier"), QStringLiteral("Vendor_Name=?"), {name}), 1);
        EXPECT_EQ(rows(QStringLiteral("Inv_BP"), QStringLiteral("BP_Name=?"), {name}), 1);
    }
    // Terms and area code follow the partner into each company, while currency, scheme and price
    // type belong to the company's row and stay as they were.
    EXPECT_EQ(rows(QStringLiteral("Inv_Customer"), QStringLiteral("Cust_Id='P' and Terms=60 and AreaCode='A1' and "
                                                                 "Currency='USD' and DiscId='D1' and PriceType='3'")), 2);
    EXPECT_EQ(rows(QStringLiteral("Inv_Customer"), QStringLiteral("Cust_Name='Other'")), 1);
}

TEST_P(PartnerData, CustomerClassReadsItsCompanysRowsAndEditsOnlyItsOwnContacts)
{
    addPartner(QStringLiteral("C1"), QStringLiteral("Toko Satu"), 14, 500);
    addPartner(QStringLiteral("C2"), QStringLiteral("Toko Dua"));
    PartnerLinks::Link({QStringLiteral("C1"), QStringLiteral("C2")}, QStringLiteral("C"));
    // C3 is linked while the login location is X, so it is in the register but is no customer of
    // K.
    sLOID = QStringLiteral("X");
    addPartner(QStringLiteral("C3"), QStringLiteral("Lain Lokasi"));
    PartnerLinks::Link({QStringLiteral("C3")}, QStringLiteral("C"));
    sLOID = QStringLiteral("K");
    exec(QStringLiteral("insert into Inv_BP_C (BP_Id, First_Name) values ('C1', 'Ani'), ('C2', 'Budi')"));

    clsCustomer c;
    ASSERT_TRUE(c.FindData(QStringLiteral("C1")));
    EXPECT_EQ(c.Cust_Name, QStringLiteral("Toko Satu"));
    EXPECT_EQ(c.Terms, 14);
    EXPECT_EQ(c.PriceType, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(c.Limit, 500);
    EXPECT_FALSE(c.FindData(QStringLiteral("C3")));  // a customer of another location
    // A miss clears the key as well, so the object no longer stands for C1 and has to be loaded
    // again before it can be edited.
    EXPECT_EQ(c.CUST_ID, QString());
    EXPECT_EQ(c.Cust_Name, QString());
    EXPECT_EQ(c.Terms, 0);

    // The company's own values are written by its row's update and survive a partner save.
    ASSERT_TRUE(c.FindData(QStringLiteral("C1")));
    c.CurrencyId = QStringLiteral("USD");
    c.PriceType = QStringLiteral("2");
    c.UpdateData(false);
    expectNoError();
    EXPECT_EQ(rows(QStringLiteral("Inv_Customer"), QStringLiteral("Cust_Id='C1' and Currency='USD' and PriceType='2'")), 1);

    // A contact of another partner is never touched through this customer.
    const int budi = count(QStringLiteral("select Autono from Inv_BP_C where BP_Id='C2'"));
    // The object still holds customer C1 while the number is that of C2's contact, so neither the
    // update nor the delete may find a row.
    c.D_No = budi;
    c.D_ND = QStringLiteral("Changed");
    c.UpdateDtl(false);
    c.DeleteDtl();
    expectNoError();
    EXPECT_EQ(scalar(QStringLiteral("select First_Name from Inv_BP_C where Autono=?"), {budi}).toString(), QStringLiteral("Budi"));
    c.OpenDataDtl();
    ASSERT_EQ(c.DataSource(1)->RecordCount(), 1);
    // Also replaces D_No, which still held Budi's number. Without this step the update below would
    // once more match no contact of C1.
    c.GetDataDtl();
    c.D_ND = QStringLiteral("Ani Baru");
    c.UpdateDtl(false);
    expectNoError();
    EXPECT_EQ(rows(QStringLiteral("Inv_BP_C"), QStringLiteral("BP_Id='C1' and First_Name='Ani Baru'")), 1);
    ASSERT_TRUE(c.FindContact(QString::number(budi)));  // the number alone names a contact
    EXPECT_EQ(c.D_ND, QStringLiteral("Budi"));
}

TEST_P(PartnerData, ReportListsWithinTheCodeRangeOfTheLoginCompany)
{
    for (const char* id : {"A", "B", "C", "D"})
        addPartner(QLatin1String(id), QStringLiteral("PT ") + QLatin1String(id), 0, 10);
    // The two groups overlap in B and C only, so a report that mixed up suppliers and customers
    // would show A or D in the wrong list.
    PartnerLinks::Link({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, QStringLiteral("S"));
    PartnerLinks::Link({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, QStringLiteral("C"));
    exec(QStringLiteral("insert into Inv_Sales (PTID, LOID, Sales_Id, SalesName) values ('GEN', 'K', 'S1', 'Budi')"));
    // C belongs to salesman S1 and D to S2, while B has no salesman at all. The cases that print
    // by salesman depend on this.
    exec(QStringLiteral("insert into Inv_Sales_Customer (PTID, LOID, Sales_Id, cust_Id) values ('GEN','K','S1','C'), ('GEN','K','S2','D')"));
    // Takes the code from column 0, so the reports have to keep it as their first column.
    auto codes = [](db::Recordset* rs) {
        QStringList out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    };
    // Both ends of a range are included, so B to C gives B and C, and a range turned round, C to
    // B, gives nothing. "0" and "zzz" enclose all the codes used here.
    struct Case {
        const char* from;
        const char* to;
        const char* sales;  // nullptr: by link
        QStringList suppliers, customers;
    } const cases[] = {
        {"0", "zzz", nullptr, {"A", "B", "C"}, {"B", "C", "D"}},
        {"B", "C", nullptr, {"B", "C"}, {"B", "C"}},
        {"C", "B", nullptr, {}, {}},
        {"0", "zzz", "S1", {"A", "B", "C"}, {"C"}},
        {"0", "zzz", "", {"A", "B", "C"}, {"C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        clsSupplier s;
        s.R_Supplier = QLatin1String(c.from);
        s.R_Supplier2 = QLatin1String(c.to);
        s.OpenDataReport();
        EXPECT_EQ(codes(s.DataSource()), c.suppliers);
        clsCustomer cu;
        cu.R_Customer = QLatin1String(c.from);
        cu.R_Customer2 = QLatin1String(c.to);
        // Tests the pointer and not the text, so an empty salesman still switches to printing by
        // salesman. It then stands for all of them and gives C and D, but not B, who is assigned
        // to nobody.
        if (c.sales) {
            cu.R_Print_Sales = QStringLiteral("1");
            cu.R_Sales = QLatin1String(c.sales);
        }
        cu.OpenDataReport();
        EXPECT_EQ(codes(cu.DataSource()), c.customers);
        expectNoError();
    }
}

}  // namespace

// GoogleTest runs TEST_P bodies only for a fixture that has been given its parameters, so a
// further fixture of this kind needs such a line of its own.
ERP_DB_TEST_SUITE(PartnerData);
