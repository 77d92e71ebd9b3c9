/*
 * Points the program's globals at a new database and service object for each test, then detaches
 * them. oSystem and oCnn only borrow what m_sys and m_db own, so they hold between SetUp and
 * TearDown. storeJournalRule reads sPTID, so it must run after SetUp has set it.
 */
#include "DbTest.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace testsupport {

void DbTest::SetUp()
{
    m_db = std::make_unique<TestDatabase>(GetParam());
    m_sys = std::make_unique<clsSystem>();
    oSystem = m_sys.get();
    oCnn = &m_db->cnn();
    m_sys->setPrompter(&prompter);
    m_sys->setConnectionSettings(m_db->settings());
    sPTID = FixtureCompany::ptid();
    sLOID = FixtureCompany::loid();
    sUserGroup = FixtureCompany::group();
    m_sys->userid = FixtureCompany::admin();
    // The error state is global and would otherwise carry over from an earlier test.
    nErrNo = 0;
    sErrMsg.clear();
    sSQL.clear();
}

void DbTest::TearDown()
{
    EXPECT_TRUE(prompter.empty()) << "unexpected messages:\n" << prompter.pendingDescription().toStdString();
    EXPECT_EQ(prompter.unansweredQuestions(), 0);
    // Cleared before the owners are reset, so neither global is left dangling.
    oSystem = nullptr;
    oCnn = nullptr;
    m_sys.reset();
    m_db.reset();
}

QStringList DbTest::tableContents(const QStringList& tables)
{
    QStringList out;
    for (const QString& table : tables) {
        auto rs = cnn().query(QStringLiteral("select * from ") + table);
        EXPECT_TRUE(rs && rs->isOpen()) << table.toStdString() << ": " << cnn().errorText().toStdString();
        // EXPECT_TRUE does not stop the test: an unreadable table is skipped, the rest still read.
        if (!rs || !rs->isOpen())
            continue;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList cells{table};
            for (int c = 0; c < rs->fieldCount(); ++c) {
                const QVariant v = rs->value(c);
                // Keeps NULL distinct from empty text: 7 and NULL in T give "T|7|<null>".
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out << cells.join(QLatin1Char('|'));
        }
    }
    // The select has no order by, so sorting makes two readings comparable.
    std::sort(out.begin(), out.end());
    return out;
}

void storeJournalRule(db::Connection& cnn, bool discountLines)
{
    EXPECT_TRUE(cnn.execute(QStringLiteral("DELETE FROM Sys_Jurnal_Rule WHERE PTID=?"), {sPTID})) << cnn.errorText().toStdString();
    EXPECT_TRUE(cnn.execute(QStringLiteral("INSERT INTO Sys_Jurnal_Rule (PTID, JurnalDisc, Set_By) VALUES (?, ?, 'TEST')"),
                            {sPTID, discountLines ? 1 : 0}))
        << cnn.errorText().toStdString();
}

}  // namespace testsupport
