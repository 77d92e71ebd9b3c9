#include "masters/partners/BalanceBuilder.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/PlannerStatistics.h"
#include "platform/db/TransactionGuard.h"

using Sql = MasterData::Sql;

const BalanceSide& BalanceSide::payables()
{
    static const BalanceSide side{
        QStringLiteral("S"), QStringLiteral("Inv_AP"), QStringLiteral("Vendor_Id"), QStringLiteral("v_AP"), QStringLiteral("B"),
        QStringLiteral("v_Debit_Note"), QStringLiteral("Inv_Validasi_Hutang"),
        QStringLiteral("Inv_Validasi_Hutang_Detail"), QStringLiteral("Inv_Supplier"),
        // The adjustment of an invoice comes off its home-currency amount only.
        QStringLiteral("COALESCE(GRNDPP_IDR, 0) + CASE WHEN FreePPN = 1 THEN 0 ELSE COALESCE(TotalPPN_IDR, 0) END"
                       " - ROUND(CAST(COALESCE(INVADJ, 0) * Rate AS NUMERIC), 2)"),
        QStringLiteral("GLDate"), QStringLiteral("COALESCE(GRNDPP_IDR, 0) + COALESCE(TotalPPN_IDR, 0)"),
        QStringLiteral("vendor_id"), QStringLiteral("hutang"), QStringLiteral("vendor_name"), false};
    return side;
}

const BalanceSide& BalanceSide::receivables()
{
    static const BalanceSide side{
        QStringLiteral("C"), QStringLiteral("Inv_AR"), QStringLiteral("Cust_Id"), QStringLiteral("v_AR"), QStringLiteral("S"),
        QStringLiteral("v_Credit_Note"), QStringLiteral("Inv_Validasi_Piutang"),
        QStringLiteral("Inv_Validasi_Piutang_Detail"), QStringLiteral("Inv_Customer"),
        QStringLiteral("COALESCE(TotalDPP_IDR, 0) + CASE WHEN FreePPN = 1 THEN 0 ELSE COALESCE(TotalPPN_IDR, 0) END"),
        // The older credit notes (kept with the sales) carry neither a ledger date nor home-currency amounts:
        // they count on their own date at their own rate.
        QStringLiteral("COALESCE(GLDate, TglFaktur)"),
        QStringLiteral("COALESCE(TotalDPP_IDR, COALESCE(JlhFaktur, 0) * Rate) + COALESCE(TotalPPN_IDR, COALESCE(PPN, 0) * Rate)"),
        QStringLiteral("cust_id"), QStringLiteral("piutang"), QStringLiteral("cust_Name"), true};
    return side;
}

QString BalanceSide::invoiceTotal()
{
    return QStringLiteral("COALESCE(JlhFaktur, 0) + CASE WHEN FreePPN = 1 THEN 0 ELSE COALESCE(PPN, 0) END");
}

QString BalanceSide::noteTotal()
{
    return QStringLiteral("COALESCE(JlhFaktur, 0) + COALESCE(PPN, 0)");
}

namespace {

const QString kInvoiceTotal = BalanceSide::invoiceTotal();
const QString kNoteTotal = BalanceSide::noteTotal();

class Build {
public:
    Build(const BalanceSide& side, const BalanceFilters& f, const QString& table, db::TransactionGuard& tx)
        : s(side), f(f), t(table), tx(tx)
    {
    }

    // The company, location, partner range and currency of a source aliased `alias`.
    Sql filters(const QString& alias) const
    {
        Sql sql;
        sql << " AND " << alias << "PTID = ";
        sql.bind(sPTID) << " AND " << alias << "LOID = ";
        sql.bind(sLOID);
        sql << partnerRange(alias + s.partner);
        if (!f.currency.trimmed().isEmpty()) {
            sql << " AND " << alias << "Currency_Id = ";
            sql.bind(f.currency);
        }
        return sql;
    }
    Sql partnerRange(const QString& column) const
    {
        Sql sql;
        if (!f.lowCode.trimmed().isEmpty()) {
            sql << " AND " << column << " >= ";
            sql.bind(f.lowCode);
        }
        if (!f.highCode.trimmed().isEmpty()) {
            sql << " AND " << column << " <= ";
            sql.bind(f.highCode);
        }
        return sql;
    }
    // from <= date <= to
    static Sql closedSpan(const QString& date, const QDate& from, const QDate& to)
    {
        Sql sql;
        sql << " AND " << date << " >= ";
        sql.bind(from) << " AND " << date << " <= ";
        sql.bind(to);
        return sql;
    }

