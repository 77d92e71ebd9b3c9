// A receivable document a validation settles: the validation's save settles only a document still posted under
// its hold, and the document is not unposted, changed or deleted while a validation line names it. Interleaved
// as two workstation processes through their pause points, on both backends.
#include "PayARFixture.h"

#include "TableContents.h"
#include "Workstations.h"
#include "receivables/ARSave.h"
#include "receivables/NKSave.h"
#include "receivables/clsAR.h"
#include "receivables/clsNK.h"

#include <functional>

namespace {

class SettledDocument : public PayARTest {
protected:
    void SetUp() override
    {
        PayARTest::SetUp();
        addInvoice({.no = "INV1", .posted = true});
        addInvoice({.no = "NK1", .dpp = 500, .ppn = 55, .posted = true, .tipe = "R"});
    }
    QStringList rows()
    {
        return testsupport::tableContents(cnn(), {"Inv_AR", "Inv_AR_Detail", "Inv_Validasi_Piutang", "Inv_Validasi_Piutang_Detail"});
    }
};
ERP_DB_TEST_SUITE(SettledDocument);

struct Kind {
    const char* document;
    const char* tipe;
    const char* unpost;   // the workstation's unposting work
    const char* caption;  // in the validation's refusal
};
const Kind kinds[] = {{"INV1", "S", "unpost-ar-invoices", "No AR"}, {"NK1", "R", "unpost-credit-notes", "Nota Credit"}};

TEST_P(SettledDocument, AValidationSettlesOnlyADocumentStillPostedAndTheUnpostingLeavesOneItSettles)
{
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.document);
        const QString doc = QLatin1String(k.document);
        const QStringList unpost{QLatin1String(k.unpost), doc, doc};
        const QStringList settle{"settle-ar", QLatin1String(k.tipe), doc, "100"};
        exec("update Inv_AR set Posted=1 where NoFaktur=?", {doc});

        // The unposting holds the document first; the validation's save runs into it and, once the unposting
        // has committed, finds it unposted: nothing of the validation is written.
        std::vector<testsupport::WorkstationAnswer> a =
            testsupport::runWorkstations(QStringLiteral(WORKSTATION), database(), cnn(), {unpost, settle}, QStringLiteral("0@documents-held 1 0"));
        ASSERT_EQ(a.size(), 2u);
        EXPECT_EQ(a[0].kind, QStringLiteral("Completed"));
        EXPECT_EQ(a[1].kind, QStringLiteral("Failed"));
        EXPECT_EQ(a[1].messages, QStringList{QLatin1String(k.caption) + QStringLiteral(" : '") + doc + QStringLiteral("' belum diposting...!!!")});
        EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur=? and Posted=0", {doc}), 1);
        EXPECT_EQ(validationRows(), QStringList{});

        // The validation holds the posted document first and writes its line; the unposting runs into it and,
        // once the validation has committed, leaves the document posted.
        exec("update Inv_AR set Posted=1 where NoFaktur=?", {doc});
        a = testsupport::runWorkstations(QStringLiteral(WORKSTATION), database(), cnn(), {settle, unpost},
                                         QStringLiteral("0@validation-checked 1 0"));
        ASSERT_EQ(a.size(), 2u);
        EXPECT_EQ(a[0].kind, QStringLiteral("Saved")) << a[0].messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(a[1].kind, QStringLiteral("NothingToDo"));
        EXPECT_EQ(count("select count(*) from Inv_AR where NoFaktur=? and Posted=1", {doc}), 1);
        EXPECT_EQ(count("select count(*) from Inv_Validasi_Piutang_Detail where InvoiceNo=?", {doc}), 1);
        // The operator is told which validation settles it, not that it was processed elsewhere.
        const QString by = scalar("select PayNo from Inv_Validasi_Piutang_Detail where InvoiceNo=?", {doc}).toString();
        ASSERT_EQ(a[1].messages.size(), 1) << a[1].messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(a[1].messages[0].contains(QLatin1Char(' ') + doc + QStringLiteral(" diselesaikan oleh Validasi ") + by
                                              + QStringLiteral(", tidak dapat di-unposting...!!!")))
            << a[1].messages[0].toStdString();
        exec("delete from Inv_Validasi_Piutang");
        exec("delete from Inv_Validasi_Piutang_Detail");
    }
}

TEST_P(SettledDocument, ADocumentAValidationNamesIsNeitherChangedNorDeleted)
{
    // Unposted documents that a validation names all the same (saved before its save checked the state).
    exec("update Inv_AR set Posted=0");
    addValidation("VP-1", "INV1", 100, 0);
    addValidation("VP-2", "NK1", -100, 0, QDate(), "R");
    struct Case {
        const char* name;
        std::function<bool()> act;  // true when the document was changed or deleted
        QString message;
    };
    const Case cases[] = {
        {"invoice saved",
         [] {
             receivables::InvoiceDraft d;
             d.number = "INV1";
             d.date = d.glDate = d.dueDate = QDate(2026, 3, 5);
             d.customerId = "C1";
             d.currency = "IDR";
             d.amount = 500;
             return d.save(false) == DocumentSave::Result::Saved;
         },
         "Invoice INV1 sudah dipakai Validasi VP-1, tidak dapat diubah atau dihapus...!!!"},
        {"credit note saved",
         [] {
             receivables::NoteDraft d;
             d.number = "NK1";
             d.kind = "2";
             d.date = d.glDate = d.dueDate = QDate(2026, 3, 5);
             d.custId = "C1";
             d.currency = "IDR";
             d.figures = {400, 11, 44, 400, 44};
             return receivables::saveCreditNote(d, false) == DocumentSave::Result::Saved;
         },
         "Nota Kredit NK1 sudah dipakai Validasi VP-2, tidak dapat diubah atau dihapus...!!!"},
        {"invoice deleted",
         [] {
             clsAR ar;
             ar.NoFaktur = "INV1";
             return ar.DeleteData();
         },
         "Invoice INV1 sudah dipakai Validasi VP-1, tidak dapat diubah atau dihapus...!!!"},
        {"credit note deleted",
         [] {
             clsNK nk;
             nk.NoFaktur = "NK1";
             return nk.DeleteData();
         },
         "Nota Kredit NK1 sudah dipakai Validasi VP-2, tidak dapat diubah atau dihapus...!!!"},
    };
    const QStringList before = rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nErrNo = 0;
        sErrMsg.clear();
        EXPECT_FALSE(c.act());
        // A save leaves the refusal for its window; a delete shows it.
        QStringList told = prompter.takeTexts();
        if (told.isEmpty())
            told << sErrMsg;
        EXPECT_EQ(told, QStringList{c.message});
        EXPECT_EQ(rows(), before);
    }
    nErrNo = 0;
    sErrMsg.clear();
}

}  // namespace
