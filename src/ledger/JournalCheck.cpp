/*
 * Compares a month's documents with their journals, and related documents with each other, and
 * reports the rows that disagree. runJournalCheck picks the receivable or the payable list of
 * checks, and prepare turns each statement into one with bound values. Each row found becomes one
 * line of text handed to the sink. The checks only read, and they run in list order, which is also
 * the order of the report. The first statement that fails ends the run.
 */
#include "ledger/JournalCheck.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "ledger/LedgerSql.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

namespace ledger {

namespace {

// One check: the lines written before it, its statement (with the placeholders below), its label and the
// amounts it shows.
struct Check {
    // An empty entry is handed on like any other and gives an empty line in the report.
    QStringList before;
    // The first selected column must be the document's number, since the report reads it by
    // position.
    QString sql;
    QString label;
    // Columns of the result, read by name and appended in this order; each must be selected or
    // aliased under that name in the statement.
    QStringList amounts;
};

// The placeholders of a statement are filled from this list of names, in order of appearance.
//   :P company, :L location, :M month, :Y year, :A the run's link account
QString prepare(QString sql, QVariantList& params, const QString& account, int month, int year)
{
    // One pass from left to right appends one value for each placeholder, so a repeated one is
    // bound again: ":P ... :M ... :P" becomes three ? marks with company, month, company. The scan
    // does not know string literals, so a statement must not contain a colon followed by one of
    // these capitals for another purpose.
    QString out;
    out.reserve(sql.size());
    for (int i = 0; i < sql.size(); ++i) {
        // The length test lets a colon at the very end be copied as it is.
        if (sql.at(i) == QLatin1Char(':') && i + 1 < sql.size() && QStringLiteral("PLMYA").contains(sql.at(i + 1))) {
            switch (sql.at(i + 1).toLatin1()) {
            case 'P': params << sPTID; break;
            case 'L': params << sLOID; break;
            case 'M': params << month; break;
            case 'Y': params << year; break;
            case 'A': params << account; break;
            }
            out += QLatin1Char('?');
            // Steps over the placeholder's letter, which would otherwise be copied after the ?
            // mark.
            ++i;
        } else {
            out += sql.at(i);
        }
    }
    return out;
}

// The document total against its journal's total on the account: debit and credit of every line added. The
// lines are reached from each document through the journal key, so the statement stays one pass over the
// month's documents whatever the planner knows of the journal tables.
QString totalCheck(const QString& table, const QString& tipeCondition)
{
    // A document of 100 at rate 15,000 expects 1,500,000.00 on the account; two journal lines of
    // 900,000 and 600,000 satisfy it, while 900,000 alone lists the document. Because the sides
    // are added, the check does not tell a debit from a credit. Document and journal must both be
    // dated in the month, and the inner joins leave out a document with no journal line on the
    // account. tipeCondition is appended to WHERE, so it is empty or begins with AND.
    return QStringLiteral(
               "SELECT a.NoFaktur, round(a.JlhFaktur*a.Rate,2) AS jumlah, sum(j.GLDEBET+j.GLKREDIT) AS total FROM %1 a"
               " INNER JOIN v_GLJURNAL j ON (j.PTID=a.PTID AND j.LOID=a.LOID AND %3 AND j.GLNOACC=:A)"
               " INNER JOIN v_GLNOTA h ON (h.PTID=j.PTID AND h.LOID=j.LOID AND %4"
               " AND month(h.GLTGL)=:M AND year(h.GLTGL)=:Y)"
               " WHERE a.PTID=:P AND a.LOID=:L AND month(a.TglFaktur)=:M AND year(a.TglFaktur)=:Y%2"
               " GROUP BY a.PTID, a.LOID, a.Tipe, a.NoFaktur, a.JlhFaktur, a.Rate"
               " HAVING round(a.JlhFaktur*a.Rate,2) <> sum(j.GLDEBET+j.GLKREDIT)")
        .arg(table, tipeCondition, sameNumber(QStringLiteral("j.GLNOTA"), QStringLiteral("a.NoFaktur")),
             sameNumber(QStringLiteral("h.GLNOTA"), QStringLiteral("j.GLNOTA")));
}

// An invoice against each of its journal lines on the account.
QString lineCheck(const QString& table, const QString& tipe, const QString& amount, const QString& shown,
                  const QString& conditions)
{
    // `conditions` is the tail of the comparison: it must start with the journal column that the
    // amount is held against, and further conditions may follow with AND. Lines are compared one
    // by one, not summed, so an invoice of 1,000 journaled as 600 and 400 is listed twice. The
    // month is that of the invoice's GLDate; the journal's own date is not tested. `shown` has to
    // give its column the name that the check's amounts ask for.
    return QStringLiteral(
               "SELECT a.NoFaktur, %3 AS jumlah, %4 FROM %1 a"
               " INNER JOIN v_GLJURNAL c ON (a.PTID=c.PTID AND a.LOID=c.LOID AND %6)"
               " WHERE a.PTID=:P AND a.LOID=:L AND month(a.GLDate)=:M AND year(a.GLDate)=:Y AND a.Tipe='%2'"
               " AND c.GLNOACC=:A AND %3 <> %5")
        .arg(table, tipe, amount, shown, conditions, sameNumber(QStringLiteral("c.GLNOTA"), QStringLiteral("a.NoFaktur")));
}

// The date from v_kasnota_rekap when the validation has a row there, else its own PayDate.
// Statements using it must join that view as bb with a LEFT JOIN, or validations without such a
// row would drop out.
const QString kValidationDate = QStringLiteral("isnull(bb.TGL,a.PayDate)");

// Recomputes each line's home-currency amount and lists those where the stored `column` differs.
// For the tax base, a line of 50 on an invoice of 200, with GRNDPP_IDR 3,000,000, INVADJ 10 and
// Rate 15,000, gives 50/200 * (3,000,000 - 150,000) = 712,500.00. A share that is null compares as
// unknown, so its line is not listed. The inner join to Inv_AP limits the check to lines that name
// a document there.
QString validationLineCheck(const QString& share, const QString& column, const QString& condition)
{
    return QStringLiteral(
               "SELECT a.PayNo AS nofaktur, %1 AS total, b.%2 FROM Inv_Validasi_Hutang a"
               " INNER JOIN Inv_Validasi_Hutang_Detail b ON (a.PTID=b.PTID AND a.LOID=b.LOID AND a.PayNo=b.PayNo)"
               " INNER JOIN Inv_AP c ON (b.PTID=c.PTID AND b.LOID=c.LOID AND b.InvoiceNo=c.NoFaktur AND b.Tipe=c.Tipe)"
               " LEFT JOIN v_kasnota_rekap bb ON (a.PTID=bb.PTID AND a.LOID=bb.LOID AND a.PayNo=bb.VOUCHER)"
               " WHERE a.PTID=:P AND a.LOID=:L AND month(%4)=:M AND year(%4)=:Y AND %1 <> b.%2 AND %3")
        .arg(share, column, condition, kValidationDate);
}

// Every journal of the month under the run's module ids whose debits and credits differ (to the cent).
Check balanceCheck(const QString& modules)
{
    // Rounding the difference rather than each sum absorbs the noise of added doubles: a
    // difference of 0.004 passes and 0.01 is listed. A header without lines does not appear, as
    // the join needs at least one. `modules` enters the IN list as it stands, so it must already
    // be quoted and separated by commas.
    return {{QStringLiteral("Check Jurnal : Balance ")},
            QStringLiteral("SELECT h.GLNOTA AS nofaktur, sum(j.GLDEBET) AS debet, sum(j.GLKREDIT) AS kredit FROM v_GLNOTA h"
                           " INNER JOIN v_GLJURNAL j ON (j.PTID=h.PTID AND j.LOID=h.LOID AND %2)"
                           " WHERE h.PTID=:P AND h.LOID=:L AND month(h.GLTGL)=:M AND year(h.GLTGL)=:Y AND h.GLTRANS IN (%1)"
                           " GROUP BY h.GLNOTA HAVING round(sum(j.GLDEBET)-sum(j.GLKREDIT),2) <> 0")
                .arg(modules, sameNumber(QStringLiteral("j.GLNOTA"), QStringLiteral("h.GLNOTA"))),
            QStringLiteral("Error Jurnal Tidak Balance : "),
            {QStringLiteral("debet"), QStringLiteral("kredit")}};
}

// The sales check must stay first, because runJournalCheck reports the progress of the check at
// position 0.
QVector<Check> receivableChecks()
{
    const QString jumlahPpn = QStringLiteral("a.TotalPPN_IDR");
    // Tax base and VAT together, expected on the account where IsARModul is not '1'; where it is
    // '1', only the VAT is expected there.
    const QString jumlahAll = QStringLiteral("(a.TotalDPP_IDR+a.TotalPPN_IDR)");
    // Invoice amounts are sought among the debit lines and the down payment among the credit
    // lines. The tests for amounts above 0 keep the opposite side of the same journal out of each
    // comparison; without them a credit line would be listed against the invoice amount with a
    // debit of 0.
    return {
        {{QStringLiteral("Check Penjualan : Begin ")}, totalCheck(QStringLiteral("Inv_Penjualan"), QString()),
         QStringLiteral("Error Penjualan : "), {QStringLiteral("jumlah"), QStringLiteral("total")}},
        {{QStringLiteral("Check Penjualan : Done "), QStringLiteral("Check AR : Check AR PPN ")},
         lineCheck(QStringLiteral("Inv_AR"), QStringLiteral("S"), jumlahPpn, QStringLiteral("c.GLDEBET"),
                   QStringLiteral("c.GLDEBET AND c.GLDEBET > 0 AND a.IsARModul='1'")),
         QStringLiteral("Error AR PPN : "), {QStringLiteral("jumlah"), QStringLiteral("gldebet")}},
        {{QStringLiteral("Check AR : Check AR DPP&PPN  ")},
         lineCheck(QStringLiteral("Inv_AR"), QStringLiteral("S"), jumlahAll, QStringLiteral("c.GLDEBET"),
                   QStringLiteral("c.GLDEBET AND c.GLDEBET > 0 AND a.IsARModul<>'1'")),
         QStringLiteral("Error AR DPP&PPN : "), {QStringLiteral("jumlah"), QStringLiteral("gldebet")}},
        {{QStringLiteral("Check AR : Check AR DP ")},
         lineCheck(QStringLiteral("Inv_AR"), QStringLiteral("S"), QStringLiteral("a.DP_AR"),
                   QStringLiteral("isnull(c.GLKREDIT,0) AS glkredit"),
                   QStringLiteral("c.GLKREDIT AND c.GLKREDIT > 0 AND a.DP_AR > 0")),
         QStringLiteral("Error AR DP : "), {QStringLiteral("jumlah"), QStringLiteral("glkredit")}},
        balanceCheck(QStringLiteral("'INV_JUAL','INV_RETUR_JUAL','INV_JUAL_C','INV_AR','INV_NC','INV_NOTA_KREDIT'")),
    };
}

// Mirrors the receivable side: invoice amounts are sought among the credit lines and the down
// payment among the debit lines. It adds checks of the invoice details and of the payable
// validations.
QVector<Check> payableChecks()
{
    // Shared by both checks built from detailSelect, which select the same columns from different
    // tables.
    const QStringList detailShown{QStringLiteral("dpp"), QStringLiteral("ppn"), QStringLiteral("Rate"),
                                  QStringLiteral("jlhfaktur"), QStringLiteral("belippn"), QStringLiteral("beliRate")};
    // Slots: %1 is the detail table, %2 the document it refers to, %3 how the two are joined and
    // %4 the difference that lists a row. The month comes from the invoice header b, so a referred
    // document of an earlier month is compared as well.
    const QString detailSelect = QStringLiteral("SELECT a.NoFaktur, a.DPP, a.PPN, a.Rate, c.JlhFaktur, c.PPN AS belippn,"
                                                " c.Rate AS belirate FROM %1 a"
                                                " INNER JOIN Inv_AP b ON (a.PTID=b.PTID AND a.LOID=b.LOID AND"
                                                " a.NoFaktur=b.NoFaktur AND a.Tipe=b.Tipe)"
                                                " INNER JOIN %2 c ON (a.PTID=c.PTID AND a.LOID=c.LOID AND %3)"
                                                " WHERE a.PTID=:P AND a.LOID=:L AND month(b.GLDate)=:M AND"
                                                " year(b.GLDate)=:Y AND a.Tipe='B' AND %4");
    // The first detail check compares amounts in home currency: 100 at 15,000 against a purchase
    // of 100 at 15,100 is listed, 1,500,000 against 1,510,000. The down payment check compares
    // only the rates. The NOL check finds validations that net to 0 in their currency but not at
    // home: +100 at 15,000 and -100 at 15,100 leave -10,000. Where a statement has a subquery with
    // :P and :L, prepare binds those first, following the text.
    return {
        {{QStringLiteral("Check Pembelian : Begin ")},
         totalCheck(QStringLiteral("Inv_Pembelian"), QStringLiteral(" AND a.Tipe='B'")),
         QStringLiteral("Error Pembelian : "), {QStringLiteral("jumlah"), QStringLiteral("total")}},
        {{QStringLiteral("Check Pembelian : Done "), QString(), QStringLiteral("Check AP : Begin "),
          QStringLiteral("Check AP : Check AP Detail Rate ")},
         detailSelect.arg(QStringLiteral("Inv_AP_Detail"), QStringLiteral("Inv_Pembelian"),
                          QStringLiteral("a.GRNNO=c.NoFaktur AND a.GRNTipe=c.Tipe"),
                          QStringLiteral("round(a.DPP*a.Rate,2) <> round(c.JlhFaktur*c.Rate,2)")),
         QStringLiteral("Error AP Detail : "), detailShown},
        {{QStringLiteral("Check AP : Check AP DP Rate ")},
         detailSelect.arg(QStringLiteral("Inv_AP_DP"), QStringLiteral("Inv_AP"),
                          QStringLiteral("a.DPNO=c.NoFaktur AND a.DPTipe=c.Tipe"), QStringLiteral("a.Rate <> c.Rate")),
         QStringLiteral("Error AP DP : "), detailShown},
        {{QStringLiteral("Check AP : Check AP & AP Detail ")},
         QStringLiteral("SELECT a.NoFaktur, (a.GRNDPP_IDR+a.DP_AP) AS jumlah, c.total FROM Inv_AP a"
                        " INNER JOIN (SELECT PTID, LOID, NoFaktur, Tipe, sum(round(DPP*Rate,2)) AS total"
                        " FROM Inv_AP_Detail WHERE PTID=:P AND LOID=:L GROUP BY PTID, LOID, NoFaktur, Tipe) c"
                        " ON (a.PTID=c.PTID AND a.LOID=c.LOID AND a.NoFaktur=c.NoFaktur AND a.Tipe=c.Tipe)"
                        " WHERE a.PTID=:P AND a.LOID=:L AND month(a.GLDate)=:M AND year(a.GLDate)=:Y"
                        // Both sides to the cent: a sum of rounded doubles carries float noise on PostgreSQL.
                        " AND a.Tipe='B' AND round(a.GRNDPP_IDR+a.DP_AP, 2) <> round(c.total, 2)"),
         QStringLiteral("Error AP & AP Detail  : "), {QStringLiteral("jumlah"), QStringLiteral("total")}},
        {{QStringLiteral("Check AP : Check AP PPN & ADJ ")},
         lineCheck(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("(a.TotalPPN_IDR-round(a.INVADJ*a.Rate,2))"),
                   QStringLiteral("c.GLKREDIT"), QStringLiteral("c.GLKREDIT AND c.GLKREDIT > 0 AND a.IsAPModul='1'")),
         QStringLiteral("Error AP PPN & ADJ  : "), {QStringLiteral("jumlah"), QStringLiteral("glkredit")}},
        {{QStringLiteral("Check AP : Check AP DPP&PPN  ")},
         lineCheck(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("(a.GRNDPP_IDR+a.TotalPPN_IDR)"),
                   QStringLiteral("c.GLKREDIT"), QStringLiteral("c.GLKREDIT AND c.GLKREDIT > 0 AND a.IsAPModul<>'1'")),
         QStringLiteral("Error AP DPP&PPN : "), {QStringLiteral("jumlah"), QStringLiteral("glkredit")}},
        {{QStringLiteral("Check AP : Check AP DP ")},
         lineCheck(QStringLiteral("Inv_AP"), QStringLiteral("B"), QStringLiteral("a.DP_AP"),
                   QStringLiteral("c.GLDEBET AS glkredit"), QStringLiteral("c.GLDEBET AND c.GLDEBET > 0 AND a.DP_AP > 0")),
         QStringLiteral("Error AP DP : "), {QStringLiteral("jumlah"), QStringLiteral("glkredit")}},
        {{QStringLiteral("Check AP : Done "), QString(), QStringLiteral("Check Validasi Hutang : Begin "),
          QStringLiteral("Check Validasi Hutang : Checking Validasi NOL untuk USD ")},
         QStringLiteral("SELECT a.PayNo AS nofaktur, b.total, b.totalIDR FROM Inv_Validasi_Hutang a"
                        " INNER JOIN (SELECT PTID, LOID, PayNo, sum(Amount+PPN) AS total,"
                        " sum(TotalDPP_IDR+TotalPPN_IDR) AS totalIDR FROM Inv_Validasi_Hutang_Detail"
                        " WHERE PTID=:P AND LOID=:L GROUP BY PTID, LOID, PayNo) b"
                        " ON (a.PTID=b.PTID AND a.LOID=b.LOID AND a.PayNo=b.PayNo)"
                        " LEFT JOIN v_kasnota_rekap bb ON (a.PTID=bb.PTID AND a.LOID=bb.LOID AND a.PayNo=bb.VOUCHER)"
                        " WHERE a.PTID=:P AND a.LOID=:L AND month(") + kValidationDate +
             QStringLiteral(")=:M AND year(") + kValidationDate +
             QStringLiteral(")=:Y AND b.totalIDR <> 0 AND b.total = 0"),
         QStringLiteral("Error Validasi Hutang NOL : "), {QStringLiteral("total"), QStringLiteral("totalIDR")}},
        // The share of the invoice's home-currency amount in the proportion paid; an invoice of amount (or VAT)
        // 0 has no share, so it lists nothing instead of dividing by zero.
        {{QStringLiteral("Check Validasi Hutang : Checking Nilai DPP IDR ")},
         validationLineCheck(QStringLiteral("round((b.Amount/cast(nullif(c.JlhFaktur,0) AS float)*"
                                            "(c.GRNDPP_IDR-round(c.INVADJ*c.Rate,2))),2)"),
                             QStringLiteral("TotalDPP_IDR"), QStringLiteral("b.Amount > 0")),
         QStringLiteral("Error Checking Nilai DPP IDR : "), {QStringLiteral("total"), QStringLiteral("totaldpp_idr")}},
        {{QStringLiteral("Check Validasi Hutang : Checking Nilai PPN IDR ")},
         validationLineCheck(QStringLiteral("round((b.PPN/cast(nullif(c.PPN,0) AS float)*(c.TotalPPN_IDR)),2)"),
                             QStringLiteral("TotalPPN_IDR"), QStringLiteral("b.PPN > 0")),
         QStringLiteral("Error Checking Nilai PPN IDR : "), {QStringLiteral("total"), QStringLiteral("totalppn_idr")}},
        balanceCheck(QStringLiteral("'INV_BELI','INV_RETUR_BELI','INV_AP','INV_DB','INV_ND'")),
    };
}

}  // namespace

// addLine is called without a test, so the caller has to supply it; the two progress callbacks may
// be left empty.
JournalCheckResult runJournalCheck(bool payable, int month, int year, const JournalCheckSink& sink)
{
    JournalCheckResult result;
    // Looked up once and bound wherever a statement has :A, so every check of the run uses the
    // same account.
    const QString account = LinkAccounts::account(payable ? QStringLiteral("HUTANG") : QStringLiteral("PIUTANG"));
    const QVector<Check> checks = payable ? payableChecks() : receivableChecks();
    for (int i = 0; i < checks.size(); ++i) {
        const Check& c = checks.at(i);
        // Written before the query runs, so after a failure the report still ends with the check
        // that was under way.
        for (const QString& line : c.before)
            sink.addLine(line);
        QVariantList params;
        const QString sql = prepare(c.sql, params, account, month, year);
        sSQL = sql;
        auto rs = oCnn->query(sql, params);
        // Lines already handed to the sink stay there; the remaining checks and the closing line
        // are skipped, and the result carries the statement with its ? marks.
        if (!rs->isOpen()) {
            result.ok = false;
            result.failedSql = sql;
            result.error = oCnn->errorText();
            return result;
        }
        // Progress is reported only for the first receivable check; a payable run calls neither
        // callback.
        const bool counted = i == 0 && !payable;
        // The total is announced before the first row is stepped, and not at all when the check
        // finds nothing.
        if (counted && sink.firstCheckRows && rs->RecordCount() > 0)
            sink.firstCheckRows(rs->RecordCount());
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // Builds "label number | amount | amount", with as many amounts as the check names.
            QString line = c.label + rs->value(0).toString();
            for (const QString& amount : c.amounts)
                line += QStringLiteral(" | ") + clsSystem::Data2Str(rs->value(amount));
            sink.addLine(line);
            if (counted && sink.firstCheckRow)
                sink.firstCheckRow();
        }
    }
    // Reached only when every statement could be run, so this line marks a complete report, with
    // or without differences.
    sink.addLine(payable ? QStringLiteral("Check Validasi Hutang : Done ") : QStringLiteral("Check AR : Done "));
    return result;
}

}  // namespace ledger
