/*
 * Runs the entry of one sales return, from taking over sale lines to handing a draft to the data
 * class. Lines reach the grid through ticks on the look-up tab or through the picker; both ways
 * end in priceSaleLines, which reads what the sale lines were billed, keeps it in m_billed and has
 * CalcLine fill the money cells. CalcTotal then derives sum, VAT and total from the grid, so it
 * has to follow a change of the lines. The save reads the grid and the bound header boxes after
 * ValidData has passed them. While m_loading is set, the tab and currency handlers do nothing.
 */
#include "sales/frmReturJualIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStock.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowHost.h"
#include "sales/clsReturJual.h"
#include "sales/frmLookReturJual.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <array>

using documents::cellNumber;
using documents::cellText;

namespace {

// On a return line the operator changes the quantity (a number that recomputes the line) and the note.
const QList<DocumentEntryWindow::CellRule>& salesReturnRules()
{
    static const QList<DocumentEntryWindow::CellRule> rules{{frmReturJualIn::cQty, true, true},
                                                           {frmReturJualIn::cKet, true, false}};
    return rules;
}

// The product cell decides whether a row counts as a line: sums, pricing, validation and save pass
// over a row where it is empty.
constexpr int kReturnKey = frmReturJualIn::cProduk;

}  // namespace

