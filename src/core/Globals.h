#pragma once

// The process-wide values of the program. They live for the whole run; before the code that sets one has
// run, it holds its start value (empty text, 0, false, or the settings default).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

namespace db {
class Connection;
}
class clsSystem;

// One stamp-duty band: a document total above nMin and at most nMax shows sMaterai.
struct MateraiBand {
    QString sMaterai;
    double nMin = 0;
    double nMax = 0;
};

// A line picked by the sale-line and held-goods pickers for the sales-return and release-note entry windows.
// Element 0 of PickedLines is never filled; element i comes from the picker's grid row i. A record is a line
// only when its Qty is above 0 (a taken row without a positive quantity stays empty): readers skip the others.
// Harga and Amount (Qty x Harga, rounded to cents) come from the sale-line picker only; NoFaktur is the source
// sale, SeqNo the Seq_No of the source line (a sale line, or a held-goods line).
struct PickedLine {
    QString StockId;
    QString StockName;
    QString Unit;
    QString WareHouseId;
    double Qty = 0;
    double Harga = 0;
    double Amount = 0;
    QString NoFaktur;
    qint32 SeqNo = 0;
};

// A document picked by the multi-select document pickers.
struct PickedDoc {
    QString NoFaktur, SupplierInvoice;
    double DPP = 0, PPN = 0, Open = 0;
};

extern clsSystem* oSystem;
extern db::Connection* oCnn;
extern QString sSQL;
extern qint32 nErrNo;
extern QString sErrMsg;

// Settings (read at start-up).
extern QString sConnString, sReportPath, sImagePath, sTaxNo, sActiveColor;
extern bool bGenCancelJual, bGenReturJual, bGenJurnalDisc, bGenViewStockSales;
extern QVector<MateraiBand> aMaterai;
extern double nVAT;
extern QVector<PickedLine> PickedLines;
extern QVector<PickedDoc> PickedDocs;

// Login values.
extern QString sPTID, sLOID, sPTName, sReportCompany, sLoginTime, sUserGroup;
extern QString sPTKet, sLoNPWP, sLoNPPKP, sLoAlamat, sLoKotaAlias, sPegNama, sPegJab, sLoTelp, sLoFax, sLoEmail;
extern QDate dLoTglPKP;
extern bool bIsProduction;

// Set-up values read after the login.
extern QString aLinkAcc[20];
extern QDateTime dServerDate;
extern QDate dCloseDate, dLastCloseDate, dGLCloseDate, dLockDate;
