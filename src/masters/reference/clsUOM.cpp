#include "masters/reference/clsUOM.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/WriteTransaction.h"

clsUOM::clsUOM()
    : CodeMasterData({"Inv_UOM", "UOM_Id", "UOM_Desc", "UOM_Id, UOM_Desc, Operator , last_mod_date ", "UOM_Id, UOM_Desc "},
                     LayoutTime::AtCreation),
      m_dtl(std::make_unique<db::Recordset>())
{
    InitListField();
    m_dtlLayout = makeLayout(
        {{"UOM", "UOM_ID", 2000, 0, ""}, {"Rasio", "Rasio", 1500, 1, ""}, {"UOM Konversi", "UOM_Conv", 2000, 0, ""}});
}

void clsUOM::InitListField()
{
    setLayout({{"UOM", "UOM_ID", 2000, 0, ""},
               {"Tax UOM", "UOM_Desc", 5000, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

QList<QPair<QString, QString>> clsUOM::insertOnlyValues() const
{
    return {{QStringLiteral("PTID"), lit(sPTID)}, {QStringLiteral("LOID"), lit(sLOID)}};
}

db::Recordset* clsUOM::DataSource(int tipe) { return tipe == 0 ? m_rs.get() : m_dtl.get(); }

void clsUOM::OpenDataDtl()
{
    sSQL = QStringLiteral("select UOM_Id, Rasio, UOM_Conv ") + QStringLiteral(" from Inv_UOM_Detail ")
           + QStringLiteral(" where UOM_Id=") + lit(m_id);
    openInto(*m_dtl);
}

void clsUOM::CloseData()
{
    CodeMasterData::CloseData();
    CloseDataDtl();
}

void clsUOM::CloseDataDtl()
{
    if (m_dtl->isOpen())
        oSystem->CloseRst(m_dtl.get());
}

void clsUOM::RefreshDtl() { refreshKeepingRow(*m_dtl, {QStringLiteral("UOM_Id"), QStringLiteral("UOM_Conv")}); }

void clsUOM::GetDataDtl()
{
    readText(*m_dtl, "UOM_Id", m_id);
    readText(*m_dtl, "UOM_Conv", m_conv);
    readDouble(*m_dtl, "Rasio", m_rasio);
}

void clsUOM::DeleteData()
{
    WriteTransaction tx(WriteTransaction::Report::Alert);
    if (tx.run(QStringLiteral("delete from Inv_UOM ") + QStringLiteral(" where UOM_Id=") + lit(m_id)))
        tx.commit();
}

void clsUOM::UpdateDataDtl(bool isNew)
{
    WriteTransaction tx;
    auto statement = [&](const QString& from, const QString& to, double ratio) {
        if (isNew)
            return QStringLiteral("insert into Inv_UOM_Detail( UOM_Id, UOM_Conv, Rasio, PTID, LOID )")
                   + QStringLiteral(" values ( ") + lit(from) + QLatin1Char(',') + lit(to) + QLatin1Char(',')
                   + lit(ratio) + QLatin1Char(',') + lit(sPTID) + QLatin1Char(',') + lit(sLOID) + QLatin1Char(')');
        return QStringLiteral("update Inv_UOM_Detail set Rasio= ") + lit(ratio) + QStringLiteral(" where UOM_Id=")
               + lit(from) + QStringLiteral(" and uom_Conv=") + lit(to);
    };
    if (!tx.run(statement(m_id, m_conv, m_rasio)))
        return;
    if (m_rasio == 0) {
        tx.fail(kZeroRatioError, QStringLiteral("Rasio konversi tidak boleh 0...!!!"));
        return;
    }
    if (tx.run(statement(m_conv, m_id, 1.0 / m_rasio)))
        tx.commit();
}

void clsUOM::DeleteDataDtl()
{
    WriteTransaction tx(WriteTransaction::Report::Alert);
    auto statement = [&](const QString& from, const QString& to) {
        return QStringLiteral("delete from Inv_UOM_Detail ") + QStringLiteral(" where UOM_Id=") + lit(from)
               + QStringLiteral(" and UOM_Conv=") + lit(to);
    };
    if (tx.run(statement(m_id, m_conv)) && tx.run(statement(m_conv, m_id)))
        tx.commit();
}

std::unique_ptr<db::Recordset> clsUOM::OpenTargets(const QString& except) const
{
    sSQL = QStringLiteral("select UOM_Id ") + QStringLiteral(" from Inv_UOM ") + QStringLiteral(" where UOM_Id<>")
           + lit(except) + QStringLiteral(" order by UOM_Id");
    return openNew();
}
