#include "core/WindowOpening.h"

namespace failure {

namespace {
QString g_opening;
}  // namespace

WindowOpening::WindowOpening(const QString& title) : m_previous(g_opening), m_doing(title) { g_opening = title.trimmed(); }

WindowOpening::~WindowOpening() { g_opening = m_previous; }

QString WindowOpening::current() { return g_opening; }

}  // namespace failure
