#include "admin/frmImages.h"

#include "admin/clsStockImages.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/ValueFormat.h"

#include <QFile>
#include <QSignalBlocker>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

constexpr int kStepTwips = 500;  // one step of a scroll bar
const char* const kStockModule = "INV_STOCK";

enum Column { ColNo = 0, ColName = 1, ColButton = 2, ColPath = 3 };

}  // namespace

frmImages::frmImages(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmImages"));
    setResizable(true);

    VsGrid = new ui::LineGrid(this);
    VsGrid->setObjectName(QStringLiteral("VsGrid"));
    VsGrid->setCols(4);
    VsGrid->setRows(2);
    const struct {
        const char* caption;
        int width;
    } columns[] = {{"No", 500}, {"Images Name", 3500}, {"", 300}, {"Full Path", 5000}};
    for (int c = 0; c < 4; ++c) {
        VsGrid->setTextMatrix(0, c, QString::fromLatin1(columns[c].caption));
        VsGrid->setColWidth(c, columns[c].width);
    }
    VsGrid->setColComboList(ColButton, QStringLiteral("..."));
    VsGrid->setEditable(true);
    VsGrid->installEventFilter(this);
    // Nothing is typed into the grid: the operator only reaches the cell button.
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [](int, int, bool* cancel) { *cancel = true; });
    connect(VsGrid, &ui::LineGrid::cellButtonClick, this, [this](int row, int col) {
        if (col == ColButton)
            attach(row);
    });
    connect(VsGrid, &ui::LineGrid::rowColChange, this, [this](int row, int) { showRow(row); });

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setMinimumSize(320, 240);
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(0, 0);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    for (QScrollBar* bar : {VScroll1, HScroll1}) {
        bar->setRange(0, 0);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        connect(bar, &QScrollBar::valueChanged, this, &frmImages::scrollPicture);
        connect(bar, &QScrollBar::sliderMoved, this, &frmImages::scrollPicture);
    }

    auto* view = new QGridLayout;
    view->addWidget(Picture1, 0, 0);
    view->addWidget(VScroll1, 0, 1);
    view->addWidget(HScroll1, 1, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(VsGrid, 3);
    top->addLayout(view, 2);

    ui::FormBuilder f(this);
    f.layout()->insertLayout(0, top, 1);
    cmdSave = f.button(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = f.button(QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        F_Return = false;
        reject();
    });
}

frmImages::~frmImages() = default;

QStringList frmImages::fileFilters()
{
    return {QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("Jpg (*.jpg)"), QStringLiteral("Jpeg (*.jpeg)"),
            QStringLiteral("Gif (*.gif)"), QStringLiteral("All Files (*.*)")};
}

void frmImages::ShowImages(const QString& stockId)
{
    m_stockId = stockId;
    showModal(false);
}

void frmImages::onLoad()
{
    setWindowTitle(F_PayNo + QStringLiteral(" ( Validation Images ) "));
    m_chosen.clear();
    fillGrid();
}

void frmImages::onUnload()
{
    Image1->clear();
    Image1->resize(0, 0);
}

// The grid from the stored pictures: one row each by number, one empty row below; the row of `currentNo` (or
// the first) is current and its picture shown.
void frmImages::fillGrid(int currentNo)
{
    QList<clsStockImages::Picture> pictures;
    const bool read = clsStockImages(m_stockId).load(pictures);
    VsGrid->setRows(int(pictures.size()) + 2);
    VsGrid->clearCells();
    m_storedNos.clear();
    int current = 1;
    for (int i = 0; i < pictures.size(); ++i) {
        m_storedNos << pictures[i].no;
        const int row = i + 1;
        VsGrid->setTextMatrix(row, ColNo, QString::number(pictures[i].no));
        VsGrid->setTextMatrix(row, ColName, pictures[i].name);
        VsGrid->setTextMatrix(row, ColPath, pictures[i].path);
        if (pictures[i].no == currentNo)
            current = row;
    }
    if (!read)
        oSystem->IsError();
    showBytes(QByteArray());
    VsGrid->select(current, ColName);
    showRow(current);
}

void frmImages::showRow(int row)
{
    if (row < 1 || row >= VsGrid->rows() || VsGrid->textMatrix(row, ColName).isEmpty())
        return;
    nErrNo = 0;
    const QByteArray bytes = clsStockImages(m_stockId).bytes(int(VsGrid->valueMatrix(row, ColNo)));
    if (oSystem->IsError())
        return;
    showBytes(bytes);
}

void frmImages::showBytes(const QByteArray& bytes)
{
    QPixmap pixmap;
    if (!bytes.isEmpty())
        pixmap.loadFromData(bytes);
    if (pixmap.isNull()) {
        Image1->clear();
        Image1->resize(0, 0);
    } else {
        Image1->setPixmap(pixmap);
        Image1->resize(pixmap.size());
    }
    resetViewport();
}