frmReturJualIn::frmReturJualIn(QWidget* parent) : DocumentEntryWindowOf(parent)
{
    setObjectName(QStringLiteral("frmReturJualIn"));
    ui::FormBuilder f(this);
    txtEntri[0] = f.text(QStringLiteral("txtEntri0"), QStringLiteral("No Faktur"), 20, true);
    dtpDate = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal"));
    // Has to come before the uses of txtEntri[1] below: the array starts out null and this call
    // fills in the customer's boxes.
    cmdVendor = addPartnerBlock(f, PartnerKind::Customer, txtEntri);
    cboSales = f.combo(QStringLiteral("cboSales"), QStringLiteral("Salesman"));
    // Holds the salesman codes in step with the names in cboSales. The two are joined by index
    // alone, so they must be filled and reordered together.
    cboSalesId = new QComboBox(this);
    cboSalesId->setObjectName(QStringLiteral("cboSalesId"));
    cboSalesId->hide();
    cboUang = f.combo(QStringLiteral("cboUang"), QStringLiteral("Mata Uang"));
    tdbKurs = f.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"));
    txtEntri[11] = f.text(QStringLiteral("txtEntri11"), QStringLiteral("Keterangan"), 200);

    addLinePages(false);
    vsDetail = addTakePage(QStringLiteral("tabLookUp"), QStringLiteral("Look Up"), QStringLiteral("vsDetail"), QStringLiteral("OK"));
    f.addWide(SSTab1);
    declareGrid(VsGrid, {1, false, {}, true, {cProduk, cNama, cUnit, cHarga}});  // the product cells of a pick
    declareGrid(vsDetail, {1, false, {}, true, {}, cNo});  // only the tick box of a sale line changes

    tdbJumlah = f.number(QStringLiteral("tdbJumlah"), QStringLiteral("Jumlah"));
    tdbPPN = f.number(QStringLiteral("tdbPPN"), QStringLiteral("PPN"));
    tdbJlhPPN = new ui::NumericBox(this);
    tdbJlhPPN->setObjectName(QStringLiteral("tdbJlhPPN"));
    f.row(QStringLiteral("Jumlah PPN"), {tdbJlhPPN}, QStringLiteral("lblJlhPPN"));
    tdbTotal = f.number(QStringLiteral("tdbTotal"), QStringLiteral("Total"));
    // These three are results: CalcTotal would overwrite a typed value at the next change of a
    // line.
    for (ui::NumericBox* b : {tdbJumlah, tdbJlhPPN, tdbTotal})
        b->setReadOnly(true);

    // Reached by the keyboard: the picker of the customer's sale lines.
    cmdLookUp = new QPushButton(QStringLiteral("LookUp Stock"), this);
    cmdLookUp->setObjectName(QStringLiteral("cmdLookUp"));
    // Buttons in a dialog are auto-default, so without this Enter in a field could press it and
    // open the picker, whose lines replace those in the grid.
    cmdLookUp->setAutoDefault(false);
    f.row(QString(), {cmdLookUp});

    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    // A new return begins with its customer, whose delivery lines it takes; a stored one at its remarks.
    declare({QStringLiteral("Data Retur Penjualan"), QStringLiteral("INV_RETUR_JUAL"), txtEntri[1], txtEntri[11]});
    using D = clsReturJual::Draft;
    using F = decltype(m_fields);
    // The number has no draft member because SaveData sets it through numberAtSave. The amount has
    // no document member because CalcTotal works it out from the lines, yet it is written to the
    // draft.
    m_fields.bind(txtEntri[0], &clsReturJual::NoFaktur, nullptr, F::Kept)
        .bind(txtEntri[1], &clsReturJual::CUST_ID, &D::custId, F::Empty, F::Trimmed)
        .bind(cboUang, &clsReturJual::CurrencyId, &D::currencyId, F::Home)
        .bind(txtEntri[11], &clsReturJual::Uraian, &D::keterangan)
        .bind(tdbKurs, &clsReturJual::Kurs, &D::rate, F::One)
        .bind(dtpDate, &clsReturJual::Tanggal, &D::date)
        .bind(tdbPPN, &clsReturJual::PPN, &D::pctPPN, F::Vat)
        .bind(tdbJumlah, nullptr, &D::amount, F::Kept);

    txtEntri[0]->installEventFilter(this);
    // Left: the customer's code looks the customer and its salesman up, the VAT percent moves the VAT and the total.
    whenLeft(txtEntri[1], [this] {
        // A box also loses the focus when the window is hidden; the lookup is of no use then.
        if (!isVisible())
            return;
        findPartner(txtEntri[1]->text());
        SelectSalesman(oSystem->CustSalesman(txtEntri[1]->text().trimmed()));
    });
    whenLeft(tdbPPN, [this] {
        // The same sums as in CalcTotal, but from the amount already shown, since a new percent
        // leaves the lines as they are.
        tdbJlhPPN->setValue(documents::vatOf(tdbJumlah->value(), tdbPPN->value(), cboUang->currentText()));
        tdbTotal->setValue(tdbJumlah->value() + tdbJlhPPN->value());
    });

    connectSave(cmdSave, [this] { SaveData(); });
    declareNumberCompletion(txtEntri[0], QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdVendor, &QPushButton::clicked, this,
            [this] { openPartnerPicker([this](bool picked) { customerPicked(picked); }); });
    connect(cmdOk, &QPushButton::clicked, this, &frmReturJualIn::TakeTickedLines);
    connect(cmdLookUp, &QPushButton::clicked, this, &frmReturJualIn::LookUpStock);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmReturJualIn::tabChosen);
    // Fires on the operator's choice only, not on an index set by code. That is why LoadSaleLines
    // and LookUpStock align the two boxes themselves before they ask for the code.
    connect(cboSales, &QComboBox::activated, this, [this](int i) { cboSalesId->setCurrentIndex(i); });
    // Takes the chosen currency's rate at the return's date. Filling the box by code does not fire
    // this signal, so a loaded return keeps its stored rate.
    connect(cboUang, &QComboBox::activated, this, [this](int) {
        if (!m_loading)
            tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
    });
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, &frmReturJualIn::lineBeforeEdit);
    connect(VsGrid, &ui::LineGrid::afterEdit, this, &frmReturJualIn::lineAfterEdit);
    connect(VsGrid, &ui::LineGrid::cellButtonClick, this, [this](int row, int) { openProductPicker(row); });
    // Leaving a row without product (other than from its product cell) empties what was typed into it.
    wipeLinesLeftEmpty(VsGrid, kReturnKey, false, [this](int row) {
        for (int c : {cNo, cNama, cUnit, cQty, cHarga, cPctDisc, cDisc, cJumlah, cKet})
            VsGrid->setTextMatrix(row, c, QString());
    });
    // Enter with no cell edited: over the product's name and over the amount. In an editor: to the next cell.
    setEnterMoves(VsGrid, {{cNama, 1}, {cJumlah, 1}}, {{anyColumn, 1}}, kReturnKey);
    // Delete asks and removes a line; Insert adds none: return lines come from the sale lines only.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] { deleteLine(VsGrid, kReturnKey); }, QStringLiteral("Hapus baris")}, {Qt::Key_Insert, nullptr}});
}

