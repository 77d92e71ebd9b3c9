/*
 * Lists, deletes, posts and approves payable validations as the hooks and additions of
 * ValidationData. Approval compares two texts: ApproveTrans builds one from the listed row before
 * it asks its question, and ApproveSeen writes only against a state read anew under the same field
 * names. Posting is tied to approval through postCondition, and the ledger is reached from
 * postJournals and deleteSteps.
 */
#include "payables/clsPayAP.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentApproval.h"
#include "masters/pattern/WriteTransaction.h"
#include "ledger/Journals.h"
#include "platform/db/Connection.h"
#include "payables/PayAPSave.h"
#include "platform/db/Recordset.h"


namespace {
// Taken over once a line the finance side holds settles a non-zero amount.
const ValidationData::Names kPayableValidation{"Inv_Validasi_Hutang", "Inv_Validasi_Hutang_Detail", "Vendor_Id", "Inv_Supplier",
                                               "Vendor_Name",         "v_Validasi_AP",              "v_AP",      "v_Validasi_AP",
                                               "",                    "DPP( IDR )",                 "PPN( IDR )", "",
                                               settledflag::payables()};

QString approvedText(const QString& by)
{
    return QStringLiteral("Maaf!, transaksi validasi hutang ini telah disetujui oleh ") + by + QStringLiteral("...!!!");
}
}  // namespace

clsPayAP::clsPayAP() : ValidationData(kPayableValidation)
{
    bindPartner(VENDOR_ID, Vendor_Name);
    InitListField();
}

clsPayAP::~clsPayAP() = default;

void clsPayAP::InitListField()
{
    setLayout(listLayout("Supplier", {{"Jumlah ( IDR )", "JumlahIDR", 2000, 1, "#,##0.00"}}, {{"Approve By", "Approve_by", 1500, 0, ""}}));
}

void clsPayAP::readPartner(const db::Recordset& rs)
{
    ValidationData::readPartner(rs);
    readTextOrEmpty(rs, "Approve_By", ApproveBy);
}

void clsPayAP::clearPartner()
{
    ValidationData::clearPartner();
    // An approver left over from another row would make ApproveTrans refuse this one as already
    // approved.
    ApproveBy.clear();
}

QString clsPayAP::takenOverText() const { return validation::takenOverText(); }

bool clsPayAP::isPost(const QString& number) { return takenOverBy(kPayableValidation, number); }

QString clsPayAP::postCondition(bool xPost) const
{
    // The text is joined to a larger where clause, hence the leading " and" and the alias a. A
    // NULL approver and an empty one both count as not approved.
    if (xPost)
        return QStringLiteral(" and isnull(a.Approve_By,'')<>''");
    // Company and location are matched along with the number, so a cash or bank note of another
    // location does not block the unposting.
    return QStringLiteral(" and not exists (select 1 from v_kasnota_rekap b where b.PTID=a.PTID and b.LOID=a.LOID and b.VOUCHER=a.PayNo)");
}

