// The documents' data classes choose at their making whether the operator sees money (the price right of their
// module). A read of the rights that fails at that moment shows no money and tells the failure in the system's
// words with a log reference: it never passes silently for a right the operator lacks, nor grants anything.
#include "DbTest.h"
#include "WordedFailure.h"

#include "core/FailureReport.h"
#include "platform/db/Connection.h"
#include "purchasing/clsBeli.h"
#include "purchasing/clsOrderBeli.h"
#include "sales/clsJual.h"
#include "sales/clsOrderJual.h"
#include "sales/clsQuotation.h"
#include "stock/clsAdjust.h"
#include "stock/clsMutasi.h"

#include <QTemporaryDir>

#include <functional>

#include "QStringPrinters.h"

namespace {

struct MadeCase {
    const char* name;
    const char* module;  // whose right 5 shows the money
    // Makes the data class and answers the kind of its line layout's price column ("Harga").
    std::function<QString()> priceKind;
};

template <class Data>
QString priceKindOf()
{
    Data d;
    for (const ui::GridColumn& c : d.ListFields())
        if (c.caption == QLatin1String("Harga"))
            return c.kind;
    ADD_FAILURE() << "no price column";
    return QStringLiteral("?");
}

QList<MadeCase> madeCases()
{
    return {
        {"sales order", "INV_ORDER_JUAL", priceKindOf<clsOrderJual>},
        {"quotation", "INV_QUOTATION", priceKindOf<clsQuotation>},
        {"delivery", "INV_AR", priceKindOf<clsJual>},
        {"purchase order", "INV_ORDER_BELI", priceKindOf<clsOrderBeli>},
        {"goods receipt", "INV_AP", priceKindOf<clsBeli>},
        {"stock adjustment", "INV_STOCK", priceKindOf<clsAdjust>},
        {"stock transfer", "INV_STOCK", priceKindOf<clsMutasi>},
    };
}

}  // namespace

class DataClassRightsRead : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(m_logDir.isValid());
        failure::setLogFile(m_logDir.filePath(QStringLiteral("inventory.log")));
    }
    void TearDown() override
    {
        cnn().failStatement(0);
        failure::setLogFile(QString());
        DbTest::TearDown();
    }
    QTemporaryDir m_logDir;
};
ERP_DB_TEST_SUITE(DataClassRightsRead);

TEST_P(DataClassRightsRead, AFailedReadOfThePriceRightShowsNoMoneyAndIsTold)
{
    const struct {
        db::Connection::Fault fault;
        const char* name;
    } faults[] = {{db::Connection::Fault::Error, "failed"}, {db::Connection::Fault::ConnectionLost, "session cut"}};
    for (const MadeCase& c : madeCases()) {
        SCOPED_TRACE(c.name);
        // The fixture's administrator holds every right: the money shows, nothing is said.
        EXPECT_EQ(c.priceKind(), QString());
        EXPECT_EQ(prompter.takeTexts(), QStringList());
        for (const auto& f : faults) {
            SCOPED_TRACE(f.name);
            const quint64 before = db::Connection::failureCount();
            cnn().failStatement(1, f.fault);  // the rights' read is the first statement of the making
            const QString kind = c.priceKind();
            cnn().failStatement(0);
            ASSERT_NE(db::Connection::failureCount(), before);
            EXPECT_EQ(kind, QStringLiteral("2"));
            const QStringList told = prompter.takeTexts();
            ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|'));
            EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0];
            EXPECT_FALSE(testsupport::loggedUnder(told[0]).isEmpty()) << told[0];
            if (f.fault == db::Connection::Fault::Error) {
                EXPECT_TRUE(told[0].startsWith(QStringLiteral("Pemeriksaan hak akses %1 gagal: ").arg(QLatin1String(c.module))))
                    << told[0];
            }
            // Nothing is left pending for a later step to tell as its own.
            EXPECT_EQ(nErrNo, 0);
        }
    }
}

// An operator whose group lacks the right sees no money and is told nothing: that is no failure.
TEST_P(DataClassRightsRead, WithoutThePriceRightTheMoneyIsHiddenQuietly)
{
    ASSERT_TRUE(cnn().execute(QStringLiteral("update SetOtorisasi set post=0 where OTORTIPE=?"), {sUserGroup}));
    for (const MadeCase& c : madeCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.priceKind(), QStringLiteral("2"));
        EXPECT_EQ(prompter.takeTexts(), QStringList());
    }
}
