/*
 * Builds the SQL that lists, finds, deletes, posts and reports validations, with table and column
 * names joined in from m_names and values bound as parameters. The list and the single find share
 * netColumns and readHeader, so both fill the members alike. Delete and posting do not run their
 * statements one by one here: they hand statements and callbacks to deleteUnposted and runPosting,
 * and the settled flags of the documents are worked out among those steps. A derived class must
 * call bindPartner in its constructor before a header is read or cleared, because the partner's
 * members are reached through pointers that start as null.
 */
#include "documents/pattern/ValidationData.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/PostingRun.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentPosting.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

ValidationData::ValidationData(const Names& names)
    : DocumentData(2, LayoutTime::AtCreation), m_names(names), m_lines(lineLayout(names.homeDpp, names.homePpn, names.homeKind))
{
    // Without oSystem the day comes from the machine's clock; clearHeader has no such fallback and
    // needs oSystem to exist.
    Tanggal = oSystem ? oSystem->today() : QDate::currentDate();
}

ValidationData::~ValidationData() = default;

ui::ColumnLayout ValidationData::listLayout(const char* partnerCaption, std::initializer_list<Column> more,
                                            std::initializer_list<Column> last) const
{
    ui::ColumnLayout layout = makeLayout({{"No Bukti", "Payno", 2000, 0, ""},
                                          {"Tgl Lunas", "PayDate", 1000, 0, "dd-MM-yyyy"},
                                          {partnerCaption, m_names.partnerName, 3500, 0, ""},
                                          {"Curr", "Currency_id", 800, 0, ""},
                                          {"Rate", "Rate", 800, 1, "#,##0.00"},
                                          {"Jumlah", "Jumlah", 2000, 1, "#,##0.00"},
                                          {"Bayar", "Bayar", 2000, 1, "#,##0.00"}});
    layout << makeLayout(more)
           << makeLayout({{"Post", "Posted", 600, 2, ""},
                          {"Keterangan", "Keterangan", 3500, 0, ""},
                          {"Operator", "Operator", 1500, 0, ""},
                          {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}})
           << makeLayout(last);
    return layout;
}

ui::ColumnLayout ValidationData::lineLayout(const char* homeDpp, const char* homePpn, const char* homeKind)
{
    // The entry window shows its grid from this layout and addresses the cells by column
    // constants, so moving a column here means changing those constants too.
    return makeLineLayout({{"No.", "", 400, 1, "#,##0", ""},
                           {"Tipe", "Tipe", 500, 0, "", ""},
                           {"No Faktur", "InvoiceNo", 1500, 0, "", ""},
                           {"", "", 300, 0, "", "1"},
                           {"DPP", "Amount", 1500, 1, "(#,##0.00)", ""},
                           {"PPN", "PPN", 1300, 1, "(#,##0.00)", ""},
                           {"Keterangan", "Keterangan", 4000, 0, "", ""},
                           {homeDpp, "TotalDPP_IDR", 1500, 1, "(#,##0.00)", homeKind},
                           {homePpn, "TotalPPN_IDR", 1500, 1, "(#,##0.00)", homeKind}});
}

QString ValidationData::netColumns() const
{
    // The net of a validation's lines and its home-currency net (NULL for one without lines).
    const QString lines = tableName(m_names.lines);
    // Both subselects refer to the header as `a`, so a query using them must give it that alias.
    // The isnull sits on each column, so a line without PPN still counts its Amount: lines of
    // 1,000 + 110 and -300 - 33 give 777.
    return QStringLiteral("(select sum(isnull(d.Amount,0) + isnull(d.PPN,0)) from ") + lines
           + QStringLiteral(" d where d.PTID=a.PTID and d.LOID=a.LOID and d.PayNo=a.PayNo) as Jumlah,"
                            " (select sum(isnull(d.TotalDPP_IDR,0) + isnull(d.TotalPPN_IDR,0)) from ")
           + lines + QStringLiteral(" d where d.PTID=a.PTID and d.LOID=a.LOID and d.PayNo=a.PayNo) as JumlahIDR");
}

