// The supplier and customer entry windows driven offscreen: their lists, the company's row they write, the
// contact panel on the partner's contacts, the checks before a save, and the customer's price levels.
#include "WindowFixture.h"

#include "masters/partners/PartnerLinks.h"
#include "masters/partners/frmCustomerIn.h"
#include "masters/partners/frmSupplierIn.h"
#include "platform/ui/NumericBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>

using testsupport::onNextModal;
using testsupport::WindowDriver;

namespace {

// Fixture for windows that run modally. ShowMe returns only after the window has closed, so a test
// first hands its steps to onNextModal and then calls ShowMe. What stands after that call checks
// the database and the closing signal. Answers to questions are queued on prompter before the
// click that asks them.
class PartnerEntry : public MasterWindowsTest {
protected:
    // Currencies, areas and schemes go in with the higher code first, so a list that shows them in
    // ascending order must have been sorted and does not merely repeat the order of entry.
    void SetUp() override
    {
        MasterWindowsTest::SetUp();
        for (const char* cur : {"USD", "IDR"})
            exec(QStringLiteral("insert into Inv_Currency (Currency_Id, Currency_Desc) values (?, ?)"),
                 {QLatin1String(cur), QLatin1String(cur)});
        for (const char* area : {"A2", "A1"})
            exec(QStringLiteral("insert into Inv_Area (Area_Id, Area_Desc) values (?, ?)"), {QLatin1String(area), QLatin1String(area)});
        for (const char* disc : {"D2", "D1"})
            exec(QStringLiteral("insert into Inv_SetDisc (PTID, LOID, Disc_Id) values ('GEN', 'K', ?)"), {QLatin1String(disc)});
        // A scheme of another company, which must not be offered beside D1 and D2.
        exec(QStringLiteral("insert into Inv_SetDisc (PTID, LOID, Disc_Id) values ('OTH', 'X', 'DX')"));
    }
    // A partner of the register linked to a company as supplier ("S") or customer ("C").
    void linkPartner(const QString& id, const QString& type, const QString& ptid = QStringLiteral("GEN"),
                     const QString& loid = QStringLiteral("K"))
    {
        // The register row is made once, so a second call can link the same partner to another
        // company.
        if (count(QStringLiteral("select count(*) from Inv_BP where BP_Id=?"), {id}) == 0)
            exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, Terms) values (?, ?, 14)"), {id, QStringLiteral("Nama ") + id});
        // Link files its rows under the login held in these two globals, so they are switched for
        // the one call. They are put back before the assertion, because ASSERT_TRUE leaves the
        // function on failure and the rest of the test would run under the wrong company.
        const QString keepPt = sPTID, keepLo = sLOID;
        sPTID = ptid;
        sLOID = loid;
        const bool linked = PartnerLinks::Link({id}, type);
        sPTID = keepPt;
        sLOID = keepLo;
        ASSERT_TRUE(linked) << sErrMsg.toStdString();
    }
    void addContact(const QString& id, const QString& first)
    {
        // The email is built from the name, as in Ani@x. Later checks use it to see that a save
        // keeps a column that has no box in the window.
        exec(QStringLiteral("insert into Inv_BP_C (BP_Id, First_Name, Email) values (?, ?, ?)"), {id, first, first + QStringLiteral("@x")});
    }
    QStringList contacts(const QString& id)
    {
        QStringList out;
        // Ordered by key, which gives the order in which the contacts were added. A null email
        // comes out as an empty text after the bar.
        auto rs = cnn().query(QStringLiteral("select First_Name, Email from Inv_BP_C where BP_Id=? order by Autono"), {id});
        for (int r = 0; rs && r < rs->RecordCount(); ++r)
            out << rs->valueAt(r, 0).toString() + QLatin1Char('|') + rs->valueAt(r, 1).toString();
        return out;
    }
    // The seven contact buttons as "1" (enabled) or "0", New to Next.
    static QString buttons(const WindowDriver& e)
    {
        // The positions are New, Edit, Delete, Save, Cancel, Previous, Next. Browsing reads
        // 1110011, with Save and Cancel off. Editing reads 0001100, with only those two on.
        QString out;
        for (int i = 0; i < 7; ++i)
            out += e.enabled(QStringLiteral("Command1_%1").arg(i)) ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    static QStringList entries(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Formats the value behind the box and not its displayed text, so the result does not depend
    // on how the box groups its digits.
    static QString number(const WindowDriver& e, const char* name)
    {
        return QString::number(e.get<ui::NumericBox>(QLatin1String(name))->value(), 'f', 2);
    }
};

TEST_P(PartnerEntry, SupplierEditWritesOnlyThisCompanysRowAndWalksThePartnersContacts)
{
    // S1 is a supplier of two companies, to show that a save reaches only the one logged in.
    linkPartner(QStringLiteral("S1"), QStringLiteral("S"));
    linkPartner(QStringLiteral("S1"), QStringLiteral("S"), QStringLiteral("OTH"), QStringLiteral("X"));
    exec(QStringLiteral("update Inv_Supplier set Currency='USD' where Vendor_Id='S1'"));
    addContact(QStringLiteral("S1"), QStringLiteral("Ani"));
    // S2's contact is added between the two of S1, so a walk that did not keep to the partner
    // would stop at it on the way from Ani to Budi.
    addContact(QStringLiteral("S2"), QStringLiteral("Lain"));
    addContact(QStringLiteral("S1"), QStringLiteral("Budi"));

    clsSupplier sup;
    // The edit starts from the supplier on which this set stands, so it has to be open before
    // ShowMe is called.
    sup.OpenData();
    frmSupplierIn entry;
    // Has to exist before ShowMe, since the signal is sent while that call is still running. Its
    // argument tells whether the window saved.
    QSignalSpy closed(&entry, &frmSupplierIn::MeClose);
    // Mixes an apostrophe, double quotes and a closing backslash, the characters most likely to
    // break an SQL text if the name were not passed properly.
    const QString name = QStringLiteral("O'Neil \"kutip\" C:\\Data\\");
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Data Vendor"));
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("S1"));
        // The code is the row's key, so an edit shows it without letting it be changed, and the
        // focus starts on the name instead.
        EXPECT_TRUE(e.get<QLineEdit>("txtEntri0")->isReadOnly());
        EXPECT_EQ(e.get<QLineEdit>("txtEntri0")->maxLength(), 20);
        EXPECT_EQ(e.get<QLineEdit>("txtEntri1")->maxLength(), 100);
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri1"));
        EXPECT_EQ(entries(e.get<QComboBox>("cboUang")), (QStringList{"IDR", "USD"}));
        EXPECT_EQ(e.text("cboUang"), QStringLiteral("USD"));
        EXPECT_FALSE(e.enabled("cboUang"));
        // The 14 days come from the register: linking copied them into the supplier's row.
        EXPECT_EQ(e.text("tdbNum"), QStringLiteral("14"));

        // Browsing the partner's two contacts; the ends hold.
        e.get<QTabWidget>("SSTab1")->setCurrentIndex(1);
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntriDtl0"));
        EXPECT_EQ(e.text("txtEntriDtl0"), QStringLiteral("Ani"));
        EXPECT_EQ(buttons(e), QStringLiteral("1110011"));
        EXPECT_TRUE(e.get<QLineEdit>("txtEntriDtl0")->isReadOnly());
        // Previous on the first contact stays there. Of the two clicks on Next, the first reaches
        // Budi and the second finds no further contact and stays on him.
        e.click("Command1_5");
        EXPECT_EQ(e.text("txtEntriDtl0"), QStringLiteral("Ani"));
        e.click("Command1_6");
        e.click("Command1_6");
        EXPECT_EQ(e.text("txtEntriDtl0"), QStringLiteral("Budi"));
        e.click("Command1_5");
        EXPECT_EQ(e.text("txtEntriDtl0"), QStringLiteral("Ani"));

        // Editing the shown contact; Cancel drops a change, Save keeps one.
        e.click("Command1_1");
        // Browsing and deleting are shut off while a contact is being edited, so nobody can move
        // away from a half-typed one without choosing Save or Cancel.
        EXPECT_EQ(buttons(e), QStringLiteral("0001100"));
        e.type("txtEntriDtl0", "Salah");
        e.click("Command1_4");
        EXPECT_EQ(e.text("txtEntriDtl0"), QStringLiteral("Ani"));
        e.click("Command1_1");
        e.type("txtEntriDtl0", "Anita");
        e.type("txtEntriDtl11", "0812");
        e.click("Command1_3");
        EXPECT_EQ(buttons(e), QStringLiteral("1110011"));

        e.get<QTabWidget>("SSTab1")->setCurrentIndex(0);
        e.type("txtEntri1", name);
        // One more than 32767, the largest value of a signed 16-bit number. The alert has to be
        // the only text, so this check comes before the question whether to save.
        e.type("tdbNum", "32768");
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Termin tidak boleh lebih dari 32767 hari...!!!")});
        EXPECT_EQ(e.focusedName(), QStringLiteral("tdbNum"));
        e.type("tdbNum", "32767");
        // Queued before the click, because the question is asked and answered while the click is
        // still being handled.
        prompter.answer(false);
        e.click("cmdSave");  // No: nothing written, nothing more said
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
        EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Supplier where Terms=32767")), 0);
        // The refusal left the window open with its contents, so the same values can be saved by
        // clicking again.
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    });
    entry.ShowMe(&sup, false);
    // One signal only, although the save button was clicked several times: the alert and the No
    // must not have sent it.
    ASSERT_EQ(closed.size(), 1);
    EXPECT_TRUE(closed.at(0).at(0).toBool());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Supplier where PTID='GEN' and LOID='K' and Vendor_Name=? "
                                   "and Terms=32767 and Currency='USD'"),
                    {name}),
              1);
    // The other company's row and the register keep what they had.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Supplier where PTID='OTH' and Vendor_Name='Nama S1' and Terms=14")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select BP_Name from Inv_BP where BP_Id='S1'")).toString(), QStringLiteral("Nama S1"));
    // The edited contact keeps its email (no box for it here) and the save rewrote it as shown; the other
    // partner's contact is untouched.
    EXPECT_EQ(contacts(QStringLiteral("S1")), (QStringList{"Anita|Ani@x", "Budi|Budi@x"}));
    EXPECT_EQ(scalar(QStringLiteral("select Mobile from Inv_BP_C where First_Name='Anita'")).toString(), QStringLiteral("0812"));
    EXPECT_EQ(contacts(QStringLiteral("S2")), QStringList{QStringLiteral("Lain|Lain@x")});
}

