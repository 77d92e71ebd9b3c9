#include "platform/ui/StatusNote.h"

#include <QEvent>
#include <QMainWindow>
#include <QStatusBar>

namespace ui {

namespace {

// Sits on the main window and swallows the status tips (the hover hints and the empty tip of the mouse leaving)
// while the note it keeps still stands on the status line.
class NoteKeeper : public QObject {
public:
    explicit NoteKeeper(QMainWindow* main) : QObject(main), m_main(main)
    {
        setObjectName(QStringLiteral("statusNoteKeeper"));
        main->installEventFilter(this);
    }

    void keep(const QString& note) { m_note = note; }
    QString standing() const
    {
        const QStatusBar* line = m_main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        return line && !m_note.isEmpty() && line->currentMessage() == m_note ? m_note : QString();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return watched == m_main && event->type() == QEvent::StatusTip && !standing().isEmpty();
    }

private:
    QMainWindow* m_main;
    QString m_note;
};

NoteKeeper* keeperOf(const QMainWindow* main)
{
    return main ? main->findChild<NoteKeeper*>(QStringLiteral("statusNoteKeeper"), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void showStatusNote(QMainWindow* main, const QString& note)
{
    if (!main)
        return;
    NoteKeeper* keeper = keeperOf(main);
    if (!keeper)
        keeper = new NoteKeeper(main);
    keeper->keep(note);
    main->statusBar()->showMessage(note);
}

QString statusNote(const QMainWindow* main)
{
    const NoteKeeper* keeper = keeperOf(main);
    return keeper ? keeper->standing() : QString();
}

}  // namespace ui
