#include "core/frmLogin.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/LoginThrottle.h"
#include "core/PasswordHash.h"
#include "core/StoredPassword.h"
#include "core/clsSystem.h"
#include "platform/ui/FormBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

const char* const kTimeFormat = "dd/MM/yyyy hh:mm:ss";

// Blanks around a typed text go, as they did in the statement literals of the lookup.
QString blankTrimmed(const QString& t) { return clsSystem::TrimBlanks(t); }

QString dateTimeText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    QDateTime dt = v.toDateTime();
    if (!dt.isValid())
        dt = QDateTime::fromString(v.toString(), Qt::ISODate);
    return dt.isValid() ? dt.toString(QString::fromLatin1(kTimeFormat)) : QString();
}

}  // namespace

frmLogin::frmLogin(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    // A fixed dialog without title text and without a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString());

    ui::FormBuilder f(this);
    m_cboCompany = f.combo(QStringLiteral("cboCompany"), QStringLiteral("Perusahaan :"));
    m_cboLokasi = f.combo(QStringLiteral("cboLokasi"), QStringLiteral("Lokasi :"));
    const char* const labels[5] = {"Operator :", "Password :", "Login Time :", "Last Logout Time :", "Otorisasi :"};
    for (int i = 0; i < 5; ++i) {
        m_txt[i] = f.text(QStringLiteral("txtEntri%1").arg(i), QString::fromLatin1(labels[i]), 20);
        if (i >= 2) {
            // Shown, not typed into: Enter and Tab go from the password straight to OK, and a time shows whole.
            m_txt[i]->setReadOnly(true);
            m_txt[i]->setFocusPolicy(Qt::NoFocus);
            m_txt[i]->setMinimumWidth(m_txt[i]->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00 "))
                                      + 2 * m_txt[i]->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
        }
    }
    m_txt[1]->setEchoMode(QLineEdit::Password);
    // Each typed character shows as "*", whatever the style's own mask character is.
    m_txt[1]->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_txt[0]->installEventFilter(this);

    m_cmdSave = f.button(QStringLiteral("cmdSave"), QString(), QStringLiteral("OK"));
    m_cmdSave->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_cmdSave->setAccessibleName(QStringLiteral("OK"));
    m_cmdSave->setAutoDefault(false);
    m_cmdCancel = f.button(QStringLiteral("cmdCancel"), QString(), QStringLiteral("Cancel"));
    m_cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    m_cmdCancel->setAccessibleName(QStringLiteral("Cancel"));
    m_cmdCancel->setAutoDefault(false);

    connect(m_cboCompany, &QComboBox::currentIndexChanged, this, [this](int) { LoadLocation(); });
    connect(m_cmdSave, &QPushButton::clicked, this, &frmLogin::cmdSave_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
}

bool frmLogin::ShowMe()
{
    lSukses = false;
    showModal(false);
    return lSukses;
}

void frmLogin::onLoad()
{
    LoadCompany();
    m_found = false;
    m_kunci.clear();
    for (QLineEdit* t : m_txt)
        t->clear();
    m_txt[2]->setText(QDateTime::currentDateTime().toString(QString::fromLatin1(kTimeFormat)));
    m_txt[2]->setCursorPosition(0);
    m_txt[0]->setFocus();
}

void frmLogin::LoadCompany()
{
    const failure::Doing naming(QStringLiteral("Membaca daftar perusahaan"));
    auto rs = oSystem->OpenRst(*oCnn, QStringLiteral("select * from setpt order by ptid"));
    if (!rs->isOpen()) {
        oSystem->IsError();
        return;
    }
    {
        const QSignalBlocker block(m_cboCompany);
        m_cboCompany->clear();
        m_comIds.clear();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            m_cboCompany->addItem(rs->text(QStringLiteral("PTNAMA")));
            m_comIds << rs->text(QStringLiteral("PTID"));
        }
        m_cboCompany->setCurrentIndex(m_comIds.isEmpty() ? -1 : 0);
    }
    LoadLocation();
}

void frmLogin::LoadLocation()
{
    m_cboLokasi->clear();
    m_locIds.clear();
    if (m_cboCompany->currentIndex() < 0)
        return;
    const failure::Doing naming(QStringLiteral("Membaca daftar lokasi"));
    auto rs = oSystem->OpenRst(*oCnn, QStringLiteral("select * from setLokasi where PTID=? order by Comid"),
                               {selectedCompanyId()});
    if (!rs->isOpen()) {
        oSystem->IsError();
        return;
    }
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        m_cboLokasi->addItem(rs->text(QStringLiteral("LOKOTA")));
        m_locIds << rs->text(QStringLiteral("COMID"));
    }
    m_cboLokasi->setCurrentIndex(m_locIds.isEmpty() ? -1 : 0);
}

