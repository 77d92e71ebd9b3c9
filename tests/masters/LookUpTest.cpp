// The look-up's three answers on both backends, and who tells a failed read: the look-up itself, once, or the
// caller that reports it its own way.
#include "FailedReadTold.h"
#include "MastersFixture.h"

#include "masters/pattern/LookUp.h"
#include "masters/reference/clsCurrency.h"
#include "platform/db/Connection.h"

namespace {

class LookUpAnswers : public MastersTest {};

TEST_P(LookUpAnswers, FoundNotThereOrNotReadEachToldAsDeclared)
{
    exec(QStringLiteral("insert into Inv_Currency values ('USD', 'US Dollar')"));
    struct Case {
        const char* name;
        const char* code;
        bool unreadable;
        ReadFailure failure;
        LookUp answer;
    };
    const Case cases[] = {
        {"there", "USD", false, ReadFailure::Told, LookUp::Found},
        {"not there", "EUR", false, ReadFailure::Told, LookUp::NotFound},
        {"unreadable, told by the look-up", "USD", true, ReadFailure::Told, LookUp::NotRead},
        {"there, failure left to the caller", "USD", false, ReadFailure::LeftToCaller, LookUp::Found},
        {"not there, failure left to the caller", "EUR", false, ReadFailure::LeftToCaller, LookUp::NotFound},
        {"unreadable, left to the caller", "USD", true, ReadFailure::LeftToCaller, LookUp::NotRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failure left over from earlier work never answers for the look-up's own read.
        nErrNo = 77;
        if (c.unreadable)
            exec(QStringLiteral("alter table Inv_Currency rename to Inv_Currency_Away"));
        const quint64 before = db::Connection::failureCount();
        clsCurrency currency;
        const LookUp answer = lookUpWith([&] { return currency.FindData(QString::fromLatin1(c.code)); }, c.failure);
        if (c.unreadable)
            exec(QStringLiteral("alter table Inv_Currency_Away rename to Inv_Currency"));
        EXPECT_EQ(answer, c.answer);
        if (answer == LookUp::Found) {
            EXPECT_EQ(currency.Description(), QStringLiteral("US Dollar"));
        }
        const QStringList said = prompter.takeTexts();
        if (c.unreadable && c.failure == ReadFailure::Told) {
            testsupport::expectFailedReadTold(before, QStringLiteral("Inv_Currency"), said);
        } else {
            EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
            // Left to the caller, the failure stays in the shared state for the caller to report.
            EXPECT_EQ(nErrNo != 0, c.unreadable);
        }
        nErrNo = 0;
        sErrMsg.clear();
    }
}

}  // namespace

ERP_DB_TEST_SUITE(LookUpAnswers);
