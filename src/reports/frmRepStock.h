#pragma once

#include "reports/ReportCheckList.h"
#include "reports/ReportWindow.h"

#include <QCheckBox>
#include <QListWidget>

// The stock card and stock balance reports: the movements and balances of a product range per warehouse over a
// period, in detail or in one of the summaries, the products over their maximum or under their minimum, and (for
// an operator who may see stock values) the same at cost with a category balance and a tax summary. Every view
// prints the rows of clsStock's stock card builder, whose work table goes when the viewer closes.
class frmRepStock : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepStock();

    std::unique_ptr<reports::ReportSource> source() const override;

    // The views of "Tampil :", in the order of their buttons.
    enum View { Rekap, RekapWarehouse, Detail, Kategori, RekapKategori, MaxQty, MinQty, TaxSummary };

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    void fillLists();
    void valueModeChanged();
    void viewChanged();
    View view() const;
    bool withValues() const;
    // The company list is read only for the quantity views per warehouse and the maximum and minimum lists.
    bool companiesUsed() const;

    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    QLineEdit* txtMerek = nullptr;
    QLineEdit* txtKategori = nullptr;
    reports::ReportCheckList* List1 = nullptr;
    QCheckBox* chkALL = nullptr;
    reports::ReportCheckList* List2 = nullptr;  // company names; their ids in cboComId, row for row
    QComboBox* cboComId = nullptr;
    std::vector<QRadioButton*> optCetak;  // optTanpa, optNilai
    std::vector<QRadioButton*> optView;   // by View
    QCheckBox* ChkHarga = nullptr;
    QCheckBox* chkSaldo = nullptr;
};

// The age of the stock on hand: what is left of every cost layer of the login company and location, with its
// date, batch and expiry, optionally one age band, brand and category, from clsStock's aging builder.
class frmRepUmurstock : public reports::ReportWindow {
    Q_OBJECT
public:
    frmRepUmurstock();

    std::unique_ptr<reports::ReportSource> source() const override;

protected:
    reports::ReportRequest request() const override;
    void loadDefaults() override;

private:
    std::vector<QRadioButton*> optUmur;  // optALL, Option2 .. Option5
    QLineEdit* txtMerek = nullptr;
    QLineEdit* txtKategori = nullptr;
};
