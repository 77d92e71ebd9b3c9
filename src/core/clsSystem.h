#pragma once

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/GridColumn.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

class Prompter;
class QTableView;
namespace ui {
class DataClass;
class LineGrid;
}  // namespace ui
namespace report {
class Report;
class ReportService;
}

// Start-up stops with this when the settings file holds a value it cannot take (a flag that is neither a
// truth word nor a number, a stamp-duty band count out of range).
class StartupError : public std::runtime_error {
public:
    explicit StartupError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The service object of the program (one instance, oSystem): settings, statement execution with the captured
// error state, SQL literals, text and calendar helpers, numbering, access rights, rates and the message boxes.
// A database failure never interrupts the caller: it is captured in nErrNo and sErrMsg, and the caller asks
// IsExists / IsError after the statement.
class clsSystem {
public:
    clsSystem();
    ~clsSystem();

    // --- start-up and settings ---------------------------------------------------------------------
    // The folder of the program: the default report and picture folders, and the settings file of an
    // installation that keeps one there.
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    QString programFolder() const;
    // The settings file "Setting.Ini": in the folder set here when one is (erp-setup --folder); else the
    // program folder's where one exists (an installation that keeps it there); else the user's own, in the
    // user's settings folder (userSettingsFolder), so that two users of one program keep settings of their own.
    void setSettingsFolder(const QString& folder) { m_settingsFolder = folder; }
    static QString userSettingsFolder();
    QString settingsFile() const;
    // Reads the settings file into the process-wide values; throws StartupError on a malformed value.
    void InitProgram();
    // The folders where templates are looked for when DIRREPO is not set, in order: "Reports" and "reports"
    // next to the program, the project's reports/ when the program runs from its build folder, then the
    // installed data folders (share/inventory/reports). InitProgram takes the first that exists as
    // sReportPath and searches the others for a template that folder lacks; with DIRREPO set only that folder.
    QStringList defaultReportFolders() const;
    QStringList reportFolders() const { return m_reportFolders; }
    // Where the embedded database file lives when the settings name none or a relative one.
    void setDataFolder(const QString& folder) { m_dataFolder = folder; }
    QString dataFolder() const;
    // The connection settings that OpenCnn uses (built by InitProgram from the SYSTEM keys).
    db::ConnectionSettings connectionSettings() const { return m_settings; }
    void setConnectionSettings(const db::ConnectionSettings& s);
    static double VAT(const QDate& xDate);

    // --- connection and statements --------------------------------------------------------------------
    void OpenCnn(db::Connection& xCnn, const QString& s_Connect = QString());
    void CloseCnn(db::Connection& xCnn);
    // Runs sSQL (or the given statement, which becomes sSQL) without rows; reopens a closed connection.
    void Execute(db::Connection& xCnn);
    void Execute(db::Connection& xCnn, const QString& sql, const QVariantList& params = {});
    // Runs sSQL (or the given query) into a new record set; an unopened one on failure.
    std::unique_ptr<db::Recordset> OpenRst(db::Connection& xCnn);
    std::unique_ptr<db::Recordset> OpenRst(db::Connection& xCnn, const QString& sql, const QVariantList& params = {});
    void CloseRst(db::Recordset* xRst);
    void SetError(db::Connection& xCnn);
    void SetError(const QList<db::NativeError>& errors);
    // Tells the pending failure (nErrNo set) and clears it. A number set without a text is told in the system's
    // words all the same: as the database failure of the statement last run when that statement failed, else
    // as work that could not be done; either with the reference of its log entry.
    bool IsError();
    // Tells the failure of a read whose record set did not open: the pending error, or else (nothing pending)
    // the read's failure in the words of the work under way (failure::Doing).
    void TellReadFailure();
    bool IsExists(const QString& sMessage);
    bool IsMaster(const QString& xTable, const QString& xField, const QVariant& xFind);
    bool IsMasterTrans(const QString& xTable, const QString& xField, const QVariant& xFind);
    QString GenTempTable();
    bool ResetFile(const QString& xFileOutput);

