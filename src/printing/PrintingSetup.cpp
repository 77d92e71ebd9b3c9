/*
 * Puts the stock sheet print into the opener registry under a string key, so a caller needs just
 * that key and a map of arguments.
 */
#include "printing/PrintingSetup.h"

#include "core/OpenerRegistry.h"
#include "printing/StockSheetPrint.h"

void registerPrintingWindows()
{
    OpenerRegistry::instance().add(QStringLiteral("stockSheetPrint"),
                                   [](const QVariantMap& args, const OpenerRegistry::CloseHandler& onClose) {
                                       // A missing argument reads as an empty string, so without
                                       // "kind" nothing is printed and the result is false.
                                       const bool shown = printing::stockSheetPrint(args.value(QStringLiteral("kind")).toString(),
                                                                                    args.value(QStringLiteral("code")).toString(),
                                                                                    args.value(QStringLiteral("name")).toString());
                                       if (onClose)
                                           onClose(shown, {});
                                   });
}
