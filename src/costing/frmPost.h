#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QLineEdit;
class QToolButton;

namespace ui {
class DateBox;
}

// The posting range dialog: a range of document dates and of document numbers to post or unpost.
//
// How a document list uses it: the list window creates one frmPost of its own when it loads, connects MeClose
// and keeps it until it unloads. On its post (unpost) command - with rows in the list and right 5 on its
// module - it loads the current row, sets Faktur1 and Faktur2 to that document's number, sets NoCheckClose when
// its documents neither move stock nor write journals (requests, orders, quotations, service documents), and
// calls ShowMe(true) (ShowMe(false)). ShowMe returns at once. In MeClose(xReturn, xPost) it does nothing when
// xReturn is false; otherwise it hands Date1, Date2, Faktur1 and Faktur2 to its data class's Post(xPost) and
// refreshes its list when that answers a completed PostResult.
//
// Confirming tests, in order, leaving the dialog open with a message on the first that fails:
//   1. unless NoCheckClose: the first date against the close date (PostingGate::closeRefusal);
//   2. the lock date is read (GetLockDate), whatever NoCheckClose says;
//   3. the first date after the second: "Tanggal yang dimasukkan tidak valid...!!!";
//   4. unless NoCheckClose: the first date against the lock date (PostingGate::lockRefusal).
// Then Date1/Date2 take the pickers, Faktur1/Faktur2 the boxes ("0" and "zzz" for an empty box, which the
// callers' text comparison reads as no bound) and the dialog closes confirmed. Only the first date is tested
// against the close and lock dates.
//
// MeClose is raised exactly once per showing, whatever closes the dialog; NoCheckClose is reset to false just
// before it. ShowMe while a showing is open ends that showing unconfirmed (its MeClose(false, its direction))
// and opens the new request in its place: caption, direction, numbers and NoCheckClose (as set since the last
// ShowMe) are the new caller's, the dates start again on the current month. Confirming can never act on the
// request that was replaced.
class frmPost : public QDialog {
    Q_OBJECT
public:
    explicit frmPost(QWidget* parent = nullptr);
    ~frmPost() override;

    void ShowMe(bool post);

    QDate Date1() const { return m_date1; }
    void setDate1(const QDate& d) { m_date1 = d; }
    QDate Date2() const { return m_date2; }
    void setDate2(const QDate& d) { m_date2 = d; }
    QString Faktur1() const { return m_faktur1; }
    void setFaktur1(const QString& s) { m_faktur1 = s; }
    QString Faktur2() const { return m_faktur2; }
    void setFaktur2(const QString& s) { m_faktur2 = s; }
    bool NoCheckClose() const { return m_noCheckClose; }
    void setNoCheckClose(bool on)
    {
        m_noCheckClose = on;
        m_noCheckAsked = true;
    }

    // True while a showing is open (between ShowMe and MeClose).
    bool isShowing() const { return m_showing; }

    // "Tanggal yang dimasukkan tidak valid...!!!"
    static QString invalidRangeText();
    // The work a failure of the run names: "Posting SJ-1", "Un Post SJ-1 s/d SJ-9".
    static QString workText(bool post, const QString& first, const QString& last);

signals:
    void MeClose(bool xReturn, bool xPost);

public slots:
    void done(int r) override;

private:
    void load();
    void save();
    void endShowing(bool confirmed);

    ui::DateBox* dtpDate = nullptr;
    ui::DateBox* dtpDate2 = nullptr;
    QLineEdit* txtEntri[2] = {nullptr, nullptr};
    QToolButton* cmdSave = nullptr;
    QToolButton* cmdCancel = nullptr;

    QDate m_date1;
    QDate m_date2;
    QString m_faktur1;
    QString m_faktur2;
    bool m_noCheckClose = false;
    bool m_noCheckAsked = false;  // set since the last ShowMe: a replacing request's own
    bool m_post = true;
    bool m_confirmed = false;
    bool m_showing = false;
};