    // The sums of the three movements of the login company and location, grouped by partner and currency, as
    // a derived table with the columns code, cur and two pairs of sums: openAmt/openIDR over the dates after
    // the cut-off and before the range, rangeAmt/rangeIDR over the range. One pass over the source gives both;
    // with no range (the card, which lists the range's rows itself) the range sums are 0. Every source is
    // filtered to one company and location, so those two columns are neither grouped nor joined on: on
    // PostgreSQL each key of a grouping or a join is a case-folding comparison of its own.
    Sql split(const QString& date, const QString& amount, const QString& amountIDR) const
    {
        Sql sql;
        sql << "SUM(CASE WHEN " << date << " < ";
        sql.bind(f.from) << " THEN " << amount << " ELSE 0 END) AS openAmt, SUM(CASE WHEN " << date << " < ";
        sql.bind(f.from) << " THEN " << amountIDR << " ELSE 0 END) AS openIDR, SUM(CASE WHEN " << date << " < ";
        sql.bind(f.from) << " THEN 0 ELSE " << amount << " END) AS rangeAmt, SUM(CASE WHEN " << date << " < ";
        sql.bind(f.from) << " THEN 0 ELSE " << amountIDR << " END) AS rangeIDR";
        return sql;
    }
    Sql span(const QString& date, bool withRange) const
    {
        if (withRange && oneStretch()) {
            // The days after the cut-off and before the range and the days of the range join into one
            // interval: one bound on each side reads the documents in one stretch.
            Sql sql(" AND ");
            sql << date << " > ";
            sql.bind(cutoff) << " AND " << date << " <= ";
            sql.bind(f.to);
            return sql;
        }
        Sql sql(" AND ((");
        sql << date << " > ";
        sql.bind(cutoff) << " AND " << date << " < ";
        sql.bind(f.from) << ")";
        if (withRange) {
            sql << " OR (" << date << " >= ";
            sql.bind(f.from) << " AND " << date << " <= ";
            sql.bind(f.to) << ")";
        }
        sql << ")";
        return sql;
    }
    // The days after the cut-off and before the range meet the range's days: one interval from the cut-off to
    // the range's end. Without a close (no cut-off day) the opening has no lower bound and the range is read
    // as its own interval.
    bool oneStretch() const { return cutoff.isValid() && cutoff < f.from && f.from <= f.to; }
    // Every partner's documents are read: no partner bound narrows them.
    bool everyPartner() const { return f.lowCode.trimmed().isEmpty() && f.highCode.trimmed().isEmpty(); }
    // A roll-forward over more than a quarter, for every partner, reads most of the documents.
    bool longRoll() const { return cutoff.daysTo(f.to) > 92 && everyPartner(); }
    // The rows of the invoices view, summed from its table (read whole over a long roll-forward,
    // Dialect::readWholeTable) and kept to the partners the view keeps, those registered with the company and
    // location: the registration is looked up once per partner and currency after the grouping instead of once
    // per invoice (the view's join). The links hold one row per partner of a company and location, and every
    // invoice of a group has the group's partner, so the sums are those of the view's rows.
    Sql invoiceSums(bool withRange) const
    {
        const QString date = QStringLiteral("GLDate");
        Sql sql("(SELECT g.* FROM (SELECT ");
        sql << s.partner << " AS code, Currency_Id AS cur, " << split(date, kInvoiceTotal, s.invoiceIDR) << " FROM "
            << s.documents << (longRoll() ? oCnn->dialect().readWholeTable() : QString()) << " WHERE Tipe = '"
            << s.invoiceKind << "' AND Posted = 1" << span(date, withRange) << filters(QString()) << " GROUP BY "
            << s.partner << ", Currency_Id) g INNER JOIN " << s.links << " r ON (r.PTID = ";
        sql.bind(sPTID) << " AND r.LOID = ";
        sql.bind(sLOID) << " AND r." << s.partner << " = g.code))";
        return sql;
    }
    Sql noteSums(bool withRange) const
    {
        Sql sql("(SELECT ");
        sql << s.partner << " AS code, Currency_Id AS cur, " << split(s.noteDate, kNoteTotal, s.noteIDR) << " FROM "
            << s.notes << " WHERE Posted = 1" << span(s.noteDate, withRange) << filters(QString()) << " GROUP BY "
            << s.partner << ", Currency_Id)";
        return sql;
    }
    // The validation lines after the cut-off that the opening or the range needs, read once into a second
    // work table: company, location, partner, currency, date (the first cash note's, else the validation's),
    // number, remark and the two amounts. The lines are those the validations view lists (a posted validation,
    // or one a cash note has settled), read from its tables with the first cash notes of the company and
    // location looked up once into a third work table: through the view every build looked them up twice
    // over every company's notes. Down-payment lines never count; every other line does, with its own sign.
    bool stageFirstNotes()
    {
        Sql createNotes(oCnn->dialect().createTempTable(
            firstNotes(), QStringLiteral("ptid VARCHAR(3), loid VARCHAR(3), voucher VARCHAR(20), tgl DATE")));
        return run(createNotes) && run(Sql("INSERT INTO ") << firstNotes() << " (ptid, loid, voucher, tgl) "
                                     << firstNoteDates(QStringLiteral("l.PTID, l.LOID, ")))
               && analyze(firstNotes());
    }
    // The same first cash notes as a derived table (voucher, tgl) for one statement that reads them once:
    // no work table to fill and no statistics to gather for it.
    Sql firstNotesGrouped() const { return Sql("(") << firstNoteDates(QString()) << ")"; }
    // The rule of v_kasnota_rekap (a number's first note is its earliest dated one; a number whose notes carry
    // no date has none), of which only the date counts here: one grouping instead of the view's window over
    // every line. The login company's and location's notes; `keys` (columns with a trailing comma) lead the
    // selected columns and the grouping.
    Sql firstNoteDates(const QString& keys) const
    {
        Sql sql("SELECT ");
        sql << keys << "l.Voucher AS voucher, MIN(n.TGL) AS tgl FROM Fin_CashNoteLine l INNER JOIN Fin_CashNote n"
            << " ON (n.PTID = l.PTID AND n.LOID = l.LOID AND n.Nota = l.Nota) WHERE l.Voucher <> '' AND l.PTID = ";
        sql.bind(sPTID) << " AND l.LOID = ";
        sql.bind(sLOID) << " GROUP BY " << keys << "l.Voucher HAVING MIN(n.TGL) IS NOT NULL";
        return sql;
    }
    // The validation lines that count (see stageValidations) of h (header) and d (lines) joined with their
    // first cash note k, after the cut-off and up to the range's end; the first notes from their work table
    // (stageFirstNotes), or given as a derived table of the login company and location.
    Sql validationJoin(const QString& headerHint = QString(), const Sql& notes = Sql()) const
    {
        const QString date = validationDate();
        Sql sql(" FROM ");
        sql << s.validationHeader << " h" << headerHint << " INNER JOIN " << s.validationLines
            << " d ON (h.PTID = d.PTID AND h.LOID = d.LOID AND h.PayNo = d.PayNo) LEFT JOIN ";
        if (notes.text.isEmpty())
            sql << firstNotes() << " k ON (k.ptid = h.PTID AND k.loid = h.LOID AND k.voucher = h.PayNo)";
        else
            sql << notes << " k ON (k.voucher = h.PayNo)";  // h is of the same company and location
        sql << " WHERE (h.Posted = 1 OR k.voucher IS NOT NULL) AND (d.Tipe <> 'P' OR d.Tipe IS NULL)";
        if (oneStretch()) {
            sql << " AND " << date << " > ";  // the same days in one interval
            sql.bind(cutoff) << " AND " << date << " <= ";
            sql.bind(f.to);
        } else {
            sql << " AND " << date << " > ";
            sql.bind(cutoff) << " AND (" << date << " < ";
            sql.bind(f.from) << " OR " << date << " <= ";
            sql.bind(f.to) << ")";
        }
        sql << filters(QStringLiteral("h."));
        return sql;
    }
    static QString validationDate() { return QStringLiteral("COALESCE(k.tgl, h.PayDate)"); }
    static QString validationAmount() { return QStringLiteral("COALESCE(d.Amount, 0) + COALESCE(d.PPN, 0)"); }
    static QString validationIDR() { return QStringLiteral("COALESCE(d.TotalDPP_IDR, 0) + COALESCE(d.TotalPPN_IDR, 0)"); }
    bool stageValidations()
    {
        Sql create(oCnn->dialect().createTempTable(
            lines(), QStringLiteral("ptid VARCHAR(3), loid VARCHAR(3), code VARCHAR(20), cur VARCHAR(20), tgl DATE,"
                                    " payno VARCHAR(20), keterangan MEMO, amount MONEY, amountIDR MONEY")));
        Sql fill("INSERT INTO ");
        fill << lines() << " (ptid, loid, code, cur, tgl, payno, keterangan, amount, amountIDR) SELECT h.PTID, h.LOID, h."
             << s.partner << ", h.Currency_Id, " << validationDate() << ", h.PayNo, h.Keterangan, " << validationAmount()
             << ", " << validationIDR() << validationJoin();
        return run(create) && run(fill);
    }
    QString firstNotes() const { return t + QStringLiteral("K"); }
    QString lines() const { return t + QStringLiteral("V"); }
    Sql validationSums(bool withRange) const
    {
        const QString date = QStringLiteral("tgl");
        Sql sql("(SELECT code, cur, ");
        sql << split(date, QStringLiteral("amount"), QStringLiteral("amountIDR")) << " FROM " << lines() << " WHERE 1 = 1"
            << span(date, withRange) << " GROUP BY code, cur)";
        return sql;
    }

