#include "core/mdlMain.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

#include <QRandomGenerator>

QString RandomNo()
{
    // A single-precision number, as the tag always was; a draw just below 1000 would round up to 1000.
    float r;
    do
        r = float(QRandomGenerator::global()->bounded(1000.0));
    while (r >= 1000.0f);
    QString t = QString::number(r, 'g', 7);
    while (t.size() < 4)
        t.prepend(QLatin1Char('0'));
    return t;
}

QString BankAccountText(const QString& kasId, const QString& mode)
{
    // A read that fails is told, naming the account (the database's text goes to the log): a print must not leave
    // out where to pay without a word.
    const failure::Doing naming(QStringLiteral("Membaca rekening bank ") + kasId.trimmed());
    auto rs = oSystem->OpenRst(*oCnn, QStringLiteral("select * from v_acc_bankaccount where ptid=? and comid=? and kasid=? limit 1"),
                               {sPTID, sLOID, kasId.trimmed()});
    if (!rs->isOpen()) {
        oSystem->TellReadFailure();
        return QString();
    }
    if (rs->RecordCount() == 0)
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    if (mode == QLatin1String("0"))
        out = QStringLiteral("Mohon Pembayaran ditujukan ke rekening : ") + crlf;
    out += rs->text(QStringLiteral("AccName")) + crlf + QStringLiteral("A/C ") + rs->text(QStringLiteral("AccId"))
           + QStringLiteral(" ( ") + rs->text(QStringLiteral("MataUang")) + QStringLiteral(" )") + crlf
           + rs->text(QStringLiteral("BankName")) + crlf + rs->text(QStringLiteral("Kota"));
    return out;
}

QString Replicate(const QString& text, int count) { return count > 0 ? text.repeated(count) : QString(); }
