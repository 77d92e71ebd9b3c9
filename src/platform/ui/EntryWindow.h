#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;

namespace ui {

// The base of modal entry windows and dialogs: a fixed dialog without minimise and maximise buttons,
// centred on the main window, with the entry behaviour (EntryBehaviour) installed. A window made resizable
// (document entry windows, views with a grid) takes a maximise button instead, grows and shrinks with its
// layout, and opens no larger than the screen's free area.
//
// Protocol:
//   - a derived window offers ShowMe(data class, is-new flag), keeps the data class and calls
//     showModal(isNew), which clears the saved flag, runs onLoad(), shows the dialog modal and returns
//     when it has closed;
//   - a load during which a statement failed does not open the window as if there were no data: the window
//     is not shown, onUnload() runs, MeClose(false) is raised and showModal/showModeless return false;
//     OpeningRead::loadFailed (installed by the program) tells the operator unless the load told something
//     already, the load running named by the window's title (OpeningRead::naming) so that what it tells itself
//     says the same. A window that opens anyway on purpose (showing what it could not read, with its save disabled)
//     calls setOpensAfterFailedRead();
//   - the first show runs onFirstActivate() (ShowData: fill the boxes, set the caption and the focus); a window
//     that setFillsBeforeShowing() runs it within the opening instead, so the guard above covers its reads;
//   - a successful save calls setSaved(); a new record usually clears the boxes for the next one, an edit
//     closes the dialog;
//   - the save button ("cmdSave") checks the window's numbers and dates against what the columns hold
//     (EntryLimits) before the window's own save sees a click; every click empties the note of the last save
//     (setSavedNote), so that a save refused or failed never stands under the "... tersimpan" of the one before,
//     and a save that goes through writes it anew; each opening empties it too, so that a window kept between
//     showings never opens under the note of another record;
//   - closing in any way (Cancel, Escape, the close box, close()/accept()/reject()) asks onQueryUnload()
//     (false keeps it open), runs onUnload() and raises MeClose(saved) once per showing;
//   - Cancel, Escape and the close box first ask, when hasUnsavedChanges(), whether to close without saving
//     ("Data belum disimpan, tutup tanpa menyimpan perubahan... ?"; No keeps the window open with everything
//     typed). A close the program asks for (close(), the main window's unload) does not ask.
class EntryWindow : public QDialog {
    Q_OBJECT
public:
    explicit EntryWindow(QWidget* parent = nullptr);

    bool isSaved() const { return m_saved; }
    bool isNew() const { return m_isNew; }
    bool isShowing() const { return m_showing; }
    bool isResizable() const { return m_resizable; }
    // The least width that shows the whole title in the window's title bar: the title's text in the title bar's
    // (bold) font with the room the bar keeps for its icon and buttons.
    int titleWidth() const;

    // Whether the window holds typing it has not saved: none here; the entry patterns compare their boxes and
    // lines with what they held after the last fill or save.
    virtual bool hasUnsavedChanges() const { return false; }
    // Cancel, Escape and the close box (see above).
    void reject() override;

    // Brings a window that is showing without modality to the front as the active window (a second opening of
    // a window already open).
    void bringForward();
    // How many times a window came forward to stay open beside the others (showModeless, bringForward). The
    // command that opened an entry compares it before and after: a window that came forward keeps the
    // activation, and the caret where it put it, rather than the list taking its focus back.
    static quint64 cameForward();

signals:
    void MeClose(bool saved);

protected:
    // False when the window was not opened (its opening read failed).
    bool showModal(bool isNew);
    // The same showing without waiting: the window stays beside the others (entry windows that borrow a list
    // which stays usable while they are open); MeClose arrives when it closes.
    bool showModeless(bool isNew);
    void setSaved(bool saved = true) { m_saved = saved; }
    // The label that says what the last save saved; emptied as the next save begins.
    void setSavedNote(QLabel* note);
    // Resizable with a maximise button (before the first showing).
    void setResizable(bool resizable);
    // Opens even when its opening read failed (the window shows the failure itself and refuses to save).
    void setOpensAfterFailedRead(bool on = true) { m_opensAfterFailedRead = on; }
    // The first activation (onFirstActivate, the filling of the boxes) runs as part of the opening, right after
    // onLoad and before the window shows: a statement of it that fails keeps the window closed as a failed load
    // does, so that no box stands empty as if the record held nothing.
    void setFillsBeforeShowing(bool on = true) { m_fillsBeforeShowing = on; }

    virtual void onLoad() {}
    virtual void onFirstActivate() {}
    virtual bool onQueryUnload() { return true; }
    virtual void onUnload() {}

    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Keeps the window at least titleWidth() wide: a spacer of that width in the window's own layout, so a
    // fixed-size dialog's layout counts it as it sizes the window.
    void fitTitle();
    // Runs the load; false when a statement of it failed and the window is not to be shown.
    bool prepare(bool isNew);

    bool m_saved = false;
    bool m_isNew = false;
    bool m_showing = false;
    bool m_firstShow = false;
    bool m_resizable = false;
    bool m_fitted = false;
    bool m_quietClose = false;
    bool m_opensAfterFailedRead = false;
    bool m_fillsBeforeShowing = false;
    class QSpacerItem* m_titleStrut = nullptr;
    QPointer<QObject> m_savedNoteLabel;  // a QLabel

    friend class SaveGate;
    void saveClicked();
};

}  // namespace ui
