/*
 * Shows a laid-out report in a modal window with page navigation, zoom, printing and PDF export.
 * ShowMe builds the document, lends it to the page view by plain pointer, runs the dialog and
 * drops the document when the window closes. Page changes go through setCurrentPage and zoom
 * changes through applyZoom, which update the view and then the toolbar. Pages count from 0 inside
 * and from 1 in the page box. The enabled state of the print and export buttons is also the
 * permission that printReport and exportReport check.
 */
#include "platform/report/frmCrViewer.h"

#include "platform/report/BusyCursor.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

constexpr int kPageMargin = 12;  // grey border around the page, in screen pixels
// Must stay in ascending order: zoomStep takes the first larger or the last smaller entry. The
// last one equals the upper limit in applyZoom.
const double kZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

// The rights module ids of exporting and of previewed delivery notes.
const char* const kExportModule = "INV_EXPORT";
const char* const kPreviewExportModule = "INV_JUAL_SJ";
constexpr int kPrintRight = 4;

}  // namespace

// ---- page view ----

ReportPageView::ReportPageView(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole widget itself, so Qt need not erase the background first. A paint
    // path that skipped that fill would leave stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Keeps the pointer without owning the document, so the owner has to pass null here before freeing
// it. Page number -1 matches no page and forces a new rendering even when the page number stays
// the same.
void ReportPageView::setDocument(const ReportDocument* doc)
{
    m_doc = doc;
    m_cachePage = -1;
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setPage(int page)
{
    if (m_page == page)
        return;
    m_page = page;
    m_cachePage = -1;
    update();
}

// The cached image belongs to the old scale and is dropped. The explicit resize is needed because
// the scroll area is told not to resize its widget.
void ReportPageView::setPixelsPerMm(double ppm)
{
    m_ppm = ppm;
    m_cachePage = -1;
    updateGeometry();
    resize(sizeHint());
    update();
}

// Page size in logical pixels. A4 at 96 dpi and 100% has 3.78 pixels per mm, so 210 x 297 mm gives
// 794 x 1123.
QSize ReportPageView::pageSizePx() const
{
    if (!m_doc)
        return QSize(0, 0);
    const QSizeF mm = m_doc->pageSizeMm();
    return QSize(qRound(mm.width() * m_ppm), qRound(mm.height() * m_ppm));
}

QSize ReportPageView::sizeHint() const { return pageSizePx() + QSize(2 * kPageMargin, 2 * kPageMargin); }

void ReportPageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    if (!m_doc || m_doc->pageCount() == 0)
        return;
    const QSize size = pageSizePx();
    const QPoint origin((width() - size.width()) / 2, kPageMargin);
    // The page is rendered only when the page, scale or document has changed; repaints caused by
    // scrolling reuse the image.
    if (m_cachePage != m_page || m_cache.isNull()) {
        // The image holds device pixels while painting stays in logical ones: at a ratio of 2, a
        // page of 794 x 1123 gets an image of 1588 x 2246 and stays sharp.
        const qreal dpr = devicePixelRatioF();
        m_cache = QImage(size * dpr, QImage::Format_ARGB32_Premultiplied);
        m_cache.setDevicePixelRatio(dpr);
        m_cache.fill(Qt::white);
        QPainter ip(&m_cache);
        m_doc->paintPage(ip, m_page, m_ppm);
        m_cachePage = m_page;
    }
    // A shadow 3 pixels down and to the right; it fits within the border of kPageMargin.
    p.fillRect(QRect(origin + QPoint(3, 3), size), QColor(0, 0, 0, 90));
    p.drawImage(origin, m_cache);
    p.setPen(Qt::black);
    // A one-pixel outline drawn by drawRect reaches one pixel past the rectangle, so it is shrunk
    // to stay on the page.
    p.drawRect(QRect(origin, size).adjusted(0, 0, -1, -1));
}

// ---- viewer ----

frmCrViewer::frmCrViewer(const ReportHooks& hooks, QWidget* parent) : QDialog(parent), m_hooks(hooks)
{
    setObjectName(QStringLiteral("frmCrViewer"));
    setModal(true);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(false);
    buildUi();
}

frmCrViewer::~frmCrViewer() = default;

void frmCrViewer::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    // Adds each button to the row at once, so the order of the calls is the order on the bar.
    // SP_CustomBase stands for "no icon".
    auto button = [&](const char* name, const QString& text, QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(tip);
        if (icon != QStyle::SP_CustomBase)
            b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    m_print = button("cmdPrint", QStringLiteral("Print"), QStyle::SP_DialogOkButton, QStringLiteral("Print (Ctrl+P)"));
    m_export = button("cmdExport", QStringLiteral("Export"), QStyle::SP_DialogSaveButton, QStringLiteral("Export to PDF"));
    row->addSpacing(16);
    m_first = button("cmdFirst", QString(), QStyle::SP_MediaSkipBackward, QStringLiteral("First page (Ctrl+Home)"));
    m_prev = button("cmdPrev", QString(), QStyle::SP_MediaSeekBackward, QStringLiteral("Previous page (Page Up)"));
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("txtPage"));
    m_pageBox->setMinimum(1);
    // Without this, typing 12 would first jump to page 1; now the value is reported when the entry
    // is finished.
    m_pageBox->setKeyboardTracking(false);
    row->addWidget(m_pageBox);
    m_pageCount = new QLabel(bar);
    m_pageCount->setObjectName(QStringLiteral("lblPages"));
    row->addWidget(m_pageCount);
    m_next = button("cmdNext", QString(), QStyle::SP_MediaSeekForward, QStringLiteral("Next page (Page Down)"));
    m_last = button("cmdLast", QString(), QStyle::SP_MediaSkipForward, QStringLiteral("Last page (Ctrl+End)"));
    row->addSpacing(16);
    auto* zoomOut = button("cmdZoomOut", QStringLiteral("\u2212"), QStyle::SP_CustomBase, QStringLiteral("Zoom out (Ctrl+-)"));
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    // Negative data marks the two fit modes, as real zoom factors are positive. applyZoom relies
    // on them being items 0 and 1, with the fixed steps from item 2 on.
    m_zoomBox->addItem(QStringLiteral("Page width"), -1.0);
    m_zoomBox->addItem(QStringLiteral("Whole page"), -2.0);
    for (double z : kZoomSteps)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(qRound(z * 100)), z);
    row->addWidget(m_zoomBox);
    auto* zoomIn = button("cmdZoomIn", QStringLiteral("+"), QStyle::SP_CustomBase, QStringLiteral("Zoom in (Ctrl++)"));
    row->addStretch(1);
    auto* close = button("cmdClose", QStringLiteral("Close"), QStyle::SP_DialogCloseButton, QStringLiteral("Close (Esc)"));
    layout->addWidget(bar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("CRViewer1"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new ReportPageView(m_scroll);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(false);
    layout->addWidget(m_scroll, 1);

    connect(m_print, &QToolButton::clicked, this, [this] { printReport(); });
    connect(m_export, &QToolButton::clicked, this, [this] { exportReport(); });
    connect(m_first, &QToolButton::clicked, this, [this] { setCurrentPage(0); });
    connect(m_prev, &QToolButton::clicked, this, [this] { setCurrentPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setCurrentPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { setCurrentPage(pageCount() - 1); });
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { setCurrentPage(v - 1); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { zoomStep(-1); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { zoomStep(1); });
    // activated comes only from a choice by the user, so the index set by applyZoom does not lead
    // back here.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const double z = m_zoomBox->itemData(index).toDouble();
        if (z == -1.0)
            fitPageWidth();
        else if (z == -2.0)
            fitWholePage();
        else
            setZoom(z);
    });
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* s = new QShortcut(keys, this);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { setCurrentPage(m_page + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { setCurrentPage(m_page - 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { setCurrentPage(0); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { setCurrentPage(pageCount() - 1); });
    shortcut(QKeySequence(QKeySequence::ZoomIn), [this] { zoomStep(1); });
    shortcut(QKeySequence(QKeySequence::ZoomOut), [this] { zoomStep(-1); });
    // The shortcut is separate from the button and would fire even while that is disabled, hence
    // the check.
    shortcut(QKeySequence::Print, [this] {
        if (canPrint())
            printReport();
    });
}

// Blocks until the window is closed. False means that the document could not be built and no
// window was shown; true does not tell whether anything was printed, which m_lPrint records.
bool frmCrViewer::ShowMe(Report& report, const QString& title, bool previewOnly)
{
    m_lPrint = false;
    m_reportName = report.exportName();
    QString error;
    {
        BusyCursor busy;
        m_doc = ReportDocument::build(report, &error);
    }
    if (!m_doc) {
        m_hooks.sayAlert(error);
        return false;
    }
    m_print->setEnabled(!previewOnly);
    // Without an allowAccess hook export stays off. A preview-only report needs the right on both
    // modules.
    bool exportAllowed = m_hooks.allowAccess && m_hooks.allowAccess(QLatin1String(kExportModule), kPrintRight);
    if (exportAllowed && previewOnly)
        exportAllowed = m_hooks.allowAccess(QLatin1String(kPreviewExportModule), kPrintRight);
    m_export->setEnabled(exportAllowed);
    setWindowTitle(title);
    m_page = 0;
    m_view->setDocument(m_doc.get());
    m_view->setPage(0);
    // Only records the mode. The zoom itself is computed by the timer below, once exec runs the
    // event loop and the window has its size.
    m_fit = Fit::Width;
    refresh();
    setWindowState(windowState() | Qt::WindowMaximized);
    QTimer::singleShot(0, this, [this] { applyZoom(m_zoom, m_fit); });
    // exec does not return until the window closes, so this call has to be queued beforehand.
    if (m_hooks.viewerShown)
        QTimer::singleShot(0, this, [this] { m_hooks.viewerShown(*this); });
    m_report = &report;
    exec();
    m_report = nullptr;
    // The view holds a plain pointer to the document and must let go of it before the reset.
    m_view->setDocument(nullptr);
    m_doc.reset();  // the report goes back to its owner with the window
    return true;
}

int frmCrViewer::pageCount() const { return m_doc ? m_doc->pageCount() : 0; }

bool frmCrViewer::canPrint() const { return m_print->isEnabled(); }
bool frmCrViewer::canExport() const { return m_export->isEnabled(); }

void frmCrViewer::setCurrentPage(int page)
{
    if (!m_doc)
        return;
    // Callers may step past either end: Page Down on the last of 5 pages asks for 5 and gets 4.
    page = qBound(0, page, pageCount() - 1);
    // When the box shows another number than the current page, go on, so that refresh corrects it.
    if (page == m_page && m_pageBox->value() == page + 1)
        return;
    m_page = page;
    m_view->setPage(page);
    m_scroll->verticalScrollBar()->setValue(0);
    refresh();
}

void frmCrViewer::refresh()
{
    const int n = pageCount();
    // Changing the range or value would emit valueChanged and call setCurrentPage again from
    // within its own update.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setMaximum(qMax(1, n));
    m_pageBox->setValue(m_page + 1);
    m_pageCount->setText(QStringLiteral("of %1").arg(n));
    m_first->setEnabled(m_page > 0);
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < n - 1);
    m_last->setEnabled(m_page < n - 1);
}

double frmCrViewer::zoom() const { return m_zoom; }

void frmCrViewer::setZoom(double factor) { applyZoom(factor, Fit::None); }
void frmCrViewer::fitPageWidth() { applyZoom(m_zoom, Fit::Width); }
void frmCrViewer::fitWholePage() { applyZoom(m_zoom, Fit::Page); }

// Factor 1 is real size at the screen's logical dpi. With a fit mode and a document the passed
// factor is replaced by a computed one; the mode is kept so that resizeEvent can repeat the fit.
void frmCrViewer::applyZoom(double factor, Fit fit)
{
    m_fit = fit;
    const double screenPpm = logicalDpiX() / 25.4;
    if (m_doc && fit != Fit::None) {
        const QSizeF mm = m_doc->pageSizeMm();
        // The viewport size as if no scroll bars were shown, so the result does not change with
        // bars appearing or vanishing.
        QSize area = m_scroll->maximumViewportSize() - QSize(2 * kPageMargin + 2, 2 * kPageMargin + 2);
        if (fit == Fit::Width)  // the page will be taller than the window: leave room for the scroll bar
            area.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        const double byWidth = area.width() / mm.width();
        const double byHeight = area.height() / mm.height();
        // For A4 in an area of 1000 x 700 pixels, width allows 4.76 pixels per mm and height 2.36.
        // Page width takes the first, about 126% at 96 dpi; whole page takes the smaller, about
        // 62%.
        const double ppm = fit == Fit::Width ? byWidth : qMin(byWidth, byHeight);
        factor = ppm / screenPpm;
    }
    m_zoom = qBound(0.1, factor, 4.0);
    m_view->setPixelsPerMm(m_zoom * screenPpm);
    const QSignalBlocker block(m_zoomBox);
    // A zoom that is neither a fit nor one of the steps leaves -1, which clears the selection.
    int index = fit == Fit::Width ? 0 : (fit == Fit::Page ? 1 : -1);
    if (index < 0)
        for (int i = 2; i < m_zoomBox->count(); ++i)
            if (qFuzzyCompare(m_zoomBox->itemData(i).toDouble(), m_zoom))
                index = i;
    m_zoomBox->setCurrentIndex(index);
}

// Moves to the neighbouring step, also from a fitted zoom: from 1.26 up to 1.5 or down to 1.25.
// The small tolerance keeps rounding from finding the current step again. Beyond the ends the zoom
// stays, but the fit mode is still left.
void frmCrViewer::zoomStep(int direction)
{
    double next = m_zoom;
    if (direction > 0) {
        for (double z : kZoomSteps)
            if (z > m_zoom + 1e-6) {
                next = z;
                break;
            }
    } else {
        // No break here: the steps ascend, so the last match is the nearest smaller one.
        for (double z : kZoomSteps)
            if (z < m_zoom - 1e-6)
                next = z;
    }
    setZoom(next);
}

void frmCrViewer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_fit != Fit::None)
        applyZoom(m_zoom, m_fit);
}

// Returns true and sets m_lPrint only after a successful print; a cancelled choice returns false
// without a message.
bool frmCrViewer::printReport()
{
    if (!m_doc || !canPrint())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_doc->pageLayout());
    // Puts the origin at the corner of the paper instead of at the printer's margins.
    printer.setFullPage(true);
    printer.setDocName(windowTitle().isEmpty() ? m_doc->title() : windowTitle());
    // A missing hook counts as a cancelled choice.
    if (!m_hooks.choosePrinter || !m_hooks.choosePrinter(printer, pageCount(), true, this))
        return false;
    QString error;
    bool printed;
    {
        BusyCursor busy;
        printed = m_doc->print(printer, m_page, &error);
    }
    if (!printed) {
        m_hooks.sayAlert(error);
        return false;
    }
    m_lPrint = true;
    return true;
}

bool frmCrViewer::exportReport()
{
    if (!m_doc || !canExport())
        return false;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The report's own name as a file's: what no file system takes in a name ("s/d", "PO/2026/1") becomes "-".
    QString file = m_reportName;
    // Control characters are replaced too, so "PO/2026/1" is suggested as "PO-2026-1.pdf".
    for (QChar& c : file)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('*') || c == QLatin1Char('?')
            || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|') || c.unicode() < 32)
            c = QLatin1Char('-');
    const QString suggested = QDir(folder).filePath(file.trimmed() + QStringLiteral(".pdf"));
    QString path = m_hooks.chooseExportFile ? m_hooks.chooseExportFile(this, suggested) : QString();
    if (path.isEmpty())
        return false;
    // "out.PDF" is left alone, while "out.v2" becomes "out.v2.pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    bool saved;
    {
        BusyCursor busy;
        saved = m_doc->writePdf(path, &error);
    }
    if (!saved)
        m_hooks.sayAlert(error);
    return saved;
}

}  // namespace report

#include "moc_frmCrViewer.cpp"