QString frmLogin::selectedCompanyId() const
{
    const int i = m_cboCompany->currentIndex();
    return i >= 0 && i < m_comIds.size() ? m_comIds[i] : QString();
}

QString frmLogin::selectedLocationId() const
{
    const int i = m_cboLokasi->currentIndex();
    return i >= 0 && i < m_locIds.size() ? m_locIds[i] : QString();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the operator box with text in it looks the operator up (not when only the window lost the
    // activation, e.g. to the message box of the lookup itself).
    if (watched == m_txt[0] && event->type() == QEvent::FocusOut && isVisible()) {
        // Going to Cancel needs no lookup either.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && QApplication::focusWidget() != m_cmdCancel && !m_txt[0]->text().isEmpty() && !LookupOperator() && !m_lookupFailed)
            oSystem->SayAlert(QStringLiteral("Operator anda tidak ditemukan...!!!"));
    }
    return ui::EntryWindow::eventFilter(watched, event);
}

bool frmLogin::LookupOperator()
{
    // A lookup that fails is told as such: the operator is not "not found", and it is no failed try.
    const failure::Doing naming(QStringLiteral("Mencari operator"));
    auto rs = oSystem->OpenRst(*oCnn,
                               QStringLiteral("select * from v_SetOperator ")
                                   + QStringLiteral(" where PTID=? and COMID=? and OPR=? and isnull(InActive,0)=0 LIMIT 1"),
                               {selectedCompanyId(), selectedLocationId(), blankTrimmed(m_txt[0]->text())});
    m_lookupFailed = !rs->isOpen();
    if (m_lookupFailed)
        oSystem->IsError();
    if (!rs->isOpen() || rs->RecordCount() == 0) {
        oSystem->userEmail.clear();
        oSystem->userHP.clear();
        m_found = false;
        m_kunci.clear();
        m_foundOpr.clear();
        return false;
    }
    rs->MoveFirst();
    m_txt[3]->setText(dateTimeText(rs->value(QStringLiteral("LOGOUT"))));
    m_txt[3]->setCursorPosition(0);
    m_txt[4]->setText(rs->text(QStringLiteral("OTORTIPE")));
    oSystem->userEmail = rs->text(QStringLiteral("Email"));
    oSystem->userHP = rs->text(QStringLiteral("HP"));
    m_kunci = rs->text(QStringLiteral("Kunci"));
    m_foundOpr = rs->text(QStringLiteral("OPR"));
    m_found = true;
    return true;
}

void frmLogin::giveHash(const QString& typed)
{
    // A password stored by the older cipher, or none at all, is replaced by its hash once it matched, on
    // every row of the operator that held the same stored text. An empty text and NULL are both "none".
    const QString hash = PasswordHash::hash(typed);
    if (m_kunci.isEmpty())
        oSystem->Execute(*oCnn, QStringLiteral("update setopr set Kunci=? where OPR=? and (Kunci is null or Kunci='')"),
                         {hash, m_foundOpr});
    else
        oSystem->Execute(*oCnn, QStringLiteral("update setopr set Kunci=? where OPR=? and Kunci=?"), {hash, m_foundOpr, m_kunci});
    oSystem->IsError();
}

void frmLogin::cmdSave_Click()
{
    // Repeated failures of the operator id slow each next try down (LoginThrottle); the window takes nothing
    // meanwhile.
    const QString tried = blankTrimmed(m_txt[0]->text());
    QString unread;
    const int wait = LoginThrottle::waitBeforeTry(tried, &unread);
    if (wait < 0) {
        // Tries whose count nobody could read are not let through: the try is refused, told as the failure it is.
        oSystem->SayError(unread);
        m_txt[0]->setFocus();
        return;
    }
    if (wait > 0) {
        setEnabled(false);
        LoginThrottle::wait(wait);
        setEnabled(true);
    }
    // The operator is looked up again for the company and location chosen now, so that an operator found for
    // one company cannot log in to another.
    if (!LookupOperator()) {
        if (m_lookupFailed) {
            m_txt[0]->setFocus();
            return;
        }
        LoginThrottle::record(tried, selectedCompanyId(), selectedLocationId(), false);
        oSystem->SayAlert(QStringLiteral("Operator anda tidak ditemukan...!!!"));
        m_txt[0]->setFocus();
        return;
    }
    // The password as typed: not trimmed, compared without regard to case.
    const QString typed = m_txt[1]->text();
    const StoredPassword::Check check = StoredPassword::check(m_kunci, typed);
    if (check != StoredPassword::Check::Matches) {
        LoginThrottle::record(tried, selectedCompanyId(), selectedLocationId(), false);
        oSystem->SayAlert(check == StoredPassword::Check::CipherKeyMissing ? StoredPassword::cipherKeyMissingMessage()
                                                                            : QStringLiteral("PassWord Salah...!!!"));
        m_txt[1]->setFocus();
        return;
    }
    // The identity the prints take is read before anything of the login is written: a login whose identity
    // cannot be read does not happen (the operator may try again, or cancel).
    if (!readLocationIdentity(selectedCompanyId(), selectedLocationId())) {
        m_txt[1]->setFocus();
        return;
    }
    LoginThrottle::record(tried, selectedCompanyId(), selectedLocationId(), true);
    if (StoredPassword::needsHash(m_kunci))
        giveHash(typed);
    lSukses = true;
    oSystem->userid = blankTrimmed(m_txt[0]->text()).toUpper();
    sPTID = selectedCompanyId();
    sPTName = m_cboCompany->currentText();
    sLOID = selectedLocationId();
    sLoginTime = m_txt[2]->text();
    sUserGroup = m_txt[4]->text();
    setSaved();
    accept();
    sReportCompany = sPTName;
}

void frmLogin::cmdCancel_Click()
{
    lSukses = false;
    reject();
}

bool frmLogin::readLocationIdentity(QString* failed) { return readLocationIdentity(sPTID, sLOID, failed); }

bool frmLogin::readLocationIdentity(const QString& ptid, const QString& loid, QString* failed)
{
    const QString doing = QStringLiteral("Membaca identitas lokasi");
    const auto fail = [&](const QString& text) {
        if (failed)
            *failed = text;
        else
            oSystem->SayError(text);
        return false;
    };
    nErrNo = 0;
    auto rs = oSystem->OpenRst(*oCnn,
                               QStringLiteral(" select a.*,b.PTKet from setLokasi a inner join setPT b on (a.ptid=b.ptid ) ")
                                   + QStringLiteral(" where a.PTID=? and a.ComID=? LIMIT 1"),
                               {ptid, loid});
    if (!rs->isOpen()) {
        const QString raw = nErrNo != 0 ? sErrMsg : QStringLiteral("the read returned no result set");
        nErrNo = 0;
        sErrMsg.clear();
        return fail(failure::worded(doing, raw, true));
    }
    // A location without its row is a fault of the set-up: the identity of another session must not stand in
    // for it.
    if (rs->RecordCount() == 0)
        return fail(QStringLiteral("Lokasi %1 perusahaan %2 tidak ada di database, periksa setup lokasi...!!!").arg(loid, ptid)
                    + failure::referenceText(failure::log(
                        QStringLiteral("no row of setLokasi (with its setPT) for company '%1' location '%2'").arg(ptid, loid))));
    rs->MoveFirst();
    sPTKet = rs->text(QStringLiteral("PTKet"));
    sLoNPWP = rs->text(QStringLiteral("LoNPWP"));
    sLoNPPKP = rs->text(QStringLiteral("LoNPPKP"));
    const QVariant tgl = rs->value(QStringLiteral("LoTglPKP"));
    dLoTglPKP = tgl.isValid() && !tgl.isNull() ? tgl.toDate() : QDate();
    sLoAlamat = rs->text(QStringLiteral("LoAlamat")) + QStringLiteral("\r\n") + rs->text(QStringLiteral("LOKOTA"));
    sLoKotaAlias = rs->text(QStringLiteral("LoKotaAlias"));
    sPegNama = rs->text(QStringLiteral("PegNama"));
    sPegJab = rs->text(QStringLiteral("PegJab"));
    sLoTelp = rs->text(QStringLiteral("LoTelp"));
    sLoFax = rs->text(QStringLiteral("Lofax"));
    sLoEmail = rs->text(QStringLiteral("Email"));
    bIsProduction = rs->value(QStringLiteral("IsProduction")).toBool();
    return true;
}

#include "moc_frmLogin.cpp"
