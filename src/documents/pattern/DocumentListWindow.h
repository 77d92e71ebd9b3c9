#pragma once

#include "core/OpenerRegistry.h"
#include "masters/pattern/MasterListWindow.h"

#include <QDate>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class frmPeriodTrans;

// The list of a document kind as a child window: browser (ShowMe: the documents of a period, newest first) and
// picker (ShowLookUp: the documents other documents may take, positioned on the first number not below the
// caller's text; MeClose(true) only for a pick in that opening). Built on MasterListWindow, so the toolbar,
// sort, search, grid, add / edit / refresh and the add / edit / delete rights are the masters'.
//
// A document list adds:
//   keys     declared as a table (listKeys): key, modes, action; an action that opens a window of a later
//            library names its OpenerRegistry key and does nothing until that window is registered
//   period   F3 in browser mode: the period dialog (frmPeriodTrans) on the data class's period and partner;
//            on its save the list is read again (applyPeriod)
//   delete   nothing on an empty list; the delete right; a posted document is kept silently; a document dated
//            on or before the lock date is refused with "Data telah dilock oleh supervisor...!!!" unless the
//            operator holds right 3 of INV_CLOSE; then the masters' in-use guard and the question
//   print    through DocumentServices: the job (template, caption, parameters) goes to the report runtime
//            with the rows the print-data library registered for the template
class DocumentListWindow : public MasterListWindow {
    Q_OBJECT
public:
    enum Modes { Browser = 1, Picker = 2, Both = 3 };
    struct ListKey {
        int key;
        int modes;
        std::function<void()> action;
        QString opener;  // an OpenerRegistry key the action needs ("a|b": either will do); empty for none
    };

    explicit DocumentListWindow(const Options& options);
    ~DocumentListWindow() override;

    // True when the key acts now (its mode, and its opener registered).
    bool keyEnabled(int key) const;
    frmPeriodTrans* periodDialog() const { return m_period.get(); }

protected:
    // --- what a document kind declares -----------------------------------------------------------------
    virtual QList<ListKey> listKeys() = 0;
    // The current document, read into the data class by getData(): its number, date and posted flag.
    virtual QString rowNumber() const = 0;
    virtual QDate rowDate() const = 0;
    virtual bool rowPosted() const = 0;
    // The period dialog's title and its values; applyPeriod re-opens the list for them.
    virtual QString periodTitle() const = 0;
    virtual void periodValues(QDate* from, QDate* to, QString* partner) const = 0;
    virtual void applyPeriod(const QDate& from, const QDate& to, const QString& partner) = 0;

    // --- shared steps -----------------------------------------------------------------------------------
    // A current row to act on (the header record set not at its end).
    bool hasRow() const;
    void showPeriod();
    // Rebinds the grid after the data class re-opened its rows (period change).
    void rebind();
    // The registered openers' arrivals enable the keys that wait for them; a window may update buttons.
    virtual void openersChanged() {}

    bool onGridKey(int key) override;
    bool refuseDelete() override;
    QString deleteQuestion() const override;
    void onLoad() override;
    void onUnload() override;

private:
    static bool openerReady(const QString& opener);

    QList<ListKey> m_keys;
    std::unique_ptr<frmPeriodTrans> m_period;
    QMetaObject::Connection m_registered, m_removed;
};
