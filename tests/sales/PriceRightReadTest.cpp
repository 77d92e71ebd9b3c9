// The sales documents' data classes read, as they are made, whether the operator may see prices. A read that fails
// at any statement of the making is told once in the system's words and never left pending for a later step to
// tell as its own; made without a failure, they tell nothing.
#include "DbTest.h"
#include "WordedFailure.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "sales/clsJual.h"
#include "sales/clsOrderJual.h"
#include "sales/clsQuotation.h"

#include <functional>

namespace {

class PriceRightRead : public testsupport::DbTest {};

}  // namespace

ERP_DB_TEST_SUITE(PriceRightRead);

TEST_P(PriceRightRead, AFailedReadWhileADataClassIsMadeIsToldOnce)
{
    const struct {
        const char* name;
        std::function<void()> make;
    } classes[] = {
        {"sale", [] { clsJual made; }},
        {"sales order", [] { clsOrderJual made; }},
        {"quotation", [] { clsQuotation made; }},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        int failures = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE("statement " + std::to_string(n));
            const quint64 before = db::Connection::failureCount();
            nErrNo = 0;
            cnn().failStatement(n);
            c.make();
            cnn().failStatement(0);
            const QStringList told = prompter.takeTexts();
            if (db::Connection::failureCount() == before) {
                EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
                break;
            }
            ++failures;
            ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(told[0].startsWith(QStringLiteral("Pemeriksaan hak akses gagal"))) << told[0].toStdString();
            EXPECT_TRUE(testsupport::isWordedFailure(told[0])) << told[0].toStdString();
            EXPECT_EQ(nErrNo, 0) << "left pending: " << sErrMsg.toStdString();
            ASSERT_LT(n, 20);
        }
        EXPECT_GE(failures, 1);
    }
}
