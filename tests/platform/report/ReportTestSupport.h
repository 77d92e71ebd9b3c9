#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace report {
class Report;
}

// Helpers of the report tests: record sets without a database, and the text that lands on PDF pages.
namespace reporttest {

using Columns = std::vector<std::pair<QString, db::FieldType>>;

std::unique_ptr<db::Recordset> makeRecordset(const Columns& columns, const std::vector<QVariantList>& rows);

// The folder of the shipped templates.
QString reportsDir();

// Loads a template from text; fails the test on a syntax error.
std::unique_ptr<report::Report> reportFromText(const QString& text, const QString& name = QStringLiteral("t"));
std::unique_ptr<report::Report> reportFromFile(const QString& path);

// Whether the report's template is one of the shipped ones (of reportsDir()).
bool isShipped(const report::Report& report);

// Renders to a PDF in a temporary folder and returns the text of each page (pdftotext -layout), or fails.
// A shipped template fails the test where its pages are unreadable() or miss a name or number its rows hold
// (missingFields()) or its print passes (missingParameters()).
QStringList renderPages(const report::Report& report);
QStringList pdfPages(const QString& pdfPath);

// The non-empty lines of a page with runs of blanks made one blank.
QStringList lines(const QString& pageText);

// What a reader of a printed page would send back, one entry per fault found in its text: an amount printed
// without its format (5 to 14 digits in a row that are no part of a code or number, "18500000", unless the
// digits are those of a text of the data with a letter in it: the postal code of an address), two figures
// printed against each other ("1,125,000.0010.00%"), a VAT rate with no amount ("PPN 11 %"), a date that was
// never set printed as day 00 of year 0 ("00 0"), an empty value in its brackets ("[]") and a number
// run into the word beside it ("4PCS"). Empty when the text reads well.
QStringList unreadable(const QString& pageText, const QStringList& dataTexts = {});

// The texts a report prints from: its rows' text values and its parameters (what unreadable() takes as the
// data's own words).
QStringList dataTexts(const report::Report& report);

// The pages after the first that do not name the document: the number and the partner the report header shows
// (its plain texts of a document number or partner name) must be on every page. One entry per page and value.
QStringList unnamedPages(const report::Report& report, const QStringList& pages);

// Labels printed with nothing after them: a text of a report or page header or a report footer that prints the document's number
// after its label ("Rincian faktur {NoFaktur}") while the rows hold no number; and a field printed in its
// brackets that is empty ("Jumlah ({Currency_Id})" of a row without its currency).
QStringList emptyLabels(const report::Report& report);

// What a reader would miss on the printed text of a report: a partner or product name, a document, invoice,
// order or tax number, or a date printed in a numeric format, that the report's rows hold but that did not reach
// the page. Walks the template's
// texts that print such a field plainly (no condition on the text or its band, no format): a detail text
// must show every row's value, a header the first row's, a footer the last row's. One entry per value missed.
QStringList missingFields(const report::Report& report, const QString& printedText);

// The same for the names and numbers a print passes as parameters (the company's name, the tax invoice's seller
// and buyer, the signer, a note's partner, the tax number): a parameter of such a name whose value is not empty
// and that a text of the template prints plainly must be on the page. One entry per parameter missed.
QStringList missingParameters(const report::Report& report, const QString& printedText);

// The totals of a page that are not the sum of the figures printed above them. A figure is an amount with its
// two decimals ending a line ("10,000,000.00", a deduction "-300,000.00" or "(300,000.00)"); a total is such a
// line labelled "Sub Total", "Total", "Grand Total", "Jumlah" (also "Jumlah tagihan", "Jumlah Harga Jual",
// "Jumlah setelah uang muka", with a currency in brackets, "Rp" or a colon) or "Dasar Pengenaan Pajak". A total
// must be one of: the sum of the figures since the previous total, the previous total with them (a sub total,
// its deductions and VAT to the amount due), or the sum of every figure above that is no total (a grand total
// of the groups). A figure labelled as a deduction (potongan, diskon, uang muka, retur, dikurangi) counts
// negative (by the words of its own column: on the page's lines as laid out, a text a wide gap away, such as a
// return's remark "Retur ..." beside "PPN 11 %", is no label of the figure, nor is anything before the VAT's
// name), a VAT "tidak dipungut" (not collected) not at all; an exchange rate ("Kurs") starts the figures over in the other currency. A total with no figure and
// no total above it states an amount and is taken as the first total; so does every total of a page (or of a
// currency after its rate) without a single figure above 0.
// One entry per total that adds up to none of them.
QStringList wrongTotals(const QString& pageText);

// Two columns printed against each other: a text value of the rows that a detail text prints plainly (a code, a
// unit, a name) and that the page shows only joined to a letter or digit beside it ("ELEKMAJ-00001TV LED").
QStringList runTogether(const report::Report& report, const QString& printedText);

// Words with their boxes (points, from the page's top left), from pdftotext -bbox.
struct Word {
    int page;
    double xMin, yMin, xMax, yMax;
    QString text;
};
std::vector<Word> pdfWords(const QString& pdfPath);

// Text drawn over text: two words of a page whose boxes overlap, one entry per pair ("\"7.5%+2.5%\" is drawn
// over \"2,750,001.00\" on page 1"). The words of one text never overlap (pdftotext keeps a text's letters in
// one word and its lines a line apart); words of two texts whose boxes share more than a sliver in both
// directions are printed over each other.
QStringList overprints(const std::vector<Word>& words);
QStringList overprints(const QString& pdfPath);

}  // namespace reporttest
