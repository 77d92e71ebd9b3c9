#include "documents/pattern/LedgerDocument.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace {
// How the settled sums b meet the documents a of a list.
const QString kSettledOn = QStringLiteral(" on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe)");
}  // namespace

LedgerDocument::LedgerDocument(const Side& side, int slotCount, LayoutTime when)
    : DocumentData(slotCount, when), m_side(side), m_furtherSets(slotCount)
{
}

QString LedgerDocument::percentText(const QString& expression, const QString& suffix)
{
    // The suffix is the program's own text.
    const QString tail = QStringLiteral(" || '") + suffix + QLatin1Char('\'');
    if (oCnn->backend() == db::Backend::PostgreSQL)
        return QStringLiteral("to_char(cast(") + expression + QStringLiteral(" as numeric), 'FM999999999999990.00')") + tail;
    return QStringLiteral("printf('%.2f', ") + expression + QLatin1Char(')') + tail;
}

ui::ColumnLayout LedgerDocument::noteListLayout(std::initializer_list<Column> numbers, const Column& partner, int dueWidth,
                                                int currencyWidth)
{
    return makeLayout(numbers) << makeLayout({{"Tanggal", "TglFaktur", 900, 0, "dd-MM-yyyy"},
                                              {"GL Date", "GLDate", 900, 0, "dd-MM-yyyy"},
                                              partner,
                                              {"Termin", "Terms", 800, 0, "#,##0"},
                                              {"Jth Tempo", "Duedate", dueWidth, 0, "dd-MM-yyyy"},
                                              {"Curr", "Currency_Id", currencyWidth, 0, ""},
                                              {"Rate", "Rate", 1000, 1, "#,##0.00"},
                                              {"DPP", "JlhFaktur", 1300, 1, "#,##0.00"},
                                              {"PPN", "PPN", 1200, 1, "#,##0.00"},
                                              {"Jumlah", "Total_Faktur", 1500, 1, "#,##0.00"},
                                              {"Bayar", "Bayar", 1500, 1, "#,##0.00"},
                                              {"Lunas(%)", "Lunas", 900, 1, ""},
                                              {"Post", "Posted", 600, 2, ""},
                                              {"Keterangan", "Keterangan", 3500, 0, ""},
                                              {"Nama Perkiraan", "GLNAMAACC", 3500, 0, ""},
                                              {"Operator", "Operator", 1500, 0, ""},
                                              {"Update", "Last_Mod_Date", 1500, 0, "dd-MM-yyyy hh:mm"}});
}

ui::ColumnLayout LedgerDocument::returnLineLayout(bool lookup, std::initializer_list<LineColumn> own)
{
    ui::ColumnLayout layout = makeLineLayout({{"X", lookup ? "Cek" : "", 280, 0, "", lookup ? "3" : "2"}});
    layout.append(makeLineLayout(own));
    layout.append(makeLineLayout({{"DPP", "DPP", 1500, 1, "#,##0.00", ""},
                                  {"PPN", "PPN", 1500, 1, "#,##0.00", ""},
                                  {"Rate", "Rate", 1000, 1, "#,##0.00", ""}}));
    return layout;
}

MasterData::Sql LedgerDocument::settledSelect(const char* view, const QString& extraColumns, const Sql& settled) const
{
    Sql s(QStringLiteral(" select a.*, ") + extraColumns
          + QStringLiteral(" isnull(b.Total,0) as Bayar, isnull(b.Amount,0) as BayarDPP, isnull(b.PPN,0) as BayarPPN,"
                           " case when a.Total_Faktur=0 then '100.00 %' else ")
          + percentText(QStringLiteral("round(isnull(b.Total,0)/a.Total_Faktur*100, 2)")) + QStringLiteral(" end as Lunas, ")
          + QString::fromLatin1(m_side.accountName) + QStringLiteral(" as GLNAMAACC from ") + QString::fromLatin1(view)
          + QStringLiteral(" a"));
    if (settled.text.isEmpty())
        s << QStringLiteral(" left join ") + QString::fromLatin1(m_side.validations) + QStringLiteral(" b") + kSettledOn;
    else
        s << settled;
    s << QStringLiteral(" left join v_GLACC ac on (a.") + QString::fromLatin1(m_side.accountColumn)
             + QStringLiteral("=ac.GLNOACC) where")
      << scopeCondition(QStringLiteral("a."));
    return s;
}

