#include "core/CompanyIdentity.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <algorithm>

const QList<CompanyIdentity::Item>& CompanyIdentity::items()
{
    static const QList<Item> list{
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
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QLatin1Char('\r'));
    int lineNo = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        ++lineNo;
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