MasterData::Sql ValidationData::selectSql() const
{
    // The nets and the cash of each listed validation only, each through its own index, so a short period
    // reads few rows whatever the years of validations and cash notes beside it.
    const QString partner = tableName(m_names.partnerColumn);
    // Bayar takes the absolute amount of each cash note before summing, so a note with debet 500
    // and one with kredit 200 give 700, not 300. The left join keeps a validation in the list when
    // its partner is no longer in the register.
    Sql s(QStringLiteral(" select a.*, b.") + tableName(m_names.partnerName) + QStringLiteral(", ") + netColumns()
          + QStringLiteral(", isnull((select sum(abs(k.debet-k.kredit)) from v_KasNota k where k.PTID=a.PTID and k.LOID=a.LOID"
                           " and k.voucher=a.PayNo),0) as Bayar from ")
          + tableName(m_names.header) + QStringLiteral(" a left join ") + tableName(m_names.partnerTable)
          + QStringLiteral(" b on (a.PTID=b.PTID and a.LOID=b.LOID and a.") + partner + QStringLiteral("=b.") + partner
          + QStringLiteral(") where"));
    s << scopeCondition(QStringLiteral("a.")) << " and a.PayDate>=";
    s.bind(Periode1) << " and a.PayDate<=";
    s.bind(Periode2);
    if (!ID.isEmpty()) {
        s << QStringLiteral(" and a.") + partner + QStringLiteral("=");
        s.bind(ID);
    }
    s << " order by a.PayNo desc";
    return s;
}

void ValidationData::OpenDataDtl(const QString& number)
{
    Sql s(QStringLiteral(" select a.* from ") + tableName(m_names.lines) + QStringLiteral(" a where"));
    s << documentCondition(QStringLiteral("a."), QStringLiteral("PayNo"), number) << " order by a.SeqNo";
    openSlot(1, s);
}

void ValidationData::readHeader(const db::Recordset& rs)
{
    // Both selects that end here, selectSql and the one in FindData, have to deliver Jumlah and
    // the partner's name beside the header's own columns. A new header column comes with a.*, but
    // needs its line here and, if it must not outlive a failed find, in clearHeader.
    readText(rs, "PayNo", NoFaktur);
    readText(rs, "Keterangan", Uraian);
    readText(rs, "Currency_Id", CurrencyId);
    readDate(rs, "PayDate", Tanggal);
    readDouble(rs, "Jumlah", JUMLAH);
    readDouble(rs, "Rate", Kurs);
    readBool(rs, "Posted", Posted);
    readPartner(rs);
}

// The main set must stand on a row of the list: after OpenReportData it holds report rows, which
// have no header columns such as Posted or Keterangan.
void ValidationData::GetData() { readHeader(*m_rs); }

void ValidationData::clearHeader()
{
    for (QString* t : {&NoFaktur, &Uraian, &CurrencyId})
        t->clear();
    Tanggal = oSystem->today();
    Kurs = 1;
    Posted = false;
    clearPartner();
}

bool ValidationData::FindData(const QString& number)
{
    const QString partner = tableName(m_names.partnerColumn);
    Sql s(QStringLiteral(" select a.*, b.") + tableName(m_names.partnerName) + QStringLiteral(", ") + netColumns()
          + QStringLiteral(" from ") + tableName(m_names.header) + QStringLiteral(" a left join ") + tableName(m_names.partnerTable)
          + QStringLiteral(" b on (a.PTID=b.PTID and a.LOID=b.LOID and a.") + partner + QStringLiteral("=b.") + partner
          + QStringLiteral(") where"));
    s << documentCondition(QStringLiteral("a."), QStringLiteral("PayNo"), number);
    const auto rs = openNew(s);
    // The members are emptied before the result is looked at, so a number not found does not leave
    // the previous validation's texts behind. The query has already run by now, so a caller may
    // pass NoFaktur itself as `number` although it is cleared here.
    clearHeader();
    if (!rs->isOpen() || rs->Eof())
        return false;
    // The found row is read as GetData reads the main set, from a set of its own.
    readHeader(*rs);
    return true;
}

