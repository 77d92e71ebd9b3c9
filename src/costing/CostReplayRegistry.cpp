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
