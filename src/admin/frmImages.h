#pragma once

#include "platform/ui/EntryWindow.h"

class QLabel;
class QPushButton;
class QScrollBar;
class QFrame;
namespace ui {
class LineGrid;
}

// The pictures of one product ("<product> ( Validation Images ) "), opened modal by the product list: the
// grid lists the pictures by number (name, path) with one empty row below them for the next; the current row's
// picture shows at its natural size in the viewport, moved by the scroll bars in steps of 500 twips. The cell
// button of a row ("...") attaches a picture from a file (the empty row) or replaces the row's picture
// (right 0 of INV_STOCK); Delete removes the current row's picture after a question (right 2). Every change is
// stored at once: the file is checked by loading it as a picture, and the bytes stored are the file's own.
class frmImages : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmImages(QWidget* parent = nullptr);
    ~frmImages() override;

    // Set by the caller before ShowImages: the owner's key (the product id, shown in the caption and used in
    // picture names), its kind ("ST" for products) and the caller's tag (kept only).
    QString F_PayNo, F_Type, F_RndNUmber, F_ID;
    bool F_Return = true;

    // Keeps the product id and shows the window modal; returns when it has closed.
    void ShowImages(const QString& stockId);

    // Stores the file as picture `number` (0: a new picture, numbered at the save) with the name and path of
    // the grid's current row; "Invalid Picture File!" when the file holds no picture. True when stored.
    bool SavePictureToDB(const QString& path, int number);

    // The file dialog's filters, in their order.
    static QStringList fileFilters();

protected:
    void onLoad() override;
    void onUnload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillGrid(int currentNo = 0);
    void showRow(int row);
    void showBytes(const QByteArray& bytes);
    void resetViewport();
    void scrollPicture();
    void attach(int row);
    void deleteCurrent();

    QString m_stockId;
    QString m_chosen;  // the path the last file dialog returned
    int m_savedNo = 0;  // the number the last SavePictureToDB stored
    QList<int> m_storedNos;  // the numbers of the stored pictures the grid lists

    ui::LineGrid* VsGrid = nullptr;
    QFrame* Picture1 = nullptr;
    QLabel* Image1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
};