TEST_P(PartnerEntry, DeletingTheOnlyContactOpensANewOneThatTheSaveInserts)
{
    linkPartner(QStringLiteral("S1"), QStringLiteral("S"));
    // A fresh link leaves the currency empty, and the window refuses to save without a listed one,
    // so it is filled in here.
    exec(QStringLiteral("update Inv_Supplier set Currency='IDR'"));
    addContact(QStringLiteral("S1"), QStringLiteral("Ani"));
    addContact(QStringLiteral("S2"), QStringLiteral("Lain"));

    clsSupplier sup;
    sup.OpenData();
    frmSupplierIn entry;
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        e.get<QTabWidget>("SSTab1")->setCurrentIndex(1);
        // Answering No has to leave the contact in place, and only the second click with Yes
        // deletes it. The contact of S2 stays in both cases.
        prompter.answer(false);
        e.click("Command1_2");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Delete This Contact Person ?")});
        EXPECT_EQ(contacts(QStringLiteral("S1")).size(), 1);
        prompter.answer(true);
        e.click("Command1_2");
        prompter.take();
        EXPECT_EQ(contacts(QStringLiteral("S1")), QStringList());
        EXPECT_EQ(contacts(QStringLiteral("S2")).size(), 1);
        // No contact left: a new one is being typed.
        EXPECT_EQ(buttons(e), QStringLiteral("0001100"));
        // The modal widget is the entry window itself, so the cast only gives access to
        // newContact. The window has gone into adding by itself, without a click on New.
        EXPECT_TRUE(static_cast<frmSupplierIn*>(dlg)->newContact());
        EXPECT_EQ(e.text("txtEntriDtl0"), QString());
        // The contact's own Save is not clicked, so it is the save of the whole window that has to
        // insert what was typed.
        e.type("txtEntriDtl0", "Baru");
        prompter.answer(true);
        e.click("cmdSave");
        prompter.take();
    });
    entry.ShowMe(&sup, false);
    // The new contact was given no email, hence nothing after the bar.
    EXPECT_EQ(contacts(QStringLiteral("S1")), QStringList{QStringLiteral("Baru|")});
    EXPECT_EQ(contacts(QStringLiteral("S2")).size(), 1);
}

