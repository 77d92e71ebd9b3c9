#include "costing/PostResult.h"

namespace costing {

QString PostResult::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Completed:
        return QStringLiteral("Completed");
    case Kind::NothingToDo:
        return QStringLiteral("NothingToDo");
    case Kind::Refused:
        return QStringLiteral("Refused");
    case Kind::Failed:
        return QStringLiteral("Failed");
    }
    return {};
}

}  // namespace costing
