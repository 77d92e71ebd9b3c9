/*
 * Manages units in one record set and the conversions of the current unit in a second. ID serves
 * both: it selects the conversions in OpenDataDtl() and is the "from" side when a pair is written
 * or deleted. The two pair methods build each statement once per direction with the codes swapped,
 * and commit only after both have run.
 */
#include "masters/reference/clsUOM.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/WriteTransaction.h"

clsUOM::clsUOM()
    : CodeMasterData(kTable, LayoutTime::AtCreation),
      m_dtl(std::make_unique<db::Recordset>())
{
    // Both layouts are made here, so they can be asked for before any data is opened.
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

// PTID and LOID are given for inserts only, so editing a unit does not move it to the login
// company and location.
QList<CodeMasterData::Value> clsUOM::insertOnlyValues() const
{
    return {{QStringLiteral("PTID"), sPTID}, {QStringLiteral("LOID"), sLOID}};
}

db::Recordset* clsUOM::DataSource(int tipe) { return tipe == 0 ? m_rs.get() : m_dtl.get(); }

void clsUOM::OpenDataDtl()
{
    Sql sql("select UOM_Id, Rasio, UOM_Conv  from Inv_UOM_Detail  where UOM_Id=");
    openInto(*m_dtl, sql.bind(m_id));
}

void clsUOM::CloseData()
{
    CodeMasterData::CloseData();
    CloseDataDtl();
}

void clsUOM::CloseDataDtl()
{
    // The conversions may not have been opened when the unit list is closed.
    if (m_dtl->isOpen())
        oSystem->CloseRst(m_dtl.get());
}

// A conversion row is found again by both codes, as one unit can have several conversions.
void clsUOM::RefreshDtl() { refreshKeepingRow(*m_dtl, {QStringLiteral("UOM_Id"), QStringLiteral("UOM_Conv")}); }

void clsUOM::GetDataDtl()
{
    // This also sets the unit code, the same m_id the unit list uses.
    readText(*m_dtl, "UOM_Id", m_id);
    readText(*m_dtl, "UOM_Conv", m_conv);
    readDouble(*m_dtl, "Rasio", m_rasio);
}

void clsUOM::DeleteData()
{
    WriteTransaction tx(WriteTransaction::Report::Alert);
    Sql sql("delete from Inv_UOM  where UOM_Id=");
    sql.bind(m_id);
    if (tx.run(sql.text, sql.params))
        tx.commit();
}

void clsUOM::UpdateDataDtl(bool isNew)
{
    WriteTransaction tx;
    // An update changes the ratio alone and uses both codes as the key, so renaming a side is not
    // possible here.
    auto statement = [&](const QString& from, const QString& to, double ratio) {
        Sql sql;
        if (isNew) {
            sql << "insert into Inv_UOM_Detail( UOM_Id, UOM_Conv, Rasio, PTID, LOID ) values ( ";
            sql.bindList({from, to, ratio, sPTID, sLOID}) << ")";
        } else {
            sql << "update Inv_UOM_Detail set Rasio= ";
            sql.bind(ratio) << " where UOM_Id=";
            sql.bind(from) << " and uom_Conv=";
            sql.bind(to);
        }
        return sql;
    };
    const Sql forward = statement(m_id, m_conv, m_rasio);
    if (!tx.run(forward.text, forward.params))
        return;
    // The ratio is tested after the forward write, so an error from that write is reported first.
    // Returning without a commit takes the forward row back.
    if (m_rasio == 0) {
        tx.fail(kZeroRatioError, QStringLiteral("Rasio konversi tidak boleh 0...!!!"));
        return;
    }
    // With BOX to PCS at 12, this writes PCS to BOX at 1/12, about 0.0833.
    const Sql reverse = statement(m_conv, m_id, 1.0 / m_rasio);
    if (tx.run(reverse.text, reverse.params))
        tx.commit();
}

void clsUOM::DeleteDataDtl()
{
    WriteTransaction tx(WriteTransaction::Report::Alert);
    auto statement = [&](const QString& from, const QString& to) {
        Sql sql("delete from Inv_UOM_Detail  where UOM_Id=");
        sql.bind(from) << " and UOM_Conv=";
        sql.bind(to);
        return sql;
    };
    const Sql forward = statement(m_id, m_conv), reverse = statement(m_conv, m_id);
    // The second delete runs only if the first succeeded, and the commit only if both did.
    if (tx.run(forward.text, forward.params) && tx.run(reverse.text, reverse.params))
        tx.commit();
}

std::unique_ptr<db::Recordset> clsUOM::OpenTargets(const QString& except) const
{
    Sql sql("select UOM_Id  from Inv_UOM  where");
    // The choice is limited to the login company and location, although a unit's key is its code
    // alone.
    sql << scopeCondition() << " and UOM_Id<>";
    return openNew(sql.bind(except));
}