frmReturJualIn::~frmReturJualIn() = default;

void frmReturJualIn::onLoad()
{
    m_stock = std::make_unique<clsStock>();
    // Set around the fills and the tab reset, so that no sale lines or rates are fetched for a
    // half-filled window.
    m_loading = true;
    fillCurrencies(cboUang);
    fillSalesmen(cboSales, cboSalesId);
    // Without this right the rate cannot be typed; choosing a currency still sets it.
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    showAmounts(QStringLiteral("INV_AR"));
    SSTab1->setCurrentIndex(0);
    m_loading = false;
}

void frmReturJualIn::SelectSalesman(const QString& id) { selectSalesman(cboSales, cboSalesId, id); }

QString frmReturJualIn::salesmanId() const { return salesmanCode(cboSales, cboSalesId); }

void frmReturJualIn::loadDocument(bool existing)
{
    m_loading = true;
    loadHeader(existing, m_fields, &clsReturJual::CUST_ID);
    if (existing) {
        // customerPicked compares with this code to decide whether the lines may stay.
        m_loadedCustomer = m_data->CUST_ID;
        m_loadedApprover = m_data->ApproveBy;
        SelectSalesman(m_data->SalesId);
        // A return another operator approved is changed by its approver only.
        if (cmdSave->isEnabled() && !m_data->ApproveBy.isEmpty() && m_data->ApproveBy != oSystem->userid)
            cmdSave->setEnabled(false);
    } else {
        // Emptied so that nothing of an earlier return is carried over. With no loaded customer,
        // picking one with a code always empties the lines.
        m_loadedCustomer.clear();
        m_loadedApprover.clear();
        offerNumber(txtEntri[0], QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), QStringLiteral("RJ"));
    }
    // The number of a stored return is its key, and LoadLines reads the lines by what stands in
    // this box, so it is locked.
    txtEntri[0]->setReadOnly(existing);
    SSTab1->setCurrentIndex(0);
    m_loading = false;
    // Comes last, since the lines are read by the number in the header, and CalcTotal needs the
    // VAT percent and the currency loaded with it.
    LoadLines();
}

void frmReturJualIn::LoadLines()
{
    m_data->OpenDataDtl(isNew() ? QString() : txtEntri[0]->text(), false);
    // If the lines cannot be shown, the totals are left alone and not worked out from an
    // incomplete grid.
    if (!showGrid(m_data, VsGrid, m_data->ListFields()))
        return;
    if (isNew())
        VsGrid->setRows(1);  // a new return starts without lines, whatever the number holds
    CalcTotal();
}

void frmReturJualIn::emptyLines()
{
    // Row 0 is the heading and lines start at row 1, so one row means no lines.
    VsGrid->setRows(1);
    CalcTotal();
}

void frmReturJualIn::linesChanged() { CalcTotal(); }

void frmReturJualIn::customerPicked(bool picked)
{
    if (!picked)
        return;
    showPartner();
    SelectSalesman(oSystem->CustSalesman(txtEntri[1]->text().trimmed()));
    // Other customers' sales cannot be returned here, so a change of customer drops the lines.
    // Picking the loaded customer again keeps them, even if the code differs in case.
    if (txtEntri[1]->text().trimmed().compare(m_loadedCustomer, Qt::CaseInsensitive) != 0)
        emptyLines();
}

// --- the "Look Up" tab and the picker ------------------------------------------------------------------------------

void frmReturJualIn::tabChosen(int tab)
{
    // Tab 1 is "Look Up". Going back to "Detail" needs no reading.
    if (tab != 1 || m_loading)
        return;
    // The sale lines are read by customer and currency, so both are checked before the query.
    if (takePageAllowed(SSTab1, txtEntri[1], cboUang, QStringLiteral("Customer Harus Diisi...!!!")))
        LoadSaleLines();
}

