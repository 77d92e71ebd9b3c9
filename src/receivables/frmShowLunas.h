#pragma once

#include <QDialog>

#include <memory>

class QPushButton;
class QTableView;
class clsShowLunas;
namespace ui {
class DateBox;
class GridFooter;
}  // namespace ui

// The settlement history of one customer or supplier (caption: the partner's code), modal: over the range of
// "Tanggal :" (today to today on opening), the lines of posted validations that settled the partner's documents
// (modes "AR", "AP", with the total of "Jumlah" in the footer) or the item lines of its posted sales ("JUAL") or
// goods receipts ("BELI"). The show button reads the rows again each time.
class frmShowLunas : public QDialog {
    Q_OBJECT
public:
    explicit frmShowLunas(QWidget* parent = nullptr);
    ~frmShowLunas() override;

    // Opens the window modally for the mode and partner; returns when it is closed.
    void ShowMe(const QString& mode, const QString& code);
    // The same without showing it (tests show it themselves).
    void load(const QString& mode, const QString& code);
    // The show button: the rows of the range.
    void ShowRows();

    ui::DateBox* dtpDate = nullptr;
    ui::DateBox* dtpDate2 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTableView* tdbGrid = nullptr;
    ui::GridFooter* footer = nullptr;
    clsShowLunas* data() const { return m_data.get(); }

private:
    std::unique_ptr<clsShowLunas> m_data;
};
