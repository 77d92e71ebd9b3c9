// Test helper: one workstation saving stock-adjustment documents (a header and three lines) under numbers
// drawn by the service object, for the test that runs several of these at once against one database.
//
//   test_numbering_writer <SQLite file | libpq connection string with dbname> <saves> [tax]
//
// With "tax" each save is a document saved under a number of its own that draws a tax record's "SX" number
// inside its transaction (clsSystem::GenNoInSave) and writes that record.
//
// Prints "saved N failed M tries T" on standard output and each failure's text on standard error; the exit
// status is 0 when every save succeeded.
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

bool saveDocument(const QString& no, int serial)
{
    db::TransactionGuard tx(*oCnn);
    auto run = [&](const QString& sql, const QVariantList& params) {
        sSQL = sql;
        if (tx.run(sql, params))
            return true;
        oSystem->SetError(*oCnn);
        return false;
    };
    if (!run(QStringLiteral("INSERT INTO Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur, Keterangan, Operator) "
                            "VALUES (?, ?, 'A', ?, ?, ?, ?)"),
             {sPTID, sLOID, no, oSystem->today(), QStringLiteral("writer %1").arg(QCoreApplication::applicationPid()),
              oSystem->userid}))
        return false;
    for (int line = 1; line <= 3; ++line)
        if (!run(QStringLiteral("INSERT INTO Inv_Adjust_Detail (PTID, LOID, Tipe, NoFaktur, StockId, WareHouseId, Qty, "
                                "Harga, Jumlah) VALUES (?, ?, 'A', ?, ?, 'G1', ?, 100, ?)"),
                 {sPTID, sLOID, no, QStringLiteral("S%1").arg(line), serial, serial * 100}))
            return false;
    sSQL = QStringLiteral("COMMIT");
    if (tx.commit())
        return true;
    oSystem->SetError(*oCnn);
    return false;
}

// A document saved under its own number that draws its tax record's number inside the same transaction.
bool saveWithTaxRecord(int serial)
{
    db::TransactionGuard tx(*oCnn);
    auto run = [&](const QString& sql, const QVariantList& params) {
        sSQL = sql;
        if (tx.run(sql, params))
            return true;
        oSystem->SetError(*oCnn);
        return false;
    };
    const QString no = QStringLiteral("W%1-%2").arg(QCoreApplication::applicationPid()).arg(serial);
    if (!run(QStringLiteral("INSERT INTO Inv_Adjust (PTID, LOID, Tipe, NoFaktur, TglFaktur) VALUES (?, ?, 'A', ?, ?)"),
             {sPTID, sLOID, no, oSystem->today()}))
        return false;
    const QString autono = oSystem->GenNoInSave(QStringLiteral("Inv_Tax"), QStringLiteral("Autono"), QStringLiteral("SX"));
    if (autono.isEmpty())
        return false;
    if (!run(QStringLiteral("INSERT INTO Inv_Tax (PTID, LOID, Autono, Type, TaxNo) VALUES (?, ?, ?, 'S', ?)"),
             {sPTID, sLOID, autono, no}))
        return false;
    sSQL = QStringLiteral("COMMIT");
    if (tx.commit())
        return true;
    oSystem->SetError(*oCnn);
    return false;
}

// A credit note in one of the two tables of the "NK" series: the receivable table or the sales table.
bool saveNote(const QString& table, const QString& no)
{
    db::TransactionGuard tx(*oCnn);
    sSQL = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (PTID, LOID, Tipe, NoFaktur, TglFaktur) VALUES (?, ?, 'R', ?, ?)");
    if (tx.run(sSQL, {sPTID, sLOID, no, oSystem->today()}) && tx.commit())
        return true;
    oSystem->SetError(*oCnn);
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.size() == 4 ? args[3] : QString();
    if (args.size() != 3 && !(args.size() == 4 && (mode == QLatin1String("tax") || mode == QLatin1String("note")
                                                    || mode == QLatin1String("oldnote")))) {
        std::fprintf(stderr, "usage: test_numbering_writer <database> <saves> [tax|note|oldnote]\n");
        return 2;
    }
    db::ConnectionSettings settings;
    if (args[1].contains(QLatin1Char('=')))
        settings = db::ConnectionSettings::fromPgConnString(args[1]);
    else
        settings.database = args[1];
    clsSystem sys;
    db::Connection cnn;
    oSystem = &sys;
    oCnn = &cnn;
    sys.setConnectionSettings(settings);
    sPTID = QStringLiteral("GEN");
    sLOID = QStringLiteral("K");
    sys.userid = QStringLiteral("ADMIN");
    int saved = 0, failed = 0, tries = 0;
    for (int i = 1; i <= args[2].toInt(); ++i) {
        QString no;
        if (mode == QLatin1String("note") || mode == QLatin1String("oldnote")) {
            const QString table = mode == QLatin1String("note") ? QStringLiteral("Inv_AR") : QStringLiteral("Inv_Penjualan");
            const QList<clsSystem::NumberTable> series{
                {QStringLiteral("Inv_AR"), QStringLiteral("NoFaktur"), QStringLiteral("Tipe"), QStringLiteral("R")},
                {QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), QStringLiteral("Tipe"), QStringLiteral("R")}};
            if (sys.SaveWithNewNumber(series, QStringLiteral("NK"), no, [&](const QString& n) { return saveNote(table, n); })) {
                ++saved;
            } else {
                ++failed;
                std::fprintf(stderr, "save %d: %d %s\n", i, int(nErrNo), qPrintable(sErrMsg));
            }
            tries += sys.numberTries();
            continue;
        }
        if (mode == QLatin1String("tax")) {
            sys.OpenCnn(cnn);
            if (saveWithTaxRecord(i)) {
                ++saved;
            } else {
                ++failed;
                std::fprintf(stderr, "save %d: %d %s\n", i, int(nErrNo), qPrintable(sErrMsg));
            }
            ++tries;
            continue;
        }
        if (sys.SaveWithNewNumber(QStringLiteral("Inv_Adjust"), QStringLiteral("NoFaktur"), QStringLiteral("AD"), no,
                                  [i](const QString& n) { return saveDocument(n, i); })) {
            ++saved;
        } else {
            ++failed;
            std::fprintf(stderr, "save %d: %d %s\n", i, int(nErrNo), qPrintable(sErrMsg));
        }
        tries += sys.numberTries();
    }
    std::printf("saved %d failed %d tries %d\n", saved, failed, tries);
    return failed == 0 ? 0 : 1;
}
