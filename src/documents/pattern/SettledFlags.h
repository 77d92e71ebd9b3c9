#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// A payable document keeps in SettledWhole whether the lines of posted validations naming it settle all of it: the sum of
// their absolute amounts (tax base plus VAT) covers the document's tax base, plus its VAT unless it is free of it, to
// the cent. The ageing open at a day lists a document settled so only when one of those validations is dated after
// the day (by its first cash note, or its own date without one), and finds such validations by their dates; so it
// reads neither the settled documents of the years before the day nor their validation lines.
//
// The flag is worked out in SQL from the rows, never read, changed and written back by the program, so that two
// workstations posting validations of the same document leave it right. Every road that changes which posted lines
// name a document, or the document's amounts, runs one of the statements below inside its own transaction: the save
// and the delete of a validation (before its stored lines go, and after its lines are written), its posting and
// unposting (after the posted flag changed), and the document's own save. A document no validation line names reads
// 0, as a new one is inserted.
namespace settledflag {

struct Statement {
    QString sql;
    QVariantList params;
};

// The tables of one side: the documents (NoFaktur, Tipe, JlhFaktur, PPN, FreePPN, SettledWhole), the validations (PayNo,
// PayDate, Posted) and their lines (PayNo, InvoiceNo, Tipe, Amount, PPN).
struct Tables {
    QString documents, validations, lines;
};
Tables payables();

// Every document the stored lines of validations `payNos` name, worked out again from the lines as stored; with
// `leaving` (a validation's number), that validation's lines counted out: they are about to be removed or
// rewritten.
Statement validations(const Tables& t, const QStringList& payNos, const QString& leaving = QString());
// Document `number` of kind `tipe` worked out again, after its own save.
Statement document(const Tables& t, const QString& tipe, const QString& number);

}  // namespace settledflag
