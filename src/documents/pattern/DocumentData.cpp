#include "documents/pattern/DocumentData.h"

#include "core/clsSystem.h"

DocumentData::DocumentData(int slotCount, LayoutTime when) : MasterData(when)
{
    m_slots.resize(size_t(slotCount) + 1);
    for (size_t i = 1; i < m_slots.size(); ++i)
        m_slots[i] = std::make_unique<db::Recordset>();
}

DocumentData::~DocumentData() = default;

db::Recordset* DocumentData::DataSource(int index)
{
    const int s = slotOf(index);
    if (s <= 0 || s >= int(m_slots.size()))
        return m_rs.get();
    return m_slots[size_t(s)].get();
}

void DocumentData::CloseData()
{
    MasterData::CloseData();
    if (m_slots.size() > 1 && m_slots[1]->isOpen())
        oSystem->CloseRst(m_slots[1].get());
}

db::Recordset& DocumentData::slot(int s)
{
    if (s <= 0 || s >= int(m_slots.size()))
        return *m_rs;
    return *m_slots[size_t(s)];
}

bool DocumentData::openSlot(int s, const Sql& query) { return openInto(slot(s), query); }

ui::ColumnLayout DocumentData::makeLineLayout(std::initializer_list<LineColumn> columns)
{
    ui::ColumnLayout layout;
    for (const LineColumn& c : columns)
        layout.append(ui::GridColumn{QString::fromUtf8(c.caption), QString::fromUtf8(c.field), c.width, c.align,
                                     QString::fromUtf8(c.format), QString::fromUtf8(c.kind)});
    return layout;
}

MasterData::Sql DocumentData::documentCondition(const QString& alias, const QString& numberField, const QString& number)
{
    Sql s = scopeCondition(alias);
    s << QStringLiteral(" and ") + alias + numberField + QStringLiteral("=");
    s.bind(number);
    return s;
}

void DocumentData::readDate(const db::Recordset& rs, const char* field, QDate& prop)
{
    QVariant v;
    if (!fieldValue(rs, field, &v) || v.isNull())
        return;
    QDate d = v.toDate();
    if (!d.isValid())
        d = v.toDateTime().date();
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    if (d.isValid())
        prop = d;
}