void ValidationData::readPartner(const db::Recordset& rs)
{
    // readText writes through the pointers set by bindPartner, so the caption column and the code
    // land in the derived class's own members.
    readText(rs, m_names.partnerColumn, *m_partnerId);
    readText(rs, m_names.partnerName, *m_partnerName);
}

void ValidationData::clearPartner()
{
    m_partnerId->clear();
    m_partnerName->clear();
}

bool ValidationData::takenOverBy(const Names& names, const QString& number)
{
    const QVariant found = oCnn->scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(names.takenOver)
                                            + QStringLiteral(" a where a.PTID=? and a.LOID=? and a.PayNo=? and a.Amount<>0")
                                            + QString::fromLatin1(names.takenOverCondition),
                                        {sPTID, sLOID, number});
    // A count(*) gives a row even when nothing matches, so an invalid value means the read failed.
    // As that also answers false, a caller has to zero nErrNo before the call and test it
    // afterwards to tell it from "not taken over".
    if (!found.isValid()) {
        oSystem->SetError(*oCnn);
        return false;
    }
    return found.toInt() > 0;
}

bool ValidationData::DeleteData()
{
    // Nor one taken over meanwhile.
    const auto notTakenOver = [this] {
        // An error left over from earlier work would otherwise be taken for a failed read and end
        // the delete.
        nErrNo = 0;
        const bool takenOver = isTakenOver(NoFaktur);
        if (nErrNo != 0)
            return Verdict::Failed;
        if (takenOver)
            oSystem->SayAlert(takenOverText());
        return takenOver ? Verdict::Keep : Verdict::Delete;
    };
    // The three placeholders take the company, location and number handed to deleteUnposted below;
    // the two deletes therefore carry no parameters, while the flag statement brings its own.
    const QString where = QStringLiteral(" where PTID=? and LOID=? and PayNo=?");
    // "Inv_Validasi_Piutang" is told as "Validasi Piutang".
    const QString document = QString::fromLatin1(m_names.header).mid(4).replace(QLatin1Char('_'), QLatin1Char(' '))
                             + QLatin1Char(' ') + NoFaktur;
    // Nor one dated, as stored now, in a closed period or on or before the lock date.
    QList<Statement> deletes{{QStringLiteral("delete from ") + QLatin1String(m_names.lines) + where, {}},
                             {QStringLiteral("delete from ") + QLatin1String(m_names.header) + where, {}}};
    if (!m_names.settles.documents.isEmpty()) {
        // The documents its lines name, as they stand without them, before the lines go.
        const settledflag::Statement leaving = settledflag::validations(m_names.settles, {NoFaktur}, NoFaktur);
        // It must run first because it finds the documents through the stored lines: once these
        // are gone it would find none, and a settled document would keep its 1. The number is
        // given twice, as the validation whose lines are followed and as the one counted out. A
        // document of 1,110 covered by this validation alone then has a sum of 0 against it and
        // gets flag 0.
        deletes.prepend({leaving.sql, leaving.params});
    }
    return deleteUnposted(document, QStringLiteral("select Posted from ") + tableName(m_names.header) + where, {sPTID, sLOID, NoFaktur},
                          deletes,
                          notTakenOver, [this] { return deleteSteps(); },
                          {QStringLiteral("select PayDate from ") + tableName(m_names.header) + where, true, true});
}

