#include "core/CompanyIdentity.h"

#include "core/SettingsFile.h"
#include "core/SetupSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

const QList<CompanyIdentity::Item>& CompanyIdentity::items()
{
    static const QList<Item> list{
        {"COMPANYNAME", "company-name", "Company name", "PTNAMA", 100, true},
        // The location's name is shown in the login's list; a company of one location names it as itself.
        {"LOCATIONNAME", "location-name", "Location name", "LONAMA", 100},
        {"NPWP", "npwp", "Tax number (NPWP)", "LoNPWP", 30},
        {"NPPKP", "nppkp", "Taxable-entrepreneur number (NPPKP)", "LoNPPKP", 30},
        {"PKPDATE", "pkp-date", "Taxable-entrepreneur since (yyyy-MM-dd)", "LoTglPKP", 10},
        {"ADDRESS", "address", "Address", "LoAlamat", 200},
        // The city stands under the address and beside the signatures ("Jakarta, 10 Maret 2026").
        {"CITY", "city", "City", "LoKotaAlias", 100},
        {"SIGNER", "signer", "Signer of tax invoices", "PegNama", 100},
        {"SIGNERTITLE", "signer-title", "Signer's title", "PegJab", 100},
        {"PHONE", "phone", "Phone", "LoTelp", 50},
        {"FAX", "fax", "Fax", "Lofax", 50},
        {"EMAIL", "email", "E-mail", "Email", 100},
        {"FINANCEEMAIL", "finance-email", "Finance e-mail on customer statements", "", 254},
    };
    return list;
}

bool CompanyIdentity::readFile(const QString& path, CompanyIdentity* into, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + f.errorString();
        return false;
    }
    // Line by line, the bytes checked before they become text: a line that is not UTF-8 would be stored with
    // replacement characters, and a carriage return inside a line (a line ending of its own only before the
    // line feed) would join two values unseen. Both are refused with the line's number.
    const QList<QByteArray> lines = f.readAll().split('\n');
    int lineNo = 0;
    for (QByteArray bytes : lines) {
        ++lineNo;
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = utf8.decode(bytes);
        if (utf8.hasError() || bytes.contains('\r')) {
            *error = QStringLiteral("%1, line %2: %3").arg(path).arg(lineNo).arg(utf8.hasError() ? QStringLiteral("not UTF-8 text")
                                                                                               : QStringLiteral("a carriage return inside the line"));
            return false;
        }
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#')) || t.startsWith(QLatin1Char(';')))
            continue;
        const int eq = t.indexOf(QLatin1Char('='));
        const QString key = eq > 0 ? t.left(eq).trimmed().toUpper() : QString();
        const bool known = std::any_of(items().begin(), items().end(), [&](const Item& i) { return key == QLatin1String(i.key); });
        if (!known) {
            *error = QStringLiteral("%1, line %2: %3").arg(path).arg(lineNo).arg(eq > 0 ? QStringLiteral("unknown key ") + key
                                                                                       : QStringLiteral("no KEY=value"));
            return false;
        }
        into->set(key, t.mid(eq + 1));
    }
    return true;
}

QStringList CompanyIdentity::keys() const
{
    QStringList out;
    for (const Item& i : items())
        if (has(QLatin1String(i.key)))
            out << QLatin1String(i.key);
    return out;
}

