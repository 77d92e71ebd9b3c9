#pragma once

#include "platform/ui/KeyHints.h"

#include "platform/ui/GridColumn.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class MasterData;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace ui {
class ToolBar;
}

// The behaviour every list of a data class shares, whatever window holds it (a child window of the main
// window, or a modal dialog): the toolbar, the sort choice, the search box and the bound grid, and the
// actions on them.
//
//   load     the grid takes the common look; the data class opens its rows; when no error was shown the
//            grid is bound to them; the sort choice gets every non-empty caption of the layout
//   sort     choosing a caption (not while loading, not on an empty list) sorts on that column, highest
//            first, keeping the current row
//   search   Enter in the search box seeks (first row not below the text), filters (rows containing the
//            text; empty shows all) or re-queries with a condition, by the window's search form; then the
//            box is emptied and the grid takes the focus. The text is first cut to the searched column's
//            width (searchText): no value holds more, and SQLite's LIKE refuses a very long pattern
//   keys     Insert adds, Delete deletes; Enter and a double click edit, pick or do nothing, as the window
//            says; a window may take further keys (onGridKey)
//   add      the add right (when the window asks one), then the entry window for a new record
//   edit     nothing on an empty list; the edit right, then the entry window on the current row
//   delete   nothing on an empty list; the delete right; the current row into the properties; the in-use
//            guard (Options::inUse: the alert when any of those columns holds the row's code, or when that
//            cannot be found out); the question ("Hapus Data <deleteWord> '<code>' Ini ?", No by default);
//            the delete and, when no error, a refresh; the grid takes the focus after the question
//   refresh  the data class re-reads its rows and comes back to the current row
//
// A concrete list gives its options in its constructor (designated initialisers:
// `MasterListWindowOf({.caption = "Master Tipe", .rightsModule = "INV_TIPE", .deleteWord = "Tipe", ...})`) and
// overrides a hook below only where it differs; it never repeats these steps.
class MasterList {
public:
    enum class Search {
        None,    // no sort choice and no search box
        Seek,    // dbSeek
        Filter,  // dbFilterData
        Query    // GenFilterData, then openWithCondition
    };
    enum class GridAction { Nothing, Edit, Pick };

    // A column of another table that names the rows of this list.
    struct Use {
        const char* table;
        const char* field;
    };

    struct Options {
        QString caption{};
        QString rightsModule{};  // empty: the list asks no right at all
        int addRight = 0;
        int editRight = 1;
        int deleteRight = 2;
        bool toolbar = true;
        Search search = Search::Seek;
        GridAction enter = GridAction::Edit;
        GridAction doubleClick = GridAction::Edit;
        int recordset = 0;  // the data class's record set that the grid shows
        QString deleteWord{};   // the thing in the delete question
        QList<Use> inUse{};     // a row named in any of these cannot be deleted...
        QString inUseAlert{};   // ...and the operator is told this
        // The entry boxes stand in the list's own window (no entry window of their own): after add and edit
        // the focus stays where the entry put it instead of going back to the grid.
        bool entryInWindow = false;
    };

    virtual ~MasterList();

    void AddRecord();
    void EditRecord();
    void DeleteRecord();
    void RefreshData();
    // RefreshData after work that stands whatever the list shows: a list that cannot be read again is told with
    // `text` (what was done, then that the list could not be read) and its log reference. False then.
    bool RefreshAfter(const QString& text);
    // RefreshData after an entry window saved: a list that cannot be read again says the data was saved.
    bool RefreshAfterSave();

    ui::ToolBar* tlbMenu = nullptr;
    QLabel* lblSearch = nullptr;
    QComboBox* cboSort = nullptr;
    QLineEdit* txtCari = nullptr;
    QTableView* tdbGrid = nullptr;

protected:
    MasterList(QWidget* host, const Options& options);

    const Options& options() const { return m_options; }
    bool isListLoading() const { return m_loading; }
    // The load steps above; a picker then seeks the value it was handed.
    void loadList();
    void seekTo(const QVariant& value);
    // The first activation ends the loading state.
    void endLoading() { m_loading = false; }

