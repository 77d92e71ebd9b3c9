// A payable document a validation settles: the validation's save settles only a document still posted under
// its hold, and the document is not unposted, changed or deleted while a validation line names it. Interleaved
// as two workstation processes through their pause points, on both backends.
#include "APFixture.h"

#include "TableContents.h"
#include "Workstations.h"
#include "payables/APSave.h"
#include "payables/DBSave.h"
#include "payables/clsAP.h"
#include "payables/clsDB.h"

#include <functional>

namespace {

class SettledDocument : public APTest {
protected:
    void SetUp() override
    {
        APTest::SetUp();
        addInvoice({.no = "AP-1", .posted = true});
        addInvoice({.no = "ND-1", .dpp = 500, .ppn = 55, .posted = true, .tipe = "R"});
    }
    QStringList rows()
    {
        return testsupport::tableContents(cnn(), {"Inv_AP", "Inv_AP_Detail", "Inv_Validasi_Hutang", "Inv_Validasi_Hutang_Detail"});
    }
    QStringList validationRows() { return testsupport::tableContents(cnn(), {"Inv_Validasi_Hutang", "Inv_Validasi_Hutang_Detail"}); }
};
ERP_DB_TEST_SUITE(SettledDocument);

struct Kind {
    const char* document;
    const char* tipe;
    const char* unpost;   // the workstation's unposting work
    const char* caption;  // in the validation's refusal
};
const Kind kinds[] = {{"AP-1", "B", "unpost-ap-invoices", "No AP"}, {"ND-1", "R", "unpost-debit-notes", "Nota Debet"}};

TEST_P(SettledDocument, AValidationSettlesOnlyADocumentStillPostedAndTheUnpostingLeavesOneItSettles)
{
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.document);
        const QString doc = QLatin1String(k.document);
        const QStringList unpost{QLatin1String(k.unpost), doc, doc};
        const QStringList settle{"settle-ap", QLatin1String(k.tipe), doc, "100"};
        exec("update Inv_AP set Posted=1 where NoFaktur=?", {doc});

        // The unposting holds the document first; the validation's save runs into it and, once the unposting
        // has committed, finds it unposted: nothing of the validation is written.
        std::vector<testsupport::WorkstationAnswer> a =
            testsupport::runWorkstations(QStringLiteral(WORKSTATION), database(), cnn(), {unpost, settle}, QStringLiteral("0@documents-held 1 0"));
        ASSERT_EQ(a.size(), 2u);
        EXPECT_EQ(a[0].kind, QStringLiteral("Completed"));
        EXPECT_EQ(a[1].kind, QStringLiteral("Failed"));
        EXPECT_EQ(a[1].messages, QStringList{QLatin1String(k.caption) + QStringLiteral(" : '") + doc + QStringLiteral("' belum diposting...!!!")});
        EXPECT_EQ(count("select count(*) from Inv_AP where NoFaktur=? and Posted=0", {doc}), 1);
        EXPECT_EQ(validationRows(), QStringList{});

        // The validation holds the posted document first and writes its line; the unposting runs into it and,
        // once the validation has committed, leaves the document posted.
        exec("update Inv_AP set Posted=1 where NoFaktur=?", {doc});
        a = testsupport::runWorkstations(QStringLiteral(WORKSTATION), database(), cnn(), {settle, unpost},
                                         QStringLiteral("0@validation-checked 1 0"));
        ASSERT_EQ(a.size(), 2u);
        EXPECT_EQ(a[0].kind, QStringLiteral("Saved")) << a[0].messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(a[1].kind, QStringLiteral("NothingToDo"));
        EXPECT_EQ(count("select count(*) from Inv_AP where NoFaktur=? and Posted=1", {doc}), 1);
        EXPECT_EQ(count("select count(*) from Inv_Validasi_Hutang_Detail where InvoiceNo=?", {doc}), 1);
        // The operator is told which validation settles it, not that it was processed elsewhere.
        const QString by = scalar("select PayNo from Inv_Validasi_Hutang_Detail where InvoiceNo=?", {doc}).toString();
        ASSERT_EQ(a[1].messages.size(), 1) << a[1].messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(a[1].messages[0].contains(QLatin1Char(' ') + doc + QStringLiteral(" diselesaikan oleh Validasi ") + by
                                              + QStringLiteral(", tidak dapat di-unposting...!!!")))
            << a[1].messages[0].toStdString();
        exec("delete from Inv_Validasi_Hutang");
        exec("delete from Inv_Validasi_Hutang_Detail");
        exec("delete from v_GLNOTA");
        exec("delete from v_GLJURNAL");
    }
}

TEST_P(SettledDocument, ADocumentAValidationNamesIsNeitherChangedNorDeleted)
{
    // Unposted documents that a validation names all the same (saved before its save checked the state).
    exec("update Inv_AP set Posted=0");
    addValidation("VH-1", "AP-1", 100, 0);
    addValidation("VH-2", "ND-1", -100, 0, QStringLiteral("R"));
    struct Case {
        const char* name;
        std::function<bool()> act;  // true when the document was changed or deleted
        QString message;
    };
    const Case cases[] = {
        {"invoice saved",
         [] {
             payables::PayableDraft d;
             d.number = "AP-1";
             d.date = d.glDate = d.dueDate = QDate(2026, 3, 5);
             d.supplierId = "V1";
             d.currency = "IDR";
             d.amount = 500;
             return d.save(false) == DocumentSave::Result::Saved;
         },
         "AP Invoice AP-1 sudah dipakai Validasi VH-1, tidak dapat diubah atau dihapus...!!!"},
        {"debit note saved",
         [] {
             payables::DebitDraft d;
             d.number = "ND-1";
             d.kind = "2";
             d.date = d.glDate = d.dueDate = QDate(2026, 3, 5);
             d.vendorId = "V1";
             d.currency = "IDR";
             d.figures = payables::savedDebitNote({}, d.date, {400, 11, 44, 0}, 1, 1);
             return payables::saveDebitNote(d, false) == DocumentSave::Result::Saved;
         },
         "Nota Debet ND-1 sudah dipakai Validasi VH-2, tidak dapat diubah atau dihapus...!!!"},
        {"invoice deleted",
         [] {
             clsAP ap;
             ap.NoFaktur = "AP-1";
             return ap.DeleteData();
         },
         "AP Invoice AP-1 sudah dipakai Validasi VH-1, tidak dapat diubah atau dihapus...!!!"},
        {"debit note deleted",
         [] {
             clsDB db;
             db.NoFaktur = "ND-1";
             return db.DeleteData();
         },
         "Nota Debet ND-1 sudah dipakai Validasi VH-2, tidak dapat diubah atau dihapus...!!!"},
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
