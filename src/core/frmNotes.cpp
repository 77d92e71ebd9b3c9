/*
 * Lets the operator edit a follow-up note, with or without the receive details, and hands the
 * result back through public fields. ShowMe stores the choice first, because onLoad reads it when
 * it fills the boxes and shows or hides them. Save copies the boxes back into the fields and marks
 * the dialog as saved; Cancel goes to reject and leaves the fields as the opener set them.
 */
#include "core/frmNotes.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmNotes::frmNotes(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmNotes"));
    setWindowTitle(QStringLiteral("Notes"));
    ui::FormBuilder f(this);
    m_txtNotes = new QPlainTextEdit(this);
    m_txtNotes->setObjectName(QStringLiteral("txtNotes"));
    m_txtNotes->setMinimumSize(420, 160);
    f.layout()->insertWidget(0, m_txtNotes, 1);
    m_dtpDate = f.date(QStringLiteral("dtpDate"), QStringLiteral("Receive Date"));
    m_txtPic = f.text(QStringLiteral("txtEntri0"), QStringLiteral("Pic Terima"), 20);
    m_txtUpdate = f.text(QStringLiteral("txtEntri1"), QStringLiteral("Tgl Update :"), 20);
    m_txtUpdate->setReadOnly(true);
    auto [save, cancel] = f.saveCancel();
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &frmNotes::cmdSave_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmNotes::ShowMe(bool xShowDate)
{
    m_showDate = xShowDate;
    showModal(false);
}

void frmNotes::onLoad()
{
    m_txtNotes->setPlainText(Notes);
    m_txtPic->setText(NotesPIC);
    setWindowTitle(QStringLiteral("Notes"));
    if (NotesDate.isValid())
        m_dtpDate->setDate(NotesDate);
    m_txtUpdate->setText(NotesUpdate);
    for (QWidget* w : {static_cast<QWidget*>(m_dtpDate), static_cast<QWidget*>(m_txtPic), static_cast<QWidget*>(m_txtUpdate)}) {
        w->setVisible(m_showDate);
        // The label is found by its name, lbldtpDate for dtpDate; where there is none, the box
        // alone is shown or hidden.
        if (QLabel* l = findChild<QLabel*>(QStringLiteral("lbl") + w->objectName()))
            l->setVisible(m_showDate);
    }
    m_txtNotes->setFocus();
}

void frmNotes::cmdSave_Click()
{
    if (m_showDate) {
        // The receive date may not lie after the server's date and time taken at the login.
        const QDateTime picked(m_dtpDate->date(), QTime(0, 0));
        // picked is midnight at the start of the chosen day, so with a server time of 09:30 that
        // same day passes and the next one is refused. Without a valid server date the test is
        // skipped.
        if (dServerDate.isValid() && picked > dServerDate) {
            oSystem->SayAlert(QStringLiteral("Tanggal yang dimasukkan tidak bisa lebih besar dari tanggal hari ini...!!!"));
            m_dtpDate->setFocus();
            return;
        }
        NotesDate = m_dtpDate->date();
        NotesPIC = m_txtPic->text();
    }
    Notes = m_txtNotes->toPlainText();
    setSaved();
    accept();
}

#include "moc_frmNotes.cpp"
