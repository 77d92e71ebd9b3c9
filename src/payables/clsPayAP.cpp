#include "payables/clsPayAP.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "ledger/Journals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDebug>

namespace {
const ValidationData::Names kPayableValidation{"Inv_Validasi_Hutang", "Inv_Validasi_Hutang_Detail", "Vendor_Id", "Inv_Supplier",
                                               "Vendor_Name",         "v_Validasi_AP",              "v_AP",      "v_Validasi_AP"};

QString approvedText(const QString& by)
{
    return QStringLiteral("Maaf!, transaksi validasi hutang ini telah disetujui oleh ") + by + QStringLiteral("...!!!");
}
}  // namespace

clsPayAP::clsPayAP() : ValidationData(kPayableValidation)
{
    InitListField();
    m_lines = lineLayout("DPP( IDR )", "PPN( IDR )", "");
}

clsPayAP::~clsPayAP() = default;

void clsPayAP::InitListField()
{
    setLayout({{"No Bukti", "Payno", 2000, 0, ""},
               {"Tgl Lunas", "PayDate", 1000, 0, "dd-MM-yyyy"},
               {"Supplier", "Vendor_Name", 3500, 0, ""},
               {"Curr", "Currency_id", 800, 0, ""},
               {"Rate", "Rate", 800, 1, "#,##0.00"},
               {"Jumlah", "Jumlah", 2000, 1, "#,##0.00"},
               {"Bayar", "Bayar", 2000, 1, "#,##0.00"},
               {"Jumlah ( IDR )", "JumlahIDR", 2000, 1, "#,##0.00"},
               {"Post", "Posted", 600, 2, ""},
               {"Keterangan", "Keterangan", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"},
               {"Approve By", "Approve_by", 1500, 0, ""}});
}

void clsPayAP::readPartner(const db::Recordset& rs)
{
    readText(rs, "Vendor_Id", VENDOR_ID);
    readText(rs, "Vendor_Name", Vendor_Name);
    readTextOrEmpty(rs, "Approve_By", ApproveBy);
}

void clsPayAP::clearPartner()
{
    VENDOR_ID.clear();
    Vendor_Name.clear();
    ApproveBy.clear();
}

bool clsPayAP::isPost(const QString& number) { return takenOverBy(kPayableValidation, number, ""); }

QString clsPayAP::postCondition(bool xPost) const
{
    if (xPost)
        return QStringLiteral(" and isnull(a.Approve_By,'')<>''");
    return QStringLiteral(" and not exists (select 1 from v_kasnota_rekap b where b.PTID=a.PTID and b.LOID=a.LOID and b.VOUCHER=a.PayNo)");
}

bool clsPayAP::deleteSteps()
{
    try {
        ledger::removeJournal(NoFaktur, false);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void clsPayAP::ApproveTrans(bool approve)
{
    if (Eof())
        return;
    GetData();
    if (approve && !ApproveBy.isEmpty()) {
        oSystem->SayAlert(approvedText(ApproveBy));
        return;
    }
    if (!oSystem->AllowAccess(QStringLiteral("INV_VALIDASI_AP_APPR"), approve ? 0 : 1, false)) {
        oSystem->SayAlert(approve ? QStringLiteral("Anda tidak berhak menyetujui validasi hutang ini...!!!")
                                  : QStringLiteral("Anda tidak berhak membatalkan approve validasi hutang ini...!!!"));
        return;
    }
    if (!oSystem->AskDialog(QStringLiteral("Apakah anda yakin untuk ") + (approve ? QStringLiteral("menyetujui") : QStringLiteral("menbatalin approve"))
                            + QStringLiteral(" transaksi ini...?")))
        return;
    // An approval is stamped only on a validation still unapproved: one approved meanwhile elsewhere keeps its
    // approver, and the operator is told whose it is.
    Sql s(" update Inv_Validasi_Hutang set Approve_By=");
    s.bind(approve ? oSystem->userid : QString()) << ", Approve_date=getdate() where PTID=";
    s.bind(sPTID) << " and LOID=";
    s.bind(sLOID) << " and PayNo=";
    s.bind(NoFaktur);
    if (approve)
        s << " and isnull(Approve_By,'')=''";
    execute(s);
    if (oSystem->IsError())
        return;
    if (approve) {
        const auto rs = oCnn->query(QStringLiteral("select Approve_By from Inv_Validasi_Hutang where PTID=? and LOID=? and PayNo=?"),
                                    {sPTID, sLOID, NoFaktur});
        if (!rs || !rs->isOpen()) {
            // The approval stands; only whose it is could not be read back.
            qWarning().noquote() << "approver of payable validation" << NoFaktur << "not read:" << oCnn->errorText();
            oSystem->SayAlert(QStringLiteral("Approve validasi hutang ini telah disimpan, tetapi nama yang menyetujui tidak dapat dibaca...!!!"));
        } else {
            const QString by = rs->Eof() ? QString() : rs->text(QStringLiteral("Approve_By"));
            if (by != oSystem->userid)
                oSystem->SayAlert(approvedText(by));
        }
    }
    Refresh();
}
