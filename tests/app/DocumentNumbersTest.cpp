// A number in use told in the system's words, for every document whose number the operator can type, through
// the save its entry window calls: refused before anything is written, and told the same way when another
// workstation takes it between that look and the insert. Journals are keyed by company, location and number
// alone, so a new number is also refused when another document that journals under its number holds it, or a
// journal does; documents that write no journal keep their numbers to themselves.
#include "BackendDatabase.h"
#include "DbTest.h"

#include "core/Globals.h"
#include "payables/APSave.h"
#include "payables/DBSave.h"
#include "purchasing/clsBeli.h"
#include "purchasing/clsReturBeli.h"
#include "receivables/ARSave.h"
#include "receivables/NKSave.h"
#include "sales/JualSave.h"
#include "sales/clsReturJual.h"

#include <functional>

#include "QStringPrinters.h"

namespace {

const QDate kDay(2026, 3, 10);

// A document of one kind as the tables hold it: table, number column and kind (none for a table of one kind).
struct Holder {
    const char* table;
    const char* column;
    const char* kind;
};

// One kind of document whose number can be typed, saved new under `number` as its entry window saves it.
struct Kind {
    const char* name;
    Holder sameKey;  // a document the header's key refuses the number for
    std::function<bool(const QString& number)> save;  // true when saved
};

bool saved(DocumentSave::Result r) { return r == DocumentSave::Result::Saved; }

const QList<Kind>& kinds()
{
    static const QList<Kind> list{
        {"receivable invoice", {"Inv_AR", "NoFaktur", "S"},
         [](const QString& no) {
             receivables::InvoiceDraft d;
             d.number = no;
             d.kind = QStringLiteral("2");
             d.customerId = QStringLiteral("C1");
             d.currency = QStringLiteral("IDR");
             d.date = d.glDate = d.dueDate = kDay;
             d.amount = 100;
             return saved(d.save(true));
         }},
        {"payable invoice", {"Inv_AP", "NoFaktur", "B"},
         [](const QString& no) {
             payables::PayableDraft d;
             d.number = no;
             d.supplierId = QStringLiteral("V1");
             d.currency = QStringLiteral("IDR");
             d.date = d.glDate = d.dueDate = kDay;
             d.amount = 100;
             return saved(d.save(true));
         }},
        {"debit note under an invoice's number", {"Inv_AP", "NoFaktur", "B"},
         [](const QString& no) {
             payables::DebitDraft d;
             d.number = no;
             d.kind = QStringLiteral("2");
             d.vendorId = QStringLiteral("V1");
             d.currency = QStringLiteral("IDR");
             d.date = d.glDate = d.dueDate = kDay;
             d.figures.jumlah = d.figures.total = 100;
             return saved(payables::saveDebitNote(d, true));
         }},
        {"credit note", {"Inv_AR", "NoFaktur", "R"},
         [](const QString& no) {
             receivables::NoteDraft d;
             d.number = no;
             d.kind = QStringLiteral("2");
             d.custId = QStringLiteral("C1");
             d.currency = QStringLiteral("IDR");
             d.date = d.glDate = d.dueDate = kDay;
             d.figures.jumlah = 100;
             return saved(receivables::saveCreditNote(d, true));
         }},
        {"goods receipt under a return's number", {"Inv_Pembelian", "NoFaktur", "R"},
         [](const QString& no) {
             clsBeli::Draft d;
             d.number = no;
             d.numberTyped = true;
             d.date = d.dueDate = kDay;
             d.vendorId = QStringLiteral("V1");
             d.currencyId = QStringLiteral("IDR");
             return saved(clsBeli::SaveReceipt(d, true));
         }},
        {"purchase return under a receipt's number", {"Inv_Pembelian", "NoFaktur", "B"},
         [](const QString& no) {
             clsReturBeli::Draft d;
             d.number = no;
             d.date = kDay;
             d.vendorId = QStringLiteral("V1");
             d.currencyId = QStringLiteral("IDR");
             return saved(clsReturBeli::SaveReturn(d, true));
         }},
        {"delivery under a down payment's number", {"Inv_Penjualan", "NoFaktur", "P"},
         [](const QString& no) {
             sales::JualDraft d;
             d.number = no;
             d.custId = QStringLiteral("C1");
             d.currencyId = QStringLiteral("IDR");
             d.date = d.dueDate = kDay;
             return sales::saveJual(d, true) == sales::JualSaveResult::Saved;
         }},
        {"sales return under a delivery's number", {"Inv_Penjualan", "NoFaktur", "S"},
         [](const QString& no) {
             clsReturJual::Draft d;
             d.number = no;
             d.date = kDay;
             d.custId = QStringLiteral("C1");
             d.currencyId = QStringLiteral("IDR");
             return saved(clsReturJual::SaveReturn(d, true));
         }},
    };
    return list;
}

class DocumentNumbers : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sys().setToday(kDay);
    }
    void TearDown() override
    {
        cnn().setPauseHandler({});
        DbTest::TearDown();
    }
    void hold(const Holder& h, const QString& number)
    {
        QString sql = QStringLiteral("insert into %1 (PTID, LOID, %2").arg(QString::fromLatin1(h.table), QString::fromLatin1(h.column));
        QVariantList values{sPTID, sLOID, number};
        if (h.kind) {
            sql += QStringLiteral(", Tipe");
            values << QString::fromLatin1(h.kind);
        }
        sql += QStringLiteral(") values (?, ?, ?") + (h.kind ? QStringLiteral(", ?)") : QStringLiteral(")"));
        ASSERT_TRUE(cnn().execute(sql, values)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    void clearAll()
    {
        for (const QString& t : tables())
            ASSERT_TRUE(cnn().execute(QStringLiteral("delete from ") + t)) << cnn().errorText().toStdString();
    }
    static QStringList tables()
    {
        return {"Inv_AR",       "Inv_AR_Detail",        "Inv_AP",           "Inv_AP_Detail",
                "Inv_Pembelian", "Inv_Pembelian_Detail", "Inv_Penjualan",    "Inv_Penjualan_Detail",
                "Inv_Adjust",   "Inv_Validasi_Hutang",  "Inv_Tax",          "Inv_Tax_Detail",
                "v_GLNOTA"};
    }
    // Saves kind `k` new under `number`; the refusal's text, empty when it saved. Nothing may be left written
    // by a refusal, and no database text may reach the operator.
    QString refusal(const Kind& k, const QString& number)
    {
        const QStringList before = tableContents(tables());
        nErrNo = 0;
        sErrMsg.clear();
        if (k.save(number))
            return QString();
        EXPECT_EQ(tableContents(tables()), before);
        EXPECT_EQ(nErrNo, -1) << sErrMsg.toStdString();
        const QString text = sErrMsg;
        nErrNo = 0;
        sErrMsg.clear();
        return text;
    }
};
ERP_DB_TEST_SUITE(DocumentNumbers);

TEST_P(DocumentNumbers, ANumberInUseIsRefusedBeforeWritingAndWhenTakenMeanwhile)
{
    const QString number = QStringLiteral("X'-1");
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        clearAll();
        // Free: saved under the number typed.
        ASSERT_EQ(refusal(k, number), QString());
        clearAll();
        // In use before the save.
        hold(k.sameKey, number);
        EXPECT_EQ(refusal(k, number), QStringLiteral("No Faktur X'-1 sudah ada...!!!"));
        clearAll();
        // Taken by another workstation between the look and the insert: the key refuses it, told alike.
        bool taken = false;
        cnn().setPauseHandler([&](const QString& point) {
            if (point == QLatin1String("number-checked") && !taken) {
                taken = true;
                hold(k.sameKey, number);
            }
        });
        EXPECT_EQ(refusal(k, number), QStringLiteral("No Faktur X'-1 sudah ada...!!!"));
        cnn().setPauseHandler({});
        EXPECT_TRUE(taken);
    }
}