void frmReturJualIn::LoadSaleLines()
{
    cboSalesId->setCurrentIndex(cboSales->currentIndex());
    // The same call LoadLines makes for the return's own lines, now asking for sale lines by
    // customer, currency and salesman. The save works from VsGrid, so lines already taken are not
    // touched by this reading.
    m_data->OpenDataDtl(QString(), true, txtEntri[1]->text().trimmed(), cboUang->currentText(), salesmanId());
    if (!showGrid(m_data, vsDetail, m_data->ListFields()))
        return;
    // The sale lines the return already takes (from the picker or an earlier OK) stand ticked.
    const QSet<QString> taken = takenSaleLines();
    for (int r = 1; r < vsDetail->rows(); ++r)
        vsDetail->setChecked(r, cNo, taken.contains(saleLineKey(vsDetail, r)));
}

// Trims and capitalises the sale number so that both grids give the same key: " rj-12 " with 3
// becomes "RJ-12|3". The bar keeps number and sequence apart; without it A1 with 12 and A11 with 2
// would be equal.
QString frmReturJualIn::saleLineKey(const ui::LineGrid* grid, int row)
{
    return grid->textMatrix(row, cFaktur).trimmed().toUpper() + QLatin1Char('|') + grid->textMatrix(row, cSeq).trimmed();
}

QSet<QString> frmReturJualIn::takenSaleLines() const
{
    QSet<QString> taken;
    for (int r : keyedRows(VsGrid, kReturnKey))
        taken << saleLineKey(VsGrid, r);
    return taken;
}

void frmReturJualIn::TakeTickedLines()
{
    // Closes an open edit first, so that a tick just made is counted below.
    vsDetail->finishEdit();
    // The tab's ticks are the return's sale lines: a line unticked here leaves the return, a ticked one already
    // in it stays as it is (with the quantity typed there), a newly ticked one comes in.
    QSet<QString> ticked, listed;
    // A line can leave the return only if the tab lists it. One that the tab does not show, for
    // example under another salesman, was not unticked by the operator and stays.
    for (int r = 1; r < vsDetail->rows(); ++r) {
        listed << saleLineKey(vsDetail, r);
        if (vsDetail->isChecked(r, cNo))
            ticked << saleLineKey(vsDetail, r);
    }
    const QList<int> keyed = keyedRows(VsGrid, kReturnKey);
    // Goes from the bottom up because a removal shifts the rows beneath: with rows 2 and 4 to
    // drop, removing 2 first would turn 4 into 3.
    for (auto it = keyed.crbegin(); it != keyed.crend(); ++it) {
        const QString key = saleLineKey(VsGrid, *it);
        if (listed.contains(key) && !ticked.contains(key)) {
            // With two rows left, the heading and one line, the line is blanked and its row stays
            // in the grid.
            if (VsGrid->rows() > 2)
                VsGrid->removeRow(*it);
            else
                for (int c = 0; c < VsGrid->cols(); ++c)
                    VsGrid->setTextMatrix(*it, c, QString());
        }
    }
    // Closes the gaps the removals left in the numbering.
    for (int r = 1; r < VsGrid->rows(); ++r)
        if (hasKey(VsGrid, r, kReturnKey))
            VsGrid->setTextMatrix(r, cNo, QString::number(r));
    const QSet<QString> taken = takenSaleLines();
    for (int r : tickedRows(vsDetail, cNo)) {
        if (taken.contains(saleLineKey(vsDetail, r)))
            continue;
        const int last = rowForTakenLine(VsGrid, kReturnKey);
        // Both grids share the Col layout, so cells are copied column by column. cNo is left out
        // because it holds the tick there; cPick and cKet are emptied, so the note starts blank.
        for (int c = cFaktur; c <= cAlias; ++c)
            if (c != cPick)
                VsGrid->setTextMatrix(last, c, vsDetail->textMatrix(r, c));
        for (int c : {cPick, cKet})
            VsGrid->setTextMatrix(last, c, QString());
    }
    // Passes all the lines, but those already in m_billed cost no second reading.
    priceSaleLines(keyedRows(VsGrid, kReturnKey));
    SSTab1->setCurrentIndex(0);
    CalcTotal();
}