MasterData::Sql LedgerDocument::documentsSettled(const QList<const char*>& tables, const Sql& documents) const
{
    const QString sums = QStringLiteral(" sum(abs(isnull(d.Amount,0) + isnull(d.PPN,0))) as Total, sum(abs(isnull(d.Amount,0))) as Amount,"
                                        " sum(abs(isnull(d.PPN,0))) as PPN from ");
    const QString lines = QString::fromLatin1(m_side.validationLines) + QStringLiteral(" d");
    if (oCnn->backend() == db::Backend::PostgreSQL) {
        // Each listed document's lines through their index by document, once a row. Grouping every line the
        // documents' table joins first read the location's lines whole (a hash join over all of them): the list
        // grew with the years behind it. InvoiceNo is NULL where no line names the document, as the grouped
        // form's is.
        return Sql(QStringLiteral(" left join lateral ( select max(d.InvoiceNo) as InvoiceNo,") + sums + lines
                   + QStringLiteral(" where d.PTID=a.PTID and d.LOID=a.LOID and d.InvoiceNo=a.NoFaktur and d.Tipe=a.Tipe ) b on true"));
    }
    // SQLite has no lateral join: the documents the list may show come first (CROSS JOIN keeps that order, as SQLite
    // plans without statistics), their lines through the index by document, grouped. Left to choose, SQLite read
    // every validation line of the location in the order of its grouping and looked each document up.
    const QString match = QStringLiteral(" where d.PTID=x.PTID and d.LOID=x.LOID and d.InvoiceNo=x.NoFaktur and d.Tipe=x.Tipe");
    const QString grouped = QStringLiteral(" group by d.PTID, d.LOID, d.InvoiceNo, d.Tipe ) b") + kSettledOn;
    if (tables.size() == 1) {
        Sql settled(QStringLiteral(" left join ( select d.PTID, d.LOID, d.InvoiceNo, d.Tipe,") + sums + QString::fromLatin1(tables.first())
                    + QStringLiteral(" x cross join ") + lines + match + QStringLiteral(" and"));
        settled << scopeCondition(QStringLiteral("x.")) << documents << grouped;
        return settled;
    }
    // The keys of every table's documents once (UNION, not UNION ALL: a number kept in two tables would have its
    // lines summed twice), then their lines by document.
    Sql settled(QStringLiteral(" left join ( select d.PTID, d.LOID, d.InvoiceNo, d.Tipe,") + sums + QStringLiteral("("));
    for (qsizetype i = 0; i < tables.size(); ++i) {
        settled << QString::fromLatin1(i ? " union" : "") + QStringLiteral(" select x.PTID, x.LOID, x.NoFaktur, x.Tipe from ")
                       + QString::fromLatin1(tables[i]) + QStringLiteral(" x where")
                << scopeCondition(QStringLiteral("x.")) << documents;
    }
    settled << QStringLiteral(" ) x cross join ") + lines + match << grouped;
    return settled;
}

MasterData::Sql LedgerDocument::partnerSettled(const char* table, const char* partnerColumn, const QString& partner,
                                               const QString& currency) const
{
    Sql documents(QStringLiteral(" and x.") + QString::fromLatin1(partnerColumn) + QLatin1Char('='));
    documents.bind(partner);
    if (!currency.isEmpty()) {
        documents << " and x.Currency_Id=";
        documents.bind(currency);
    }
    return documentsSettled(table, documents);
}

