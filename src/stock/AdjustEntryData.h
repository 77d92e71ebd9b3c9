#pragma once

#include "documents/pattern/DocumentSave.h"
#include "stock/AdjustMath.h"

#include <QDate>
#include <QString>

#include <optional>

// What the stock-document entry window reads and writes, for the login company and location, besides the
// document itself (clsAdjust): what a production order still has open, the lines of a production order or
// result, and the save. Every value is bound. Readers answer false on a database failure, leaving it in the shared error
// state (nErrNo, sErrMsg) for IsError.
namespace adjust {

// The number prefix of a kind: "AD" adjustment, "HP" production output, "PP" every other kind.
QString numberPrefix(const QString& kind);
// The rights module of a kind: "INV_ADJUST", "INV_PAKAI_PRODUKSI" ("R"), "INV_HASIL_PRODUKSI" ("G").
QString rightsModule(const QString& kind);
// The link account a new document of the kind books to: STOCKINTRANSIT ("G"), HPP1 ("R"), else ADJUST.
QString defaultAccount(const QString& kind);

// What production order `order` has open for `product`, leaving out the lines of document `number`: the
// first order line of the product, its quantity less the absolute quantities that the lines of the product on
// every other stock document naming the order take (any kind, posted or not). nullopt when the order has no
// line of the product.
bool openOnOrder(const QString& order, const QString& number, const QString& product, std::optional<double>* open);

// The lines a document of `kind` takes over from production order ("R") or result ("G") `record`, by product:
// for an order each material line with what is still open on it (every stock document naming the order counts,
// this one included once saved); for a result its lines with quantity, value and serial number.
bool productionSource(const QString& kind, const QString& record, QList<SourceLine>* source);

// One document as the entry window saves it.
struct Draft {
    QString kind;
    QString number;  // a new document's preview number; the number saved afterwards
    QDate date;
    QString notes, order, account;
    Lines lines;
};
// Saves the document in one transaction: its stored lines deleted; for production output the result the
// stored header names released (Lock 0); the header inserted (posted 0, the stock link account, the operator,
// the server time) or updated; the lines with a product inserted in grid order (production output only
// those above 0, the others when not 0), "Jumlah" rounded to 2 decimals; for production output the result
// the header now names taken (Lock 1). A new document draws its number on saving (SaveWithNewNumber). A
// changed document is saved only while it is neither posted nor approved: Stale otherwise, nothing written.
DocumentSave::Result saveDraft(Draft& draft, bool isNew);

}  // namespace adjust
