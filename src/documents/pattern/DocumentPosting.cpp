#include "documents/pattern/DocumentPosting.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingGate.h"

namespace documents {

bool printedPostAllowed(const QString& module, const QDate& date, const QString& refusalTail)
{
    const costing::PostingGate::Verdict gate = costing::PostingGate::check(module, date);
    if (gate.allowed())
        return true;
    oSystem->SayAlert(gate.refusal() + refusalTail);
    return false;
}

}  // namespace documents
