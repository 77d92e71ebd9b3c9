/*
 * Runs a data class's query into its record set, moves through the rows and copies fields of the
 * current row into properties. OpenData takes the statement from selectSql and hands it to
 * openInto, which refills the same record set object, so a bound grid follows. Sql::bind adds
 * placeholder and cleaned value together, which keeps both in the same order. openInto clears the
 * shared error state before it reads and leaves a failure there for the calling window.
 */
#include "masters/pattern/MasterData.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

// The set exists from here on, so it can be bound before OpenData. A virtual call made here would
// not reach the concrete class, which is why that class builds an AtCreation layout in its own
// constructor.
MasterData::MasterData(LayoutTime when) : m_rs(std::make_unique<db::Recordset>()), m_when(when) {}

MasterData::~MasterData() = default;

db::Recordset* MasterData::DataSource(int) { return m_rs.get(); }

ui::ColumnLayout MasterData::ListField() const { return m_layout; }

ui::ColumnLayout MasterData::makeLayout(std::initializer_list<Column> columns)
{
    ui::ColumnLayout layout;
    for (const Column& c : columns)
        layout.append(ui::GridColumn{QString::fromUtf8(c.caption), QString::fromUtf8(c.field), c.width, c.align,
                                     QString::fromUtf8(c.format), QString(), QString::fromUtf8(c.search)});
    return layout;
}

void MasterData::OpenData()
{
    if (m_when == LayoutTime::AtOpen)
        InitListField();
    openInto(*m_rs, selectSql());
}

void MasterData::CloseData()
{
    // Closing twice, or before any open, does nothing. The object itself stays, so OpenData can
    // fill it again.
    if (m_rs->isOpen())
        oSystem->CloseRst(m_rs.get());
}

bool MasterData::Eof() const { return m_rs->Eof(); }

void MasterData::Refresh() { refreshKeepingRow(*m_rs, keyFields()); }

void MasterData::FirstRec() { first(*m_rs); }
void MasterData::LastRec() { last(*m_rs); }
void MasterData::PreviousRec() { previous(*m_rs); }
void MasterData::NextRec() { next(*m_rs); }

// --- helpers --------------------------------------------------------------------------------------------------

MasterData::Sql& MasterData::Sql::bindList(const QVariantList& values)
{
    // An empty list adds neither placeholder nor value; three values add "?,?,?".
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        bind(values[i]);
    }
    return *this;
}

QVariant MasterData::value(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QVariant(QMetaType::fromType<QString>());
    if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QChar)
        return v;
    const QString in = clsSystem::TrimEnter(v.toString());
    QString t;
    t.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in.at(i);
        // A whole pair is copied here and ++i steps over its low half, so a low half that the loop
        // itself meets is a stray one and is dropped below.
        if (c.isHighSurrogate()) {
            if (i + 1 < in.size() && in.at(i + 1).isLowSurrogate()) {
                t += c;
                t += in.at(++i);
            }
            continue;  // a half without its other half is dropped
        }
        if (!c.isLowSurrogate())
            t += c;
    }
    // Only blanks are trimmed (a code's tab or line end stays what was typed).
    qsizetype b = 0, e = t.size();
    while (b < e && t.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && t.at(e - 1) == QLatin1Char(' '))
        --e;
    // For "  A1 " b stops at 2 and e at 4, which gives "A1"; a text of blanks alone ends with b
    // equal to e and gives an empty text.
    const QString out = t.mid(b, e - b);
    return out.isNull() ? QStringLiteral("") : out;  // an empty text stays a text: a null would bind as NULL
}

bool MasterData::openInto(db::Recordset& rs, const Sql& query)
{
    sSQL = query.text;
    // Cleared before the connection is opened: clearing it later could wipe a failure to connect.
    nErrNo = 0;
    oSystem->OpenCnn(*oCnn);
    if (oCnn->fill(query.text, rs, query.params))
        return true;
    oSystem->SetError(*oCnn);
    rs.reset(oCnn, query.text, query.params);
    rs.close();  // tells a bound grid that the rows are gone
    return false;
}

// The caller owns the set and gets one even after a failure, so it must test isOpen or the shared
// error state, not the pointer.
std::unique_ptr<db::Recordset> MasterData::openNew(const Sql& query)
{
    auto rs = std::make_unique<db::Recordset>();
    openInto(*rs, query);
    return rs;
}

void MasterData::execute(const Sql& statement) { oSystem->Execute(*oCnn, statement.text, statement.params); }

