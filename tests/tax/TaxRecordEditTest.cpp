/*
 * Opens the tax record editor of a payable invoice and checks what it loads, what it asks before
 * saving and what it stores. Set-up ties tax record TX1 to invoice AP-1; open() drives the modal
 * window and returns what the close handler heard, and stored() reads TX1 back as one string to
 * compare. Answers are queued on the prompter before the save click that needs them. The last test
 * starts from the payable invoice list instead and covers the cases in which its button refuses.
 */
#include "DbTest.h"
#include "PastedTexts.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "masters/partners/PartnerLinks.h"
#include "payables/frmAP.h"
#include "platform/ui/ToolBar.h"
#include "tax/TaxMenus.h"

#include <QAction>
#include <QComboBox>
#include <QTableView>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include "QStringPrinters.h"

using testsupport::onNextModal;
using testsupport::WindowDriver;

// The input-tax record of payable invoice AP-1 (USD), opened as the payable list opens it.
class TaxRecordEdit : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerTaxWindows();
        // Short lists of our own in place of the shipped ones.
        for (const char* sql : {"delete from Setpilih where Kode in ('92','93')",
                                "insert into Setpilih (Kode, no, Ket) values ('93', 1, '01 - Kepada pihak lain')",
                                "insert into Setpilih (Kode, no, Ket) values ('93', 2, '07 - Fasilitas')",
                                "insert into Setpilih (Kode, no, Ket) values ('92', 1, '0 - Normal')",
                                "insert into Setpilih (Kode, no, Ket) values ('92', 2, '1 - Pengganti')",
                                "insert into Inv_Currency_Detail (Currency_Id, CurTipe, CurDate, ForexRate, NoKMK, TglKMK) "
                                "values ('USD', '1', '2026-03-01', 15000, 'KMK-1', '2026-02-27')",
                                "insert into Inv_Currency_Detail (Currency_Id, CurTipe, CurDate, ForexRate, NoKMK, TglKMK) "
                                "values ('USD', '1', '2026-04-01', 15100, 'KMK-2', '2026-03-30')"})
            ASSERT_TRUE(cnn().execute(QString::fromLatin1(sql))) << cnn().errorText().toStdString();
        // The values are picked to tell sources apart: kind 07 has an entry in the short lists
        // above while 9 has none, and the rate 15000.5 equals neither decree's rate, so a save
        // that replaced it would show.
        ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, TaxDate, TaxRate, TaxJenis, "
                                                 "TaxTipe, TaxForm) values (?, ?, 'TX1', '010.000-26.00000001', 'B', '2026-03-10', "
                                                 "15000.5, '07', '9', 'SDH')"),
                                  {sPTID, sLOID}));
        // This row is the link from the invoice number to TX1. AP-9 has no such row, which is what
        // the refusal test relies on.
        ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_Tax_Detail (PTID, LOID, Autono, DocNo, DocTipe) values (?, ?, 'TX1', 'AP-1', 'B')"),
                                  {sPTID, sLOID}));
    }
    void TearDown() override
    {
        // The opener sits in a singleton registry and would otherwise outlast this test.
        OpenerRegistry::instance().remove(QStringLiteral("frmAPEditFP"));
        DbTest::TearDown();
    }
    // Opens the edit of `number`; the close handler's answer.
    bool open(const QString& number, const std::function<void(WindowDriver&)>& drive)
    {
        // Stays false if the close handler is never called, so a true result proves that a save
        // was reported.
        bool saved = false;
        onNextModal([&](QWidget* dlg) {
            WindowDriver w(dlg);
            w.show();
            drive(w);
            // A refused save leaves the modal window up, and the registry call below would then
            // not return; cancelling ends it. After a successful save the window is already gone
            // and the click is skipped.
            if (dlg->isVisible())
                w.click("cmdCancel");
        });
        EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmAPEditFP"),
                                                    {{QStringLiteral("number"), number}, {QStringLiteral("currency"), QStringLiteral("USD")}},
                                                    [&](bool s, const QVariantMap&) { saved = s; }));
        return saved;
    }
    // Joins the columns with bars in a fixed order, number first, so a test can compare the whole
    // record at once or cut out the number with section().
    QString stored()
    {
        auto rs = cnn().query(QStringLiteral("select TaxNo, TaxDate, TaxJenis, TaxTipe, TaxForm, TaxRate from Inv_Tax where Autono='TX1'"));
        rs->MoveFirst();
        // The first ten characters are the date as yyyy-MM-dd, whether or not the database returns
        // a time behind it.
        return QStringList{rs->text(QStringLiteral("TaxNo")), rs->text(QStringLiteral("TaxDate")).left(10), rs->text(QStringLiteral("TaxJenis")),
                           rs->text(QStringLiteral("TaxTipe")), rs->text(QStringLiteral("TaxForm")), rs->text(QStringLiteral("TaxRate"))}
            .join(QLatin1Char('|'));
    }
};
ERP_DB_TEST_SUITE(TaxRecordEdit);

