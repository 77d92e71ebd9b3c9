#pragma once

#include "platform/ui/EntryWindow.h"
#include "tax/TaxExport.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QTableView;
namespace db {
class Recordset;
}
namespace ui {
class DateBox;
class RecordsetModel;
}

// "Export Faktur Pajak": writes the tax authority's import files (tax::runExport) for the chosen kind, after the
// right of that kind, into the typed folder (default: the SYSTEM/DIREXPORT key of the settings file, else the
// home folder). The grid lists the rows of the last run; under its cursor the buyer's or supplier's tax
// identity in force shows in the three boxes (tax-invoice runs only). Modal.
class frmExportFP : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit frmExportFP(QWidget* parent = nullptr);
    ~frmExportFP() override;
    void ShowMe();

protected:
    void onLoad() override;

private:
    void cmdSave_Click();
    // Runs one export: shows its file names, asks `question` (none when empty), writes, binds the grid.
    void runOne(tax::ExportKind kind, const QString& question);
    void showIdentity();

    QRadioButton* m_option[5] = {};
    ui::DateBox* m_from = nullptr;
    ui::DateBox* m_to = nullptr;
    QLineEdit* m_path = nullptr;
    QLineEdit* m_fileName = nullptr;
    QLineEdit* m_npwp = nullptr;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_address = nullptr;
    QProgressBar* m_bar = nullptr;
    QTableView* m_grid = nullptr;
    std::unique_ptr<db::Recordset> m_list;    // the invoices of the last tax-invoice run
    std::unique_ptr<db::Recordset> m_master;  // the rows of the last master-data run
    ui::RecordsetModel* m_model = nullptr;
};
