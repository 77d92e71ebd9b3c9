#include "core/Globals.h"

clsSystem* oSystem = nullptr;
db::Connection* oCnn = nullptr;
QString sSQL;
qint32 nErrNo = 0;
QString sErrMsg;

QString sConnString, sReportPath, sImagePath, sTaxNo, sActiveColor;
bool bGenCancelJual = false, bGenReturJual = false, bGenJurnalDisc = false, bGenViewStockSales = false;
QVector<MateraiBand> aMaterai;
double nVAT = 0;
QVector<PickedLine> PickedLines;
QVector<PickedDoc> PickedDocs;

QString sPTID, sLOID, sPTName, sReportCompany, sLoginTime, sUserGroup;
QString sPTKet, sLoNPWP, sLoNPPKP, sLoAlamat, sLoKotaAlias, sPegNama, sPegJab, sLoTelp, sLoFax, sLoEmail;
QDate dLoTglPKP;
bool bIsProduction = false;

QString aLinkAcc[20];
QDateTime dServerDate;
QDate dCloseDate, dLastCloseDate, dGLCloseDate, dLockDate;