TEST_P(TaxRecordEdit, LoadsTheRecordAndSavesTheKindsItShows)
{
    const bool saved = open(QStringLiteral("AP-1"), [&](WindowDriver& w) {
        EXPECT_EQ(w.text("txtTaxNo"), QStringLiteral("010.000-26.00000001"));
        EXPECT_EQ(w.text("dtpTax"), QStringLiteral("10-03-2026"));
        EXPECT_EQ(w.text("txtAuto"), QStringLiteral("TX1"));
        EXPECT_FALSE(w.enabled("txtAuto"));
        // The stored 07 is shown as the whole list entry, although the record holds just the code.
        EXPECT_EQ(w.text("cboJenisTrans"), QStringLiteral("07 - Fasilitas"));
        // A code no entry carries is kept as an entry of its own.
        EXPECT_EQ(w.text("cboJenisFak"), QStringLiteral("9"));
        EXPECT_TRUE(w.checked("optSDH"));
        // The decree in force at the tax date, not the later one.
        EXPECT_EQ(w.text("txtKMKNo"), QStringLiteral("KMK-1"));
        EXPECT_EQ(w.text("tglKMK"), QStringLiteral("27 Feb 2026"));
        // The blank entry stores an empty kind; the form follows the option.
        w.choose("cboJenisTrans", QString());
        w.click("optSTD");
        // One day later is still before the decree of 1 April, so the move tests the stored date
        // alone.
        w.get<QDateEdit>("dtpTax")->setDate(QDate(2026, 3, 11));
        w.click("cmdSave");
    });
    EXPECT_TRUE(saved);
    // The empty place between two bars is the cleared kind. The 9 is written back although no list
    // entry carries it, and the rate keeps its stored 15000.5 instead of taking the decree's
    // 15000.
    EXPECT_EQ(stored(), QStringLiteral("010.000-26.00000001|2026-03-11||9|STD|15000.5"));
}

