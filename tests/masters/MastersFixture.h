#pragma once

#include "DbTest.h"

#include "core/Globals.h"

#include <QVariant>

// The database fixture of the masters' tests: the fixture company on a fresh database of each backend, with
// small helpers that put rows in place the way other subsystems would have written them.
class MastersTest : public testsupport::DbTest {
protected:
    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << sql.toStdString() << "\n" << cnn().errorText().toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    // A partner of the register made a customer of a company and location.
    void addCustomer(const QString& id, const QString& name, const QString& ptid = QStringLiteral("GEN"),
                     const QString& loid = QStringLiteral("K"))
    {
        if (count(QStringLiteral("select count(*) from Inv_BP where BP_Id=?"), {id}) == 0)
            exec(QStringLiteral("insert into Inv_BP (BP_Id, BP_Name) values (?, ?)"), {id, name});
        exec(QStringLiteral("insert into Inv_Vendor (PTID, LOID, BP_Id, BP_Type) values (?, ?, ?, 'C')"), {ptid, loid, id});
    }
    void addProduct(const QString& id, const QString& column, const QString& value)
    {
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, %1) values (?, ?, ?)").arg(column),
             {id, QStringLiteral("Produk ") + id, value});
    }
    // The error state as a window would leave it: nothing captured.
    void expectNoError()
    {
        EXPECT_EQ(nErrNo, 0) << sErrMsg.toStdString();
        nErrNo = 0;
    }
};