    // --- hooks ---------------------------------------------------------------------------------------------
    virtual MasterData* data() const = 0;
    // The window's caption, set at each load.
    virtual QString caption() const { return m_options.caption; }
    virtual ui::ColumnLayout layout() const;
    virtual void openData();
    virtual void refreshRows();
    virtual void getData();
    virtual void deleteData() = 0;
    // Shows the entry window modal for a new record or the current one.
    virtual void showEntry(bool isNew) = 0;
    // The in-use guard before a delete: true refuses (the guard has told the operator why). By default the
    // columns of Options::inUse.
    virtual bool refuseDelete();
    // By default "Hapus Data <deleteWord> '<code of the row>' Ini ?".
    virtual QString deleteQuestion() const;
    // The work a failure of the delete names, by default "Hapus Data <deleteWord> <the row's key>".
    virtual QString deleteWork() const;
    // The current row's key as the grid shows it (its first column: the code or the number), for the words of a
    // failure of work on it that reads the row itself.
    QString shownRowKey() const;
    // Enter or a double click that picks (picker windows).
    virtual void pickRecord() {}
    virtual bool isPicker() const { return false; }
    // A further key pressed in the grid; true when taken.
    virtual bool onGridKey(int key);
    // The further keys onGridKey takes now, with their words, read from the table that binds them; the grid's
    // tool tip names them after Insert, Delete and Enter (showGridKeys).
    virtual QList<ui::KeyHint> gridKeyHints() const { return {}; }
    // The grid's tool tip and status tip set to the keys it answers now; after every binding, and by a window
    // whose keys changed.
    void showGridKeys();
    // A further toolbar button.
    virtual void onToolbarButton(const QString& key);
    // The work a failure of a further toolbar button names: "<caption> <the row's first column>".
    QString toolbarWork(const QString& key) const;
    // A further toolbar button run under that work.
    void runToolbarButton(const QString& key);
    // Search form Query: re-opens the data class's rows with the condition and the values it binds.
    virtual void openWithCondition(const MasterData::Sql& condition);
    // The search form in use (Options::search by default; a window that searches one way as a browser and
    // another as a picker answers by its mode).
    virtual Search searchForm() const { return m_options.search; }
    // The table alias that the Query search puts before the column ("a." for a query over several tables).
    virtual QString searchAlias() const { return QString(); }
    // After every binding of the grid (load, re-query): column rules of the window (hidden price columns).
    virtual void afterBind() {}

    QWidget* host() const { return m_host; }

public:
    // True when `table` holds `value` in `field` (the value bound), or when that cannot be found out (the
    // failure is left in the shared error state).
    static bool isUsed(const QString& table, const QString& field, const QVariant& value);

    // The typed search text as the search takes it: cut to the width of the column chosen in the sort box
    // (searchedColumnWidth), or to kLongestSearch characters where the column has none (a long text, a
    // computed column). kLongestSearch keeps a LIKE pattern (4 bytes a character, each escaped at most once)
    // well inside SQLite's limit of 50,000 bytes.
    QString searchText(const QString& typed) const;
    static constexpr int kLongestSearch = 4000;

private:
    bool allowed(int right) const;
    void gridAction(GridAction action);
    // The keys every list answers: Insert adds, Delete deletes, Enter acts as Options::enter says.
    struct BaseKey {
        int key;
        QString says;
        std::function<void()> action;
    };
    QList<BaseKey> baseKeys();
    void sortChosen();
    void searchEntered();
    void bindGrid();
    // Shows the entry (showEntry), then gives the grid its focus back: after a modal entry, which has closed by
    // then, or an opening that showed nothing. An entry that came forward to stay open beside the list keeps the
    // activation, its caret in the box it opened on.
    void showEntryThenGrid(bool isNew);
    void focusGrid();

    QWidget* m_host;
    Options m_options;
    bool m_loading = false;
};