    // --- messages ---------------------------------------------------------------------------------------
    void setPrompter(Prompter* p) { m_prompter = p; }
    Prompter* prompter() const { return m_prompter; }
    void SayError(const QString& sMessage);
    void SayAlert(const QString& sMessage);
    // How many message boxes this object has shown (every kind).
    quint64 toldCount() const { return m_told; }
    bool AskDialog(const QString& sMessage);
    // A text question through the prompter (see Prompter::askText); empty when cancelled or without prompter.
    QString InputBox(const QString& prompt, const QString& title, const QString& proposal = QString(), bool masked = false);
    // A warning under the caller's title (see Prompter::sayWarning).
    void SayWarning(const QString& sMessage, const QString& title);
    // The file-open dialog (see Prompter::askOpenFile): the chosen path, empty when cancelled.
    QString OpenFileBox(const QString& title, const QStringList& filters);

    // --- literals, text, calendar, rounding -------------------------------------------------------------
    static QString Data2Str(const QVariant& xVar);
    static QString TrimEnter(const QString& xVar);
    // The blanks at either end of `text` removed (tabs and line breaks stay), as a text value is compared.
    static QString TrimBlanks(const QString& text);
    static QString StrTran(const QString& text, const QString& cSearch, const QString& cReplace);
    static QString Str_Zero(const QVariant& nVar, int nLen, const QString& cChar = QStringLiteral("0"));
    QDate FirstOfMonth(int nBulan = 0) const;
    QDate LastOfMonth() const;
    static int LastDay(const QDate& xDate);
    static QDate CloseDate(const QDate& xDate);
    static QString CalenderInd(const QDate& xDate);
    static QString Bulan(const QDate& xDate);
    static QString MonthName(int month);
    static double XRound(double currvalue, int nRound);

    // The workstation's date; tests may fix it.
    QDate today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }
    void setToday(const QDate& d) { m_today = d; }

    // --- numbering, rights, rates -----------------------------------------------------------------------
    // Whether the login group holds right `xRight` on `xModul`, read through CheckAccess: a refusal is told when
    // `xShowMes`; a read that failed is told whatever `xShowMes` says, and answers false.
    bool AllowAccess(const QString& xModul, int xRight, bool xShowMes);
    // What one read of the login group's right `xRight` (0 add .. 5 post) on `xModul` found. Unread: the rights
    // could not be read; the failure stays pending (nErrNo, sErrMsg) until TellAccess tells it.
    enum class Access { Granted, Refused, Unread };
    Access AccessTo(const QString& xModul, int xRight);
    // Tells an answer that is not Granted: a refusal as "Maaf, anda tidak berhak untuk ... data ini...!!!", a
    // failed read as the failure it is (worded, with its reference in the log).
    void TellAccess(Access access, int xRight);
    // The one step every rights check goes through: AccessTo, with a failed read told at once as the failure it
    // is and the shared error state cleared. A caller words its own refusal on Refused and stops on Unread.
    Access CheckAccess(const QString& xModul, int xRight);
    // A check whose refusal has words of its own: true when granted; a refusal told as `refusal`, a failed read
    // as the failure it is (CheckAccess); false on both.
    bool AllowOrRefuse(const QString& xModul, int xRight, const QString& refusal);
    // The pending failure of a rights read (AccessTo answered Unread) in the system's words under `doing` (after
    // the work under way, failure::Doing, when there is one), its reference in the log, the shared error state
    // cleared: for a caller that tells it later itself.
    QString AccessReadFailure(const QString& doing = QStringLiteral("Pemeriksaan hak akses"));
    QString GenNo(const QString& xTable, const QString& xField, const QString& xTipe);
    QString GenAuto(const QString& xTable, const QString& xField, const QString& xTipe);

