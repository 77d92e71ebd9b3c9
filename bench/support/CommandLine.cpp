/*
 * Matches arguments against declared options and runs the stored function of each match. number
 * and flag keep the caller's pointers inside those functions, so the variables must still exist
 * when read is called. Nothing is written before then.
 */
#include "CommandLine.h"

#include <algorithm>

namespace bench {

CommandLine& CommandLine::option(const char* name, std::function<void(const QString&)> take)
{
    m_options.push_back({QString::fromLatin1(name), true, std::move(take)});
    return *this;
}

CommandLine& CommandLine::number(const char* name, int* value, int least)
{
    // Text that is no number converts to 0, so "--docs abc" stores the larger of `least` and 0.
    return option(name, [value, least](const QString& v) { *value = std::max(least, v.toInt()); });
}

CommandLine& CommandLine::flag(const char* name, bool* value, bool to)
{
    m_options.push_back({QString::fromLatin1(name), false, [value, to](const QString&) { *value = to; }});
    return *this;
}

QString CommandLine::read(const QStringList& arguments) const
{
    QString pg = qEnvironmentVariable("ERP_TEST_PG");
    for (int i = 1; i < arguments.size(); ++i) {
        const auto o = std::find_if(m_options.begin(), m_options.end(), [&](const Option& x) {
            return x.name == arguments[i] && (!x.takesValue || i + 1 < arguments.size());
        });
        if (o == m_options.end())
            pg = arguments[i];
        else if (o->takesValue)
            o->take(arguments[++i]);
        else
            o->take(QString());
    }
    return pg;
}

}  // namespace bench
