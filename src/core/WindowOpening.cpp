/*
 * Keeps the opening under way in two globals, which each WindowOpening saves and its destructor
 * restores, so nested openings must end in reverse order.
 */
#include "core/WindowOpening.h"

#include <utility>

namespace failure {

namespace {
QString g_opening;
bool g_told = false;  // a failure of the opening under way was shown
}  // namespace

WindowOpening::WindowOpening(const QString& title) : m_previous(g_opening), m_previousTold(g_told), m_doing(title)
{
    g_opening = title.trimmed();
    g_told = false;
}

WindowOpening::~WindowOpening()
{
    g_opening = m_previous;
    g_told = m_previousTold;
}

QString WindowOpening::current() { return g_opening; }

bool WindowOpening::toldAlready(const QString& shown)
{
    if (g_opening.isEmpty() || !shown.contains(QLatin1String(" (rujukan log: ")))
        return false;
    // Gives the old value while setting the new: false for the first failure, true afterwards.
    return std::exchange(g_told, true);
}

}  // namespace failure