QString CompanyIdentity::isoDate(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("");
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("dd-MM-yyyy"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QString CompanyIdentity::check() const
{
    for (const Item& i : items()) {
        const QString key = QLatin1String(i.key);
        if (!has(key))
            continue;
        for (const QChar c : value(key))
            if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                return QStringLiteral("%1 holds a line break or another control character.").arg(key);
        if ((key == QLatin1String("COMPANYNAME") || key == QLatin1String("LOCATIONNAME")) && value(key).isEmpty())
            return QStringLiteral("%1 cannot be empty: it is printed on the documents.").arg(key);
        if (key == QLatin1String("PKPDATE")) {
            if (isoDate(value(key)).isNull())
                return QStringLiteral("%1 \"%2\" is no date (yyyy-MM-dd).").arg(key, value(key));
        } else if (value(key).size() > i.size) {
            return QStringLiteral("%1 takes at most %2 characters.").arg(key).arg(i.size);
        }
    }
    return QString();
}

bool CompanyIdentity::write(db::Connection& cnn, const QString& ptid, const QString& loid, QString* error) const
{
    QStringList sets;
    QVariantList params;
    for (const Item& i : items()) {
        const QString key = QLatin1String(i.key);
        if (!has(key) || !*i.column)
            continue;
        if (i.company) {
            if (!cnn.execute(QStringLiteral("UPDATE setpt SET %1 = ? WHERE PTID = ?").arg(QLatin1String(i.column)), {value(key), ptid})) {
                *error = cnn.errorText();
                return false;
            }
            continue;
        }
        sets << QLatin1String(i.column) + QStringLiteral(" = ?");
        if (key == QLatin1String("PKPDATE")) {
            const QString iso = isoDate(value(key));
            params << (iso.isEmpty() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(QDate::fromString(iso, Qt::ISODate)));
        } else {
            params << value(key);
        }
        // The city also stands under the address (sLoAlamat is the address, a line break and LOKOTA).
        if (key == QLatin1String("CITY") && !value(key).isEmpty()) {
            sets << QStringLiteral("LOKOTA = ?");
            params << value(key);
        }
    }
    if (sets.isEmpty())
        return true;
    params << ptid << loid;
    if (!cnn.execute(QStringLiteral("UPDATE setLokasi SET %1 WHERE PTID = ? AND COMID = ?").arg(sets.join(QStringLiteral(", "))),
                     params)) {
        *error = cnn.errorText();
        return false;
    }
    return true;
}

namespace {

QString financeEmailKey(const QString& ptid) { return QStringLiteral("EMAIL_") + ptid.toUpper(); }

}  // namespace

bool CompanyIdentity::read(db::Connection& cnn, const QString& ptid, const QString& loid, const QString& settingsFile,
                           CompanyIdentity* into, QString* error)
{
    QStringList columns;
    for (const Item& i : items())
        if (*i.column)
            columns << (i.company ? QStringLiteral("b.") : QStringLiteral("a.")) + QLatin1String(i.column);
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM setLokasi a JOIN setpt b ON b.PTID = a.PTID WHERE a.PTID = ? AND a.COMID = ?")
                            .arg(columns.join(QStringLiteral(", "))),
                        {ptid, loid});
    if (!rs || !rs->isOpen()) {
        *error = QStringLiteral("Cannot read the location: ") + cnn.errorText();
        return false;
    }
    if (rs->Eof()) {
        *error = QStringLiteral("The database has no location %1 of company %2 (COMPANY and LOCATION of Setting.Ini).").arg(loid, ptid);
        return false;
    }
    rs->MoveFirst();
    CompanyIdentity now;
    for (const Item& i : items()) {
        const QString key = QLatin1String(i.key);
        if (!*i.column)
            now.set(key, SettingsFile(settingsFile).value(QStringLiteral("TAGIHAN"), financeEmailKey(ptid), QString()));
        else if (key == QLatin1String("PKPDATE"))
            now.set(key, rs->value(QLatin1String(i.column)).isNull() ? QString() : rs->text(QLatin1String(i.column)).left(10));
        else
            now.set(key, rs->text(QLatin1String(i.column)));
    }
    *into = now;
    return true;
}

bool CompanyIdentity::changesFrom(db::Connection& cnn, const QString& ptid, const QString& loid, const QString& settingsFile,
                                  const CompanyIdentity& wanted, CompanyIdentity* changes, QString* error)
{
    CompanyIdentity now;
    if (!read(cnn, ptid, loid, settingsFile, &now, error))
        return false;
    CompanyIdentity out;
    for (const QString& key : wanted.keys()) {
        const QString w = key == QLatin1String("PKPDATE") ? isoDate(wanted.value(key)) : wanted.value(key);
        if (w != now.value(key))
            out.set(key, wanted.value(key));
    }
    *changes = out;
    return true;
}

bool CompanyIdentity::save(db::Connection& cnn, const QString& ptid, const QString& loid, const QString& settingsFile,
                           QString* error, const std::function<void(const QString&)>& say) const
{
    if (const QString bad = check(); !bad.isEmpty()) {
        *error = bad;
        return false;
    }
    db::TransactionGuard tx(cnn);
    if (!tx.active() || !write(cnn, ptid, loid, error)) {
        if (error->isEmpty())
            *error = cnn.errorText();
        return false;
    }
    const bool email = has(QStringLiteral("FINANCEEMAIL"));
    const QString before = SettingsFile(settingsFile).value(QStringLiteral("TAGIHAN"), financeEmailKey(ptid), QString());
    if (email && !SetupSettings::write(settingsFile, QStringLiteral("TAGIHAN"), financeEmailKey(ptid), value(QStringLiteral("FINANCEEMAIL")),
                                       say, error)) {
        *error = QStringLiteral("Cannot write the finance e-mail into %1: %2").arg(settingsFile, *error);
        return false;
    }
    if (!tx.commit()) {
        *error = cnn.errorText();
        QString ignored;
        if (email)
            SetupSettings::write(settingsFile, QStringLiteral("TAGIHAN"), financeEmailKey(ptid), before, {}, &ignored);
        return false;
    }
    return true;
}