    // Adds (sign "+") or takes off (sign "-") the opening sums to sawal/sawalIDR of every work row they meet,
    // and, given a range column pair, adds the range sums to it.
    bool apply(const char* openSign, const QString& column, const QString& columnIDR, const Sql& sums)
    {
        Sql sql("UPDATE ");
        sql << t << " AS a SET sawal = a.sawal " << openSign << " b.openAmt, sawalIDR = a.sawalIDR " << openSign
            << " b.openIDR";
        if (!column.isEmpty())
            sql << ", " << column << " = a." << column << " + b.rangeAmt, " << columnIDR << " = a." << columnIDR
                << " + b.rangeIDR";
        // The work rows and the sums are all of the login company and location.
        sql << " FROM " << sums << " b WHERE a.code = b.code AND a.Currency_Id = b.cur";
        return run(sql);
    }

    // Planner statistics for a work table just filled (PostgreSQL does not gather them for temporary tables
    // by itself; without them it joins the sums to the rows by nested loops).
    bool analyze(const QString& table)
    {
        if (tx.connection().backend() != db::Backend::PostgreSQL)
            return true;
        return run(Sql(QStringLiteral("ANALYZE ") + table));
    }

    // The partners linked to the company and location in the range, once per currency of their documents
    // (of any company), with the columns the form adds.
    Sql partnerRows(const Sql& columns, const Sql& joins = Sql()) const
    {
        Sql sql("SELECT a.PTID, a.LOID, a.BP_Id, ");
        sql << columns << " FROM Inv_Vendor a INNER JOIN (SELECT DISTINCT " << s.partner
            << " AS code, Currency_Id FROM " << s.documents << " WHERE 1 = 1" << partnerRange(s.partner)
            << ") b ON a.BP_Id = b.code" << joins << " WHERE a.PTID = ";
        sql.bind(sPTID) << " AND a.LOID = ";
        sql.bind(sLOID) << " AND a.BP_Type = ";
        sql.bind(s.kind) << partnerRange(QStringLiteral("a.BP_Id"));
        if (!f.currency.trimmed().isEmpty()) {
            sql << " AND b.Currency_Id = ";
            sql.bind(f.currency);
        }
        return sql;
    }

