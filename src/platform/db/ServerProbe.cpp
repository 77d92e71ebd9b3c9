#include "platform/db/ServerProbe.h"

#include "platform/db/Connection.h"

#include <QSqlDatabase>
#include <QString>

#include <atomic>

namespace db {

bool serverAnswers(const Connection& cnn)
{
    if (cnn.backend() != Backend::PostgreSQL)
        return true;
    static std::atomic<int> serial{0};
    const QString name = cnn.connectionName() + QStringLiteral("/probe") + QString::number(++serial);
    bool answers = false;
    {
        // The same server, database and login as the connection's (its options too, the connect time-out among them).
        QSqlDatabase probe = QSqlDatabase::cloneDatabase(cnn.database(), name);
        answers = probe.open();
        probe.close();
    }
    QSqlDatabase::removeDatabase(name);
    return answers;
}

}  // namespace db