// A refused row write shows its error and writes no contact, the window staying open; a refused contact
// write after the row was written is shown and the save goes on (the row stays, the window closes).
TEST_P(PartnerEntry, AFailedRowOrContactWriteDuringTheSave)
{
    struct Case {
        const char* name;
        int failing;  // 1: the row, 2: the contact
        const char* storedName;
        const char* contact;
        bool saved;
    };
    const Case cases[] = {
        {"row refused", 1, "Nama S1", "Ani", false},
        {"contact refused", 2, "Baru", "Ani", true},
    };
    linkPartner(QStringLiteral("S1"), QStringLiteral("S"));
    exec(QStringLiteral("update Inv_Supplier set Currency='IDR'"));
    addContact(QStringLiteral("S1"), QStringLiteral("Ani"));
    // The cases share the rows set up above, and their order matters: the refused row leaves the
    // stored name at "Nama S1", while the second case changes it to "Baru".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsSupplier sup;
        sup.OpenData();
        frmSupplierIn entry;
        QSignalSpy closed(&entry, &frmSupplierIn::MeClose);
        onNextModal([&](QWidget* dlg) {
            WindowDriver e(dlg);
            e.show();
            e.type("txtEntri1", "Baru");
            e.get<QTabWidget>("SSTab1")->setCurrentIndex(1);
            e.click("Command1_1");
            e.type("txtEntriDtl0", "Diubah");
            prompter.answer(true);
            // Set just before the click so that counting starts with the save. Its first statement
            // writes the supplier's row and its second the contact.
            cnn().failStatement(c.failing);
            e.click("cmdSave");
            cnn().failStatement(0);
            EXPECT_EQ(prompter.takeTexts().size(), 2);  // the question and the error
            // Only the refused row leaves the window open. It then has to be closed here, as
            // ShowMe would otherwise not return, and since the changes are still unsaved a Yes is
            // queued for the question.
            if (dlg->isVisible()) {
                // What was typed is still unsaved: Cancel asks before it goes.
                prompter.answer(true);
                e.click("cmdCancel");
                EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
            }
        });
        entry.ShowMe(&sup, false);
        ASSERT_EQ(closed.size(), 1);
        EXPECT_EQ(closed.at(0).at(0).toBool(), c.saved);
        EXPECT_EQ(scalar(QStringLiteral("select Vendor_Name from Inv_Supplier")).toString(), QLatin1String(c.storedName));
        // The contact reads Ani in both cases. Either the save never got to it or its write was
        // refused, so "Diubah" is not stored.
        EXPECT_EQ(contacts(QStringLiteral("S1")), QStringList{QLatin1String(c.contact) + QStringLiteral("|Ani@x")});
    }
}

