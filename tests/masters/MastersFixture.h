#pragma once

#include "DbTest.h"

#include "core/Globals.h"
#include "masters/partners/PartnerLinks.h"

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
        // Linked as the program links: the link and the company's customer row together.
        const QString keepPt = sPTID, keepLo = sLOID;
        sPTID = ptid;
        sLOID = loid;
        const bool linked = PartnerLinks::Link({id}, QStringLiteral("C"));
        sPTID = keepPt;
        sLOID = keepLo;
        ASSERT_TRUE(linked) << sErrMsg.toStdString();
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
