#include "receivables/PayARSave.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "receivables/clsAR.h"
#include "receivables/clsNK.h"
#include "receivables/clsPayAR.h"

#include <QLocale>

#include <algorithm>

#include <cmath>

namespace receivables {

namespace {

// Money compared exactly to the cent.
qint64 cents(double v) { return std::llround(v * 100.0); }

QString money(double v) { return QLocale(QLocale::English).toString(v, 'f', 2); }

bool sameCode(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// The document's row held until the transaction ends (a no-op outside one on SQLite, which holds the
// whole database once the save has written).
bool holdDocument(const QString& tipe, const QString& number)
{
    sSQL = QStringLiteral("select NoFaktur from Inv_AR where PTID=? and LOID=? and Tipe=? and NoFaktur=?") + oCnn->dialect().forUpdate();
    db::Recordset held;
    if (oCnn->fill(sSQL, held, {sPTID, sLOID, tipe, number}))
        return true;
    oSystem->SetError(*oCnn);
    return false;
}

struct Settled {
    QString number, tipe;
    double dpp = 0, ppn = 0;
    QList<int> lines;
};

}  // namespace

double validationNet(const QList<ValidationLine>& lines)
{
    double s = 0;
    for (const ValidationLine& l : lines)
        s += l.dpp + l.ppn;
    return s;
}

bool netsToZero(const QList<ValidationLine>& lines)
{
    qint64 c = 0;
    for (const ValidationLine& l : lines)
        c += cents(l.dpp) + cents(l.ppn);
    return c == 0;
}

QString takenOverText() { return QStringLiteral("Data telah diambil di ZAF, data tidak data dirubah lagi...!!!"); }

QString checkDocuments(ValidationDraft& d, bool hold)
{
    QList<Settled> docs;
    for (int i = 0; i < d.lines.size(); ++i) {
        const ValidationLine& l = d.lines[i];
        if (l.invoiceNo.trimmed().isEmpty() || (l.tipe != QLatin1String("S") && l.tipe != QLatin1String("R")))
            continue;
        if (l.tipe == QLatin1String("S") && (cents(l.dpp) < 0 || cents(l.ppn) < 0))
            return QStringLiteral("Jumlah AR : '") + l.invoiceNo + QStringLiteral("' tidak boleh minus...!!!");
        auto it = std::find_if(docs.begin(), docs.end(), [&](const Settled& s) {
            return s.tipe == l.tipe && sameCode(s.number, l.invoiceNo);
        });
        if (it == docs.end()) {
            docs.append({l.invoiceNo.trimmed(), l.tipe, 0, 0, {}});
            it = docs.end() - 1;
        }
        it->dpp += l.dpp;
        it->ppn += l.ppn;
        it->lines << i;
    }
    const QString own = d.number.trimmed();
    for (const Settled& s : docs) {
        if (hold && !holdDocument(s.tipe, s.number))
            return sErrMsg;
        if (s.tipe == QLatin1String("S")) {
            clsAR ar;
            if (!ar.FindData(s.number, own) || !sameCode(ar.CUST_ID, d.custId) || !sameCode(ar.CurrencyId, d.currency))
                return QStringLiteral("No AR : '") + s.number + QStringLiteral("' tidak ditemukan ...!!!");
            const double openDpp = ar.JUMLAH - ar.BayarDPP;
            const double openPpn = ar.FreePPN ? 0 : ar.JlhPPN - ar.BayarPPN;
            if (cents(openDpp) < cents(s.dpp))
                return QStringLiteral(" Sisa DPP AR : '") + s.number + QStringLiteral("'  adalah ") + money(openDpp) + QStringLiteral("...!!!");
            if (cents(openPpn) < cents(s.ppn))
                return QStringLiteral(" Sisa PPN AR : '") + s.number + QStringLiteral("'  adalah ") + money(openPpn) + QStringLiteral("...!!!");
            for (int i : s.lines) {
                ValidationLine& l = d.lines[i];
                if (ar.Total_DPP != 0 && ar.JUMLAH != 0)
                    l.homeDpp = clsSystem::XRound(l.dpp / ar.JUMLAH * ar.Total_DPP, 2);
                if (ar.Total_PPN != 0 && !ar.FreePPN && ar.JlhPPN != 0)
                    l.homePpn = clsSystem::XRound(l.ppn / ar.JlhPPN * ar.Total_PPN, 2);
            }
            if (ar.Tanggal > d.date)
                return QStringLiteral("Tgl Faktur ") + s.number + QStringLiteral(" lebih besar dari tanggal validasi");
        } else {
            clsNK nk;
            if (!nk.FindData(s.number, own) || !sameCode(nk.CUST_ID, d.custId) || !sameCode(nk.CurrencyId, d.currency))
                return QStringLiteral("Nota Credit : '") + s.number + QStringLiteral("' tidak ditemukan ...!!!");
            const double openDpp = std::fabs(nk.JUMLAH - nk.BayarDPP);
            const double openPpn = std::fabs(nk.JlhPPN - nk.BayarPPN);
            double lineDpp = 0, linePpn = 0;
            for (int i : s.lines) {
                lineDpp += std::fabs(d.lines[i].dpp);
                linePpn += std::fabs(d.lines[i].ppn);
            }
            if (cents(openDpp) < cents(lineDpp))
                return QStringLiteral(" Sisa DPP Nota Credit : '") + s.number + QStringLiteral("'  adalah ") + money(openDpp)
                       + QStringLiteral("...!!!");
            if (cents(openPpn) < cents(linePpn))
                return QStringLiteral(" Sisa PPN Nota Credit : '") + s.number + QStringLiteral("'  adalah ") + money(openPpn)
                       + QStringLiteral("...!!!");
            for (int i : s.lines) {
                ValidationLine& l = d.lines[i];
                if (nk.JUMLAH != 0)
                    l.homeDpp = clsSystem::XRound(l.dpp / nk.JUMLAH * nk.Total_DPP, 2);
                if (nk.JlhPPN != 0)
                    l.homePpn = clsSystem::XRound(l.ppn / nk.JlhPPN * nk.Total_PPN, 2);
            }
            if (nk.Tanggal > d.date)
                return QStringLiteral("Tgl Nota Kredit ") + s.number + QStringLiteral(" lebih besar dari tanggal validasi");
        }
    }
    return QString();
}

namespace {

bool refuseValidation(const QString& text)
{
    nErrNo = 1;
    sErrMsg = text;
    return false;
}

}  // namespace

DocumentSave::Result saveValidation(ValidationDraft& d, bool isNew)
{
    using F = DocumentSave::Field;
    const QString table = QStringLiteral("Inv_Validasi_Piutang");
    const QString lineTable = QStringLiteral("Inv_Validasi_Piutang_Detail");
    DocumentSave save(table, QStringLiteral("PayNo"), QStringLiteral("VP"));
    save.addLineTable(lineTable, QStringLiteral("PayNo"));
    const int posted = netsToZero(d.lines) ? 1 : 0;
    const DocumentSave::Row header{F(QStringLiteral("PayDate"), d.date),
                                   F(QStringLiteral("Cust_Id"), d.custId),
                                   F(QStringLiteral("Currency_Id"), d.currency),
                                   F(QStringLiteral("Rate"), d.rate),
                                   F(QStringLiteral("Keterangan"), d.remark.isNull() ? QStringLiteral("") : d.remark),
                                   F(QStringLiteral("Posted"), posted),
                                   F(QStringLiteral("Operator"), oSystem->userid),
                                   F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    save.setHeaderInsert(header);
    // A changed validation is rewritten only while it is unposted or nets to 0 as stored.
    save.setHeaderUpdate(header, QStringLiteral("(Posted=0 or abs(isnull((select sum(isnull(v.Amount,0) + isnull(v.PPN,0))"
                                                " from Inv_Validasi_Piutang_Detail v where v.PTID=Inv_Validasi_Piutang.PTID"
                                                " and v.LOID=Inv_Validasi_Piutang.LOID and v.PayNo=Inv_Validasi_Piutang.PayNo),0))<0.005)"));
    for (const ValidationLine& l : d.lines)
        save.addLine(lineTable, {F(QStringLiteral("InvoiceNo"), l.invoiceNo),
                                 F(QStringLiteral("Tipe"), l.tipe),
                                 F(QStringLiteral("Keterangan"), l.remark.isNull() ? QStringLiteral("") : l.remark),
                                 F(QStringLiteral("TotalDPP_IDR"), l.homeDpp),
                                 F(QStringLiteral("TotalPPN_IDR"), l.homePpn),
                                 F(QStringLiteral("Amount"), l.dpp),
                                 F(QStringLiteral("PPN"), l.ppn)});
    if (!isNew)
        save.setFirstStep([](const QString& no) {
            nErrNo = 0;
            const bool taken = clsPayAR::isPost(no);
            if (nErrNo != 0)
                return false;
            return taken ? refuseValidation(takenOverText()) : true;
        });
    save.setFinalStep([&d](const QString& no) {
        ValidationDraft work = d;
        work.number = no;
        nErrNo = 0;
        const QString refusal = checkDocuments(work, true);
        if (nErrNo != 0)
            return false;
        return refusal.isEmpty() ? true : refuseValidation(refusal);
    });
    QString number = isNew ? QString() : d.number.trimmed();
    const DocumentSave::Result r = save.save(number, isNew);
    if (r == DocumentSave::Result::Saved)
        d.number = number;
    return r;
}

}  // namespace receivables
