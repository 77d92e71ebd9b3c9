#include "documents/pattern/LedgerDocument.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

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
          + QStringLiteral(" a left join "));
    if (settled.text.isEmpty())
        s << m_side.validations;
    else
        s << settled;
    s << QStringLiteral(" b on (a.PTID=b.PTID and a.LOID=b.LOID and a.NoFaktur=b.InvoiceNo and a.Tipe=b.Tipe)"
                        " left join v_GLACC ac on (a.")
             + QString::fromLatin1(m_side.accountColumn) + QStringLiteral("=ac.GLNOACC) where")
      << scopeCondition(QStringLiteral("a."));
    return s;
}

MasterData::Sql LedgerDocument::partnerSettled(const char* table, const char* partnerColumn, const QString& partner,
                                               const QString& currency) const
{
    // Summing every validation line first would read them all for one partner's list. The partner's documents
    // come first (CROSS JOIN keeps that order on SQLite, which plans without statistics there): left to choose,
    // SQLite read every validation line of the location in the order of its grouping and looked each document up
    // (0.4 s for one supplier beside 365,000 settled invoices, 0.03 s from the supplier's documents).
    Sql settled(QStringLiteral("( select d.PTID, d.LOID, d.InvoiceNo, d.Tipe, sum(abs(isnull(d.Amount,0) + isnull(d.PPN,0))) as Total,"
                               " sum(abs(isnull(d.Amount,0))) as Amount, sum(abs(isnull(d.PPN,0))) as PPN from ")
                + QString::fromLatin1(table) + QStringLiteral(" x cross join ") + QString::fromLatin1(m_side.validationLines)
                + QStringLiteral(" d where d.PTID=x.PTID and d.LOID=x.LOID and d.InvoiceNo=x.NoFaktur and d.Tipe=x.Tipe and"));
    settled << scopeCondition(QStringLiteral("x.")) << QStringLiteral(" and x.") + QString::fromLatin1(partnerColumn) + QLatin1Char('=');
    settled.bind(partner);
    if (!currency.isEmpty()) {
        settled << " and x.Currency_Id=";
        settled.bind(currency);
    }
    settled << " group by d.PTID, d.LOID, d.InvoiceNo, d.Tipe )";
    return settled;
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
    s << " order by a.NoFaktur desc";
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
