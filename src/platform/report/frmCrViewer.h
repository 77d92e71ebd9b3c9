#pragma once

#include "platform/report/ReportService.h"

#include <QDialog>
#include <QImage>

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace report {

class Report;
class ReportDocument;

// The page area of the viewer: one page on a grey ground, drawn at the chosen zoom.
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);
    void setDocument(const ReportDocument* doc);
    void setPage(int page);
    void setPixelsPerMm(double ppm);
    double pixelsPerMm() const { return m_ppm; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize pageSizePx() const;
    const ReportDocument* m_doc = nullptr;
    int m_page = 0;
    double m_ppm = 96 / 25.4;
    QImage m_cache;  // the page at the current zoom
    int m_cachePage = -1;
};

// The report viewer: shows a report maximised and modal, with page navigation, zoom, printing (unless the
// view is preview-only) and export to PDF (by the operator's rights).
class frmCrViewer : public QDialog {
    Q_OBJECT
public:
    explicit frmCrViewer(const ReportHooks& hooks, QWidget* parent = nullptr);
    ~frmCrViewer() override;

    // Lays the report out and shows it modally; returns when the operator closes the window. Returns false,
    // after an alert, when the report cannot be laid out (nothing is shown then).
    bool ShowMe(Report& report, const QString& title, bool previewOnly);

    // Whether the report went to a printer during this showing.
    bool lPrint() const { return m_lPrint; }
    void setLPrint(bool printed) { m_lPrint = printed; }

    int pageCount() const;
    int currentPage() const { return m_page; }  // 0-based
    void setCurrentPage(int page);
    double zoom() const;                         // 1.0 is the paper's real size
    void setZoom(double factor);
    void fitPageWidth();
    void fitWholePage();
    const ReportDocument* document() const { return m_doc.get(); }
    // The report being shown (null outside ShowMe).
    const Report* report() const { return m_report; }

    bool canPrint() const;
    bool canExport() const;
    // The toolbar's print and export buttons: true when the report was printed / saved.
    bool printReport();
    bool exportReport();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Fit { None, Width, Page };
    void buildUi();
    void refresh();
    void applyZoom(double factor, Fit fit);
    void zoomStep(int direction);

    ReportHooks m_hooks;
    std::unique_ptr<ReportDocument> m_doc;
    const Report* m_report = nullptr;
    QString m_reportName;
    bool m_lPrint = false;
    int m_page = 0;
    Fit m_fit = Fit::Width;
    double m_zoom = 1.0;

    QToolButton* m_first = nullptr;
    QToolButton* m_prev = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QToolButton* m_print = nullptr;
    QToolButton* m_export = nullptr;
    QScrollArea* m_scroll = nullptr;
    ReportPageView* m_view = nullptr;
};

}  // namespace report