    // The close whose balances open the range: sets cutoff (the movements after it and before the range
    // make the rest of the opening) and period (the close's label in Inv_Vendor_Balance).
    bool findCutoff()
    {
        if (f.from > dCloseDate) {
            cutoff = dCloseDate;  // the running rows hold the balance at the last close
        } else {
            Sql look("SELECT MAX(Periode) FROM Inv_Vendor_Balance WHERE Periode < ");
            look.bind(f.from.toString(QStringLiteral("yyyyMM"))) << " AND PTID = ";
            look.bind(sPTID) << " AND LOID = ";
            look.bind(sLOID);
            std::unique_ptr<db::Recordset> rs = std::make_unique<db::Recordset>();
            if (!tx.connection().fill(look.text, *rs, look.params)) {
                tx.rollback();
                return false;
            }
            const QVariant label = rs->RecordCount() > 0 ? rs->value(0) : QVariant();
            if (label.isNull()) {
                cutoff = dLastCloseDate;
            } else {
                // The running rows' empty label sorts below every month: the balance before any close.
                const QString text = label.toString();
                const QDate month(text.left(4).toInt(), text.right(2).toInt(), 1);
                cutoff = month.isValid() ? QDate(month.year(), month.month(), month.daysInMonth()) : QDate(1999, 12, 31);
            }
            period = cutoff.toString(QStringLiteral("yyyyMM"));
        }
        return true;
    }

