#include "printing/SqlFunctions.h"

#include "platform/db/SqliteFunctions.h"
#include "printing/mdlTerbilang.h"

namespace printing {

void registerSqlFunctions()
{
    db::registerSqliteFunction(QStringLiteral("fc_Terbilang"), 1, [](const QVariantList& args) -> QVariant {
        const QVariant& v = args.at(0);
        if (!v.isValid() || v.isNull())
            return QVariant();
        bool ok = false;
        const double x = v.toDouble(&ok);
        // A text that is no number reads as 0, as SQLite's own arithmetic reads it.
        return mdlTerbilang::NumberWords(ok ? x : 0.0);
    });
}

}  // namespace printing
