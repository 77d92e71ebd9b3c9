/*
 * Passes the base its table description and defines no list columns.
 */
#include "masters/reference/clsCurrency.h"

clsCurrency::clsCurrency() : CodeMasterData(kTable, LayoutTime::AtCreation) {}
