#include "admin/frmUpdateORV.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "schema/SchemaUpgrader.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

frmUpdateORV::frmUpdateORV(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmUpdateORV"));
    setWindowTitle(QStringLiteral("Update ORV"));
    // Its load probes for the version table, whose absence is a failed statement it answers by making the table;
    // a read that fails otherwise it tells itself.
    setOpensAfterFailedRead();
    auto* layout = new QVBoxLayout(this);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    PBar = new QProgressBar(this);
    PBar->setObjectName(QStringLiteral("PBar"));
    PBar->setTextVisible(false);
    PBar->setMinimumWidth(360);
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    layout->addWidget(PBar);
}

void frmUpdateORV::ShowMe() { showModal(false); }

void frmUpdateORV::onLoad()
{
    m_next = 0;
    m_ran = false;
    m_ok = false;
    Label1->clear();
    Label2->clear();
    // Reads the stored level; a database without the version table gets it, with level 0.
    schema::SchemaUpgrader up(*oCnn);
    const int stored = up.storedLevel();
    if (stored < 0) {
        // The upgrader's words are the database's or its own: the operator reads the system's, the log keeps them.
        oSystem->SayError(failure::worded(QStringLiteral("Membaca versi database"), up.lastError(), true));
        return;
    }
    m_next = stored + 1;
    Label2->setText(QString::number(stored));
}

void frmUpdateORV::onFirstActivate()
{
    // The levels run once the window stands on the screen.
    QTimer::singleShot(0, this, &frmUpdateORV::runLevels);
}

void frmUpdateORV::runLevels()
{
    const int last = schema::SchemaUpgrader::latestLevel();
    if (m_next > 0 && m_next <= last) {
        PBar->setRange(m_next, last);
        PBar->setValue(m_next);
        schema::SchemaUpgrader up(*oCnn);
        up.setProgress([this](int level) {
            PBar->setValue(level);
            Label1->setText(QStringLiteral("Update Versi ") + QString::number(level) + QStringLiteral("....!!!"));
            repaint();
            emit levelStarted(level);
        });
        up.setLockWait([this] {
            Label1->setText(QStringLiteral("Menunggu update dari workstation lain....!!!"));
            repaint();
            emit waitingForOtherWorkstation();
        });
        m_ok = up.run();
        // Another workstation that held the lock may have run every pending level meanwhile: nothing ran here.
        m_ran = !up.appliedLevels().isEmpty() || up.failedLevel() > 0;
        if (m_ok) {
            if (m_ran)
                oSystem->SayAlert(QStringLiteral("Update Database Selesai...!!!"));
        } else if (up.failedLevel() > 0) {
            QString detail = up.lastError();
            const QString prefix = QStringLiteral("Level %1: ").arg(up.failedLevel());
            if (detail.startsWith(prefix))
                detail.remove(0, prefix.size());
            // The upgrader's own text (English, or the database's) goes to the log; the operator reads which
            // level failed, with the reference.
            const QString level = QStringLiteral("Update Versi ") + QString::number(up.failedLevel());
            oSystem->SayAlert(failure::holdsDatabaseText(detail)
                                  ? failure::worded(level, detail)
                                  : level + QStringLiteral(" Gagal...!!!") + failure::referenceText(failure::log(detail)));
        } else {
            oSystem->SayError(failure::worded(QStringLiteral("Update database"), up.lastError()));
        }
    }
    accept();
}

#include "moc_frmUpdateORV.cpp"
