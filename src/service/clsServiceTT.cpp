#include "service/clsServiceTT.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DrawnDocuments.h"

clsServiceTT::clsServiceTT() : ServiceRecord(ServiceKind::intake())
{
    setLayout({{"Service No", "ServiceNo", 1500, 0, ""},
               {"Tanggal", "Tanggal", 1000, 0, "dd-MM-yyyy"},
               {"Customer", "Bp_Name", 3000, 0, ""},
               {"Nama Stock", "StockName", 3500, 0, ""},
               {"Teknisi", "Teknisi", 1000, 0, ""},
               {"Masalah", "Problem", 3000, 0, ""},
               {"Post", "Posted", 1000, 2, ""},
               {"Operator", "Operator", 1500, 0, ""}});
    Tanggal = TglBeli = EstDate = oSystem->today();
}

void clsServiceTT::GetData()
{
    ServiceRecord::GetData();
    const db::Recordset& rs = *m_rs;
    readDate(rs, "TglBeli", TglBeli);
    readText(rs, "CustRefNo", CustRefNo);
    readText(rs, "TerimaDari", TerimaDari);
    readDouble(rs, "Qty", QTY);
    readText(rs, "Problem", Problem);
    readText(rs, "Accessories", Accessories);
    readText(rs, "Description", Description);
    readText(rs, "bp_c_email", Email);
}

void clsServiceTT::clearRecord()
{
    ServiceRecord::clearRecord();
    for (QString* p : {&CustRefNo, &TerimaDari, &Problem, &Accessories, &Description, &Email})
        p->clear();
    TglBeli = oSystem->today();
    QTY = 0;
}

DocumentSave::Result clsServiceTT::UpdateData(bool isNew)
{
    const ServiceKind& k = kind();
    DocumentSave save(QString::fromLatin1(k.table), QString::fromLatin1(k.numberField), QString::fromLatin1(k.prefix));
    // Texts never go as NULL; an empty purchase date is stored as the 1990-01-01 the readers take for none.
    const auto text = [](const QString& s) { return QVariant(s.isNull() ? QStringLiteral("") : s); };
    DocumentSave::Row row{{QStringLiteral("Tanggal"), Tanggal},
                          {QStringLiteral("TglBeli"), TglBeli.isValid() ? TglBeli : noPurchaseDate()},
                          {QStringLiteral("Teknisi"), text(TEKNISI)},
                          {QStringLiteral("CustRefNo"), text(CustRefNo)},
                          {QStringLiteral("BpId"), text(BpId)},
                          {QStringLiteral("BPContact"), text(BPContact)},
                          {QStringLiteral("TerimaDari"), text(TerimaDari)},
                          {QStringLiteral("EstDate"), EstDate},
                          {QStringLiteral("StockName"), text(STOCKNAME)},
                          {QStringLiteral("Qty"), QTY},
                          {QStringLiteral("Problem"), text(Problem)},
                          {QStringLiteral("Accessories"), text(Accessories)},
                          {QStringLiteral("Description"), text(Description)},
                          {QStringLiteral("bp_c_email"), text(Email)},
                          {QStringLiteral("Operator"), text(oSystem->userid)},
                          {QStringLiteral("Last_Mod_Date"), oSystem->today()}};
    DocumentSave::Row insert = row;
    insert << DocumentSave::Field(QStringLiteral("Posted"), 0);
    save.setHeaderInsert(insert);
    save.setHeaderUpdate(row, QStringLiteral("coalesce(Posted,0)=0"));
    // One a diagnosis names stays as it is, even when older data left it unposted.
    if (!isNew && k.heldAs)
        save.setFirstStep([&k](const QString& no) { return drawn::notHeld(k.heldAs, no); });
    if (isNew)
        ServiceNo.clear();
    return save.save(ServiceNo, isNew);
}