    // The card's opening: the close balances, then the movements after their cut-off and before the range.
    bool movements()
    {
        if (!findCutoff())
            return false;
        Sql sql("UPDATE ");
        sql << t << " AS a SET sawal = COALESCE(b.InitBal, 0), sawalIDR = COALESCE(b.InitBal_IDR, 0)"
            << " FROM Inv_Vendor_Balance b WHERE b.PTID = a.ptid AND b.LOID = a.loid AND b.BP_Id = a.code"
            << " AND b.Currency_Id = a.Currency_Id AND b.BP_Type = ";
        sql.bind(s.kind) << " AND b.Periode = ";
        sql.bind(period);
        const QString none;
        return run(sql) && stageFirstNotes() && stageValidations() && analyze(lines())
               && apply("+", none, none, invoiceSums(false)) && apply("-", none, none, validationSums(false))
               && apply("-", none, none, noteSums(false));
    }

    // `base sign alias.column`, where alias is a derived table of sums left-joined by its code: a partner
    // without a row there keeps base; a row whose sum is empty makes the whole empty, as adding it would.
    static QString plus(const QString& base, const char* sign, const QString& alias, const QString& column)
    {
        return QStringLiteral("%1 %2 CASE WHEN %3.code IS NULL THEN 0 ELSE %3.%4 END")
            .arg(base, QLatin1String(sign), alias, column);
    }
    static QString sumsJoin(const QString& alias)
    {
        return QStringLiteral(" ON (%1.code = a.BP_Id AND %1.cur = b.Currency_Id)")
            .arg(alias);
    }

    bool summary()
    {
        Sql create(oCnn->dialect().createTempTable(
            t, QStringLiteral("ptid VARCHAR(3), loid VARCHAR(3), code VARCHAR(20), sawal MONEY, debit MONEY, lunas MONEY,"
                              " sawalIDR MONEY, Currency_Id VARCHAR(20), debit_IDR MONEY, Lunas_IDR MONEY")));
        if (!run(create) || !findCutoff())
            return false;
        // One statement gives every row its figures: the close balance, then what the invoices, the
        // validations and the notes after the cut-off add to the opening and to the range, each source
        // summed once per partner and currency with the split between opening and range in its sums.
        const QString open = plus(plus(plus(QStringLiteral("COALESCE(o.InitBal, 0)"), "+", "i", "openAmt"), "-", "v", "openAmt"),
                                  "-", "n", "openAmt");
        const QString openIDR = plus(plus(plus(QStringLiteral("COALESCE(o.InitBal_IDR, 0)"), "+", "i", "openIDR"), "-",
                                          "v", "openIDR"),
                                     "-", "n", "openIDR");
        const QString debit = plus(QStringLiteral("0"), "+", "i", "rangeAmt");
        const QString debitIDR = plus(QStringLiteral("0"), "+", "i", "rangeIDR");
        const QString settled = plus(plus(QStringLiteral("0"), "+", "v", "rangeAmt"), "+", "n", "rangeAmt");
        const QString settledIDR = plus(plus(QStringLiteral("0"), "+", "v", "rangeIDR"), "+", "n", "rangeIDR");
        Sql validations("(SELECT h.");
        validations << s.partner << " AS code, h.Currency_Id AS cur, "
                    << split(validationDate(), validationAmount(), validationIDR())
                    << validationJoin(everyPartner() ? oCnn->dialect().readWholeTable() : QString(), firstNotesGrouped());
        // The lines' own window and the summary's span differ only when the range begins before the cut-off.
        if (!oneStretch())
            validations << span(validationDate(), true);
        validations << " GROUP BY h." << s.partner << ", h.Currency_Id)";
        Sql joins(" LEFT JOIN Inv_Vendor_Balance o ON (o.PTID = a.PTID AND o.LOID = a.LOID AND o.BP_Id = a.BP_Id"
                  " AND o.Currency_Id = b.Currency_Id AND o.BP_Type = ");
        joins.bind(s.kind) << " AND o.Periode = ";
        joins.bind(period) << ") LEFT JOIN " << invoiceSums(true) << " i" << sumsJoin(QStringLiteral("i"))
                           << " LEFT JOIN " << validations << " v" << sumsJoin(QStringLiteral("v")) << " LEFT JOIN "
                           << noteSums(true) << " n" << sumsJoin(QStringLiteral("n"));
        Sql rows("INSERT INTO ");
        rows << t << " (ptid, loid, code, sawal, debit, lunas, sawalIDR, Currency_Id, debit_IDR, Lunas_IDR) "
             << partnerRows(Sql(QStringLiteral("%1, %2, %3, %4, b.Currency_Id, %5, %6")
                                    .arg(open, debit, settled, openIDR, debitIDR, settledIDR)),
                            joins);
        // PostgreSQL: every join of the statement meets thousands of rows on each side, yet the validation
        // lines' dates (taken from their cash notes) and the notes' kinds are estimated far too few, and the
        // planner then probes an index once per row, tens of thousands of times; the same estimates have it
        // sort the validation lines and the notes by partner and currency (case-folding text compared again
        // in every comparison) where one hash table groups them. Hash joins and hashed groupings for this
        // statement; the settings go back to what they were after it, so that whatever else the caller's
        // transaction runs is planned as before.
        return db::withoutNestedLoopsOrSorts(tx.connection(), [&] { return run(rows); });
    }