void MasterData::refreshKeepingRow(db::Recordset& rs, const QStringList& keys)
{
    if (!rs.isOpen())
        return;
    QList<int> cols;
    QVariantList values;
    // The key values are copied before Requery, which replaces the rows they come from.
    const bool onRow = !rs.Eof() && !rs.Bof();
    for (const QString& k : keys) {
        cols << rs.fieldIndex(k);
        values << (onRow ? rs.value(k) : QVariant());
    }
    const db::Recordset::Bookmark mark = rs.bookmark();
    if (!rs.Requery())
        return;
    if (!onRow)
        return;
    // A key the query lacks has index -1. The row cannot be told by its values then, nor without
    // keys, and the bookmark at the end serves instead.
    if (!cols.contains(-1) && !cols.isEmpty()) {
        for (int r = 0; r < rs.RecordCount(); ++r) {
            bool same = true;
            for (int i = 0; same && i < cols.size(); ++i) {
                const QVariant v = rs.valueAt(r, cols[i]);
                // Codes match whatever their case ("ab1" finds "AB1"). The null test keeps a NULL
                // apart from an empty text, since both turn into "".
                same = v.toString().compare(values[i].toString(), Qt::CaseInsensitive) == 0
                       && v.isNull() == values[i].isNull();
            }
            if (same) {
                // Rows count from 0 but positions from 1: a match at r = 4 is position 5. With
                // duplicate keys the first match wins.
                rs.setAbsolutePosition(r + 1);
                return;
            }
        }
        return;  // the row is gone: stay where the re-read left the set
    }
    rs.setBookmark(mark);
}

void MasterData::first(db::Recordset& rs)
{
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
}

void MasterData::last(db::Recordset& rs)
{
    if (rs.RecordCount() > 0)
        rs.MoveLast();
}

void MasterData::previous(db::Recordset& rs)
{
    if (rs.RecordCount() == 0 || rs.Bof())
        return;
    rs.MovePrevious();
    // Stepping back from the first row lands before it; returning at once keeps a row current for
    // GetData. next does the same at the end.
    if (rs.Bof())
        rs.MoveFirst();
}

void MasterData::next(db::Recordset& rs)
{
    if (rs.RecordCount() == 0 || rs.Eof())
        return;
    rs.MoveNext();
    if (rs.Eof())
        rs.MoveLast();
}

// Writes `out` only when it returns true. A NULL field counts as read, so the callers test for
// NULL themselves.
bool MasterData::fieldValue(const db::Recordset& rs, const char* field, QVariant* out)
{
    if (!rs.isOpen() || rs.Eof() || rs.Bof())
        return false;
    const int col = rs.fieldIndex(QString::fromLatin1(field));
    if (col < 0)
        return false;
    *out = rs.value(col);
    return true;
}

void MasterData::readText(const db::Recordset& rs, const char* field, QString& prop)
{
    QVariant v;
    if (fieldValue(rs, field, &v) && !v.isNull() && v.isValid())
        prop = v.toString();
}

void MasterData::readTextOrEmpty(const db::Recordset& rs, const char* field, QString& prop)
{
    QVariant v;
    if (fieldValue(rs, field, &v))
        prop = v.isNull() || !v.isValid() ? QString() : v.toString();
}

void MasterData::readInt(const db::Recordset& rs, const char* field, int& prop)
{
    QVariant v;
    if (!fieldValue(rs, field, &v) || v.isNull() || !v.isValid())
        return;
    bool ok = false;
    // A Bool does not go through toInt and leaves `ok` false, so its type is tested again below;
    // true gives 1. A text that is no number leaves the property alone.
    const int n = v.typeId() == QMetaType::Bool ? int(v.toBool()) : v.toInt(&ok);
    if (ok || v.typeId() == QMetaType::Bool)
        prop = n;
}

void MasterData::readBool(const db::Recordset& rs, const char* field, bool& prop)
{
    QVariant v;
    if (!fieldValue(rs, field, &v) || v.isNull() || !v.isValid())
        return;
    if (v.typeId() == QMetaType::Bool) {
        prop = v.toBool();
        return;
    }
    bool ok = false;
    // Any number but 0 is true, so 1 and -1 both are; a value that does not convert changes
    // nothing.
    const double d = v.toDouble(&ok);
    if (ok)
        prop = d != 0;
}

void MasterData::readDouble(const db::Recordset& rs, const char* field, double& prop)
{
    QVariant v;
    if (!fieldValue(rs, field, &v) || v.isNull() || !v.isValid())
        return;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        prop = d;
}

MasterData::Sql MasterData::scopeCondition(const QString& alias)
{
    Sql s;
    // The leading blank lets the condition follow "where" directly. The alias brings its own dot:
    // "a." gives " a.PTID=? and a.LOID=?". It goes into the text unbound, so it must be
    // program-written.
    s << QStringLiteral(" ") + alias + QStringLiteral("PTID=");
    s.bind(sPTID);
    s << QStringLiteral(" and ") + alias + QStringLiteral("LOID=");
    s.bind(sLOID);
    return s;
}
