/*
 * Registers the purchasing callbacks with DocumentServices, keyed by document kind or template
 * name. They are thin adapters: states, completeness and date ranges go to the costing functions,
 * print rows to clsReport. The state and completeness callbacks run their work through guarded(),
 * whose result tells whether it succeeded.
 */
#include "purchasing/OrderStates.h"

#include "costing/OrderFulfilment.h"
#include "documents/pattern/DocumentServices.h"
#include "printing/clsReport.h"

namespace purchasing {

void registerPurchasingServices()
{
    using documents::DocumentServices;
    DocumentServices::registerStateRecompute(QStringLiteral("PR"), [](const QString& number, bool) {
        return DocumentServices::guarded([&] { costing::RecomputeOrderState(costing::OrderKind::Request, number); });
    });
    // Only this recompute uses the post flag; the other two work from the number alone.
    DocumentServices::registerStateRecompute(QStringLiteral("OB-PR"), [](const QString& number, bool post) {
        return DocumentServices::guarded([&] { costing::CloseRequestByPO(number, post); });
    });
    DocumentServices::registerStateRecompute(QStringLiteral("OB"), [](const QString& number, bool) {
        return DocumentServices::guarded([&] { costing::RecomputeOrderState(costing::OrderKind::PurchaseOrder, number); });
    });
    DocumentServices::registerCompleteness(QStringLiteral("OB"), [](const QString& number, bool* ok) {
        // Starts as false, so a failed read answers "not complete"; `ok`, which may be null, tells
        // that apart from an order really still open.
        bool complete = false;
        const bool read = DocumentServices::guarded([&] { complete = costing::IsOrderBeliComplete(number); });
        if (ok)
            *ok = read;
        return complete;
    });
    DocumentServices::registerRangeRecompute(QStringLiteral("OB"), [](const QDate& from, const QDate& to) {
        // The first argument selects the kind of document: "1" here for purchase orders, "3" below
        // for requests.
        costing::CloseOrders(QStringLiteral("1"), from, to);
    });
    DocumentServices::registerCompleteness(QStringLiteral("PR"), [](const QString& number, bool* ok) {
        bool complete = false;
        const bool read = DocumentServices::guarded([&] { complete = costing::IsRequestComplete(number); });
        if (ok)
            *ok = read;
        return complete;
    });
    DocumentServices::registerRangeRecompute(QStringLiteral("PR"), [](const QDate& from, const QDate& to) {
        costing::CloseOrders(QStringLiteral("3"), from, to);
    });
    DocumentServices::registerRows(QStringLiteral("OrderBeli"), [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenOrderBeli();
        // The result shares ownership of the report, so the recordset's owner lives as long as the
        // caller holds the rows.
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
    DocumentServices::registerRows(QStringLiteral("OrderBeliReq"), [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        // Differs from "OrderBeli" only in the query it opens; here too the number is set first.
        report->OpenOrderBeliReq();
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
}

}  // namespace purchasing
