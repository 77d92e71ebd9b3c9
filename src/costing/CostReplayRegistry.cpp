/*
 * Keeps two maps keyed by letter in step: the inherited one of members and m_monthForms, which
 * holds factories. Replacing or removing a member also discards its factory, and monthMember hands
 * out a form only while both entries exist.
 */
#include "costing/CostReplayRegistry.h"

CostReplayRegistry& CostReplayRegistry::instance()
{
    static CostReplayRegistry registry;
    return registry;
}

QStringList CostReplayRegistry::letters()
{
    return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
            QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("P"),
            QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("U")};
}

void CostReplayRegistry::add(const QString& letter, Member member)
{
    m_monthForms.remove(letter);
    Registry::add(letter, std::move(member));
}

void CostReplayRegistry::remove(const QString& letter)
{
    m_monthForms.remove(letter);
    Registry::remove(letter);
}

// Has to come after add for the same letter, since add drops a form registered earlier.
void CostReplayRegistry::addMonthForm(const QString& letter, MonthForm form) { m_monthForms.insert(letter, std::move(form)); }

std::unique_ptr<CostReplayMonthMember> CostReplayRegistry::monthMember(const QString& letter) const
{
    const auto it = m_monthForms.constFind(letter);
    if (it == m_monthForms.constEnd() || !has(letter))
        return nullptr;
    // The first call reads the stored factory and the second runs it, so each caller owns a fresh
    // object.
    return it.value()();
}