// The bars span what the picture exceeds the viewport by, in whole steps; both back to the top left.
void frmImages::resetViewport()
{
    const int step = std::max(1, ui::ValueFormat::twipsToPixels(kStepTwips, this));
    const int across = std::max(0, (Image1->width() - Picture1->width()) / step);
    const int down = std::max(0, (Image1->height() - Picture1->height()) / step);
    for (QScrollBar* bar : {VScroll1, HScroll1}) {
        const QSignalBlocker quiet(bar);
        bar->setValue(0);
    }
    VScroll1->setRange(0, down);
    HScroll1->setRange(0, across);
    Image1->move(0, 0);
}

void frmImages::scrollPicture()
{
    const int step = std::max(1, ui::ValueFormat::twipsToPixels(kStepTwips, this));
    // Widened before multiplying: a picture far larger than any screen still lands where the bars say.
    const qint64 left = -qint64(HScroll1->value()) * step, top = -qint64(VScroll1->value()) * step;
    Image1->move(int(std::clamp<qint64>(left, INT_MIN / 2, 0)), int(std::clamp<qint64>(top, INT_MIN / 2, 0)));
}

void frmImages::resizeEvent(QResizeEvent* event)
{
    ui::EntryWindow::resizeEvent(event);
    if (Image1 && Picture1)
        resetViewport();
}

void frmImages::attach(int row)
{
    if (row < 1 || row >= VsGrid->rows())
        return;
    if (!oSystem->AllowAccess(QLatin1String(kStockModule), 0, true))
        return;
    // Pictures are added one below the other: the row above must hold one (the heading counts as filled).
    if (row > 1 && VsGrid->textMatrix(row - 1, ColName).isEmpty())
        return;
    m_chosen = oSystem->OpenFileBox(QStringLiteral("Open Dialog Box"), fileFilters());
    if (m_chosen.isEmpty()) {
        resetViewport();
        return;
    }
    // A row that shows a stored picture is replaced under its number; any other row adds a picture after the
    // highest number listed (the save draws the number again, under the product's lock).
    const int shown = int(VsGrid->valueMatrix(row, ColNo));
    const bool replace = shown > 0 && m_storedNos.contains(shown);
    const int number = replace ? shown : (m_storedNos.isEmpty() ? 0 : *std::max_element(m_storedNos.begin(), m_storedNos.end())) + 1;

    QImageReader reader(m_chosen);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        oSystem->SayAlert(reader.errorString());
        return;
    }
    showBytes(QByteArray());
    Image1->setPixmap(QPixmap::fromImage(image));
    Image1->resize(image.size());

    VsGrid->setTextMatrix(row, ColNo, QString::number(number));
    VsGrid->setTextMatrix(row, ColName, F_Type + F_PayNo + QLatin1Char('.') + QString::number(number));
    VsGrid->setTextMatrix(row, ColPath, m_chosen);
    VsGrid->select(row, ColButton);
    if (!SavePictureToDB(m_chosen, replace ? number : 0)) {
        oSystem->SayWarning(QStringLiteral("Save was unsuccessful :("), QStringLiteral("Oops!"));
        resetViewport();
        return;
    }
    fillGrid(m_savedNo);
}

bool frmImages::SavePictureToDB(const QString& path, int number)
{
    m_savedNo = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        oSystem->SayAlert(file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        oSystem->SayAlert(file.errorString());
        return false;
    }
    // What is stored is checked itself: the bytes read must load as a picture.
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes)) {
        oSystem->SayWarning(QStringLiteral("Invalid Picture File!"), QStringLiteral("Oops!"));
        return false;
    }
    nErrNo = 0;
    m_savedNo = clsStockImages(m_stockId).save(number, F_Type, F_PayNo, path, bytes);
    if (m_savedNo == 0) {
        oSystem->IsError();
        return false;
    }
    showBytes(bytes);
    return true;
}

void frmImages::deleteCurrent()
{
    if (!oSystem->AllowAccess(QLatin1String(kStockModule), 2, true))
        return;
    const int row = VsGrid->row();
    if (row < 1 || VsGrid->textMatrix(row, ColName).isEmpty())
        return;
    if (!oSystem->AskDialog(QStringLiteral("Delete This Picture information...?")))
        return;
    nErrNo = 0;
    const int no = int(VsGrid->valueMatrix(row, ColNo));
    if (!clsStockImages(m_stockId).remove(no)) {
        oSystem->IsError();
        VsGrid->setFocus();
        return;
    }
    m_storedNos.removeAll(no);
    VsGrid->removeRow(row);
    if (VsGrid->rows() <= 1) {
        VsGrid->setRows(2);
        VsGrid->select(1, ColName);
    }
    showBytes(QByteArray());
    showRow(VsGrid->row());
    VsGrid->setFocus();
}

bool frmImages::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == VsGrid && event->type() == QEvent::KeyPress && !VsGrid->isEditing()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteCurrent();
        return true;
    }
    return ui::EntryWindow::eventFilter(watched, event);
}

#include "moc_frmImages.cpp"
