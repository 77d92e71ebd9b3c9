#include "core/Globals.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentServices.h"
#include "WordedFailure.h"

#include <gtest/gtest.h>

#include "QStringPrinters.h"

using documents::DocumentServices;

namespace {

// What one library registers for its kind: each hook notes its calls under the kind's name.
void registerLibrary(const QString& kind, QStringList& calls)
{
    DocumentServices::registerStateRecompute(kind, [kind, &calls](const QString& number, bool post) {
        calls << kind + QStringLiteral(" state ") + number + (post ? QStringLiteral(" post") : QStringLiteral(" withdraw"));
        return true;
    });
    DocumentServices::registerCompleteness(kind, [kind, &calls](const QString& number, bool* ok) {
        calls << kind + QStringLiteral(" complete ") + number;
        if (ok)
            *ok = true;
        return number == kind + QStringLiteral("-full");
    });
    DocumentServices::registerRangeRecompute(kind, [kind, &calls](const QDate& from, const QDate& to) {
        calls << kind + QStringLiteral(" range ") + from.toString(Qt::ISODate) + QStringLiteral("..") + to.toString(Qt::ISODate);
    });
}

}  // namespace

// Two libraries registering their kinds, in either order and one of them twice: each kind is served by its
// own library, and a kind nobody registered answers "not read" and runs nothing.
TEST(DocumentServicesHooks, EachLibraryIsServedItsOwnKinds)
{
    for (const bool purchasingFirst : {true, false}) {
        SCOPED_TRACE(purchasingFirst ? "purchasing first" : "sales first");
        QStringList calls;
        const QString po = purchasingFirst ? QStringLiteral("HOOK-PO1") : QStringLiteral("HOOK-PO2");
        const QString so = purchasingFirst ? QStringLiteral("HOOK-SO1") : QStringLiteral("HOOK-SO2");
        if (purchasingFirst) {
            registerLibrary(po, calls);
            registerLibrary(so, calls);
        } else {
            registerLibrary(so, calls);
            registerLibrary(po, calls);
        }
        registerLibrary(so, calls);  // a library registering again keeps the other's kinds

        EXPECT_TRUE(DocumentServices::recomputeState(po, QStringLiteral("1"), true));
        EXPECT_TRUE(DocumentServices::recomputeState(so, QStringLiteral("2"), false));
        bool ok = false;
        EXPECT_TRUE(DocumentServices::isComplete(po, po + QStringLiteral("-full"), &ok));
        EXPECT_TRUE(ok);
        EXPECT_FALSE(DocumentServices::isComplete(so, po + QStringLiteral("-full"), &ok));
        EXPECT_TRUE(DocumentServices::hasRangeRecompute(po));
        EXPECT_TRUE(DocumentServices::hasRangeRecompute(so));
        DocumentServices::recomputeRange(so, QDate(2026, 3, 1), QDate(2026, 3, 31));
        EXPECT_EQ(calls, QStringList({po + QStringLiteral(" state 1 post"), so + QStringLiteral(" state 2 withdraw"),
                                      po + QStringLiteral(" complete ") + po + QStringLiteral("-full"),
                                      so + QStringLiteral(" complete ") + po + QStringLiteral("-full"),
                                      so + QStringLiteral(" range 2026-03-01..2026-03-31")}));

        calls.clear();
        ok = true;
        EXPECT_FALSE(DocumentServices::isComplete(QStringLiteral("HOOK-NONE"), QStringLiteral("1"), &ok));
        EXPECT_FALSE(ok);
        nErrNo = 0;
        sErrMsg.clear();
        EXPECT_FALSE(DocumentServices::hasRangeRecompute(QStringLiteral("HOOK-NONE")));
        DocumentServices::recomputeRange(QStringLiteral("HOOK-NONE"), QDate(2026, 3, 1), QDate(2026, 3, 31));
        EXPECT_TRUE(calls.isEmpty());
    }
}

// A state recompute of a kind no library registered is a fault of the program: the work is given up with what
// could not be done in the shared error state, never an empty text or one left there before, and the fault's
// kind in the log under the reference shown.
TEST(DocumentServicesHooks, ARecomputeOfAKindNobodyRegisteredFailsWithWhatCouldNotBeDone)
{
    nErrNo = 0;
    sErrMsg = QStringLiteral("an earlier failure");
    EXPECT_FALSE(DocumentServices::recomputeState(QStringLiteral("HOOK-NONE"), QStringLiteral("OB-7"), true));
    EXPECT_EQ(nErrNo, -1);
    EXPECT_TRUE(sErrMsg.startsWith(QStringLiteral("Menghitung ulang status dokumen OB-7 gagal: tidak ada yang disimpan...!!! (rujukan log: E")))
        << sErrMsg;
    EXPECT_TRUE(testsupport::loggedUnder(sErrMsg).contains(QLatin1String("'HOOK-NONE'"))) << sErrMsg;
    nErrNo = 0;
    sErrMsg.clear();
}

// Asked whether a document of a kind no library registered is complete, the answer is "not read" with what could
// not be done in the shared error state (never an empty text, nor one left there before), and the kind in the log
// under the reference shown.
TEST(DocumentServicesHooks, ACompletenessOfAKindNobodyRegisteredSaysWhatCouldNotBeDone)
{
    for (const bool askOk : {true, false}) {
        SCOPED_TRACE(askOk ? "ok asked" : "ok not asked");
        nErrNo = 0;
        sErrMsg = QStringLiteral("an earlier failure");
        bool ok = true;
        EXPECT_FALSE(DocumentServices::isComplete(QStringLiteral("HOOK-NONE"), QStringLiteral(" SO-9 "), askOk ? &ok : nullptr));
        EXPECT_EQ(ok, !askOk);
        EXPECT_EQ(nErrNo, -1);
        EXPECT_TRUE(sErrMsg.startsWith(
            QStringLiteral("Memeriksa status selesai dokumen SO-9 gagal: tidak ada yang disimpan...!!! (rujukan log: E")))
            << sErrMsg;
        EXPECT_TRUE(testsupport::loggedUnder(sErrMsg).contains(QLatin1String("'HOOK-NONE'"))) << sErrMsg;
    }
    nErrNo = 0;
    sErrMsg.clear();
}

// A failing fulfilment step reaches the caller as false with its text in the shared error state; an error
// number already set stays.
TEST(DocumentServicesHooks, AGuardedStepTurnsItsFailureIntoTheErrorState)
{
    for (const int before : {0, 7}) {
        nErrNo = before;
        sErrMsg.clear();
        EXPECT_FALSE(DocumentServices::guarded([] { throw costing::DatabaseError(QStringLiteral("no such table")); }));
        EXPECT_EQ(nErrNo, before ? before : -1);
        EXPECT_EQ(sErrMsg, QStringLiteral("no such table"));
        nErrNo = 0;
        sErrMsg.clear();
        bool ran = false;
        EXPECT_TRUE(DocumentServices::guarded([&] { ran = true; }));
        EXPECT_TRUE(ran);
        EXPECT_EQ(nErrNo, 0);
    }
}