    bool card()
    {
        Sql create(oCnn->dialect().createTempTable(
            t, QStringLiteral("ptid VARCHAR(3), loid VARCHAR(3), code VARCHAR(20), Tgl DATE, Faktur VARCHAR(50),"
                              " Keterangan MEMO, hutang MONEY, lunas MONEY, sawal MONEY, Tipe VARCHAR(1), sawalIDR MONEY,"
                              " Currency_Id VARCHAR(20), hutang_IDR MONEY, Lunas_IDR MONEY")));
        const QString columns = QStringLiteral(" (ptid, loid, code, Tgl, Faktur, Keterangan, hutang, lunas, sawal, Tipe,"
                                               " sawalIDR, Currency_Id, hutang_IDR, Lunas_IDR) ");
        Sql open;
        open.bind(f.from) << ", '', 'Saldo Awal', 0, 0, 0, 'A', 0, b.Currency_Id, 0, 0";
        Sql rows("INSERT INTO ");
        rows << t << columns << partnerRows(open);
        if (!run(create) || !run(rows) || !analyze(t) || !movements())
            return false;

        Sql invoices("INSERT INTO ");
        invoices << t << columns << "SELECT PTID, LOID, " << s.partner << ", TglFaktur, NoFaktur, Keterangan, "
                 << kInvoiceTotal << ", 0, 0, 'B', 0, Currency_Id, " << s.invoiceIDR << ", 0 FROM " << s.invoices
                 << " WHERE Posted = 1" << closedSpan(QStringLiteral("GLDate"), f.from, f.to) << filters(QString());
        // One row per validation; the partner must be registered with the validation's company and location.
        Sql validations("INSERT INTO ");
        validations << t << columns << "SELECT v.ptid, v.loid, v.code, v.tgl, v.payno, v.keterangan, 0, SUM(v.amount), 0,"
                    << " 'L', 0, v.cur, 0, SUM(v.amountIDR) FROM " << lines() << " v INNER JOIN " << s.links
                    << " c ON (c.PTID = v.ptid AND c.LOID = v.loid AND c." << s.partner << " = v.code) WHERE 1 = 1"
                    << closedSpan(QStringLiteral("v.tgl"), f.from, f.to)
                    << " GROUP BY v.ptid, v.loid, v.code, v.tgl, v.payno, v.keterangan, v.cur";
        Sql notes("INSERT INTO ");
        notes << t << columns << "SELECT PTID, LOID, " << s.partner << ", TglFaktur, NoFaktur, Keterangan, 0, "
              << kNoteTotal << ", 0, 'N', 0, Currency_Id, 0, " << s.noteIDR << " FROM " << s.notes << " WHERE Posted = 1"
              << closedSpan(s.noteDate, f.from, f.to) << filters(QString());
        return run(invoices) && run(validations) && run(notes);
    }

