#include "core/DatabaseSetup.h"

#include "core/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "schema/SchemaLoader.h"
#include "schema/SchemaUpgrader.h"

namespace DatabaseSetup {

QStringList rightsModules()
{
    return {
        QStringLiteral("INV_KATEGORI"), QStringLiteral("INV_MEREK"), QStringLiteral("INV_TIPE"),
        QStringLiteral("INV_UOM"), QStringLiteral("INV_AREA"), QStringLiteral("INV_SALESMAN"),
        QStringLiteral("INV_GUDANG"), QStringLiteral("INV_CURRENCY"), QStringLiteral("INV_BP"),
        QStringLiteral("INV_HARGA"), QStringLiteral("INV_GENERAL_DISC"), QStringLiteral("INV_CUST_DISC"),
        QStringLiteral("INV_DISC"), QStringLiteral("INV_STOCK"), QStringLiteral("INV_SUPPLIER"),
        QStringLiteral("INV_CUSTOMER"), QStringLiteral("INV_PR"), QStringLiteral("INV_PR_APPR"),
        QStringLiteral("INV_ORDER_BELI"), QStringLiteral("INV_ORDER_BL_APPROVE"), QStringLiteral("INV_BELI"),
        QStringLiteral("INV_RETUR_BELI"), QStringLiteral("INV_AP"), QStringLiteral("INV_ND"),
        QStringLiteral("INV_VALIDASI_AP"), QStringLiteral("INV_VALIDASI_AP_APPR"), QStringLiteral("INV_QUOTATION"),
        QStringLiteral("INV_ORDER_JUAL"), QStringLiteral("INV_ORDER_JL_APPROVE"), QStringLiteral("INV_JUAL"),
        QStringLiteral("INV_JUAL_APPROVE"), QStringLiteral("INV_JUAL_SJ"), QStringLiteral("INV_JUAL_FAKTUR"),
        QStringLiteral("INV_SJ_REPRINT"), QStringLiteral("INV_RETUR_JUAL"), QStringLiteral("INV_AR"),
        QStringLiteral("INV_NC"), QStringLiteral("INV_CUST_TT"), QStringLiteral("INV_VALIDASI_AR"),
        QStringLiteral("INV_ADJUST"), QStringLiteral("INV_PAKAI_PRODUKSI"), QStringLiteral("INV_HASIL_PRODUKSI"),
        QStringLiteral("INV_ADJUST_APPROVE"), QStringLiteral("INV_MUTASI"), QStringLiteral("INV_MUTASI_APPROVE"),
        QStringLiteral("SVC_TANDA_TERIMA"), QStringLiteral("SVC_HASIL_DIAGNOSA"), QStringLiteral("SVC_HD_APPROVE"),
        QStringLiteral("SVC_SPKS"), QStringLiteral("SVC_HS"), QStringLiteral("SVC_HS_APPROVE"),
        QStringLiteral("INV_CLOSE"), QStringLiteral("INV_GEN_GL"), QStringLiteral("INV_ANNOUNCEMENT"),
        QStringLiteral("INV_EXPORT"), QStringLiteral("INV_HPP"),
    };
}

bool addOperator(db::Connection& cnn, const QString& ptid, const QString& loid, const QString& opr,
                 const QString& group, const QString& password, QString* error)
{
    if (const QString breach = PasswordHash::ruleBreach(password); !breach.isEmpty()) {
        *error = breach;
        return false;
    }
    if (!cnn.execute(QStringLiteral("INSERT INTO setopr (PTID, LOID, OPR, NAMA, OTORTIPE, Kunci, InActive) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                     {ptid, loid, opr.trimmed().toUpper(), opr.trimmed(), group, PasswordHash::hash(password)})) {
        *error = cnn.errorText();
        return false;
    }
    return true;
}

bool isSetUp(db::Connection& cnn)
{
    return schema::hasSchema(cnn) && cnn.scalar(QStringLiteral("SELECT 1 FROM setopr LIMIT 1")).isValid();
}

bool createNewDatabase(db::Connection& cnn, const SetupInfo& info, QString* error)
{
    if (info.adminPassword.isEmpty()) {
        *error = QStringLiteral("Password administrator tidak boleh kosong...!!!");
        return false;
    }
    // Checked before anything is created: a password the login cannot take would lock the database.
    if (const QString breach = PasswordHash::ruleBreach(info.adminPassword); !breach.isEmpty()) {
        *error = breach;
        return false;
    }
    // A schema left by an earlier set-up whose first rows failed is completed, not created again.
    if (schema::hasSchema(cnn)) {
        schema::SchemaUpgrader up(cnn);
        if (!up.run()) {
            *error = up.lastError();
            return false;
        }
        cnn.setBooleanColumns(schema::booleanColumns());
    } else if (!schema::createDatabase(cnn, error)) {
        return false;
    }
    db::TransactionGuard tx(cnn);
    auto fail = [&]() {
        *error = cnn.errorText();
        return false;  // the guard rolls back
    };
    if (!tx.active())
        return fail();
    if (!tx.run(QStringLiteral("INSERT INTO setpt (PTID, PTNAMA) VALUES (?, ?)"),
                {info.companyId, info.companyName.isEmpty() ? info.companyId : info.companyName})
        || !tx.run(QStringLiteral("INSERT INTO setLokasi (PTID, COMID, LONAMA, LOKOTA) VALUES (?, ?, ?, ?)"),
                   {info.companyId, info.locationId, info.locationName, info.locationName})
        || !tx.run(QStringLiteral("INSERT INTO SetOtorTipe (OTORTIPE, OTORDESC) VALUES (?, ?)"),
                   {info.groupId, QStringLiteral("Administrator")}))
        return fail();
    for (const QString& m : rightsModules()) {
        if (!tx.run(QStringLiteral("INSERT INTO SetOtor (OTORID, OTORDESC, MODULID) SELECT ?, ?, 'ORV' "
                                   "WHERE NOT EXISTS (SELECT 1 FROM SetOtor WHERE OTORID = ?)"),
                    {m, m, m})
            || !tx.run(QStringLiteral("DELETE FROM SetOtorisasi WHERE OTORTIPE = ? AND OTORID = ?"), {info.groupId, m})
            || !tx.run(QStringLiteral("INSERT INTO SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, "
                                      "cetak, post) VALUES (?, ?, 1, 1, 1, 1, 1, 1)"),
                       {info.groupId, m}))
            return fail();
    }
    if (!addOperator(cnn, info.companyId, info.locationId, info.adminId, info.groupId, info.adminPassword, error))
        return false;
    if (!tx.commit())
        return fail();
    return true;
}

}  // namespace DatabaseSetup
