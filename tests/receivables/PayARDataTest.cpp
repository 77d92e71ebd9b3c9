// The receivable validation's data class: its list with the net of the lines and the cash the finance side
// booked, its lines, finding, deleting, posting and the takeover test.
#include "PayARFixture.h"

#include "costing/PostResult.h"
#include "receivables/clsPayAR.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

class PayARData : public PayARTest {
protected:
    // V1: an invoice less a credit note (net 555) paid by two cash notes; V2 without lines; V3 of another
    // customer; V4 outside the period; a cash note on a voucher that names no validation.
    void addValidations()
    {
        addValidation("V1", "INV1", 1000, 110);
        addValidation("V1", "NK1", -500, -55, QDate(), "R");
        exec("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted) values "
             "(?, ?, 'V2', '2026-03-07', 'C1', 'IDR', 0)", {sPTID, sLOID});
        exec("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted) values "
             "(?, ?, 'V3', '2026-03-08', 'C2', 'IDR', 0)", {sPTID, sLOID});
        exec("insert into Inv_Validasi_Piutang_Detail (PTID, LOID, PayNo, Tipe, InvoiceNo, Amount, PPN) values "
             "(?, ?, 'V3', 'S', 'INV5', 10, 1)", {sPTID, sLOID});
        exec("insert into Inv_Validasi_Piutang (PTID, LOID, PayNo, PayDate, Cust_Id, Currency_Id, Posted) values "
             "(?, ?, 'V4', '2026-02-20', 'C1', 'IDR', 0)", {sPTID, sLOID});
        addCashNote("KM-1", QDate(2026, 3, 9), "V1", 300);
        addCashNote("KM-2", QDate(2026, 3, 11), "V1", -255);
        addCashNote("KM-3", QDate(2026, 3, 11), "NOSUCH", 999);
    }
    QStringList listRows(clsPayAR& v)
    {
        QStringList out;
        db::Recordset* rs = v.DataSource(0);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->value("PayNo").toString() + "|" + (rs->value("Jumlah").isNull() ? QString("-") : QString::number(rs->number("Jumlah")))
                       + "|" + QString::number(rs->number("Bayar")) + "|" + rs->value("Cust_Name").toString();
        return out;
    }
};
ERP_DB_TEST_SUITE(PayARData);

TEST_P(PayARData, TheListNetsTheLinesAndSumsTheCashNotes)
{
    addDocuments();
    addValidations();
    clsPayAR v;
    v.Periode1 = QDate(2026, 3, 1);
    v.Periode2 = QDate(2026, 3, 31);
    v.OpenData();
    ASSERT_FALSE(sys().IsError());
    // VX is the fixture's partial settlement of INV2.
    EXPECT_EQ(listRows(v), (QStringList{"VX|444|0|PT Satu", "V3|11|0|CV Dua", "V2|-|0|PT Satu", "V1|555|555|PT Satu"}));
    v.ID = "C2";
    v.OpenData();
    EXPECT_EQ(listRows(v), QStringList{"V3|11|0|CV Dua"});
    v.ID = "C'1\\";
    v.OpenData();
    ASSERT_FALSE(sys().IsError());
    EXPECT_TRUE(v.Eof());

    // The current row into the members; a validation without lines keeps the previous net.
    v.ID.clear();
    v.OpenData();
    v.LastRec();
    v.GetData();
    EXPECT_EQ(v.NoFaktur, "V1");
    EXPECT_EQ(v.CUST_ID, "C1");
    EXPECT_DOUBLE_EQ(v.JUMLAH, 555);
    EXPECT_EQ(v.Tanggal, QDate(2026, 3, 6));
    v.PreviousRec();
    v.GetData();
    EXPECT_EQ(v.NoFaktur, "V2");
    EXPECT_DOUBLE_EQ(v.JUMLAH, 555);

    // The lines in the order they were written.
    v.OpenDataDtl("V1");
    db::Recordset* lines = v.DataSource(1);
    ASSERT_EQ(lines->RecordCount(), 2);
    EXPECT_EQ(numbers(lines, "InvoiceNo"), (QStringList{"INV1", "NK1"}));
    EXPECT_EQ(v.ListFields().size(), 9);
    EXPECT_EQ(v.DataSource(0)->RecordCount(), 4) << "the list keeps its rows";
}