TEST_P(TaxRecordEdit, TheNumbersFormIsAskedAboutTwice)
{
    struct Case {
        const char* typed;
        QList<bool> answers;
        QStringList questions;
        const char* storedNumber;  // null: nothing saved
    };
    // The two questions come in this order: first the form, then the length.
    const QString format = QStringLiteral("Format No Faktur 999.999-99.99999999, Lanjutkan Penyimpanan ?");
    const QString length = QStringLiteral("No Faktur Pajak Yang dimasukkan tidak cocok, Lanjutkan Penyimpanan?");
    // A number of the right form has 19 characters. One that misses the form but has that length,
    // such as the comma or the letter A, raises the first question alone; the 16 bare digits raise
    // both. A No at either question stores nothing. Blanks around the number are dropped before
    // the check, so the first case asks nothing.
    const QList<Case> cases{
        {"  010.000-26.00000002 ", {}, {}, "010.000-26.00000002"},
        {"0100002600000003", {true, false}, {format, length}, nullptr},
        {"0100002600000004", {true, true}, {format, length}, "0100002600000004"},
        {"010.000-26.0000000A", {false}, {format}, nullptr},
        {"010,000-26.00000005", {true}, {format}, "010,000-26.00000005"},
        {"O'B\\1", {true, true}, {format, length}, "O'B\\1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases work on the same record one after another, so the state to compare with is
        // read anew in each pass.
        const QString before = stored();
        const bool saved = open(QStringLiteral("AP-1"), [&](WindowDriver& w) {
            w.type("txtTaxNo", QString::fromLatin1(c.typed));
            // The answers are given out in the order in which they are queued, so the list has to
            // follow the order of the questions.
            for (bool a : c.answers)
                prompter.answer(a);
            w.click("cmdSave");
            EXPECT_EQ(prompter.takeTexts(), c.questions);
            if (!c.storedNumber) {
                // After a No the cursor goes back to the number, ready for a correction.
                EXPECT_EQ(w.focusedName(), QStringLiteral("txtTaxNo"));
            }
        });
        EXPECT_EQ(saved, c.storedNumber != nullptr);
        if (c.storedNumber)
            EXPECT_EQ(stored().section(QLatin1Char('|'), 0, 0), QString::fromLatin1(c.storedNumber));
        else
            EXPECT_EQ(stored(), before);
    }
}

// A tax number keeps no half of a surrogate pair, pasted (the box drops it) or held by the box (the save drops
// it); an emoji, a quote and a backslash are stored as they are (after the two questions about its form).
TEST_P(TaxRecordEdit, ATaxNumberIsStoredWithoutAHalfCharacter)
{
    using testsupport::Entry;
    // The test works out for itself whether a number has the right form, because the pasted texts
    // come from a shared list that does not say so.
    static const QRegularExpression form(QStringLiteral("^\\d{3}\\.\\d{3}-\\d{2}\\.\\d{8}$"));
    for (const Entry entry : {Entry::Pasted, Entry::Held}) {
        for (const testsupport::PastedText& c : testsupport::pastedTaxNumbers()) {
            SCOPED_TRACE(std::string(testsupport::entryName(entry)) + " " + c.name);
            const bool saved = open(QStringLiteral("AP-1"), [&](WindowDriver& w) {
                // Shows where the text is cleaned: a pasted one is already clean in the box, while
                // a held one is still shown as given, and the save has to drop the half character.
                EXPECT_EQ(testsupport::enter(w, QStringLiteral("txtTaxNo"), c.pasted, entry), entry == Entry::Pasted ? c.stored : c.pasted);
                const bool asked = !form.match(c.stored).hasMatch();
                // Two answers for each text that misses the form: such a text is expected to miss
                // the length of 19 as well, so an entry in the shared list with a wrong form but
                // 19 characters would break the count below.
                if (asked) {
                    prompter.answer(true);
                    prompter.answer(true);
                }
                w.click("cmdSave");
                EXPECT_EQ(prompter.takeTexts().size(), asked ? 2 : 0);
            });
            EXPECT_TRUE(saved);
            // The number is cut out at the first bar, so a pasted text that keeps a bar could not
            // be compared this way.
            EXPECT_EQ(stored().section(QLatin1Char('|'), 0, 0), c.stored);
        }
    }
}

TEST_P(TaxRecordEdit, AnInvoiceWithoutATaxRecordIsRefused)
{
    // The window does open for an invoice without a record, with empty boxes; the refusal comes at
    // the save.
    const bool saved = open(QStringLiteral("AP-9"), [&](WindowDriver& w) {
        EXPECT_EQ(w.text("txtTaxNo"), QString());
        EXPECT_EQ(w.text("txtAuto"), QString());
        w.type("txtTaxNo", "010.000-26.00000009");
        w.click("cmdSave");
        EXPECT_EQ(prompter.takeTexts(), QStringList{"Faktur Pajak ini tidak pernah di input di Nota Hutang...!!!"});
        // The window stays up after the message, so it is open() that cancels it, and the close
        // handler reports false.
        EXPECT_TRUE(w.window()->isVisible());
    });
    EXPECT_FALSE(saved);
}

// "Edit FP" of the payable invoice list opens this window on the list's current invoice, with the edit right
// and only for an invoice dated after the close date.
TEST_P(TaxRecordEdit, ThePayableListsEditFpOpensTheRecordOfItsCurrentInvoice)
{
    sys().setToday(QDate(2026, 3, 10));
    // The close date lies before the invoice's date of 10 March, so the period is open for the
    // first attempt.
    dCloseDate = QDate(2026, 1, 31);
    ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name, Terms) values ('V1', 'PT Pemasok', 30)")));
    ASSERT_TRUE(PartnerLinks::Link({QStringLiteral("V1")}, QStringLiteral("S"))) << sErrMsg.toStdString();
    ASSERT_TRUE(cnn().execute(QStringLiteral("insert into Inv_AP (PTID, LOID, Tipe, NoFaktur, TglFaktur, GLDate, Vendor_Id, Currency_Id, "
                                             "Rate, JlhFaktur, Posted) values (?, ?, 'B', 'AP-1', ?, ?, 'V1', 'USD', 15000, 100, 1)"),
                              {sPTID, sLOID, QDate(2026, 3, 10), QDate(2026, 3, 10)}))
        << cnn().errorText().toStdString();
    frmAP list;
    list.ShowMe();
    WindowDriver(&list).show();
    ASSERT_EQ(list.tdbGrid->model()->rowCount(), 1);
    QAction* editFp = list.tlbMenu->button(QStringLiteral("tlbEditFP"));
    ASSERT_TRUE(editFp && editFp->isEnabled()) << "the editor is registered";
    QString shown;
    // The number is copied out while the window exists and compared after it has closed;
    // cancelling leaves the record as it was.
    onNextModal([&](QWidget* dlg) {
        WindowDriver w(dlg);
        shown = w.text("txtTaxNo");
        w.click("cmdCancel");
    });
    editFp->trigger();
    WindowDriver::settle();
    EXPECT_EQ(shown, QStringLiteral("010.000-26.00000001"));
    // An action still pending would mean that no modal window ever took it, so nothing had opened.
    EXPECT_FALSE(testsupport::modalActionsPending());

    // Dated on the close date: nothing opens, and the operator is told why.
    dCloseDate = QDate(2026, 3, 10);
    // Invoice and close date are now the same day, which pins the border: the closed period
    // includes the close date itself.
    editFp->trigger();
    WindowDriver::settle();
    EXPECT_EQ(prompter.takeTexts(), QStringList{"Transaksi Periode ini Telah ditutup...!!!"});
    EXPECT_FALSE(testsupport::modalActionsPending());
    // Set back, so that the closed period cannot be the reason for the next refusal.
    dCloseDate = QDate(2026, 1, 31);
    // Without the edit right of INV_AP: the refusal, nothing opens.
    ASSERT_TRUE(cnn().execute(QStringLiteral("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                                             "values ('NOEDIT', 'INV_AP', 1, 0, 1, 1, 1, 1)")));
    // In this group koreksi is the one right set to 0, so the refusal can be put down to the
    // missing edit right.
    sUserGroup = QStringLiteral("NOEDIT");
    editFp->trigger();
    WindowDriver::settle();
    const QStringList refused = prompter.takeTexts();
    ASSERT_EQ(refused.size(), 1);
    // The start of the message is enough here; the rest of its wording is not pinned.
    EXPECT_TRUE(refused[0].startsWith(QStringLiteral("Maaf, anda tidak berhak"))) << refused[0].toStdString();
    list.closeWindow();
}