costing::PostResult ValidationData::Post(bool xPost)
{
    Sql sel(QStringLiteral(" select a.PayNo, a.PayDate from ") + tableName(m_names.header) + QStringLiteral(" a where"));
    sel << scopeCondition(QStringLiteral("a.")) << " and a.PayDate>=";
    sel.bind(Post_Date1) << " and a.PayDate<=";
    sel.bind(Post_Date2) << " and a.PayNo>=";
    sel.bind(Post_Faktur1) << " and a.PayNo<=";
    // A posting takes the unposted rows and an unposting the posted ones, so repeating a run over
    // the same range passes over what is already done. The numbers are compared as text, where
    // "10" sorts before "9".
    sel.bind(Post_Faktur2) << (xPost ? " and a.Posted=0" : " and a.Posted=1") << postCondition(xPost) << " order by a.PayNo";
    costing::PostingRun run(sel.text, sel.params, QStringLiteral("a"), costing::PostingRun::Say::Alert, QStringLiteral("PayDate"));
    // Besides the flag, the journal each side books for a posted validation goes with the unposting and comes back
    // with the posting (postJournals), inside the run's transaction.
    documents::PostingSteps steps;
    steps.journal = [this, xPost](const QStringList& part) { postJournals(part, xPost); };
    // The statement stops at "in" because the numbers of each part are completed by runPosting;
    // flagParams fills the two placeholders before them.
    steps.flagUpdate = QStringLiteral("update ") + tableName(m_names.header) + QStringLiteral(" set Posted=")
                       + (xPost ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(" where PTID=? and LOID=? and PayNo in");
    steps.flagParams = {sPTID, sLOID};
    // The documents the validations' lines name, with the posted flags as they now stand.
    if (!m_names.settles.documents.isEmpty())
        steps.sources = [tables = m_names.settles](const QStringList& part) {
            // No leaving number is given, unlike in the delete: the lines stay stored, and an
            // unposted validation drops out of the sum through its Posted flag. This step
            // therefore depends on the flag update having run before it.
            const settledflag::Statement st = settledflag::validations(tables, part);
            costing::exec(st.sql, st.params);
        };
    return documents::runPosting(run, steps, Post_Faktur1, Post_Faktur2);
}

QString ValidationData::reportPartnerName() const
{
    // The name comes from the documents view, so the report needs no join to the partner register.
    return QStringLiteral("a.") + tableName(m_names.partnerName);
}

void ValidationData::OpenReportData()
{
    const QString partner = tableName(m_names.partnerColumn);
    const auto [low, high] = partnerRange();
    // The left joins keep a posted document without validation lines, with amount 0. They also
    // multiply rows: an invoice with two lines, one of them paid by two cash notes, comes out as
    // three rows with the same total_faktur, so that column cannot simply be summed.
    Sql s(QStringLiteral(" select a.") + partner + QStringLiteral(" as ") + partner.toLower() + QStringLiteral(", ") + reportPartnerName()
          + QStringLiteral(" as ") + tableName(m_names.partnerName).toLower()
          + QStringLiteral(", a.NoFaktur, a.TglFaktur, a.DueDate as duedate, a.Total_Faktur as total_faktur, c.PayNo as Payno, c.PayDate,"
                           " isnull(c.Amount,0) as amount, k.Nota, k.TGL from ")
          + tableName(m_names.documents) + QStringLiteral(" a left join ") + tableName(m_names.validations)
          + QStringLiteral(" c on (a.PTID=c.PTID and a.LOID=c.LOID and a.NoFaktur=c.InvoiceNo and a.Tipe=c.Tipe)"
                           " left join v_kas_Tunai k on (c.PTID=k.PTID and c.LOID=k.LOID and c.PayNo=k.Voucher)"
                           " where a.Posted=1 and a.Currency_Id="));
    // An empty bound leaves its side of the partner range open.
    s.bind(R_Currency) << " and" << scopeCondition(QStringLiteral("a.")) << " and (";
    // Each bound is bound twice, once for the empty test and once for the comparison; dropping one
    // shifts the parameters that follow.
    s.bind(low) << QStringLiteral("='' or a.") + partner + QStringLiteral(">=");
    s.bind(low) << ") and (";
    s.bind(high) << QStringLiteral("='' or a.") + partner + QStringLiteral("<=");
    s.bind(high) << ")";
    if (R_Tipe == QLatin1String("1")) {
        s << " and a.TglFaktur>=";
        s.bind(R_Date1) << " and a.TglFaktur<=";
        s.bind(R_Date2) << " order by a.NoFaktur, a.TglFaktur";
    } else if (R_Tipe == QLatin1String("2")) {
        // Conditions on c.PayDate and c.Amount are not met by a document without validation lines,
        // so such documents appear by invoice date but not here. A R_Tipe other than "1" or "2"
        // adds neither a date range nor an order.
        s << " and c.PayDate>=";
        s.bind(R_Date1) << " and c.PayDate<=";
        s.bind(R_Date2) << " and isnull(c.Amount,0)<>0 order by c.PayNo, c.PayDate";
    }
    openInto(*m_rs, s);
}