void frmReturJualIn::LookUpStock()
{
    // The picker hands its lines over in PickedLines. Slot 0 stays unused, so the loop below
    // starts at 1, and the reset keeps an earlier pick from being taken again.
    PickedLines = QVector<PickedLine>(1);
    cboSalesId->setCurrentIndex(cboSales->currentIndex());
    frmLookReturJual picker(this);
    picker.ShowMe(txtEntri[1]->text().trimmed(), cboUang->currentText(), salesmanId());
    // Leaving the picker without a choice keeps the present lines; the grid is emptied only after
    // this test.
    if (!picker.F_Return)
        return;
    VsGrid->setRows(1);
    for (int i = 1; i < PickedLines.size() && i <= 32767; ++i) {
        const PickedLine& l = PickedLines[i];
        if (l.Qty <= 0)
            continue;
        VsGrid->addRow();
        const int r = VsGrid->rows() - 1;
        VsGrid->setTextMatrix(r, cNo, QString::number(r));
        VsGrid->setTextMatrix(r, cFaktur, l.NoFaktur);
        VsGrid->setTextMatrix(r, cSeq, QString::number(l.SeqNo));
        VsGrid->setTextMatrix(r, cProduk, l.StockId);
        VsGrid->setTextMatrix(r, cNama, l.StockName);
        VsGrid->setTextMatrix(r, cUnit, l.Unit);
        VsGrid->setTextMatrix(r, cGudang, l.WareHouseId);
        VsGrid->setTextMatrix(r, cQty, cellText(l.Qty));
        VsGrid->setTextMatrix(r, cHarga, cellText(l.Harga));
        // The picker's price and amount and these zeros are provisional: priceSaleLines below
        // replaces them. If its reading fails they stay as set here.
        VsGrid->setTextMatrix(r, cPctDisc, QStringLiteral("0"));
        VsGrid->setTextMatrix(r, cDisc, QStringLiteral("0"));
        VsGrid->setTextMatrix(r, cJumlah, cellText(l.Amount));
        VsGrid->setTextMatrix(r, cKet, QString());
    }
    priceSaleLines(keyedRows(VsGrid, kReturnKey));
    CalcTotal();
}

// --- line grid -----------------------------------------------------------------------------------------------------

void frmReturJualIn::lineBeforeEdit(int row, int col, bool* cancel)
{
    if (!allowEdit(VsGrid, salesReturnRules(), row, col, kReturnKey))
        *cancel = true;
}

void frmReturJualIn::lineAfterEdit(int row, int col)
{
    if (col != cQty)
        return;
    // Comes before the pricing, because CalcLine reads the quantity back from the cell's text.
    normaliseNumber(VsGrid, row, cQty);
    // Goes through priceSaleLines and not straight to CalcLine: the lines of a stored return are
    // loaded without their billing, which is then read at the first change of quantity.
    priceSaleLines({row});
}

void frmReturJualIn::priceSaleLines(const QList<int>& rows)
{
    QList<qint64> unread;
    for (int r : rows) {
        // A sequence of 0 means the row has no sale line to ask for. Sequences already known, or
        // met twice in `rows`, are asked for once.
        const qint64 seq = qint64(cellNumber(VsGrid->textMatrix(r, cSeq)));
        if (seq != 0 && !m_billed.contains(seq) && !unread.contains(seq))
            unread << seq;
    }
    // Cleared before the reading, so that IsError tells of this one and not of an older failure.
    nErrNo = 0;
    // What the other returns took of each line (this one's stored lines are its own).
    const auto billed = clsReturJual::billedSaleLines(unread, txtEntri[0]->text());
    // No value means the reading failed. The rows then keep their figures, where CalcLine would
    // take the lines for ones without a sale and price them by percent.
    if (!billed) {
        oSystem->IsError();
        return;
    }
    m_billed.insert(*billed);
    // Includes rows whose billing was known before, since their quantity may have changed.
    for (int r : rows)
        CalcLine(r);
}

