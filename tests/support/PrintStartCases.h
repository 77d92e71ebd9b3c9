#pragma once

#include "FailedReadTold.h"
#include "ScriptedPrompter.h"
#include "WindowDriver.h"

#include "core/Globals.h"
#include "documents/pattern/DocumentListWindow.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Connection.h"
#include "platform/ui/WindowHost.h"

#include <QAction>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// The lists of one side (customers or suppliers) whose prints start alike, and what their faults need: the
// partner (its code renamed away while it is to be missing; its tax identity written as the side needs it), the
// messages, how the error state stands after a tax identity that could not be read, the rights, the tables of
// the lists' documents and one document of the partner in every list.
struct PrintStartSide {
    QString partnerTable, partnerColumn, partnerCode;
    QString partnerMissing, taxMissing;
    bool unreadableTaxClearsError = false;
    std::function<void(bool printRight)> rights = {};
    QStringList documentTables = {};
    std::function<void()> addDocuments = {};
    struct Print {
        const char* name;
        std::function<DocumentListWindow*()> open;  // the list shown
        const char* action;                         // the print's action on the list
        bool tax;                                   // a print that names the partner's tax identity
    };
    QList<Print> prints = {};

    // The receivable side leaves the error state of a failed read as it was; the payable side clears it.
    static PrintStartSide customers(const QString& code)
    {
        return {"Inv_Customer", "Cust_Id", code, "Data Customer tidak temukan...!!!", "Data Pajak Customer tidak ditemukan...!!!", false};
    }
    static PrintStartSide suppliers(const QString& code)
    {
        return {"Inv_Supplier", "Vendor_Id", code, "Data Supplier tidak temukan...!!!", "Data Pajak Supplier tidak ditemukan...!!!", true};
    }
};

// The list `List` shown by its window host, as a print's list.
template <class List>
DocumentListWindow* shownList()
{
    List* list = ui::WindowHost::instance<List>();
    list->ShowMe();
    return list;
}

// Every print of the side met with each fault its start tells: nothing on an empty list, the right's refusal
// without right 4, the partner gone, the partner's table unreadable (the failure told once, never as the partner
// gone), and for a tax print the tax identity missing or unreadable; each time the message (or none) and nothing
// printed.
inline void runPrintStartCases(db::Connection& cnn, ScriptedPrompter& prompter, const PrintStartSide& side)
{
    enum Fault { NoRow, NoRight, NoPartner, PartnerUnreadable, NoTaxIdentity, TaxUnreadable };
    struct Case {
        Fault fault;
        const char* name;
        QStringList messages;
    };
    const Case faults[] = {
        {NoRow, "empty list", {}},
        {NoRight, "no print right", {QStringLiteral("Maaf, anda tidak berhak untuk mencetak data ini...!!!")}},
        {NoPartner, "partner gone", {side.partnerMissing}},
        {PartnerUnreadable, "partner unreadable", {}},
        {NoTaxIdentity, "no tax identity", {side.taxMissing}},
        {TaxUnreadable, "tax identity unreadable", {side.taxMissing}},
    };
    const auto exec = [&cnn](const QString& sql, const QVariantList& params = {}) {
        ASSERT_TRUE(cnn.execute(sql, params)) << sql.toStdString() << "\n" << cnn.errorText().toStdString();
    };
    const QString partnerAway = QStringLiteral("update %1 set %2='%3' where %2='%4'")
                                    .arg(side.partnerTable, side.partnerColumn, side.partnerCode + QLatin1Char('X'), side.partnerCode);
    const QString partnerBack = QStringLiteral("update %1 set %2='%3' where %2='%4'")
                                    .arg(side.partnerTable, side.partnerColumn, side.partnerCode, side.partnerCode + QLatin1Char('X'));
    QList<documents::PrintJob> jobs;
    documents::DocumentServices::setPrinter([&](const documents::PrintJob& job, const db::Recordset*) { jobs << job; });
    for (const PrintStartSide::Print& p : side.prints)
        for (const Case& c : faults) {
            if ((c.fault == NoTaxIdentity || c.fault == TaxUnreadable) && !p.tax)
                continue;
            SCOPED_TRACE(std::string(p.name) + ": " + c.name);
            for (const QString& table : side.documentTables + QStringList{QStringLiteral("Inv_BP_Tax")})
                exec(QStringLiteral("delete from ") + table);
            side.rights(c.fault != NoRight);
            if (c.fault != NoTaxIdentity)
                exec(QStringLiteral("insert into Inv_BP_Tax (BP_Id, FNpwp, FNPPKP, FAtasNama, FAlamat) values (?, '01.234', '9', 'PT Pajak', 'Jl. Pajak 1')"),
                     {side.partnerCode});
            if (c.fault != NoRow)
                side.addDocuments();
            QPointer<DocumentListWindow> list = p.open();
            WindowDriver::settle();
            ASSERT_EQ(list->tdbGrid->model()->rowCount(), c.fault == NoRow ? 0 : 1);
            if (c.fault == NoPartner)
                exec(partnerAway);
            if (c.fault == TaxUnreadable)
                exec(QStringLiteral("alter table Inv_BP_Tax rename to Inv_BP_Tax_Away"));
            if (c.fault == PartnerUnreadable)
                exec(QStringLiteral("alter table %1 rename to %1_Away").arg(side.partnerTable));
            const quint64 before = db::Connection::failureCount();
            nErrNo = 0;
            list->findChild<QAction*>(QString::fromLatin1(p.action))->trigger();
            WindowDriver::settle();
            const int errorAfter = nErrNo;
            if (c.fault == PartnerUnreadable)
                expectFailedReadTold(before, side.partnerTable, prompter.takeTexts());
            nErrNo = 0;
            sErrMsg.clear();
            if (c.fault == TaxUnreadable)
                exec(QStringLiteral("alter table Inv_BP_Tax_Away rename to Inv_BP_Tax"));
            if (c.fault == NoPartner)
                exec(partnerBack);
            if (c.fault == PartnerUnreadable)
                exec(QStringLiteral("alter table %1_Away rename to %1").arg(side.partnerTable));
            EXPECT_EQ(prompter.takeTexts(), c.messages);
            EXPECT_TRUE(jobs.isEmpty());
            jobs.clear();
            if (c.fault == TaxUnreadable) {
                EXPECT_EQ(errorAfter == 0, side.unreadableTaxClearsError) << "the error state after the failed read";
            }
            list->closeWindow();
            WindowDriver::settle();
        }
    documents::DocumentServices::setPrinter(nullptr);
}

}  // namespace testsupport
