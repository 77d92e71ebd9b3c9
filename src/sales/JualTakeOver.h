#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// What a delivery takes over from its sales order, and the small header rules of the entry window, as plain
// functions so that the window and its tests share them. Every query works for the login company and
// location and binds its values.
namespace sales {

// An order line still to deliver. The delivered quantity belongs to the product: every document carrying
// the order's number counts (any kind, posted or not, cancelled or not, the sale being edited included), and
// two order lines of one product are each reduced by all of it.
struct OpenOrderLine {
    QString stockId, unit, alias, gudKet, keterangan;
    double qty = 0;    // ordered less delivered
    double harga = 0;  // the order line's price
    std::array<double, 6> pct{};
};
// An order charge still to bill: billed quantities are grouped by account, description and price, so a
// charge billed at two prices is offered once for each group.
struct OpenOrderCharge {
    QString accId, description, unit;
    double qty = 0;  // ordered less billed in the group
    double harga = 0;
};

// The open lines in the order's line order; false when the query failed (the error in the shared state).
bool openOrderLines(const QString& orderNo, QList<OpenOrderLine>* out);
bool openOrderCharges(const QString& orderNo, QList<OpenOrderCharge>* out);

// The price and six percents a delivery line takes from an order line: as ordered, or for a net-price order
// the percents folded into the price (netOrderPrice) and six zeros.
struct LinePrice {
    double harga = 0;
    std::array<double, 6> pct{};
};
LinePrice orderLinePrice(double harga, const std::array<double, 6>& pct, bool netPrices);

// The cash rule: a customer without terms is a cash customer, whose delivery remark begins with "CASH-"
// (once: a remark that begins with "CASH" already keeps its text; the comparison is exact).
QString cashRemark(int terms, const QString& remark);

// The six percents of the customer's discount scheme for a product; zeros when no row matches, when the
// winning row's scheme no longer exists, or when the product is no active product. No answer when a read
// failed (its error left in the shared error state): the caller keeps the line's percents.
std::optional<std::array<double, 6>> customerPercents(const QString& custId, const QString& stockId);

}  // namespace sales