// The checks before a save, in their order; each stops with its alert and its focus, and writes nothing.
TEST_P(PartnerEntry, SupplierChecksStopTheSaveInOrder)
{
    struct Case {
        const char* name;
        bool isNew, currencies;
        const char *code, *vendorName;
        const char* alert;
        const char* focus;
    };
    const Case cases[] = {
        {"no code", true, true, "", "Nama", "Kode Vendor tidak boleh kosong...!!!", "txtEntri0"},
        {"blank code", true, true, "   ", "Nama", "Kode Vendor tidak boleh kosong...!!!", "txtEntri0"},
        {"blank name", true, true, "S9", "   ", "Nama Vendor tidak boleh kosong...!!!", "txtEntri1"},
        {"no currencies", true, false, "S9", "Nama", "Mata Uang tidak boleh kosong...!!!", "cboUang"},
        // Editing a supplier whose currency is not listed: the list is disabled, the focus stays on the
        // clicked save button.
        {"unlisted currency", false, true, nullptr, "Nama", "Mata Uang tidak boleh kosong...!!!", "cmdSave"},
    };
    linkPartner(QStringLiteral("S1"), QStringLiteral("S"));
    exec(QStringLiteral("update Inv_Supplier set Currency='EUR'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.currencies)
            exec(QStringLiteral("delete from Inv_Currency"));
        clsSupplier sup;
        sup.OpenData();
        frmSupplierIn entry;
        onNextModal([&](QWidget* dlg) {
            WindowDriver e(dlg);
            e.show();
            // A null code means that the box is left alone, because the code is read-only when a
            // supplier is edited. An empty text, in contrast, is really typed.
            if (c.code)
                e.type("txtEntri0", QLatin1String(c.code));
            e.type("txtEntri1", QLatin1String(c.vendorName));
            e.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), QStringList{QLatin1String(c.alert)});
            EXPECT_EQ(e.focusedName(), QLatin1String(c.focus));
            // What was typed goes unsaved: Cancel asks first.
            const bool typed = entry.hasUnsavedChanges();
            if (typed)
                prompter.answer(true);
            e.click("cmdCancel");
            EXPECT_EQ(prompter.takeTexts(), typed ? QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"} : QStringList());
        });
        entry.ShowMe(&sup, c.isNew);
        // Checked after each case: the stored supplier keeps its name and no contact has been
        // added, so the alert stopped the save before it wrote anything.
        EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Supplier where Vendor_Name='Nama S1'")), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_C")), 0);
    }
}

