// The payable validation's data class on both backends: its list with the cash paid, its states through
// posting, approval and delete, and what the finance side has taken over.
#include "APFixture.h"

#include "TableContents.h"
#include "payables/PayAPSave.h"
#include "payables/clsPayAP.h"

#include <QRegularExpression>

#include <optional>

namespace {

// These tests work on clsPayAP without any window: the helpers write validations, their lines and
// cash notes with SQL, the class lists, posts, approves or deletes them, and the state is read
// back from the tables. A validation's state is kept in two header columns, Posted and Approve_By,
// while cash notes point to it through the Voucher of their lines. Approval works on the current
// row of an opened list, so the list has to be opened and positioned first; posting takes a range
// of dates and numbers, and deletion a number.
class PayAPData : public APTest {
protected:
    // Writes the note's header once, so a second call with the same number adds just a line; such
    // a line needs its own `seq`. The sign picks the column: 300 is stored as Debet 300, and -200
    // as Kredit 200.
    void addCashNote(const QString& nota, const QString& voucher, double amount, int seq = 1)
    {
        if (count("select count(*) from Fin_CashNote where Nota=?", {nota}) == 0)
            exec("insert into Fin_CashNote (PTID, LOID, Nota, TGL, NoteType) values (?, ?, ?, ?, 'K')", {sPTID, sLOID, nota, QDate(2026, 3, 9)});
        exec("insert into Fin_CashNoteLine (PTID, LOID, Nota, SeqNo, Voucher, Debet, Kredit) values (?, ?, ?, ?, ?, ?, ?)",
             {sPTID, sLOID, nota, seq, voucher, amount > 0 ? amount : 0.0, amount < 0 ? -amount : 0.0});
    }
    // A validation header of V1 in IDR; approved by `approver` when not empty (NULL otherwise).
    void header(const QString& payNo, const QDate& date, bool posted, const QString& approver, const QString& vendor = QStringLiteral("V1"))
    {
        exec("insert into Inv_Validasi_Hutang (PTID, LOID, PayNo, PayDate, Vendor_Id, Currency_Id, Rate, Posted, Keterangan, "
             "Operator, Approve_By) values (?, ?, ?, ?, ?, 'IDR', 1, ?, 'bayar', 'SAVER', ?)",
             {sPTID, sLOID, payNo, date, vendor, posted ? 1 : 0, approver.isEmpty() ? QVariant() : QVariant(approver)});
    }
    void line(const QString& payNo, const QString& tipe, double amount, double ppn)
    {
        // The home currency totals are twice the document's amounts although the header's rate is
        // 1. A list that mixed up the two sets of columns, or worked one out from the other, would
        // show it.
        exec("insert into Inv_Validasi_Hutang_Detail (PTID, LOID, PayNo, InvoiceNo, Tipe, Keterangan, Amount, PPN, TotalDPP_IDR, "
             "TotalPPN_IDR) values (?, ?, ?, 'X', ?, '', ?, ?, ?, ?)",
             {sPTID, sLOID, payNo, tipe, amount, ppn, amount * 2, ppn * 2});
    }
    // A row becomes number, supplier, net, net in home currency and cash paid. NULL nets are
    // written as "-", which keeps a validation without lines apart from one whose lines add up to
    // 0.00.
    QStringList listRows(clsPayAP& v)
    {
        QStringList out;
        db::Recordset* rs = v.DataSource(0);
        if (!rs || !rs->isOpen())
            return {QStringLiteral("<closed>")};
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            const QVariant net = rs->value(QStringLiteral("Jumlah")), home = rs->value(QStringLiteral("JumlahIDR"));
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(rs->text(QStringLiteral("PayNo")), rs->text(QStringLiteral("Vendor_Name")),
                            net.isNull() ? QStringLiteral("-") : QString::number(net.toDouble(), 'f', 2),
                            home.isNull() ? QStringLiteral("-") : QString::number(home.toDouble(), 'f', 2))
                       .arg(rs->number(QStringLiteral("Bayar")), 0, 'f', 2);
        }
        return out;
    }
    // The validation's state as "posted|approver".
    QString state(const QString& payNo)
    {
        // A missing row reads "gone", so a delete can be checked like any other state. A NULL
        // approver reads as empty text: an entered validation is "0|", an approved and posted one
        // "1|BOSS".
        auto rs = cnn().query(QStringLiteral("select Posted, Approve_By from Inv_Validasi_Hutang where PayNo=?"), {payNo});
        if (rs->Eof())
            return QStringLiteral("gone");
        return QStringLiteral("%1|%2").arg(rs->number(QStringLiteral("Posted")), 0, 'f', 0).arg(rs->text(QStringLiteral("Approve_By")));
    }
    // Opens the list of March on the row of `payNo`.
    void onRow(clsPayAP& v, const QString& payNo)
    {
        v.Periode1 = QDate(2026, 3, 1);
        v.Periode2 = QDate(2026, 3, 31);
        v.OpenData();
        db::Recordset* rs = v.DataSource(0);
        // Stops with the cursor on the wanted row, which is the one ApproveTrans acts on. If the
        // number is not in the list, the cursor is left at the end.
        for (rs->MoveFirst(); !rs->Eof() && rs->text(QStringLiteral("PayNo")) != payNo;)
            rs->MoveNext();
    }
};
ERP_DB_TEST_SUITE(PayAPData);