MasterData::Sql LedgerDocument::periodSettled(const char* table, const QDate& from, const QDate& to, const char* partnerColumn,
                                              const QString& partner) const
{
    Sql documents(" and x.GLDate>=");
    documents.bind(from) << " and x.GLDate<=";
    documents.bind(to);
    if (!partner.isEmpty()) {
        documents << QStringLiteral(" and x.") + QString::fromLatin1(partnerColumn) + QLatin1Char('=');
        documents.bind(partner);
    }
    return documentsSettled(table, documents);
}

void LedgerDocument::periodCondition(Sql& s, const QDate& from, const QDate& to, const char* partnerColumn, const QString& partner)
{
    s << " and a.GLDate>=";
    s.bind(from) << " and a.GLDate<=";
    s.bind(to);
    if (!partner.isEmpty()) {
        s << QStringLiteral(" and a.") + QString::fromLatin1(partnerColumn) + QLatin1Char('=');
        s.bind(partner);
    }
    s << QStringLiteral(" order by ") + sortedOutsideIndex(QStringLiteral("a.NoFaktur")) + QStringLiteral(" desc");
}

QString LedgerDocument::sortedOutsideIndex(const QString& column)
{
    // A unary plus keeps the column's collation but takes it out of the index choice: SQLite, planning without
    // statistics, otherwise walks the key that gives the order (every document of the location, whatever the
    // period) instead of the index that finds the period's or the partner's documents.
    return oCnn->backend() == db::Backend::PostgreSQL ? column : QStringLiteral("+") + column;
}

void LedgerDocument::openRange(Sql& s, const char* column, const QString& from, const QString& to)
{
    const QString c = QString::fromLatin1(column);
    s << " and (";
    s.bind(from) << QStringLiteral("='' or ") + c + QStringLiteral(">=");
    s.bind(from) << ") and (";
    s.bind(to) << QStringLiteral("='' or ") + c + QStringLiteral("<=");
    s.bind(to) << ")";
}

void LedgerDocument::reportCondition(Sql& s, const QString& tipe, const QDate& date1, const QDate& date2, const QString& settled,
                                     const QString& total, const char* dateColumn)
{
    const QString date = QStringLiteral(" and ") + QLatin1String(dateColumn);
    const bool open = tipe == QLatin1String("2");
    if (open) {
        s << date + QStringLiteral("<=");
        s.bind(date1);
    } else {
        s << date + QStringLiteral(">=");
        s.bind(date1) << date + QStringLiteral("<=");
        s.bind(date2);
    }
    const QString left = QStringLiteral(" and round(") + total + QStringLiteral(" - ") + settled + QStringLiteral(", 2)");
    if (tipe == QLatin1String("1"))
        s << left + QStringLiteral(" = 0");
    else if (open)
        s << left + QStringLiteral(" > 0");
}

bool LedgerDocument::findSettled(const char* view, const QString& number, const QString& payNo,
                                 const std::function<void(const db::Recordset&)>& read) const
{
    Sql s(QStringLiteral(" select a.*, isnull(b.Total,0) as Bayar, isnull(b.Amount,0) as BayarDPP, isnull(b.PPN,0) as BayarPPN from ")
          + QString::fromLatin1(view)
          + QStringLiteral(" a left join ( select PTID, LOID, InvoiceNo, Tipe,"
                           " sum(abs(isnull(Amount,0)+isnull(PPN,0))) as Total, sum(abs(isnull(Amount,0))) as Amount,"
                           " sum(abs(isnull(PPN,0))) as PPN from ")
          + QString::fromLatin1(m_side.validationLines) + QStringLiteral(" where"));
    s << scopeCondition() << " and PayNo<>";
    s.bind(payNo) << " and InvoiceNo=";
    s.bind(number) << " group by PTID, LOID, InvoiceNo, Tipe ) b"
                      " on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe) where"
                   << documentCondition(QStringLiteral("a."), QStringLiteral("NoFaktur"), number);
    const auto rs = openNew(s);
    if (!rs->isOpen() || rs->Eof())
        return false;
    read(*rs);
    return true;
}
