#pragma once

#include "platform/db/Recordset.h"
#include "platform/ui/DataClass.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>

// The data-class half of the list / entry / data-class pattern: one record set that a list grid binds to, the
// column layout of that grid, navigation, and the reading of the current row into properties. Statements go
// through oSystem on the one connection and leave their failures in the shared error state (nErrNo, sErrMsg),
// which the calling window reports with IsExists and IsError.
//
// Every value a statement carries is bound as a parameter (Sql::bind); the statement text holds only what the
// program itself wrote. sSQL receives each statement's text as it runs, for the error texts only.
//
// A concrete class gives its query (selectSql), its layout (InitListField) and its row reading (GetData), and
// says which columns identify a row (keyFields) so that Refresh can come back to the same row.
class MasterData : public ui::DataClass {
public:
    // One statement: its text with a '?' for each value, and the values in that order. The text is built by
    // the program alone; whatever an operator typed (or a row holds) goes in through bind.
    struct Sql {
        QString text;
        QVariantList params;

        Sql() = default;
        Sql(const QString& t) : text(t) {}  // NOLINT: a statement without values reads as its text
        Sql(const char* t) : text(QString::fromLatin1(t)) {}  // NOLINT
        // A condition with a '?' for each of its values (Grid::GenFilterData).
        Sql(const QString& t, const QVariantList& values) : text(t), params(values) {}
        // Appends program-written text.
        Sql& operator<<(const QString& t)
        {
            text += t;
            return *this;
        }
        Sql& operator<<(const char* t)
        {
            text += QString::fromLatin1(t);
            return *this;
        }
        // Appends a placeholder for the value (see value()).
        Sql& bind(const QVariant& v)
        {
            text += QLatin1Char('?');
            params << value(v);
            return *this;
        }
        // Appends placeholders for the values, separated by commas.
        Sql& bindList(const QVariantList& values);
        // Appends another statement part with its values.
        Sql& operator<<(const Sql& part)
        {
            text += part.text;
            params += part.params;
            return *this;
        }
    };

    // A value as it is bound: texts lose a trailing line end and their outer blanks (codes are stored trimmed)
    // and any half of a UTF-16 surrogate pair that has lost its other half (a box that cut an emoji); an
    // unset value binds as NULL; everything else as it is.
    static QVariant value(const QVariant& v);

    // One column of a list layout: caption, field, width in twips, alignment (0 left, 1 right, 2 centre),
    // display format, and the expression a look-up query's search tests when it is not the table alias +
    // field (ui::GridColumn::search).
    struct Column {
        const char* caption;
        const char* field;
        int width;
        int align;
        const char* format;
        const char* search = "";
    };

    // When the layout is built: at every OpenData (empty before the first one), or once at creation (the
    // concrete class's constructor then calls its InitListField).
    enum class LayoutTime { AtOpen, AtCreation };

    explicit MasterData(LayoutTime when = LayoutTime::AtOpen);
    ~MasterData() override;
    MasterData(const MasterData&) = delete;
    MasterData& operator=(const MasterData&) = delete;

    // The class's one record set, whatever the index (classes with further record sets override this).
    db::Recordset* DataSource(int tipe = 0) override;
    // A copy of the column layout.
    ui::ColumnLayout ListField() const override;

    // Opens the list (building the layout first when it is built at open). A failure is captured in the
    // shared error state and leaves the record set empty and closed.
    virtual void OpenData();
    virtual void CloseData();
    bool Eof() const;
    // Re-reads the record set (keeping its sort and filter) and returns to the row that was current; when
    // that row is gone the set stays where the re-read left it. Failures are ignored.
    virtual void Refresh();
    void FirstRec();
    void LastRec();
    void PreviousRec();
    void NextRec();
    // Copies the current row into the properties, each field on its own: a field that cannot be read (no
    // current row, a NULL, a column the query lacks) leaves its property as it was.
    virtual void GetData() = 0;
    // The code of the row held in the properties (what a list names in its delete question and looks for
    // in its in-use guard); empty for a class without one code.
    virtual QString rowCode() const { return QString(); }

protected:
    virtual Sql selectSql() const = 0;
    virtual void InitListField() {}
    // The fields whose values identify a row of the list (for Refresh).
    virtual QStringList keyFields() const = 0;
    static ui::ColumnLayout makeLayout(std::initializer_list<Column> columns);
    void setLayout(std::initializer_list<Column> columns) { m_layout = makeLayout(columns); }
    void setLayout(ui::ColumnLayout layout) { m_layout = std::move(layout); }

    // Runs the query into `rs` (the same object, so a grid bound to it follows; a re-read binds the same
    // values again); on failure the error is captured and `rs` is left closed and empty.
    static bool openInto(db::Recordset& rs, const Sql& query);
    // Runs the query into a record set of its own and returns it (closed on failure).
    static std::unique_ptr<db::Recordset> openNew(const Sql& query);
    // Runs a statement without rows through Execute (failures in the shared error state).
    static void execute(const Sql& statement);
    // Re-reads `rs` keeping its current row, identified by the values of `keys`.
    static void refreshKeepingRow(db::Recordset& rs, const QStringList& keys);
    static void first(db::Recordset& rs);
    static void last(db::Recordset& rs);
    static void previous(db::Recordset& rs);
    static void next(db::Recordset& rs);

    // Field readers for GetData: each leaves `prop` unchanged when the field cannot be read.
    static bool fieldValue(const db::Recordset& rs, const char* field, QVariant* out);
    static void readText(const db::Recordset& rs, const char* field, QString& prop);
    // A NULL reads as the empty text (the field joined to an empty text); an absent field or row still
    // leaves the property unchanged.
    static void readTextOrEmpty(const db::Recordset& rs, const char* field, QString& prop);
    static void readInt(const db::Recordset& rs, const char* field, int& prop);
    static void readBool(const db::Recordset& rs, const char* field, bool& prop);
    static void readDouble(const db::Recordset& rs, const char* field, double& prop);

    // " PTID=? and LOID=?" bound to the login company and location, with an optional table alias ("a.").
    static Sql scopeCondition(const QString& alias = QString());

    std::unique_ptr<db::Recordset> m_rs;

private:
    LayoutTime m_when;
    ui::ColumnLayout m_layout;
};