    Sql nameColumn() const
    {
        if (s.addressForm && f.printAddress != QLatin1String("0")) {
            // The line break goes in as it is (a bound text would lose it to the trimming of values).
            // A partner without address or city keeps its name.
            Sql sql("b.BP_Name || ? || COALESCE(b.Address, '') || ' ' || COALESCE(b.City, '')");
            sql.params << QStringLiteral("\r\n");
            return sql;
        }
        return Sql("b.BP_Name");
    }

    Sql summaryResult() const
    {
        Sql sql("SELECT a.code AS ");
        sql << s.summaryCode << ", " << nameColumn() << " AS vendor_name, a.sawal, a.debit AS " << s.summaryDebit
            << ", a.lunas, a.Currency_Id, a.sawalIDR, a.debit_IDR AS " << s.summaryDebit << "_IDR, a.Lunas_IDR FROM "
            << t << " a INNER JOIN Inv_BP b ON a.code = b.BP_Id ORDER BY " << oCnn->dialect().foldedOrder(QStringLiteral("a.code"))
            << ", " << oCnn->dialect().foldedOrder(QStringLiteral("a.Currency_Id"));
        return sql;
    }
    Sql cardResult() const
    {
        Sql sql("SELECT a.code AS ");
        sql << s.summaryCode << ", " << nameColumn() << " AS " << s.cardName
            << ", a.Tgl AS tgl, a.Faktur AS faktur, a.Keterangan AS keterangan, a.hutang, a.lunas, a.sawal, a.Tipe AS tipe,"
            << " a.sawalIDR AS sawalidr, a.Currency_Id AS currency_id, a.hutang_IDR, a.Lunas_IDR AS lunas_IDR FROM " << t
            << " a INNER JOIN Inv_BP b ON a.code = b.BP_Id ORDER BY a.Tgl, a.Tipe, a.Faktur";
        return sql;
    }

    bool run(const Sql& sql)
    {
        sSQL = sql.text;
        return tx.run(sql.text, sql.params);
    }

private:
    const BalanceSide& s;
    const BalanceFilters& f;
    const QString& t;
    db::TransactionGuard& tx;
    QDate cutoff;    // the movements after this day and before the range make the opening
    QString period;  // the label of the close balances the opening starts from
};

}  // namespace

bool BalanceBuilder::build(const BalanceSide& side, Form form, const BalanceFilters& f, QString& tempTable,
                           db::Recordset& rs)
{
    if (rs.isOpen())
        rs.close();
    oSystem->OpenCnn(*oCnn);
    db::Connection& cnn = *oCnn;
    tempTable = oSystem->GenTempTable();
    // Every statement of the build reads the documents as they stood when it began (on PostgreSQL a snapshot
    // for the whole transaction; set for the session while it lasts, since each statement of a transaction
    // runs in a savepoint of its own, where the level can no longer be set).
    const bool snapshot = cnn.backend() == db::Backend::PostgreSQL && cnn.transactionDepth() == 0;
    bool ok = !snapshot || cnn.execute(QStringLiteral("SET default_transaction_isolation = 'repeatable read'"));
    if (ok) {
        db::TransactionGuard tx(cnn);
        Build b(side, f, tempTable, tx);
        ok = !tx.failed() && (form == Form::Summary ? b.summary() : b.card());
        if (ok) {
            const Sql result = form == Form::Summary ? b.summaryResult() : b.cardResult();
            sSQL = result.text;
            ok = cnn.fill(result.text, rs, result.params);
            if (!ok)
                tx.rollback();
        }
        if (ok)
            ok = tx.commit();
    }
    if (!ok) {
        if (rs.isOpen())
            rs.close();
        nErrNo = 0;
        oSystem->SetError(cnn);
    }
    if (snapshot && !cnn.execute(QStringLiteral("RESET default_transaction_isolation")))
        cnn.execute(QStringLiteral("RESET default_transaction_isolation"));
    if (!ok) {
        oSystem->SayAlert(sErrMsg);
        nErrNo = 0;
    }
    return ok;
}

void BalanceBuilder::remove(const QString& tempTable)
{
    if (tempTable.isEmpty() || !oCnn || !oCnn->isOpen())
        return;
    oCnn->execute(oCnn->dialect().dropTempTable(tempTable));
    oCnn->execute(oCnn->dialect().dropTempTable(tempTable + QStringLiteral("V")));
    oCnn->execute(oCnn->dialect().dropTempTable(tempTable + QStringLiteral("K")));
}
