// The tables that hold two kinds of document under one number: a save of one kind leaves the other kind's
// header and lines of the same number alone (invoices and credit notes in Inv_AR and its line tables). Receipts
// and purchase returns share Inv_Pembelian too, but a number is unique there whatever the kind.
#include "DbTest.h"
#include "TableContents.h"
#include "core/Globals.h"
#include "documents/pattern/DocumentSave.h"

#include "QStringPrinters.h"

namespace {

class DocumentKindTables : public testsupport::DbTest {};
ERP_DB_TEST_SUITE(DocumentKindTables);

TEST_P(DocumentKindTables, ASaveLeavesTheOtherKindOfTheSameNumber)
{
    using F = DocumentSave::Field;
    struct Case {
        const char* header;
        QStringList lineTables;
        const char* kind;
        const char* otherKind;
    };
    const Case cases[] = {
        {"Inv_AR", {"Inv_AR_Detail", "Inv_AR_DP"}, "S", "R"},
        {"Inv_AR", {"Inv_AR_Detail", "Inv_AR_DP"}, "R", "S"},
    };
    // The columns a line of each table needs besides the key.
    auto lineRow = [](const QString& table, const QString& tag) -> DocumentSave::Row {
        if (table == QLatin1String("Inv_AR_Detail"))
            return {F("GRNNO", tag), F("GRNTipe", "S"), F("DPP", 10)};
        EXPECT_EQ(table, QLatin1String("Inv_AR_DP"));
        return {F("DPNO", tag), F("DPTipe", "S"), F("DPP", 5)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " " + c.kind);
        const QString header = QString::fromLatin1(c.header);
        QStringList tables{header};
        tables += c.lineTables;
        for (const QString& t : tables)
            ASSERT_TRUE(cnn().execute("delete from " + t));
        // The other kind's document, header and lines, written as its own save writes it.
        for (const char* kind : {c.otherKind, c.kind}) {
            DocumentSave save(header, "NoFaktur", "X");
            save.setKind("Tipe", QString::fromLatin1(kind));
            for (const QString& t : c.lineTables) {
                save.addLineTable(t, "NoFaktur");
                save.addLine(t, lineRow(t, QStringLiteral("OLD-") + kind));
            }
            save.setHeaderInsert({F("Keterangan", "first")});
            save.setHeaderUpdate({F("Keterangan", "again")});
            QString no = QStringLiteral("N-1");
            ASSERT_EQ(save.save(no, true), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        }
        const QStringList other = testsupport::tableContents(cnn(), tables, "Tipe=?", {QString::fromLatin1(c.otherKind)});
        ASSERT_EQ(other.size(), 1 + c.lineTables.size());
        // The kind's document saved again with new lines.
        DocumentSave again(header, "NoFaktur", "X");
        again.setKind("Tipe", QString::fromLatin1(c.kind));
        for (const QString& t : c.lineTables) {
            again.addLineTable(t, "NoFaktur");
            again.addLine(t, lineRow(t, "NEW"));
        }
        again.setHeaderInsert({F("Keterangan", "first")});
        again.setHeaderUpdate({F("Keterangan", "again")});
        QString no = QStringLiteral("N-1");
        ASSERT_EQ(again.save(no, false), DocumentSave::Result::Saved) << sErrMsg.toStdString();
        EXPECT_EQ(testsupport::tableContents(cnn(), tables, "Tipe=?", {QString::fromLatin1(c.otherKind)}), other);
        EXPECT_EQ(cnn().scalar("select Keterangan from " + header + " where Tipe=?", {QString::fromLatin1(c.kind)}).toString(),
                  QStringLiteral("again"));
        for (const QString& t : c.lineTables)
            EXPECT_EQ(cnn().scalar("select count(*) from " + t + " where Tipe=?", {QString::fromLatin1(c.kind)}).toInt(), 1) << t.toStdString();
    }
}

}  // namespace
