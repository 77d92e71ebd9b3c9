#pragma once

#include "masters/pattern/MasterData.h"

#include <QVector>

#include <memory>

// The data class of a document: the header list of MasterData (record set 0, bound to the list grid, with its
// navigation, Refresh and field readers) and further record sets in numbered slots (lines, charges, proposals
// of other documents). A concrete class maps the index a window passes to DataSource onto its slots
// (slotOf), declares its line layouts next to its list layout, and gives each look-up a record set of its own
// so that a list bound to the header set keeps its rows.
class DocumentData : public MasterData {
public:
    // One column of a line layout: as Column, and the kind of the line grid ("1" picker button, "2" hidden,
    // "3" tick box, "" plain).
    struct LineColumn {
        const char* caption;
        const char* field;
        int width;
        int align;
        const char* format;
        const char* kind;
    };

    // `slotCount` further record sets besides the header list (slot 0).
    explicit DocumentData(int slotCount, LayoutTime when = LayoutTime::AtCreation);
    ~DocumentData() override;

    db::Recordset* DataSource(int index = 0) override;
    // The header list and the first line slot; further slots stay as they are.
    void CloseData() override;

protected:
    // The slot behind a DataSource index: 0 is the header list.
    virtual int slotOf(int index) const { return index; }
    db::Recordset& slot(int s);
    // Opens the query into the slot's record set (the same object, so a grid bound to it follows).
    bool openSlot(int s, const Sql& query);

    static ui::ColumnLayout makeLineLayout(std::initializer_list<LineColumn> columns);
    // " <alias>PTID=? and <alias>LOID=? and <alias><numberField>=?" for the login company and location.
    static Sql documentCondition(const QString& alias, const QString& numberField, const QString& number);
    // Reads a date field (a null or unreadable value leaves the property).
    static void readDate(const db::Recordset& rs, const char* field, QDate& prop);

private:
    std::vector<std::unique_ptr<db::Recordset>> m_slots;  // index 0 unused: the header is MasterData's
};