void frmReturJualIn::CalcLine(int row)
{
    const double qty = cellNumber(VsGrid->textMatrix(row, cQty));
    // A sale line's units come back at what they were billed, as the save prices them.
    const auto billed = m_billed.constFind(qint64(cellNumber(VsGrid->textMatrix(row, cSeq))));
    // Price, discount and amount all come from the billing and the quantity. The percent cell is
    // left as it is and has no part in the result.
    if (billed != m_billed.cend()) {
        const sales::ReturnedLine r = sales::returnedAt(*billed, qty);
        VsGrid->setTextMatrix(row, cHarga, cellText(r.price));
        VsGrid->setTextMatrix(row, cDisc, cellText(r.discount));
        VsGrid->setTextMatrix(row, cJumlah, cellText(r.amount));
        CalcTotal();
        return;
    }
    // For a row with no billing known, the line is worked out from its own cells: 3 at 10,000 with
    // 10 percent gives a gross of 30,000, a discount of 3,000 and an amount of 27,000.
    const double price = cellNumber(VsGrid->textMatrix(row, cHarga));
    const std::array<double, 1> pct{cellNumber(VsGrid->textMatrix(row, cPctDisc))};
    const documents::LineAmount a = documents::cascadeLine(qty, price, std::span<const double>(pct), documents::Gross::Unrounded);
    VsGrid->setTextMatrix(row, cDisc, cellText(a.discount));
    VsGrid->setTextMatrix(row, cJumlah, cellText(a.amount));
    CalcTotal();
}

void frmReturJualIn::openProductPicker(int row)
{
    // Kept for productPicked, which is told whether something was picked but not for which row.
    m_pickRow = row;
    openStockPicker(m_stock.get(), VsGrid->textMatrix(row, cProduk), QStringLiteral("A"));
}

void frmReturJualIn::productPicked(bool picked)
{
    const int r = m_pickRow;
    // The remembered row must still be a line of the grid; 0 is the heading.
    if (r < 1 || r >= VsGrid->rows())
        return;
    if (picked) {
        productIntoLine(VsGrid, r, m_stock.get());
        VsGrid->setTextMatrix(r, cHarga, cellText(m_stock->HJualA()));
        return;
    }
    keepProductOrClear(VsGrid, r);
}

// Apart from the purchase return's: the VAT as the credit note over the return states it.
void frmReturJualIn::CalcTotal()
{
    // Amounts of 200,000 and 300,000 at 11 percent give a sum of 500,000, a VAT of 55,000 and a
    // total of 555,000. The currency goes along because rupiah VAT is stated in whole rupiah.
    const double sum = keyedSum(VsGrid, cJumlah, kReturnKey);
    tdbJumlah->setValue(sum);
    tdbJlhPPN->setValue(documents::vatOf(sum, tdbPPN->value(), cboUang->currentText()));
    tdbTotal->setValue(tdbJumlah->value() + tdbJlhPPN->value());
}

// --- validation and save -------------------------------------------------------------------------------------------

