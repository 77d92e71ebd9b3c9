#include "admin/frmIdentitas.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/frmLogin.h"
#include "platform/db/Connection.h"
#include "platform/ui/FormBuilder.h"

#include <QDebug>
#include <QRegularExpression>

#include <tuple>

namespace {

// The label of each item, in the order of CompanyIdentity::items().
const QHash<QString, QString>& labels()
{
    static const QHash<QString, QString> l{
        {QStringLiteral("COMPANYNAME"), QStringLiteral("Nama Perusahaan :")},
        {QStringLiteral("LOCATIONNAME"), QStringLiteral("Nama Lokasi :")},
        {QStringLiteral("NPWP"), QStringLiteral("NPWP :")},
        {QStringLiteral("NPPKP"), QStringLiteral("NPPKP :")},
        {QStringLiteral("PKPDATE"), QStringLiteral("Tgl PKP (yyyy-MM-dd) :")},
        {QStringLiteral("ADDRESS"), QStringLiteral("Alamat :")},
        {QStringLiteral("CITY"), QStringLiteral("Kota :")},
        {QStringLiteral("SIGNER"), QStringLiteral("Penandatangan Faktur :")},
        {QStringLiteral("SIGNERTITLE"), QStringLiteral("Jabatan :")},
        {QStringLiteral("PHONE"), QStringLiteral("Telepon :")},
        {QStringLiteral("FAX"), QStringLiteral("Fax :")},
        {QStringLiteral("EMAIL"), QStringLiteral("Email :")},
        {QStringLiteral("FINANCEEMAIL"), QStringLiteral("Email Keuangan :")},
    };
    return l;
}

// The reference under which `error` (what the identity's read or write met) is kept in the program's log,
// with the statement of the database failure it met, if any: the operator reads the window's own words and it.
QString loggedReference(const QString& error)
{
    return failure::referenceText(failure::log(error, failure::statementOf(error)));
}

}  // namespace

frmIdentitas::frmIdentitas(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmIdentitas"));
    setWindowTitle(QStringLiteral("Setup Identitas Perusahaan"));
    // A failed read leaves the window open with Save disabled: the operator sees what could not be read.
    setOpensAfterFailedRead();
    ui::FormBuilder f(this);
    for (const CompanyIdentity::Item& i : CompanyIdentity::items()) {
        const QString key = QLatin1String(i.key);
        m_boxes.insert(key, f.text(QStringLiteral("txt") + key, labels().value(key, key), i.size));
    }
    std::tie(cmdSave, cmdCancel) = f.saveCancel();
    connect(cmdSave, &QPushButton::clicked, this, &frmIdentitas::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmIdentitas::ShowMe() { showModal(false); }

void frmIdentitas::onLoad()
{
    CompanyIdentity now;
    QString error;
    m_read = CompanyIdentity::read(*oCnn, sPTID, sLOID, oSystem->settingsFile(), &now, &error);
    cmdSave->setEnabled(m_read);
    if (!m_read) {
        // Boxes left empty must not pass for an identity that is empty: nothing can be saved.
        oSystem->SayError(QStringLiteral("Identitas perusahaan tidak dapat dibaca...!!!") + loggedReference(error));
        return;
    }
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.value()->setText(now.value(it.key()));
}

void frmIdentitas::save()
{
    if (!m_read || !oSystem->AllowAccess(QStringLiteral("INV_IDENTITAS"), 1, true))
        return;
    CompanyIdentity wanted;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        wanted.set(it.key(), it.value()->text());
    auto refuse = [&](const QString& key, const QString& message) {
        oSystem->SayAlert(message);
        m_boxes.value(key)->setFocus();
    };
    if (wanted.value(QStringLiteral("COMPANYNAME")).isEmpty())
        return refuse(QStringLiteral("COMPANYNAME"), QStringLiteral("Nama perusahaan harus diisi...!!!"));
    if (wanted.value(QStringLiteral("LOCATIONNAME")).isEmpty())
        return refuse(QStringLiteral("LOCATIONNAME"), QStringLiteral("Nama lokasi harus diisi...!!!"));
    if (CompanyIdentity::isoDate(wanted.value(QStringLiteral("PKPDATE"))).isNull())
        return refuse(QStringLiteral("PKPDATE"), QStringLiteral("Tgl PKP tidak valid (yyyy-MM-dd)...!!!"));
    for (const CompanyIdentity::Item& i : CompanyIdentity::items()) {
        CompanyIdentity one;
        one.set(QLatin1String(i.key), wanted.value(QLatin1String(i.key)));
        if (!one.check().isEmpty())
            return refuse(QLatin1String(i.key), labels().value(QLatin1String(i.key)).chopped(2) + QStringLiteral(" tidak valid...!!!"));
    }
    QString error;
    if (!wanted.save(*oCnn, sPTID, sLOID, oSystem->settingsFile(), &error,
                     [](const QString& said) { qInfo().noquote() << said; })) {
        oSystem->SayError(QStringLiteral("Identitas perusahaan gagal disimpan, tidak ada yang berubah...!!!") + loggedReference(error));
        return;
    }
    // The prints from now on name the saved identity.
    sPTName = sReportCompany = wanted.value(QStringLiteral("COMPANYNAME"));
    setSaved();
    QString unread;
    if (!frmLogin::readLocationIdentity(&unread)) {
        // Saved, but this session's prints cannot take it up: said so with the reference of the failed read,
        // never a plain success over it.
        static const QRegularExpression reference(QStringLiteral("\\(rujukan log: E[0-9A-F]{5}\\)$"));
        const QString ref = reference.match(unread).captured(0);
        oSystem->SayError(QStringLiteral("Identitas perusahaan telah disimpan, tetapi tidak dapat dibaca kembali dari database; "
                                         "cetakan memakai identitas baru setelah log in ulang...!!!")
                          + (ref.isEmpty() ? QString() : QLatin1Char(' ') + ref));
    }
    accept();
}

#include "moc_frmIdentitas.cpp"
