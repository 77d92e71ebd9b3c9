#include "core/JournalRule.h"

#include "core/Globals.h"
#include "core/LoginThrottle.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace JournalRule {

namespace {

// The stored rule of `ptid`: 1 with discount lines, 0 without, -1 when the company has no row yet; nullopt when
// the read failed.
std::optional<int> stored(db::Connection& cnn, const QString& ptid)
{
    // Each statement waits in sSQL, so that a failure told from the shared error state names it.
    sSQL = QStringLiteral("SELECT JurnalDisc FROM Sys_Jurnal_Rule WHERE PTID=?");
    const auto rs = cnn.query(sSQL, {ptid});
    if (!rs || !rs->isOpen())
        return std::nullopt;
    if (rs->RecordCount() == 0)
        return -1;
    rs->MoveFirst();
    const QVariant v = rs->value(QStringLiteral("JurnalDisc"));
    if (v.isNull())
        return std::nullopt;
    return v.toInt() != 0 ? 1 : 0;
}

std::optional<bool> readOrStore(db::Connection& cnn, const QString& ptid)
{
    std::optional<int> rule = stored(cnn, ptid);
    if (!rule)
        return std::nullopt;
    if (*rule < 0) {
        // The first workstation's file gives the company its rule; one storing at the same moment keeps the row
        // stored first, and both read that one back.
        const QString by = (oSystem ? oSystem->userid : QString()) + QLatin1Char('@') + LoginThrottle::workstation();
        sSQL = QStringLiteral("INSERT INTO Sys_Jurnal_Rule (PTID, JurnalDisc, Set_By) VALUES (?, ?, ?) ON CONFLICT (PTID) DO NOTHING");
        if (!cnn.execute(sSQL, {ptid, bGenJurnalDisc ? 1 : 0, by.left(100)}))
            return std::nullopt;
        rule = stored(cnn, ptid);
        if (!rule || *rule < 0)
            return std::nullopt;
    }
    return *rule == 1;
}

}  // namespace

std::optional<bool> discountLines()
{
    if (!oCnn)
        return std::nullopt;
    return readOrStore(*oCnn, sPTID);
}

Settled settle(db::Connection& cnn, const QString& ptid)
{
    Settled s;
    const std::optional<bool> rule = readOrStore(cnn, ptid);
    if (!rule)
        return s;
    s.ok = true;
    s.discountLines = *rule;
    s.fileDiffers = *rule != bGenJurnalDisc;
    return s;
}

QString differsText(bool companyRule)
{
    const auto truth = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    return QStringLiteral("GEN_JURNAL_DISC pada Setting.Ini workstation ini (%1) tidak sama dengan aturan jurnal perusahaan (%2).\r\r"
                          "Jurnal dibuat menurut aturan perusahaan, sama di setiap workstation...!!!")
        .arg(truth(bGenJurnalDisc), truth(companyRule));
}

}  // namespace JournalRule
