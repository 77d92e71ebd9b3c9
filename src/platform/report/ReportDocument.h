#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;

namespace report {

class Report;

// A report laid out on pages, ready to paint, print or save as PDF.
//
// Layout: on the first page the report header comes first, then the page header; every further page starts
// with the page header. The page footer sits at the bottom of every page. Groups open with their headers
// (kept on one page with the group's first detail row), rows print their detail bands, groups close with
// their footers, and the report footer follows the last row. When a group runs over onto a new page its
// header prints again at the top (unless the group says repeat=no). A band that does not fit in the rest of
// the page moves to the next page whole; a band taller than a whole page is printed on its own page and runs
// past the bottom. Subreports flow below the band that holds them, row by row, and paginate like the report.
//
// The record sets stay borrowed: they must stay open and unchanged while the document is in use.
class ReportDocument {
public:
    // Lays out the report. Returns null with a message in *error when a record set lacks a field that the
    // template reads.
    static std::unique_ptr<ReportDocument> build(const Report& report, QString* error);
    ~ReportDocument();

    int pageCount() const;
    QSizeF pageSizeMm() const;       // as printed (orientation applied)
    QPageLayout pageLayout() const;  // the template's paper and orientation, without margins
    QString title() const;           // the template's title, else its name

    // Paints one page (0-based) with the paper's top left corner at the painter's origin.
    void paintPage(QPainter& painter, int page, double pixelsPerMm) const;

    bool writePdf(const QString& path, QString* error) const;
    // Prints the page range the printer was given (all pages when none; `currentPage`, 0-based, when the
    // range is the current page). The printer's page layout should be pageLayout() with full-page on.
    bool print(QPrinter& printer, int currentPage, QString* error) const;

private:
    ReportDocument();
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace report
