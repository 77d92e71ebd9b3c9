#include "purchasing/OrderStates.h"

#include "core/Globals.h"
#include "costing/OrderFulfilment.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentServices.h"
#include "printing/clsReport.h"

namespace purchasing {

namespace {

// Runs a step of the fulfilment, turning its failure into the shared error state.
template <class F>
bool guarded(F&& step)
{
    try {
        step();
        return true;
    } catch (const costing::DatabaseError& e) {
        nErrNo = nErrNo ? nErrNo : -1;
        sErrMsg = e.text();
        return false;
    }
}

}  // namespace

void registerPurchasingServices()
{
    using documents::DocumentServices;
    DocumentServices::setStateRecompute([](const QString& kind, const QString& number, bool post) {
        if (kind == QLatin1String("PR"))
            return guarded([&] { costing::RecomputeOrderState(costing::OrderKind::Request, number); });
        if (kind == QLatin1String("OB-PR"))
            return guarded([&] { costing::CloseRequestByPO(number, post); });
        if (kind == QLatin1String("OB"))
            return guarded([&] { costing::RecomputeOrderState(costing::OrderKind::PurchaseOrder, number); });
        return false;
    });
    DocumentServices::setCompleteness([](const QString& kind, const QString& number, bool* ok) {
        bool complete = false;
        const bool read = kind == QLatin1String("OB")
                          && guarded([&] { complete = costing::IsOrderBeliComplete(number); });
        if (ok)
            *ok = read;
        return complete;
    });
    DocumentServices::setRangeRecompute([](const QString& kind, const QDate& from, const QDate& to) {
        costing::CloseOrders(kind, from, to);
    });
    DocumentServices::registerRows(QStringLiteral("OrderBeli"), [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenOrderBeli();
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
}

}  // namespace purchasing
