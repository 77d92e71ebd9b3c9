#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>



namespace ui {

// The base of list windows (and other non-modal windows) shown as children of the main window.
//
// Protocol:
//   - ShowMe(): browse mode. Clears the picker flag, opens the window as an MDI child (a window of its own
//     when no MDI area is set) and gives it the focus. When the window is already open it only comes to
//     the front: nothing is read again.
//   - ShowLookUp: a derived window offers ShowLookUp(its data class, seek value), keeps the data class and
//     calls showLookUp(seek). Picker mode: sets the picker flag and opens the window; returns at once, the
//     pick arrives through MeClose. When a modal window is up (a picker opened from an entry window), or
//     setLookUpModal(true) was called, the picker opens as a modal window of its own instead of an MDI child;
//     opened for a shown owner (setLookUpOwner), as a window of its own in front of the owner. Either way the
//     focus goes back where it was when the picker opened (a grid's cell: the grid, on the cell it was in) once
//     the picker closes, before MeClose, so that the caller may move it on.
//   - Opening runs onLoad(); the first activation (the first show) runs onFirstActivate() and ends the
//     loading state (isLoading()). A load during which a statement failed does not open the window as if there
//     were no data: the window stays closed, and OpeningRead::loadFailed (installed by the program) tells the
//     operator unless the load told something already. The load runs named by the window's title
//     (OpeningRead::naming), so that what it tells itself says the same: this window not opened.
//   - Closing (close box, closeWindow(), pick()) asks onQueryUnload() (false keeps the window open), runs
//     onUnload() and raises MeClose(picked), picked being true only when a row was picked in this showing.
//   - While the window is open as an MDI child, another child window of the main window becoming the active
//     one runs onOtherChildActivated() and raises otherChildActivated() (a modeless picker closes then).
//   - A closed window keeps its object; the next ShowMe / ShowLookUp opens it again, at the size the operator
//     left it. The first opening as an MDI child is wide enough for the columns of its widest table (as far
//     as the main window's area allows) and two thirds of the area high.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChildWindow(QWidget* parent = nullptr);
    ~ChildWindow() override;

    void ShowMe();
    bool isOpen() const { return m_open; }

    bool isLookUp() const { return m_lookUp; }
    bool isPicked() const { return m_picked; }
    bool isLoading() const { return m_loading; }
    QString modeKey() const { return property("modeKey").toString(); }
    void setModeKey(const QString& key) { setProperty("modeKey", key); }
    void setLookUpModal(bool on) { m_lookUpModal = on; }
    // The window a picker opens for (an entry window beside the lists): while that window is shown, the picker
    // opens as a window of its own in front of it, not as an MDI child behind it.
    void setLookUpOwner(QWidget* owner) { m_lookUpOwner = owner; }

    QMdiSubWindow* subWindow() const { return m_sub; }
    // Brings an open window to the front and gives it the focus.
    void bringToFront();
    // Closes the window as its close box does; false when onQueryUnload kept it open.
    bool closeWindow();

signals:
    void MeClose(bool picked);
    // Another child window of the main window became the active one while this one is open.
    void otherChildActivated();

protected:
    void showLookUp(const QVariant& seekValue);
    QVariant seekValue() const { return m_seek; }
    // PickRecord: sets the picked flag and closes the window (the caller reads its data class in MeClose).
    void pick();

    virtual void onLoad() {}
    virtual void onFirstActivate() {}
    virtual bool onQueryUnload() { return true; }
    virtual void onUnload() {}
    virtual void onOtherChildActivated() {}

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void open(bool modal);
    void detach();
    QSize openingSize(const QSize& area) const;
    // Where a picker of `size` opens in the MDI area `area` beside its caller's frame `caller`.
    static QRect besideCaller(const QRect& area, const QRect& caller, const QSize& size, int minHeight);

    QPointer<QMdiSubWindow> m_sub;
    QPointer<QWidget> m_lookUpOwner;
    QPointer<QWidget> m_returnFocus;
    QMetaObject::Connection m_activation;
    QVariant m_seek;
    QSize m_lastSize;
    bool m_open = false;
    bool m_lookUp = false;
    bool m_lookUpModal = false;
    bool m_picked = false;
    bool m_loading = false;
    bool m_closing = false;
};

}  // namespace ui