TEST_P(PartnerEntry, AddingShowsTheDefaultsAndIsRefusedUntilThePartnerIsLinked)
{
    // Not opened, since adding starts from the window's defaults and needs no stored row.
    clsSupplier sup;
    frmSupplierIn entry;
    QSignalSpy closed(&entry, &frmSupplierIn::MeClose);
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Add Data Vendor"));
        EXPECT_EQ(e.focusedName(), QStringLiteral("txtEntri0"));
        // The defaults of a new supplier are 30 days and IDR. The currency can still be chosen
        // here, unlike in an edit.
        EXPECT_EQ(e.text("tdbNum"), QStringLiteral("30"));
        EXPECT_EQ(e.text("cboUang"), QStringLiteral("IDR"));
        EXPECT_TRUE(e.enabled("cboUang"));
        // There is no partner yet whose contacts could be browsed, so the buttons are all off, but
        // the boxes accept a first contact.
        EXPECT_EQ(buttons(e), QStringLiteral("0000000"));
        EXPECT_FALSE(e.get<QLineEdit>("txtEntriDtl0")->isReadOnly());
        // Codes are turned into capitals while they are typed.
        e.type("txtEntri0", "s9");
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("S9"));
        // A pasted name cut at the column's limit in the middle of an emoji keeps no half of it.
        QApplication::clipboard()->setText(QString(99, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80"));
        // QString holds the emoji as two units, which makes 99 + 2 = 101. A plain cut at 100 would
        // keep the first half alone, so the box has to drop the whole character and end at 99.
        e.focus("txtEntri1");
        e.key("txtEntri1", Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.text("txtEntri1"), QString(99, QLatin1Char('a')));
        e.type("txtEntriDtl0", "Kontak");
        prompter.answer(true);
        e.click("cmdSave");
        const QStringList texts = prompter.takeTexts();
        // The first text is the question whether to save, the second the refusal. The size is
        // asserted because reading the second entry of a shorter list would not be valid.
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(texts.at(1).contains(QStringLiteral("link the partner first")));
        EXPECT_EQ(e.text("txtEntri0"), QStringLiteral("S9"));  // the window keeps what was typed
        prompter.answer(true);  // ... and Escape asks before it goes
        e.key("txtEntri0", Qt::Key_Escape);
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Data belum disimpan, tutup tanpa menyimpan perubahan... ?"});
    });
    entry.ShowMe(&sup, true);
    ASSERT_EQ(closed.size(), 1);
    EXPECT_FALSE(closed.at(0).at(0).toBool());
    // The contact was typed too, but with the supplier's row refused neither table may have gained
    // anything.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Supplier")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP_C")), 0);
}

