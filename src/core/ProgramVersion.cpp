/*
 * Reads dot-separated version texts into lists of numbers, on which the validity check, the
 * comparison and the three-part form of the built version all rest; an override text, while not
 * empty, is given out in place of the built version.
 */
#include "core/ProgramVersion.h"

#include <QStringList>

#include <algorithm>

#include <vector>

#ifndef ERP_PROGRAM_VERSION
#define ERP_PROGRAM_VERSION "0.0.0"
#endif

namespace ProgramVersion {

namespace {
QString& overrideText()
{
    static QString t;
    return t;
}

// The numbers of a version text; false when a part is not a whole number.
bool parse(const QString& version, std::vector<qulonglong>* parts)
{
    parts->clear();
    const QString t = version.trimmed();
    if (t.isEmpty())
        return false;
    for (const QString& p : t.split(QLatin1Char('.'))) {
        bool ok = false;
        // The digits are checked first because toULongLong alone would also take a sign or blanks;
        // its flag then catches a number too large for 64 bits.
        if (p.isEmpty() || !std::all_of(p.begin(), p.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return false;
        parts->push_back(p.toULongLong(&ok));
        if (!ok)
            return false;
    }
    return true;
}
}  // namespace

QString text()
{
    if (!overrideText().isEmpty())
        return overrideText();
    std::vector<qulonglong> v;
    parse(QStringLiteral(ERP_PROGRAM_VERSION), &v);
    // A built "2.1" is told as "2.1.0", and a fourth part would be dropped.
    v.resize(3, 0);
    return QStringLiteral("%1.%2.%3").arg(v[0]).arg(v[1]).arg(v[2]);
}

void setOverride(const QString& version) { overrideText() = version; }

bool isValid(const QString& version)
{
    std::vector<qulonglong> v;
    return parse(version, &v);
}

int compare(const QString& a, const QString& b)
{
    std::vector<qulonglong> x, y;
    parse(a, &x);
    parse(b, &y);
    const size_t n = std::max(x.size(), y.size());
    x.resize(n, 0);
    y.resize(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace ProgramVersion
