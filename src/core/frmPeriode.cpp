/*
 * Asks for a month and a year and gives them back in Bulan and Tahun. The dialog is shown modal
 * through the base class or modeless by its own steps, and m_modeless tells done() which of the
 * two is ending. The year is rewritten as a plain number when its box loses the focus, and Save
 * checks its length before it stores both values.
 */
#include "core/frmPeriode.h"

#include "core/SettingsFile.h"
#include "core/clsSystem.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/FormBuilder.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

frmPeriode::frmPeriode(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmPeriode"));
    setWindowTitle(QStringLiteral("Periode"));
    ui::FormBuilder f(this);
    m_cboBulan = f.combo(QStringLiteral("cboBulan"), QStringLiteral("&Bulan"));
    m_txtTahun = f.text(QStringLiteral("txtTahun"), QStringLiteral("&Tahun"), 4);
    QPalette p = m_txtTahun->palette();
    p.setColor(QPalette::Text, Qt::blue);
    m_txtTahun->setPalette(p);
    m_txtTahun->installEventFilter(this);
    QPushButton* save = f.button(QStringLiteral("cmdSave"), QStringLiteral("&Save"), QStringLiteral("Save Data"));
    QPushButton* cancel = f.button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), QStringLiteral("Cancel"));
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // Escape does not cancel this dialog.
    ui::EntryBehaviour::setEscapeCancels(this, false);
    connect(save, &QPushButton::clicked, this, &frmPeriode::cmdSave_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPeriode::ShowMe()
{
    m_modeless = false;
    setModal(true);
    showModal(false);
}

void frmPeriode::ShowModeless()
{
    // The window protocol's own show is modal; this one loads the dialog the same way and leaves the
    // operator free to use other windows until it closes (done() then raises MeClose).
    m_modeless = true;
    // Clears the mark of an earlier save, or a cancel this time would raise MeClose(true).
    setSaved(false);
    ui::EntryBehaviour::install(this);
    ui::EntryBehaviour::setEscapeCancels(this, false);
    onLoad();
    setModal(false);
    show();
    raise();
    activateWindow();
}

void frmPeriode::onLoad()
{
    m_cboBulan->clear();
    for (int m = 1; m <= 12; ++m)
        m_cboBulan->addItem(clsSystem::MonthName(m));
    Q_ASSERT(Bulan >= 0 && Bulan <= 12);
    // Bulan 3 selects index 2, and 0 selects nothing. The range is tested here again because
    // Q_ASSERT does nothing in release builds.
    m_cboBulan->setCurrentIndex(Bulan >= 1 && Bulan <= 12 ? Bulan - 1 : -1);
    m_txtTahun->setText(QString::number(Tahun));
}

bool frmPeriode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtTahun && event->type() == QEvent::FocusOut)
        normaliseYear();
    return ui::EntryWindow::eventFilter(watched, event);
}

void frmPeriode::normaliseYear()
{
    // The box shows the number its leading characters form: 2024 stays, 0999 becomes 999, 20x4 becomes 20.
    m_txtTahun->setText(QString::number(LeadingNumber(m_txtTahun->text()), 'g', 15));
}

void frmPeriode::cmdSave_Click()
{
    // The text is measured as it stands: 0999 has become 999 on leaving the box, three characters,
    // and is refused.
    if (m_txtTahun->text().size() != 4) {
        oSystem->SayAlert(QStringLiteral("Tahun yang dimasukkan tidak valid...!!!"));
        m_txtTahun->setFocus();
        return;
    }
    // With no month selected the index is -1 and Bulan becomes 0.
    Bulan = m_cboBulan->currentIndex() + 1;
    Tahun = int(LeadingNumber(m_txtTahun->text()));
    setSaved();
    accept();
}

void frmPeriode::done(int result)
{
    if (!m_modeless) {
        ui::EntryWindow::done(result);
        return;
    }
    // Cleared before the signal, so that a receiver of MeClose which shows the dialog again keeps
    // the mode it sets.
    m_modeless = false;
    QDialog::done(result);
    emit MeClose(isSaved());
}

#include "moc_frmPeriode.cpp"