TEST_P(PayARData, FindReadsOneValidationOrClearsTheMembers)
{
    addDocuments();
    addValidations();
    clsPayAR v;
    ASSERT_TRUE(v.FindData("V1"));
    EXPECT_EQ(v.Cust_Name, "PT Satu");
    EXPECT_DOUBLE_EQ(v.JUMLAH, 555);
    v.Kurs = 7;
    EXPECT_FALSE(v.FindData("NONE"));
    EXPECT_EQ(v.NoFaktur, QString());
    EXPECT_EQ(v.CUST_ID, QString());
    EXPECT_DOUBLE_EQ(v.Kurs, 1);
    EXPECT_EQ(v.Tanggal, QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(v.JUMLAH, 555);
}

TEST_P(PayARData, TakenOverMeansANoteCarriesANonZeroValidation)
{
    addDocuments();
    addValidation("T1", "INV1", 100, 0);                 // no cash note: still ours
    addValidation("T2", "INV1", 100, 0, QDate(2026, 3, 6));  // posted, no cash note: still ours
    addValidation("T3", "INV1", 100, 0);
    addCashNote("KM-1", QDate(2026, 3, 9), "T3", 100);   // carried by a note: taken over
    addValidation("T4", "INV1", 0, 0);
    addCashNote("KM-2", QDate(2026, 3, 9), "T4", 5);     // a note, but every amount 0
    const struct {
        const char* number;
        bool taken;
    } cases[] = {{"T1", false}, {"T2", false}, {"T3", true}, {"T4", false}, {"NONE", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(clsPayAR::isPost(c.number), c.taken);
    }
}

TEST_P(PayARData, PostingSetsAndClearsOnlyTheFlagsOfTheRange)
{
    addDocuments();
    addValidations();
    const QStringList others = testsupport::tableContents(cnn(), {"Inv_Validasi_Piutang_Detail", "Fin_CashNote", "Fin_CashNoteLine"});
    clsPayAR v;
    v.Post_Date1 = QDate(2026, 3, 1);
    v.Post_Date2 = QDate(2026, 3, 31);
    v.Post_Faktur1 = "V1";
    v.Post_Faktur2 = "V3";
    auto flags = [&] { return numbers(cnn().query("select PayNo from Inv_Validasi_Piutang where Posted=1 order by PayNo").get(), "PayNo"); };
    const costing::PostResult posted = v.Post(true);
    EXPECT_EQ(posted.kind(), costing::PostResult::Kind::Completed);
    EXPECT_EQ(flags(), (QStringList{"V1", "V2", "V3"}));
    // Everything of the range posted already: nothing to do, nothing changes.
    EXPECT_EQ(v.Post(true).kind(), costing::PostResult::Kind::NothingToDo);
    // Unposting clears even a validation with cash notes; the range "0" .. "zzz" takes every number.
    v.Post_Faktur1 = "0";
    v.Post_Faktur2 = "zzz";
    EXPECT_EQ(v.Post(false).kind(), costing::PostResult::Kind::Completed);
    EXPECT_EQ(flags(), QStringList{});
    EXPECT_EQ(testsupport::tableContents(cnn(), {"Inv_Validasi_Piutang_Detail", "Fin_CashNote", "Fin_CashNoteLine"}), others);
    prompter.takeTexts();
}

TEST_P(PayARData, DeleteRemovesAnOpenValidationWholeAndNothingElse)
{
    addDocuments();
    addValidations();
    addValidation("P1", "INV1", 1, 0, QDate(2026, 3, 6));  // posted
    addValidation("Z1", "INV1", 1, 0);
    addCashNote("KM-9", QDate(2026, 3, 9), "Z1", 1);      // taken over
    clsPayAR v;
    for (const char* kept : {"P1", "Z1"}) {
        SCOPED_TRACE(kept);
        const QStringList before = validationRows();
        v.NoFaktur = kept;
        EXPECT_FALSE(v.DeleteData());
        EXPECT_EQ(validationRows(), before);
    }
    // A failure at any statement leaves the validation as it was.
    for (const char* gone : {"V2", "V3"}) {
        SCOPED_TRACE(gone);
        v.NoFaktur = gone;
        const QStringList before = validationRows();
        for (int n = 1;; ++n) {
            cnn().failStatement(n);
            const bool ok = v.DeleteData();
            cnn().failStatement(0);
            if (ok)
                break;
            ASSERT_LT(n, 10);
            prompter.takeTexts();
            ASSERT_EQ(validationRows(), before) << "statement " << n;
        }
        EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang where PayNo=?", {gone}), 0);
        EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang_Detail where PayNo=?", {gone}), 0);
    }
    EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang_Detail where PayNo='V1'"), 2);
}

TEST_P(PayARData, TheReportListsPostedInvoicesWithWhatTheFinanceSideHolds)
{
    addDocuments();
    addValidation("V1", "INV1", 1000, 110, QDate(2026, 3, 6));
    exec("insert into Fin_CashNote (PTID, LOID, Nota, TGL, NoteType) values (?, ?, 'KT-1', '2026-03-09', 'K')", {sPTID, sLOID});
    exec("insert into Fin_CashNoteLine (PTID, LOID, Nota, SeqNo, Voucher, Debet, Kredit) values (?, ?, 'KT-1', 1, 'V1', 1110, 0)",
         {sPTID, sLOID});
    clsPayAR v;
    v.R_Currency = "IDR";
    v.R_Customer = v.R_Customer2 = "C1";
    v.R_Date1 = QDate(2026, 3, 1);
    v.R_Date2 = QDate(2026, 3, 31);
    v.R_Print_Address = "0";
    auto rows = [&] {
        QStringList out;
        db::Recordset* rs = v.DataSource(0);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            out << rs->text("NoFaktur") + "|" + rs->text("Payno") + "|" + QString::number(rs->number("amount")) + "|" + rs->text("Nota");
        return out;
    };
    // By validation date: only what the finance side holds, with its cash note.
    v.R_Tipe = "2";
    v.OpenReportData();
    ASSERT_FALSE(sys().IsError()) << sErrMsg.toStdString();
    EXPECT_EQ(rows(), QStringList{"INV1|V1|1110|KT-1"});
    // By invoice date: every posted invoice of the range, one without a validation with amount 0; VX is not
    // the finance side's, so INV2 shows nothing settled.
    v.R_Tipe = "1";
    v.OpenReportData();
    const QStringList all = rows();
    EXPECT_TRUE(all.contains("INV1|V1|1110|KT-1"));
    EXPECT_TRUE(all.contains("INV2||0|"));
    EXPECT_TRUE(all.contains("INV3||0|"));
    EXPECT_FALSE(all.join(',').contains("IUSD"));
    EXPECT_FALSE(all.join(',').contains("INV5"));
    v.R_Print_Address = "1";
    v.OpenReportData();
    EXPECT_TRUE(v.DataSource(0)->text("cust_name").contains("Jl. Register Kota Register"));
    // An empty bound leaves its side open; a given one still limits.
    v.R_Print_Address = "0";
    for (const auto& [from, to, listed] : {std::tuple{"", "", true}, {"", "B", false}, {"C1", "", true}, {"C2", "", false}}) {
        v.R_Customer = QLatin1String(from);
        v.R_Customer2 = QLatin1String(to);
        v.OpenReportData();
        EXPECT_EQ(rows().contains("INV1|V1|1110|KT-1"), listed) << "'" << from << "'..'" << to << "'";
    }
}

}  // namespace