TEST_P(DocumentNumbers, ANumberAnotherJournalShouldHoldIsRefusedOneOfADocumentWithoutJournalIsNot)
{
    struct Case {
        const char* name;
        int kind;  // into kinds()
        Holder holder;
        bool refused;
    } const cases[] = {
        {"receivable invoice like a credit note", 0, {"Inv_AR", "NoFaktur", "R"}, true},
        {"receivable invoice like a delivery", 0, {"Inv_Penjualan", "NoFaktur", "S"}, true},
        {"receivable invoice like a sales return", 0, {"Inv_Penjualan", "NoFaktur", "R"}, true},
        {"payable invoice under a receipt's number", 1, {"Inv_Pembelian", "NoFaktur", "B"}, true},
        {"payable invoice under a journal's number", 1, {"v_GLNOTA", "GLNOTA", nullptr}, true},
        {"debit note under an adjustment's number", 2, {"Inv_Adjust", "NoFaktur", "A"}, true},
        {"credit note under a payable validation's number", 3, {"Inv_Validasi_Hutang", "PayNo", nullptr}, true},
        {"receipt under a receivable invoice's number", 4, {"Inv_AR", "NoFaktur", "S"}, true},
        {"delivery under a debit note's number", 6, {"Inv_AP", "NoFaktur", "R"}, true},
        {"sales return under a production output's number", 7, {"Inv_Adjust", "NoFaktur", "G"}, true},
        // No journal: a transfer, a sales down payment or an order shares no key with an invoice's journal.
        {"receivable invoice like a transfer", 0, {"Inv_Adjust", "NoFaktur", "M"}, false},
        {"payable invoice like a sales down payment", 1, {"Inv_Penjualan", "NoFaktur", "P"}, false},
        {"receipt like a purchase order", 4, {"Inv_Order_Pembelian", "Order_No", nullptr}, false},
    };
    const QString number = QStringLiteral("INV-7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearAll();
        cnn().execute(QStringLiteral("delete from Inv_Order_Pembelian"));
        hold(c.holder, number);
        EXPECT_EQ(refusal(kinds()[c.kind], number), c.refused ? QStringLiteral("No Faktur INV-7 sudah ada...!!!") : QString());
    }
}

}  // namespace
