/*
 * Connects the goods receipts to the shared registries for cost replay, print rows, window openers
 * and menu entries. The replay knows letter "B" in two forms: receipt by receipt through
 * clsBeli::CheckFIFO, or by month through ReceiptMonthMember. In the month form load() gathers the
 * lines by receipt number, and cost() then makes the layers of one receipt from them without
 * reading its lines again. So load() has to run before cost().
 */
#include "purchasing/BeliMenus.h"

#include "core/Globals.h"
#include "core/MenuRegistry.h"
#include "core/OpenerRegistry.h"
#include "costing/CostReplayRegistry.h"
#include "costing/mdlSysFlow.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/db/Recordset.h"
#include "platform/ui/WindowHost.h"
#include "printing/clsReport.h"
#include "purchasing/clsBeli.h"
#include "purchasing/frmBeli.h"

#include <QHash>

namespace purchasing {

namespace {

// The month form of letter "B": the lines of the month's receipts read once, each receipt's layers made as
// CheckFIFO makes them (through the replay's layer cache).
class ReceiptMonthMember : public CostReplayMonthMember {
public:
    // The range excludes `after` and includes `upTo`: 31 January and 28 February cover February.
    // An invalid `upTo` leaves the end open. Lines are appended, so loading the same dates twice
    // into one object would double them.
    void load(const QDate& after, const QDate& upTo) override
    {
        QString sql = QStringLiteral(
            "select a.NoFaktur, a.TglFaktur, a.Rate, b.StockId, b.WareHouseId, b.BatchNo, b.ExpDate, b.Qty, b.Harga "
            "from Inv_Pembelian a inner join Inv_Pembelian_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID "
            "and a.NoFaktur=b.NoFaktur and a.Tipe=b.Tipe) where a.PTID=? and a.LOID=? and a.Tipe='B' and a.TglFaktur>?");
        QVariantList params{sPTID, sLOID, after};
        if (upTo.isValid()) {
            sql += QStringLiteral(" and a.TglFaktur<=?");
            params << upTo;
        }
        // Lines of different receipts may come mixed in this order; the map sorts them out by
        // number, and each receipt keeps its lines in Seq_No order.
        auto rs = costing::query(sql + QStringLiteral(" order by b.Seq_No"), params);
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // The first line of a receipt creates its entry. The key is in upper case, as in
            // cost(), so the case of a number doesn't matter.
            Receipt& r = m_receipts[rs->text(QStringLiteral("NoFaktur")).toUpper()];
            r.date = rs->value(QStringLiteral("TglFaktur")).toDate();
            costing::LayerLine l;
            l.stockId = rs->text(QStringLiteral("StockId"));
            l.wareHouseId = rs->text(QStringLiteral("WareHouseId"));
            l.batchNo = rs->text(QStringLiteral("BatchNo"));
            const QVariant e = rs->value(QStringLiteral("ExpDate"));
            if (!e.isNull())
                l.expDate = e.toDate();
            l.qty = rs->number(QStringLiteral("Qty"));
            // The line's price times the rate on the receipt's header: 2.5 at a rate of 15000
            // gives 37500.
            l.unitPrice = rs->number(QStringLiteral("Harga")) * rs->number(QStringLiteral("Rate"));
            r.lines.append(l);
        }
    }
    bool cost(const QString& number) override
    {
        // A number that load() did not meet makes no layers and still counts as done.
        const auto it = m_receipts.constFind(number.toUpper());
        if (it != m_receipts.cend() && !it->lines.isEmpty())
            costing::insertLayers(number, QStringLiteral("B"), it->date, costing::LayerRule::Receipt, it->lines);
        return true;
    }

private:
    struct Receipt {
        QDate date;
        QVector<costing::LayerLine> lines;
    };
    QHash<QString, Receipt> m_receipts;
};

}  // namespace

void registerBeliCostMembers()
{
    CostReplayRegistry& replay = CostReplayRegistry::instance();
    replay.add(QStringLiteral("B"), [](const QString& number) { return clsBeli::CheckFIFO(true, number); });
    // The factory makes a new member each time, so no lines carry over from an earlier load.
    replay.addMonthForm(QStringLiteral("B"), [] { return std::make_unique<ReceiptMonthMember>(); });
}

void registerBeliWindows()
{
    registerBeliCostMembers();
    for (const QString& name : {QStringLiteral("Beli"), QStringLiteral("BeliFull")})
        documents::DocumentServices::registerRows(name, [](const QString& number) {
            // The number must be set before the rows are opened. The returned pointer refers to
            // the recordset but shares ownership of the report, which keeps the report alive as
            // long as the rows are in use.
            auto report = std::make_shared<clsReport>();
            report->setFaktur(number);
            report->OpenBeli();
            return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
        });
    // The receipts of one purchase order (the order list's F6): a window per order.
    OpenerRegistry::instance().add(QStringLiteral("frmBeli"), [](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
        const QString order = args.value(QStringLiteral("ORDERNO")).toString();
        // Without an order this shows the same instance as the menu entry.
        if (order.isEmpty()) {
            ui::WindowHost::instance<frmBeli>()->ShowMe();
            return;
        }
        // The prefixed key, such as "order:PO1", keeps an order's window apart from the general
        // list and finds it again when the same order is asked for.
        ui::WindowHost::instance<frmBeli>(QStringLiteral("order:") + order)->ShowOrderBeli(order);
    });
    MenuRegistry::instance().add(QStringLiteral("mnuPembelian"), [] { ui::WindowHost::instance<frmBeli>()->ShowMe(); });
}

}  // namespace purchasing
