#include "BenchSupport.h"

#include "platform/db/Connection.h"

#include <QApplication>
#include <QTableView>

#include <algorithm>

namespace bench {

void check(bool ok, const QString& what, db::Connection* cnn)
{
    if (!ok)
        throw Failure((what + (cnn ? QStringLiteral(": ") + cnn->errorText() : QString())).toStdString());
}

void FailingPrompter::sayError(const QString& m) { throw Failure(("error box: " + m).toStdString()); }
void FailingPrompter::sayAlert(const QString& m) { throw Failure(("alert box: " + m).toStdString()); }
bool FailingPrompter::askDialog(const QString& m) { throw Failure(("question box: " + m).toStdString()); }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void showNow(QTableView* grid)
{
    QApplication::processEvents();
    grid->viewport()->repaint();
    QApplication::processEvents();
}

SetupInfo setupInfo()
{
    SetupInfo info;
    info.companyName = QStringLiteral("Bench");
    info.locationName = QStringLiteral("Bench");
    info.adminPassword = QStringLiteral("bench-only");
    return info;
}

}  // namespace bench