    // Saves a document under a number, so that workstations numbering the same kind of document at once
    // never tell an operator that a number the program chose itself "already exists". Every document save
    // whose number comes from GenNo goes through here.
    //
    // `save(no)` writes the whole document under the number `no` in one transaction guard (or
    // WriteTransaction) and answers whether it committed; a failure is left in the shared error state
    // (nErrNo, sErrMsg) as Execute and a SharedError WriteTransaction leave it.
    // - `number` empty: the number is drawn here with GenNo(xTable, xField, xTipe), inside a guard that holds
    //   the save's own and a lock held to its commit: on SQLite the database's write lock (the guard begins
    //   with it), on PostgreSQL a lock named after the table, company, location and prefix. So the highest
    //   number is read while no other save of this kind can write, and the number drawn is free. Should the
    //   key still refuse it (nErrNo 6248: a number typed by hand, or written by a program that does not draw
    //   its numbers here), the whole try is rolled back and the save runs again with a fresh number after a
    //   short random pause, at most kNumberTries times in all. A refusal by any other key (the number itself
    //   is still free) or any other failure ends at once, with the error state as the save left it.
    //   Retrying alone is not enough: with eight workstations racing for the same next number, one of them
    //   now and then lost fifty times in a row.
    // - `number` given (typed by the operator, or the number of a document being changed): the save runs once
    //   with it, and a duplicate stays for the caller's IsExists ("already exists").
    // On success `number` holds the number saved. numberTries() tells how many tries the last call took.
    bool SaveWithNewNumber(const QString& xTable, const QString& xField, const QString& xTipe, QString& number,
                           const std::function<bool(const QString& no)>& save);
    // The save of a new document under a number the window drew with "G" or F5 (GenAuto with the prefix
    // `xPrefix`) and showed as a preview: under the same numbering lock as above (named after the prefix), the
    // preview is kept when it is still free and drawn again with GenAuto when another workstation took it
    // meanwhile; a refusal by the number's key retries as above. On success `number` holds the number saved
    // (the caller tells the operator when it differs from the preview). A number the operator typed whole does
    // not come here: it is saved as typed.
    bool SaveWithPreviewNumber(const QString& xTable, const QString& xField, const QString& xPrefix, QString& number,
                               const std::function<bool(const QString&)>& save);
    // A second number drawn inside a save that runs already (the tax record's "SX" or "NX" Autono of an invoice
    // or note saved under its own number): GenNo(xTable, xField, xTipe) read under the numbering lock of that
    // table, company, location and prefix, the lock SaveWithNewNumber takes, held to the end of the running
    // transaction; so a save drawing the same kind on another workstation waits for this one's commit and then
    // reads the number this one wrote. Must run inside a transaction on oCnn (an empty text and the error
    // state otherwise); a failure to take the lock leaves the error state set and answers an empty text.
    QString GenNoInSave(const QString& xTable, const QString& xField, const QString& xTipe);

    // A number series that spans several tables (the credit notes of the receivable table and the older ones
    // kept among the sales, both "NK"): each table with its number column and the kind of row that carries the
    // series (kindColumn = kindValue; an empty kindColumn takes every row of the company and location).
    // foldedNumber: the table's index by number keeps it folded (Dialect::foldedOrder), so a number is looked
    // for by its folded text there.
    struct NumberTable {
        QString table, field, kindColumn, kindValue;
        bool foldedNumber = false;
        // The statement counting the rows of the login company and location (and of the kind) that hold
        // `number`, found as the table's index by number keeps it, with its values.
        std::pair<QString, QVariantList> countHolding(const QString& number) const;
    };
    // GenNo over every table of the series: prefix + "-" + yyMMdd + the counter one above the highest that any
    // of them holds for the prefix and day within the login company and location.
    QString GenNo(const QList<NumberTable>& tables, const QString& xTipe);
    // SaveWithNewNumber over every table of the series. The numbering lock is named after the prefix alone, so
    // every save of the series waits for the others whichever table it writes; a refusal by the key of the
    // number drawn (another program wrote it meanwhile in one of the tables) rolls back and draws again, as
    // above. A given `number` is saved once as it is.
    bool SaveWithNewNumber(const QList<NumberTable>& tables, const QString& xTipe, QString& number,
                           const std::function<bool(const QString& no)>& save);
    // True when a row of the series holds `number` in one of its tables.
    bool NumberTaken(const QList<NumberTable>& tables, const QString& number);
    int numberTries() const { return m_numberTries; }
    static constexpr int kNumberTries = 50;
    QString CustSalesman(const QString& xCustId);
    // The middle (tax) rate of `xCur` on `xDate`: 1 when there is none; 0 when it could not be read, the failure
    // told ("Membaca kurs <xCur> gagal: ...") and the shared error state cleared. A rate box left at 0 stops the
    // save of its document.
    double GetIDRRate(const QString& xCur, const QDate& xDate);
    double GetTaxIDRRate(const QString& xCur, const QDate& xDate);

    // --- operator ------------------------------------------------------------------------------------------
    QString userid, userEmail, userHP, userName;

    // Hourglass on and off; the window layer installs the real cursor change.
    void Busy();
    void Normal();
    void setCursorHooks(std::function<void()> busy, std::function<void()> normal);
    QString GetComputerName() const;