TEST_P(PartnerEntry, CustomerListsSalesTermsAndChecks)
{
    linkPartner(QStringLiteral("C1"), QStringLiteral("C"));
    linkPartner(QStringLiteral("C1"), QStringLiteral("C"), QStringLiteral("OTH"), QStringLiteral("X"));
    // The company's rows kept another limit than the register's (1500), the one the credit check reads.
    exec(QStringLiteral("update Inv_Customer set Currency='USD', AreaCode='A2', DiscId='D1', PriceType='3', "
                        "\"Limit\"=700, CustNote='lama'"));
    exec(QStringLiteral("update Inv_BP set \"Limit\"=1500 where BP_Id='C1'"));

    // Adding: the defaults of every list and of the sales terms.
    {
        // In a block of its own, so that this window and its customer are gone before the edit
        // below starts.
        clsCustomer cust;
        frmCustomerIn entry;
        onNextModal([&](QWidget* dlg) {
            WindowDriver e(dlg);
            e.show();
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Add Data Customer"));
            EXPECT_EQ(entries(e.get<QComboBox>("cboRayon")), (QStringList{"A1", "A2"}));
            EXPECT_EQ(entries(e.get<QComboBox>("cboDisc")), (QStringList{"D1", "D2"}));  // this company's schemes
            EXPECT_EQ(e.text("cboUang"), QStringLiteral("IDR"));
            EXPECT_EQ(e.text("cboRayon"), QStringLiteral("A1"));
            // D2 is preselected even though D1 stands first in the list, so the default scheme is
            // not simply the top entry.
            EXPECT_EQ(e.text("cboDisc"), QStringLiteral("D2"));
            EXPECT_EQ(e.text("tdbNum"), QStringLiteral("30"));
            EXPECT_EQ(number(e, "tdbLimit0"), QStringLiteral("0.00"));
            EXPECT_EQ(e.text("txtCatatan"), QString());
            // A new customer starts at the first price level. The index is added to the message to
            // tell which box was wrong.
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(e.checked(QStringLiteral("ChkHarga%1").arg(i)), i == 0) << i;
            EXPECT_EQ(buttons(e), QStringLiteral("0000000"));
            e.click("cmdCancel");
        });
        entry.ShowMe(&cust, true);
    }

    // Editing: the stored terms shown, the level moved by clicks, the area checked before the currency.
    clsCustomer cust;
    cust.OpenData();
    frmCustomerIn entry;
    onNextModal([&](QWidget* dlg) {
        WindowDriver e(dlg);
        e.show();
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit Data Customer"));
        EXPECT_EQ(e.text("cboUang"), QStringLiteral("USD"));
        EXPECT_FALSE(e.enabled("cboUang"));
        EXPECT_EQ(e.text("cboRayon"), QStringLiteral("A2"));
        EXPECT_EQ(e.text("cboDisc"), QStringLiteral("D1"));
        // The register's 1500 and not the 700 in the company's row: the window takes the limit
        // from the partner.
        EXPECT_EQ(number(e, "tdbLimit0"), QStringLiteral("1500.00"));
        EXPECT_EQ(e.text("txtCatatan"), QStringLiteral("lama"));
        e.get<QTabWidget>("SSTab1")->setCurrentIndex(2);
        // Writes the six price boxes as digits, so the stored level 3 reads 000100, counted from
        // 0. A string with more than one 1 would mean that two levels are ticked at once.
        auto ticked = [&] {
            QString out;
            for (int i = 0; i < 6; ++i)
                out += e.checked(QStringLiteral("ChkHarga%1").arg(i)) ? QLatin1Char('1') : QLatin1Char('0');
            return out;
        };
        EXPECT_EQ(ticked(), QStringLiteral("000100"));
        e.click("ChkHarga3");  // the ticked level stays ticked
        EXPECT_EQ(ticked(), QStringLiteral("000100"));
        // The boxes work like radio buttons: ticking level 5 clears level 3.
        e.click("ChkHarga5");
        EXPECT_EQ(ticked(), QStringLiteral("000001"));
        e.choose("cboDisc", "D2");
        // One above the highest limit allowed, 999,999,999,999,999, which is accepted further
        // down.
        e.type("tdbLimit0", "1000000000000000");
        // Made of apostrophes only, so a note that was escaped twice or cut short would no longer
        // equal the same 10,000 characters in the check after the save.
        e.get<QPlainTextEdit>("txtCatatan")->setPlainText(QString(10000, QLatin1Char('\'')));
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Limit tidak boleh lebih dari 999,999,999,999,999...!!!")});
        EXPECT_EQ(e.focusedName(), QStringLiteral("tdbLimit0"));
        e.type("tdbLimit0", "999999999999999");

        // No area: its alert comes before the currency's.
        e.get<QComboBox>("cboRayon")->setCurrentIndex(-1);
        // The earlier alerts have left the window open with its entries, so only the area is
        // missing now.
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Rayon customer tidak boleh kosong...!!!")});
        EXPECT_EQ(e.focusedName(), QStringLiteral("cboRayon"));
        e.choose("cboRayon", "A1");
        prompter.answer(true);
        e.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    });
    entry.ShowMe(&cust, false);
    // The five changed values are checked together with the currency, which was locked and has to
    // be unchanged. The note goes in as a parameter, so its apostrophes need no quoting here.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Customer where PTID='GEN' and AreaCode='A1' and DiscId='D2' "
                                   "and PriceType='5' and \"Limit\"=999999999999999 and Currency='USD' and CustNote=?"),
                    {QString(10000, QLatin1Char('\''))}),
              1);
    // The other company keeps its own terms; the limit is the partner's one, in step everywhere.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Customer where PTID='OTH' and AreaCode='A2' and DiscId='D1' "
                                   "and PriceType='3' and \"Limit\"=999999999999999 and CustNote='lama'")),
              1);
    // The limit is kept once for the partner, so saving it in one company's window also changes
    // the register.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_BP where BP_Id='C1' and \"Limit\"=999999999999999")), 1);
    // The credit check reads the limit the entry showed and wrote.
    clsCustomer check;
    // An amount one below the limit is not over it, and the call leaves Limit at 0. The 1e15 that
    // follows is one above, so the answer is true and Limit holds the figure exceeded. A double
    // keeps whole numbers of this size exactly, so a difference of one counts.
    EXPECT_FALSE(check.IsLimit(QStringLiteral("C1"), 999999999999998));
    EXPECT_DOUBLE_EQ(check.Limit, 0.0);
    EXPECT_TRUE(check.IsLimit(QStringLiteral("C1"), 1e15));
    EXPECT_DOUBLE_EQ(check.Limit, 999999999999999.0);
}