bool frmReturJualIn::ValidData()
{
    // The checks stop at the first refusal. Those on the window's own boxes come first, the
    // reading of the sale after the lines, and the question to the operator last.
    if (!periodOpen(dtpDate))
        return true;
    if (numberMissing(txtEntri[0]) || partnerMissing(txtEntri[1])
        || currencyRefused(cboUang, QStringLiteral("Mata uang tidak Di boleh kosong...!!!"), tdbKurs))
        return true;
    // Every line returns goods of one sale, the first line's; an emptied row between lines is passed over.
    const QList<int> lines = keyedRows(VsGrid, kReturnKey);
    const QString sale = lines.isEmpty() ? QString() : VsGrid->textMatrix(lines.first(), cFaktur).trimmed();
    int counted = 0;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        if (!hasKey(VsGrid, r, kReturnKey)) {
            // Such a row is not saved, so its amount is set to 0 and no leftover figure stays in
            // view.
            VsGrid->setTextMatrix(r, cJumlah, QStringLiteral("0"));
            continue;
        }
        if (VsGrid->textMatrix(r, cFaktur).trimmed().compare(sale, Qt::CaseInsensitive) != 0)
            return refuse(QStringLiteral("Retur Barang tidak boleh atas faktur penjualan yang tidak sama ...!!!"), VsGrid);
        if (VsGrid->textMatrix(r, cGudang).trimmed().isEmpty())
            return refuseCell(VsGrid, r, cGudang, QStringLiteral("Gudang tidak boleh kosong...!!!"));
        if (cellNumber(VsGrid->textMatrix(r, cQty)) <= 0)
            return refuseCell(VsGrid, r, cQty, QStringLiteral("Qty harus lebih besar dari NOL ...!!!"));
        ++counted;
    }
    // The sale goes back to its own customer only (the customer was found by this code above).
    nErrNo = 0;
    // Without lines there is no sale to look up. nErrNo is then still 0, so the test below passes
    // and the empty return is left to the last call.
    const QString owner = counted > 0 ? clsReturJual::saleCustomer(sale) : QString();
    if (oSystem->IsError())  // the sale could not be read: told as such
        return true;
    if (counted > 0 && owner.compare(txtEntri[1]->text().trimmed(), Qt::CaseInsensitive) != 0)
        return refuse(QStringLiteral("Faktur penjualan ") + sale + QStringLiteral(" bukan milik customer ini ...!!!"), VsGrid);
    return nothingOrNotConfirmed(counted, VsGrid, [this] { CalcTotal(); });
}

void frmReturJualIn::SaveData()
{
    if (ValidData())
        return;
    clsReturJual::Draft d;
    const NumberAtSave number = numberAtSave(txtEntri[0]->text().trimmed());
    d.number = number.number;
    d.previewPrefix = number.previewPrefix;
    // Fills the bound header members. It leaves the number alone, as that box is bound without a
    // draft member, so the one set above stands.
    m_fields.save(d);
    d.salesId = salesmanId();
    d.approvedBy = isNew() ? QString() : m_loadedApprover;
    // The draft takes the figures as they stand in the grid, so the pricing has to be complete by
    // now. Rows without a product are left out.
    for (int r : keyedRows(VsGrid, kReturnKey)) {
        clsReturJual::Line l;
        l.fakturJual = VsGrid->textMatrix(r, cFaktur).trimmed();
        l.fakturSeqNo = qint64(cellNumber(VsGrid->textMatrix(r, cSeq)));
        l.stockId = VsGrid->textMatrix(r, cProduk).trimmed();
        l.unit = VsGrid->textMatrix(r, cUnit);
        l.wareHouseId = VsGrid->textMatrix(r, cGudang);
        l.qty = cellNumber(VsGrid->textMatrix(r, cQty));
        l.harga = cellNumber(VsGrid->textMatrix(r, cHarga));
        l.pctDisc = cellNumber(VsGrid->textMatrix(r, cPctDisc));
        l.jlhDisc = cellNumber(VsGrid->textMatrix(r, cDisc));
        l.amount = cellNumber(VsGrid->textMatrix(r, cJumlah));
        l.batchFaktur = VsGrid->textMatrix(r, cBatchFaktur);
        l.batchNo = VsGrid->textMatrix(r, cBatch);
        l.expDate = documents::cellDate(VsGrid->textMatrix(r, cExpDate));
        l.stockAlias = VsGrid->textMatrix(r, cAlias);
        l.keterangan = VsGrid->textMatrix(r, cKet);
        d.lines << l;
    }
    const DocumentSave::Result r = clsReturJual::SaveReturn(d, isNew());
    if (r == DocumentSave::Result::Saved)
        numberSaved(number, d.number, QStringLiteral("retur"));
    // Not saveDone: after a refused save a number the operator typed stays in the box, only an offered one is renewed.
    if (reportSave(r, QStringLiteral("Retur ini telah diposting atau disetujui, perubahan tidak disimpan...!!!"))) {
        // A new return leaves the window open for the next one, while an edited one closes it with
        // an accepted result.
        if (isNew()) {
            prepareNext();
        } else {
            accept();
        }
    } else if (isNew() && d.number.isEmpty()) {
        offerNumber(txtEntri[0], QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), QStringLiteral("RJ"));
    }
}

#include "moc_frmReturJualIn.cpp"
