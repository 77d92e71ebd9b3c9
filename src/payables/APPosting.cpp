// Posting and unposting of supplier invoices over a GL-date and number range (clsAP::Post).
#include "ledger/mdlGenGL.h"
#include "payables/clsAP.h"

costing::PostResult clsAP::Post(bool xPost) { return runPostRange(xPost, {"Inv_AP", "B", "GLDate", "", ""}, GenGLAPMany); }