// The stored price level as the boxes show it and as a save writes it back.
TEST_P(PartnerEntry, CustomerPriceLevelRoundTrip)
{
    // The stored level, the boxes it ticks, and the level that a save without further changes
    // writes back.
    struct Case {
        const char* stored;
        const char* ticked;
        const char* saved;
    };
    const Case cases[] = {
        {"3", "000100", "3"},
        {"7", "000000", ""},  // no box for it: none ticked, saved empty
        {"", "100000", "0"},   // empty counts as the first level
        {"x", "100000", "0"},
    };
    linkPartner(QStringLiteral("C1"), QStringLiteral("C"));
    // Currency and area are filled in because the checks before a save would otherwise stop it.
    exec(QStringLiteral("update Inv_Customer set Currency='IDR', AreaCode='A1'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored afresh for each case, so the level that the previous save wrote back does not
        // matter.
        exec(QStringLiteral("update Inv_Customer set PriceType=?"), {QLatin1String(c.stored)});
        clsCustomer cust;
        cust.OpenData();
        frmCustomerIn entry;
        onNextModal([&](QWidget* dlg) {
            WindowDriver e(dlg);
            e.show();
            QString ticked;
            for (int i = 0; i < 6; ++i)
                ticked += e.checked(QStringLiteral("ChkHarga%1").arg(i)) ? QLatin1Char('1') : QLatin1Char('0');
            EXPECT_EQ(ticked, QLatin1String(c.ticked));
            // Nothing is changed in the window, yet the save still asks, so a Yes has to be ready.
            prompter.answer(true);
            e.click("cmdSave");
            prompter.take();
        });
        entry.ShowMe(&cust, false);
        // COALESCE turns a null into an empty text, so a level saved as empty passes whether the
        // column holds null or an empty string.
        EXPECT_EQ(scalar(QStringLiteral("select COALESCE(PriceType, '') from Inv_Customer")).toString(), QLatin1String(c.saved));
    }
}

}  // namespace

// GoogleTest builds a new fixture object for each test and parameter, so SetUp writes its lists
// again before each run and no test can count on rows left by another.
ERP_DB_TEST_SUITE(PartnerEntry);
