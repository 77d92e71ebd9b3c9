#pragma once

#include <QDate>
#include <QString>

// Small services that documents of several subsystems share. All work for the login company and location
// (sPTID, sLOID) on oCnn; a database failure throws costing::DatabaseError (mdlSysFlow.h) except where said.
namespace costing {

// The effective lock date: the later of the supervisor's lock date (inv_Lock; 2000-01-01 when there is none)
// and dCloseDate, so a closed period is always locked. Stored in dLockDate as well.
QDate GetLockDate();

// Sets the lock flag of a production order: on posting (post true) whether the order is complete, on
// unposting always off. Runs inside the caller's posting transaction.
void LockOrderProduk(const QString& noOrder, bool post);

// True when every material line of the production order is covered by the absolute quantities of the stock-
// document lines of that product whose documents name the order (documents of every kind and state count).
bool IsOrderProdukComplete(const QString& noOrder);

// The text the administrator e-mail setup holds for a menu code (its Description; NULL gives the empty text),
// or one blank " " when the code has no row. A database failure is shown (SayAlert) and gives " ".
QString GetAdminEmail(const QString& menu);

// The customer's own reference of the sales order behind a receivable invoice (kind "S"): with mode "1" the
// order the invoice names itself, with any other mode the order of the first delivery the invoice bills. The
// empty text when there is no such order or it holds no reference.
QString GetCustRefNo(const QString& invoice, const QString& mode);

}  // namespace costing
