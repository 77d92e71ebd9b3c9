/*
 * Lists a product's stock per warehouse in a modal dialog and adds up four quantity columns for
 * the footer. ShowMe creates the data class, onLoad queries it, fills the grid and the sort
 * captions and calls ShowTotals, and onUnload destroys it, so m_data is null between showings. The
 * m_loading flag is raised in onLoad and lowered on first activation, which keeps the filling of
 * the sort box from sorting the list.
 */
#include "costing/frmStockWH.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/ValueFormat.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

frmStockWH::frmStockWH()
{
    setObjectName(QStringLiteral("frmStockWH"));
    auto* top = new QHBoxLayout();
    auto* label = new QLabel(QStringLiteral("&Search :"), this);
    label->setObjectName(QStringLiteral("Label1_0"));
    cboSort = new QComboBox(this);
    cboSort->setObjectName(QStringLiteral("cboSort"));
    txtCari = new QLineEdit(this);
    txtCari->setObjectName(QStringLiteral("txtCari"));
    label->setBuddy(txtCari);
    top->addWidget(label);
    top->addWidget(cboSort);
    top->addWidget(txtCari, 1);
    tdbGrid = new QTableView(this);
    tdbGrid->setObjectName(QStringLiteral("tdbGrid"));
    m_footer = new ui::GridFooter(tdbGrid, this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(tdbGrid, 1);
    box->addWidget(m_footer);
    box->setSpacing(0);
    // Resizable: the grid's columns (the balance last) need more room than a fixed small window gave them.
    setResizable(true);
    resize(ui::ValueFormat::twipsToPixels(10815, this), ui::ValueFormat::twipsToPixels(7755, this));
    // currentIndexChanged also fires when code changes the index, unlike a signal for user choices
    // only; sortChosen therefore checks m_loading and a negative index, which clear() produces.
    connect(cboSort, &QComboBox::currentIndexChanged, this, &frmStockWH::sortChosen);
    connect(txtCari, &QLineEdit::returnPressed, this, &frmStockWH::search);
}

frmStockWH::~frmStockWH() = default;

void frmStockWH::ShowMe(const QString& xStock, const QString& xStockName)
{
    if (!m_data)
        m_data = std::make_unique<clsStockWH>();
    m_data->setStockId(xStock);
    m_stockName = xStockName;
    showModal(false);
}

void frmStockWH::onLoad()
{
    m_loading = true;
    setWindowTitle(QStringLiteral("Product - ") + m_stockName);
    ui::Grid::InitGrid(tdbGrid);
    cboSort->clear();
    m_footer->clear();
    m_data->OpenData();
    // The sort box is already empty here, so sortChosen and search both stop at their index checks
    // while the window stays open without rows.
    if (oSystem->IsError()) {
        tdbGrid->setModel(nullptr);
        return;
    }
    ui::Grid::SetGrid(m_data.get(), tdbGrid, m_data->ListField(), 0);
    for (const ui::GridColumn& c : m_data->ListField())
        if (!c.caption.trimmed().isEmpty())
            cboSort->addItem(c.caption);
    cboSort->setCurrentIndex(0);
    ShowTotals();
}

void frmStockWH::onFirstActivate() { m_loading = false; }

void frmStockWH::onUnload()
{
    if (m_data)
        m_data->CloseData();
    // The grid lets go of its model before the data class behind it is destroyed.
    tdbGrid->setModel(nullptr);
    m_data.reset();
}

void frmStockWH::ShowTotals()
{
    db::Recordset* rs = m_data->DataSource(0);
    double sums[4] = {0, 0, 0, 0};
    const char* fields[4] = {"InitQty", "InQty", "OutQty", "Balance"};
    if (rs->RecordCount() > 0)
        rs->MoveFirst();
    // Walks the recordset itself, so its current row ends up past the last one; sortChosen would
    // return at its Eof check if the row were left there.
    for (; !rs->Eof(); rs->MoveNext())
        for (int i = 0; i < 4; ++i)
            sums[i] += rs->number(QString::fromLatin1(fields[i]));
    m_footer->setText(0, QStringLiteral("Total :"), Qt::AlignLeft);
    // Footer column 0 holds the label, so each sum sits one further right: sums[0], InitQty, goes
    // to column 1 and sums[3], Balance, to column 4. The order of `fields` has to match the grid's
    // columns.
    for (int i = 0; i < 4; ++i)
        m_footer->setText(i + 1, ui::ValueFormat::number(sums[i], QStringLiteral("#,##0.00")));
    // back on the first row, so that the list can be sorted and searched at once
    if (rs->RecordCount() > 0)
        rs->MoveFirst();
}

void frmStockWH::sortChosen(int index)
{
    if (m_loading || index < 0 || !m_data)
        return;
    db::Recordset* rs = m_data->DataSource(0);
    if (!rs || !rs->isOpen() || rs->Eof())
        return;
    ui::Grid::SortData(m_data.get(), m_data->ListField(), cboSort->itemText(index), oSystem->prompter());
    tdbGrid->setFocus();
}

void frmStockWH::search()
{
    // An index below 0 means no caption is chosen, so there is no column to search by.
    if (!m_data || cboSort->currentIndex() < 0)
        return;
    db::Recordset* rs = m_data->DataSource(0);
    if (!rs || !rs->isOpen())
        return;
    ui::Grid::dbSeek(m_data.get(), m_data->ListField(), cboSort->currentText(), txtCari->text());
    tdbGrid->setFocus();
    tdbGrid->viewport()->update();
    txtCari->clear();
}

#include "moc_frmStockWH.cpp"
