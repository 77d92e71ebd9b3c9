#include "sales/QuotationDraft.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DrawnDocuments.h"
#include "sales/clsQuotation.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

bool QuotationDraft::diagnosisOfCustomer(const QString& diagnosisNo, const QString& customerId)
{
    sSQL = QStringLiteral(
        "select count(*) from Svc_Service s inner join Svc_TandaTerima t "
        "on (t.PTID=s.PTID and t.LOID=s.LOID and t.ServiceNo=s.ServiceNo) "
        "where s.PTID=? and s.LOID=? and s.NoFaktur=? and s.Tipe='D' and t.BpId=?");
    db::Recordset rs;
    if (!oCnn->fill(sSQL, rs, {sPTID, sLOID, diagnosisNo.trimmed(), customerId.trimmed()})) {
        oSystem->SetError(*oCnn);  // not read: no answer either way, the failure pending in the shared error state
        return false;
    }
    return !rs.Eof() && rs.value(0).toInt() > 0;
}

DocumentSave::Result QuotationDraft::save(bool isNew)
{
    using F = DocumentSave::Field;
    const auto text = [](const QString& t) { return t.isNull() ? QString(QLatin1String("")) : t; };
    // Grid cells take any length; the columns hold `width` characters (a cut emoji loses its half when bound).
    const auto fit = [&text](const QString& t, int width) { return text(t.left(width)); };
    // A posted (approved) quotation is no longer changed.
    DocumentSave save = OrderingData::saver(clsQuotation::kTables, QStringLiteral("QT"),
                                            {F(QStringLiteral("Tgl_Order"), date),
                                             F(QStringLiteral("Customer_Id"), text(customerId)),
                                             F(QStringLiteral("Sales_Id"), text(salesId)),
                                             F(QStringLiteral("Currency_Id"), text(currencyId)),
                                             F(QStringLiteral("SendTo"), text(sendTo)),
                                             F(QStringLiteral("Terms"), terms), F(QStringLiteral("PctPPN"), pctPPN),
                                             F(QStringLiteral("PctDisc"), pctDisc),
                                             F(QStringLiteral("JlhDisc"), jlhDisc),
                                             F(QStringLiteral("Keterangan"), text(keterangan)),
                                             F(QStringLiteral("CustRefNo"), text(custRefNo)),
                                             F(QStringLiteral("ShipVia"), text(shipVia)),
                                             F(QStringLiteral("DiagnosaNo"), text(diagnosaNo)),
                                             F(QStringLiteral("Ongkir"), ongkir),
                                             F(QStringLiteral("Contact"), text(contact))},
                                            QStringLiteral("coalesce(Posted,0)=0"));
    for (const Line& l : lines)
        save.addLine(QStringLiteral("Inv_Quotation_Detail"),
                     DocumentSave::pricedLine(l.stockId, fit(l.unit, 20), l.qty, l.harga, l.pct, l.jlhDisc)
                         + DocumentSave::Row{F(QStringLiteral("Amount"), l.amount),
                             F(QStringLiteral("BOP"), QString(QLatin1String(""))),
                             F(QStringLiteral("StockAlias"), fit(l.stockAlias, 250)), F(QStringLiteral("IsStock"), 0),
                             F(QStringLiteral("DevDate"), fit(l.devDate, 100)), F(QStringLiteral("Ongkir"), l.ongkir),
                             F(QStringLiteral("OriCur"), fit(l.oriCur, 20)), F(QStringLiteral("OriPrice"), l.oriPrice),
                             F(QStringLiteral("OriRate"), l.oriRate),
                             F(QStringLiteral("Keterangan"), fit(l.keterangan, 100))});
    for (const Charge& c : charges)
        save.addLine(QStringLiteral("Inv_Quotation_Charges"),
                     {F(QStringLiteral("AccId"), c.accId), F(QStringLiteral("Description"), fit(c.description, 100)),
                      F(QStringLiteral("Unit"), fit(c.unit, 20)), F(QStringLiteral("Qty"), c.qty),
                      F(QStringLiteral("Harga"), c.harga), F(QStringLiteral("Amount"), c.amount),
                      F(QStringLiteral("DevDate"), fit(c.devDate, 10))});

    // The stock flag of the lines, read inside the transaction: 1 where the product has stock on hand at the
    // quotation's date (what is left of its layers dated on or before it, as the stock-on-hand figure counts).
    // One statement, so that a failing read fails the save instead of storing 0 for a product in stock.
    // A quotation over a diagnosis holds it and finds it posted.
    const QDate on = date;
    const QString diagnosis = diagnosaNo.trimmed();
    save.setFinalStep([on, diagnosis](const QString& no) {
        if (!diagnosis.isEmpty() && !drawn::holdSources("diagnosis", {diagnosis}))
            return false;
        sSQL = QStringLiteral(
            "update Inv_Quotation_Detail set IsStock=1 where PTID=? and LOID=? and Order_No=? and StockId in "
            "(select f.StockId from Inv_FIFO f where f.PTID=? and f.LOID=? and f.Tanggal<=? "
            "and (f.InitQty + f.InQty - f.OutQty) > 0 group by f.StockId)");
        if (!oCnn->execute(sSQL, {sPTID, sLOID, no, sPTID, sLOID, on})) {
            oSystem->SetError(*oCnn);
            return false;
        }
        return true;
    });

    return save.saveDraft(number, isNew);
}