TEST_P(PayAPData, TheListCarriesTheNetsAndTheCashPaidAndKeepsToItsPeriodAndSupplier)
{
    header("VH-1", QDate(2026, 3, 1), false, "");
    // VH-1 nets to 1000 + 110 - 200 - 22 = 888, and to 1776 in home currency because the helper
    // doubles the totals.
    line("VH-1", "B", 1000, 110);
    line("VH-1", "R", -200, -22);
    header("VH-2", QDate(2026, 3, 31), true, "BOSS", "V2");  // the last day, without lines
    header("VH-3", QDate(2026, 4, 1), false, "");
    // One line lands in Debet and the other in Kredit, yet the list shows 300 + 200 = 500 paid:
    // both sides count by their size and do not cancel out to 100.
    addCashNote("KK-1", "VH-2", 300);
    addCashNote("KK-2", "VH-2", -200, 2);
    clsPayAP v;
    v.Periode1 = QDate(2026, 3, 1);
    v.Periode2 = QDate(2026, 3, 31);
    v.OpenData();
    EXPECT_EQ(listRows(v), (QStringList{"VH-2|CV Kedua|-|-|500.00", "VH-1|PT Pemasok|888.00|1776.00|0.00"}));
    EXPECT_EQ(v.ListField().size(), 13);
    EXPECT_EQ(v.ListFields().size(), 9);
    v.FirstRec();
    v.GetData();
    EXPECT_EQ(v.NoFaktur, QStringLiteral("VH-2"));
    EXPECT_EQ(v.VENDOR_ID, QStringLiteral("V2"));
    EXPECT_EQ(v.ApproveBy, QStringLiteral("BOSS"));
    EXPECT_TRUE(v.Posted);
    v.NextRec();
    v.GetData();
    EXPECT_EQ(v.ApproveBy, QString()) << "NULL reads empty";
    EXPECT_DOUBLE_EQ(v.JUMLAH, 888);
    // Narrows the list to one supplier by its code; VH-2 of V2 drops out although it lies in the
    // period.
    v.ID = QStringLiteral("V1");
    v.OpenData();
    EXPECT_EQ(listRows(v), QStringList{"VH-1|PT Pemasok|888.00|1776.00|0.00"});
    // The lines of one validation open in data source 1, beside the list in 0; source 2 must stay
    // closed.
    v.OpenDataDtl(QStringLiteral("VH-1"));
    EXPECT_EQ(v.DataSource(1)->RecordCount(), 2);
    EXPECT_FALSE(v.DataSource(2)->isOpen());

    EXPECT_TRUE(v.FindData(QStringLiteral("VH-2")));
    EXPECT_EQ(v.Vendor_Name, QStringLiteral("CV Kedua"));
    // The find before it succeeded on VH-2, so number, approver and posted flag had values to
    // lose. A failed find has to clear them and put the rate back to 1.
    EXPECT_FALSE(v.FindData(QStringLiteral("VH-9")));
    EXPECT_EQ(v.NoFaktur, QString());
    EXPECT_EQ(v.ApproveBy, QString());
    EXPECT_EQ(v.Tanggal, QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(v.Kurs, 1);
    EXPECT_FALSE(v.Posted);
}

TEST_P(PayAPData, PostApproveAndDeleteFollowTheValidationsState)
{
    // The states: entered, approved, posted, posted without approval (a save at net 0), paid (a cash note).
    struct Case {
        const char* name;
        bool posted;
        const char* approver;
        bool paid;
        const char* afterPost;    // state after Post(true)
        const char* afterUnpost;  // state after Post(false)
        bool deleted;
        // What isPost must answer for the state as set up, before any posting run. It is true for
        // each posted case, whether or not a cash note has paid it.
        bool takenOver;
    } const cases[] = {
        {"entered", false, "", false, "0|", "0|", true, false},
        {"approved", false, "BOSS", false, "1|BOSS", "0|BOSS", true, false},
        {"posted", true, "BOSS", false, "1|BOSS", "0|BOSS", false, true},
        {"posted, not approved", true, "", false, "1|", "0|", false, true},
        {"paid", true, "BOSS", true, "1|BOSS", "1|BOSS", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases all use VH-1, so the rows left by the case before have to go first, cash notes
        // included; a leftover one would make the next case count as paid.
        for (const char* t : {"Inv_Validasi_Hutang", "Inv_Validasi_Hutang_Detail", "Fin_CashNote", "Fin_CashNoteLine"})
            exec(QStringLiteral("delete from ") + QLatin1String(t));
        header("VH-1", QDate(2026, 3, 6), c.posted, QString::fromLatin1(c.approver));
        line("VH-1", "B", 100, 11);
        if (c.paid)
            addCashNote("KK-1", "VH-1", 111);
        EXPECT_EQ(clsPayAP::isPost(QStringLiteral("VH-1")), c.takenOver);
        clsPayAP v;
        // Both ends of each range are the same, so the run can touch VH-1 and nothing else.
        v.Post_Date1 = v.Post_Date2 = QDate(2026, 3, 6);
        v.Post_Faktur1 = v.Post_Faktur2 = QStringLiteral("VH-1");
        // A validation the run may not change is passed over without a word: nothing to do.
        const auto changed = [](const costing::PostResult& r) {
            EXPECT_NE(r.kind(), costing::PostResult::Kind::Failed) << r.message().toStdString();
            EXPECT_NE(r.kind(), costing::PostResult::Kind::Refused) << r.message().toStdString();
            return r.numbers();
        };
        const QString before = state("VH-1");
        // The expected count follows from the states: a run that must leave the state as it is
        // reports no numbers, one that changes it reports one. "approved" goes from 0|BOSS to
        // 1|BOSS and counts 1; "entered" lacks an approver, stays at 0| and counts 0.
        EXPECT_EQ(changed(v.Post(true)).size(), before == QLatin1String(c.afterPost) ? 0 : 1);
        EXPECT_EQ(state("VH-1"), QString::fromLatin1(c.afterPost));
        const QString posted = state("VH-1");
        // Compared with the state after the first run, not with the one the case began in. For
        // "paid" both are 1|BOSS, as the cash note blocks unposting, so the count is 0.
        EXPECT_EQ(changed(v.Post(false)).size(), posted == QLatin1String(c.afterUnpost) ? 0 : 1);
        EXPECT_EQ(state("VH-1"), QString::fromLatin1(c.afterUnpost));
        // Back to the case's own state for the delete.
        exec("update Inv_Validasi_Hutang set Posted=?", {c.posted ? 1 : 0});
        v.NoFaktur = QStringLiteral("VH-1");
        EXPECT_EQ(v.DeleteData(), c.deleted);
        // One kept is told why: posted, or taken over by the finance side.
        EXPECT_EQ(prompter.takeTexts(), c.deleted ? QStringList()
                                      : QStringList{c.posted ? ApprovalGuard::staleText(QStringLiteral("Validasi Hutang VH-1"))
                                                             : validation::takenOverText()});
        EXPECT_EQ(state("VH-1") == QLatin1String("gone"), c.deleted);
        // The line shares the fate of its header: gone after a delete, still there after a
        // refusal.
        EXPECT_EQ(count("select count(*) from Inv_Validasi_Hutang_Detail"), c.deleted ? 0 : 1);
    }
}

TEST_P(PayAPData, ApprovalWantsItsRightsAndTheOperatorsYesAndNamesAnEarlierApprover)
{
    header("VH-1", QDate(2026, 3, 6), false, "");
    sys().userid = QStringLiteral("MGR");
    // The steps run on one row that is not reset in between, so their order counts: "again" needs
    // the approval given by "Yes", and the withdrawals need it still in place.
    struct Case {
        const char* name;
        bool approve;
        // The first digit allows approving and the second withdrawing: "011111" is refused at the
        // first, "101111" at the second.
        const char* rights;  // of INV_VALIDASI_AP_APPR
        // Left empty where the refusal comes before the question; queueing an answer there would
        // leave it unused.
        std::optional<bool> answer;
        QStringList messages;
        const char* after;
    } const cases[] = {
        {"without right 0", true, "011111", {}, {"Anda tidak berhak menyetujui validasi hutang ini...!!!"}, "0|"},
        {"No", true, "111111", false, {"Apakah anda yakin untuk menyetujui transaksi ini...?"}, "0|"},
        {"Yes", true, "111111", true, {"Apakah anda yakin untuk menyetujui transaksi ini...?"}, "0|MGR"},
        {"again", true, "111111", {}, {"Maaf!, transaksi validasi hutang ini telah disetujui oleh MGR...!!!"}, "0|MGR"},
        {"withdrawn with right 0 only", false, "101111", {}, {"Anda tidak berhak membatalkan approve validasi hutang ini...!!!"}, "0|MGR"},
        {"withdrawn", false, "111111", true, {"Apakah anda yakin untuk menbatalin approve transaksi ini...?"}, "0|"},
        {"withdrawn when not approved", false, "111111", true, {"Apakah anda yakin untuk menbatalin approve transaksi ini...?"}, "0|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rights({{"INV_VALIDASI_AP_APPR", QString::fromLatin1(c.rights)}});
        if (c.answer)
            prompter.answer(*c.answer);
        // A new object with a freshly read list for each step, because an approval is refused when
        // the validation has changed since its list was read.
        clsPayAP v;
        onRow(v, QStringLiteral("VH-1"));
        v.ApproveTrans(c.approve);
        EXPECT_EQ(prompter.takeTexts(), c.messages);
        EXPECT_EQ(state("VH-1"), QString::fromLatin1(c.after));
    }
    // Approved, or a line of it saved, elsewhere after this list was read: nothing is stamped and the operator
    // is told the validation changed.
    struct Meanwhile {
        const char* name;
        // Runs between the reading of the list and the approval. The second statement changes a
        // line and leaves the header alone, so comparing the approver alone would not notice it.
        const char* sql;
        const char* after;
    };
    for (const Meanwhile& m : {Meanwhile{"approved", "update Inv_Validasi_Hutang set Approve_By='OTHER'", "0|OTHER"},
                               Meanwhile{"a line saved", "update Inv_Validasi_Hutang_Detail set Amount=Amount+1", "0|"}}) {
        SCOPED_TRACE(m.name);
        exec("update Inv_Validasi_Hutang set Approve_By=NULL");
        exec("delete from Inv_Validasi_Hutang_Detail");
        line("VH-1", "B", 100, 11);
        rights({{"INV_VALIDASI_AP_APPR", "111111"}});
        clsPayAP v;
        onRow(v, QStringLiteral("VH-1"));
        exec(QString::fromLatin1(m.sql));
        prompter.answer(true);
        v.ApproveTrans(true);
        EXPECT_EQ(prompter.takeTexts(), (QStringList{"Apakah anda yakin untuk menyetujui transaksi ini...?",
                                                     ApprovalGuard::staleText(QStringLiteral("Validasi Hutang VH-1"))}));
        EXPECT_EQ(state("VH-1"), QString::fromLatin1(m.after));
    }
    // An empty list: nothing at all.
    clsPayAP none;
    // No validation lies on this date, so there is no current row, and ApproveTrans must return
    // without a question or a message.
    none.Periode1 = none.Periode2 = QDate(2025, 1, 1);
    none.OpenData();
    none.ApproveTrans(true);
    EXPECT_TRUE(prompter.empty());
}

// Each statement of an approval failed in turn: an approval that stood while its approver could not be read back
// says so, and no message names an approver left empty.
TEST_P(PayAPData, AnApprovalWhoseApproverCannotBeReadBackSaysItWasSaved)
{
    header("VH-1", QDate(2026, 3, 6), false, "");
    sys().userid = QStringLiteral("MGR");
    rights({{"INV_VALIDASI_AP_APPR", "111111"}});
    const QString ask = QStringLiteral("Apakah anda yakin untuk menyetujui transaksi ini...?");
    const QString unread = QStringLiteral("Approve validasi hutang ini telah disimpan, tetapi nama yang menyetujui tidak dapat dibaca...!!!");
    bool unreadTold = false;
    // The failure is set after the list has been read, so n counts from the approval's own first
    // statement. Each round moves it one statement further on.
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        exec("update Inv_Validasi_Hutang set Approve_By=NULL");
        clsPayAP v;
        onRow(v, QStringLiteral("VH-1"));
        prompter.answer(true);
        cnn().failStatement(n);
        v.ApproveTrans(true);
        cnn().failStatement(0);
        const QStringList texts = prompter.takeTexts();
        // Drops an answer that may still be queued when the failure came before the question; the
        // next round would otherwise start with it.
        prompter.clear();
        EXPECT_FALSE(texts.contains(QStringLiteral("Maaf!, transaksi validasi hutang ini telah disetujui oleh ...!!!")));
        // The failed read back carries its log reference: the database's words are in the log, not on the screen.
        if (texts.size() == 2 && texts[1].startsWith(unread)) {
            unreadTold = true;
            EXPECT_EQ(texts[0], ask);
            // The told text contains dots, so \Q and \E make the pattern take it literally. After
            // it comes a reference of E and five hexadecimal digits, such as E0A1F3, and nothing
            // more.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\Q%1\\E \\(rujukan log: E[0-9A-F]{5}\\)$").arg(unread)).match(texts[1]).hasMatch())
                << texts[1].toStdString();
            EXPECT_EQ(state("VH-1"), QStringLiteral("0|MGR"));
        }
    }
    // The checks inside the loop run just for the round that hits the read back. Without this one
    // the test would pass even if no round did.
    EXPECT_TRUE(unreadTold);
}

TEST_P(PayAPData, DeleteTakesTheJournalAlongAndAFailureLeavesEverything)
{
    header("VH-1", QDate(2026, 3, 6), false, "");
    line("VH-1", "B", 100, 11);
    line("VH-1", "R", -100, -11);
    // The journal is written by hand because the validation has to stay unposted: a posted one
    // would be refused before the delete reached its journal.
    exec("insert into v_GLNOTA (PTID, LOID, GLNOTA, GLTGL, GLTRANS, GLKET) values (?, ?, 'VH-1', ?, 'INV_VALIDASI', 'x')",
         {sPTID, sLOID, QDate(2026, 3, 6)});
    exec("insert into v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) values (?, ?, 'VH-1', '2-1000', 5, 0, 'x')",
         {sPTID, sLOID});
    exec("insert into v_GLJURNAL (PTID, LOID, GLNOTA, GLNOACC, GLDEBET, GLKREDIT, GLKET) values (?, ?, 'VH-1', '7-1200', 0, 5, 'x')",
         {sPTID, sLOID});
    const QStringList tables{"Inv_Validasi_Hutang", "Inv_Validasi_Hutang_Detail", "v_GLNOTA", "v_GLJURNAL"};
    // Taken once before the loop; each failed delete has to bring all four tables back to exactly
    // this content.
    const QStringList before = tableContents(tables);
    clsPayAP v;
    v.NoFaktur = QStringLiteral("VH-1");
    int n = 1;
    for (;; ++n) {
        cnn().failStatement(n);
        const bool ok = v.DeleteData();
        cnn().failStatement(0);
        if (ok)
            break;
        // Keeps the loop from running on if the delete never succeeds.
        ASSERT_LT(n, 20);
        EXPECT_EQ(prompter.takeTexts().size(), 1) << "statement " << n;
        ASSERT_EQ(tableContents(tables), before) << "statement " << n;
    }
    // The delete succeeds in the first round whose n lies beyond its last statement, so n above 4
    // means that at least four statements were each made to fail.
    EXPECT_GT(n, 4);
    // VH-1 was the only validation and the only journal entry, so a complete delete leaves no row
    // in any of the four tables.
    EXPECT_EQ(tableContents(tables), QStringList());
}

}  // namespace