bool clsPayAP::deleteSteps()
{
    // The caller expects a yes or no, so a ledger failure thrown as an exception is turned into
    // false here.
    try {
        ledger::removeJournal(NoFaktur, false);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void clsPayAP::postJournals(const QStringList& part, bool xPost)
{
    // Nothing is caught here: an exception from one booking ends the loop, leaves the later
    // numbers unbooked and passes to the caller.
    for (const QString& number : part)
        payables::bookValidationJournal(number, xPost);
}

void clsPayAP::ApproveTrans(bool approve)
{
    if (Eof())
        return;
    GetData();
    // The validation as its approver sees it: one changed on another workstation meanwhile is not approved.
    const QString seen = approvalState(*m_rs);
    if (approve && !ApproveBy.isEmpty()) {
        oSystem->SayAlert(approvedText(ApproveBy));
        return;
    }
    // Two separate rights of one module: 0 approves, 1 withdraws, so a user may hold one without
    // the other.
    if (!oSystem->AllowOrRefuse(QStringLiteral("INV_VALIDASI_AP_APPR"), approve ? 0 : 1,
                                approve ? QStringLiteral("Anda tidak berhak menyetujui validasi hutang ini...!!!")
                                        : QStringLiteral("Anda tidak berhak membatalkan approve validasi hutang ini...!!!")))
        return;
    // The question can stay open for a long time. The state in `seen` was taken before it, so a
    // change made elsewhere while it waits still counts as a change.
    if (!oSystem->AskDialog(QStringLiteral("Apakah anda yakin untuk ") + (approve ? QStringLiteral("menyetujui") : QStringLiteral("menbatalin approve"))
                            + QStringLiteral(" transaksi ini...?")))
        return;
    const ApprovalGuard::Result r = ApproveSeen(approve, seen);
    // Only a failure ends here; a stale row goes on to refreshAfter, with its last argument false.
    if (r == ApprovalGuard::Result::Failed)
        return;
    if (r == ApprovalGuard::Result::Done && approve) {
        const QString approver = QStringLiteral("select Approve_By from Inv_Validasi_Hutang where PTID=? and LOID=? and PayNo=?");
        const auto rs = oCnn->query(approver, {sPTID, sLOID, NoFaktur});
        if (!rs || !rs->isOpen()) {
            // The approval stands; only whose it is could not be read back. The database's words go to the log.
            const QString ref = failure::log(oCnn->errorText(), approver);
            oSystem->SayAlert(QStringLiteral("Approve validasi hutang ini telah disimpan, tetapi nama yang menyetujui tidak dapat dibaca...!!!")
                              + failure::referenceText(ref));
        }
    }
    DocumentApproval::refreshAfter([this] { Refresh(); }, approve, r == ApprovalGuard::Result::Done);
}

QString clsPayAP::approvalState(const db::Recordset& row)
{
    QString state;
    // The bar after each value keeps neighbours apart: "12" and "3" give "12|3|", which cannot be
    // mistaken for "1" and "23".
    for (const char* field : {"Last_Mod_Date", "PayDate", "Posted", "Approve_By"})
        state += row.text(QString::fromLatin1(field)).trimmed() + QLatin1Char('|');
    // Four fixed decimals make the text depend on the value and not on how a query typed it: 1500
    // and 1500.00 both give "1500.0000|".
    for (const char* field : {"Jumlah", "JumlahIDR"})
        state += QString::number(row.number(QString::fromLatin1(field)), 'f', 4) + QLatin1Char('|');
    return state;
}

QString clsPayAP::approvalState(const QString& number) const
{
    // The sums must carry the names Jumlah and JumlahIDR, which the row version reads. The isnull
    // stands inside the sum because NULL plus a number is NULL, and sum would then drop the whole
    // line.
    Sql s(" select a.*, (select sum(isnull(d.Amount,0) + isnull(d.PPN,0)) from Inv_Validasi_Hutang_Detail d"
          " where d.PTID=a.PTID and d.LOID=a.LOID and d.PayNo=a.PayNo) as Jumlah,"
          " (select sum(isnull(d.TotalDPP_IDR,0) + isnull(d.TotalPPN_IDR,0)) from Inv_Validasi_Hutang_Detail d"
          " where d.PTID=a.PTID and d.LOID=a.LOID and d.PayNo=a.PayNo) as JumlahIDR from Inv_Validasi_Hutang a where");
    s << documentCondition(QStringLiteral("a."), QStringLiteral("PayNo"), number);
    return DocumentApproval::stateNow(s, &clsPayAP::approvalState);
}

ApprovalGuard::Result clsPayAP::ApproveSeen(bool approve, const QString& seen)
{
    return DocumentApproval::applySeen(
        QStringLiteral("Validasi Hutang ") + NoFaktur, QStringLiteral("Inv_Validasi_Hutang"), QStringLiteral("PayNo"), NoFaktur,
        QString(), seen, [&] { return approvalState(NoFaktur); }, [&](WriteTransaction& wt) {
            Sql s(" update Inv_Validasi_Hutang set Approve_By=");
            // A withdrawal writes an empty text, which postCondition treats like NULL. The date is
            // stamped from the server clock in both directions, so after a withdrawal it tells
            // when that happened.
            s.bind(approve ? oSystem->userid : QStringLiteral("")) << ", Approve_date=getdate() where";
            s << documentCondition(QString(), QStringLiteral("PayNo"), NoFaktur);
            return wt.run(s.text, s.params);
        });
}
