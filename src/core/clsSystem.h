#pragma once

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

class Prompter;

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
    // The folder of the program: the settings file "Setting.Ini" and the default report and picture folders.
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    QString programFolder() const;
    QString settingsFile() const;
    // Reads the settings file into the process-wide values; throws StartupError on a malformed value.
    void InitProgram();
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
    bool IsError();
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
    bool AskDialog(const QString& sMessage);

    // --- literals, text, calendar, rounding -------------------------------------------------------------
    static QString Data2Str(const QVariant& xVar);
    static QString TrimEnter(const QString& xVar);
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
    bool AllowAccess(const QString& xModul, int xRight, bool xShowMes);
    QString GenNo(const QString& xTable, const QString& xField, const QString& xTipe);
    QString GenAuto(const QString& xTable, const QString& xField, const QString& xTipe);
    QString CustSalesman(const QString& xCustId);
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
    QString ident(const QString& name) const;

private:
    double rateOn(const QString& table, const QString& xCur, const QDate& xDate);
    QString maxCounterNumber(const QString& xTable, const QString& xField, const QString& prefix, qint64* counter);

    QString m_programFolder;
    QString m_dataFolder;
    db::ConnectionSettings m_settings;
    Prompter* m_prompter = nullptr;
    QDate m_today;
    std::function<void()> m_busy, m_normal;
};