    // Writes a window position into / reads it from the settings file's FORM section (nothing calls these in
    // normal operation). The window is given as getter and setter of its left and top in twips.
    void InitForm(const std::function<void(int left, int top)>& move, const QString& strForm);
    void SaveForm(int left, int top, const QString& strForm);

    // A column or table name as it can stand in a statement on both backends (reserved words quoted).
    static QString ident(const QString& name);

private:
    QString untoldFailureText() const;
    double rateOn(const QString& table, const QString& xCur, const QDate& xDate);
    QString maxCounterNumber(const QString& xTable, const QString& xField, const QString& prefix, bool signedCounter,
                             qint64* counter, const QString& kindColumn = QString(), const QString& kindValue = QString());

    QString m_programFolder;
    QString m_settingsFolder;
    QString m_dataFolder;
    QStringList m_reportFolders;
    db::ConnectionSettings m_settings;
    Prompter* m_prompter = nullptr;
    quint64 m_told = 0;
    QDate m_today;
    std::function<void()> m_busy, m_normal;
    int m_numberTries = 0;
    // The loop both numbered saves share: `draw` gives the number of a try under the lock.
    bool saveNumbered(const QString& xTable, const QString& xField, const QString& lockTipe, QString& number,
                      const std::function<QString()>& draw, const std::function<bool(const QString&)>& save);
    // The loop itself: `lockName` the numbering lock, `taken` whether a refused number is held by a row now.
    bool saveNumberedUnder(const QString& lockName, QString& number, const std::function<QString()>& draw,
                           const std::function<bool(const QString&)>& taken, const std::function<bool(const QString&)>& save);

public:
    // --- logout record and the older password cipher ---------------------------------------------------
    // Writes the login time of the current login (sLoginTime) and the server's time as the logout time into
    // the operator's setopr row of the login company and location. A failure lands in the error state only.
    void Logout();
    // The cipher that stored passwords before they were hashed: kept only so that such a password is
    // accepted once at login and replaced by its hash. The key texts are settings ([SECURITY] CIPHERKEY for
    // these two, CIPHERKEY2 for Encrypt); there is no built-in key. *ok turns false when no key is set or a
    // character code would leave 0..255; the result is then empty.
    QString Enkripsi(const QString& Syr, bool* ok = nullptr) const;
    QString Dekripsi(const QString& Syr, bool* ok = nullptr) const;
    QString Encrypt(const QString& cPass, bool lCrypt, bool* ok = nullptr) const;

    // --- report opening and printing ------------------------------------------------------------------
    // Opens sReportPath + name + ".rpt" (name without regard to case) into crReport; a missing template
    // alerts "<path> doesn't exists!" and answers false.
    bool OpenCrReport(std::unique_ptr<report::Report>& crReport, const QString& name);
    void SetCrParameter(report::Report* crReport, const QString& name, const QString& value);
    // Shows the modal viewer (or prints at once); Print_Click() then tells whether the report really went to
    // a printer.
    void PrintCrReport(report::Report* crReport, const QString& caption, bool preview = false, bool toPrinter = false);
    bool Print_Click() const;
    // The report service behind these members (tests replace its dialogs through its hooks).
    report::ReportService& reports();

private:
    std::unique_ptr<report::ReportService> m_reports;

public:
    // --- grid binding: list and line grids laid out from a data class's column layout (see ui::Grid) -------
    void InitGrid(QTableView* oTdbgrid);
    void SetGrid(ui::DataClass* Data, QTableView* Grid, const ui::ColumnLayout& aField, int Tipe);
    void SetVsGrid(ui::DataClass* Data, ui::LineGrid* VsGrid, const ui::ColumnLayout& aField, int Tipe, bool xInput);
    void SetVsGridCombo(ui::LineGrid* poGrid, int pCol, db::Recordset* pRS, const QString& pcFieldList,
                        bool pbBlankNotAllowed);
    // SortData and GenFilterData alert through this object's prompter.
    void SortData(ui::DataClass* Data, const ui::ColumnLayout& aField, const QString& sField);
    void dbSeek(ui::DataClass* Data, const ui::ColumnLayout& aField, const QString& sField, const QVariant& xValue);
    void dbFilterData(ui::DataClass* Data, const ui::ColumnLayout& aField, const QString& sField, const QVariant& xValue);
    QString GenFilterData(ui::DataClass* Data, const ui::ColumnLayout& aField, const QString& sField,
                          const QVariant& xValue, const QString& xTableAlias, QVariantList& params);
};
