// The registry behind the menu actions and window openers: what waiting windows are told, and entries that
// replace or remove themselves while they run.
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A registry of its own, as a later library declares one.
class NumberRegistry : public Registry<int> {
public:
    NumberRegistry() = default;
};

QStringList keysOf(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << args.value(0).toString();
    return out;
}

}  // namespace

TEST(Registry, TellsWhatArrivesAndWhatGoes)
{
    NumberRegistry r;
    QSignalSpy registered(&r, &RegistryNotifier::registered);
    QSignalSpy removed(&r, &RegistryNotifier::removed);
    QSignalSpy changed(&r, &RegistryNotifier::changed);

    r.add(QStringLiteral("A"), 1);
    r.add(QStringLiteral("B"), 2);
    r.add(QStringLiteral("A"), 3);  // a replacement is announced as well
    r.remove(QStringLiteral("B"));
    r.remove(QStringLiteral("B"));  // nothing left to remove: nothing said
    r.remove(QStringLiteral("none"));

    EXPECT_EQ(keysOf(registered), (QStringList{"A", "B", "A"}));
    EXPECT_EQ(keysOf(removed), QStringList{"B"});
    EXPECT_EQ(keysOf(changed), (QStringList{"A", "B", "A", "B"}));
    EXPECT_TRUE(r.has(QStringLiteral("A")));
    EXPECT_FALSE(r.has(QStringLiteral("a")));  // keys are exact
    EXPECT_FALSE(r.has(QStringLiteral("B")));
    EXPECT_EQ(r.entry(QStringLiteral("A")), 3);
    EXPECT_FALSE(r.entry(QStringLiteral("B")).has_value());
    EXPECT_EQ(r.names(), QStringList{"A"});
}

TEST(Registry, AnEntryMayReplaceOrRemoveItselfWhileItRuns)
{
    const QString key = QStringLiteral("mnuRegistryTest");
    int first = 0, second = 0;
    MenuRegistry::instance().add(key, [&] {
        ++first;
        MenuRegistry::instance().add(key, [&] { ++second; });
    });
    EXPECT_TRUE(MenuRegistry::instance().run(key));
    EXPECT_TRUE(MenuRegistry::instance().run(key));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    MenuRegistry::instance().remove(key);
    EXPECT_FALSE(MenuRegistry::instance().run(key));

    const QString window = QStringLiteral("frmRegistryTest");
    QList<bool> closes;
    OpenerRegistry::instance().add(window, [&](const QVariantMap& args, const OpenerRegistry::CloseHandler& done) {
        OpenerRegistry::instance().remove(window);
        done(args.value(QStringLiteral("ok")).toBool(), {});
    });
    EXPECT_TRUE(OpenerRegistry::instance().open(window, {{QStringLiteral("ok"), true}},
                                                [&](bool ok, const QVariantMap&) { closes << ok; }));
    EXPECT_EQ(closes, QList<bool>{true});
    EXPECT_FALSE(OpenerRegistry::instance().has(window));
    // No opener: nothing is shown and the caller's handler is not called.
    EXPECT_FALSE(OpenerRegistry::instance().open(window, {}, [&](bool ok, const QVariantMap&) { closes << ok; }));
    EXPECT_EQ(closes.size(), 1);
    // Without a handler of the caller's the opener still gets one to call.
    OpenerRegistry::instance().add(window, [](const QVariantMap&, const OpenerRegistry::CloseHandler& done) { done(false, {}); });
    EXPECT_TRUE(OpenerRegistry::instance().open(window));
    OpenerRegistry::instance().remove(window);
}
