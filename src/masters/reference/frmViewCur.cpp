/*
 * Shows the currencies in one grid and, for the selected currency and month, its middle and tax
 * rates in two grids below. The filter button reloads all three grids, while moving to another
 * currency reloads only the two rate grids. New data is read completely before any grid is
 * changed, so a failed read leaves the old display standing. Each grid's model reads from a
 * recordset this window owns, so the recordset must live until the grid has let go of that model.
 */
#include "masters/reference/frmViewCur.h"

#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RecordsetModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

namespace {

// The three grids are for viewing only, so all edit triggers are off.
QTableView* makeGrid(QWidget* parent, const char* name)
{
    auto* g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    ui::Grid::InitGrid(g);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

}  // namespace

frmViewCur::frmViewCur()
{
    setObjectName(QStringLiteral("frmViewCur"));
    setWindowTitle(QStringLiteral("View Currency"));
    auto* grid = new QGridLayout(this);
    vsCur = makeGrid(this, "vsCur");
    grid->addWidget(vsCur, 0, 0, 1, 2);
    auto* bi = new QLabel(QStringLiteral("BI Rate"), this);
    auto* tax = new QLabel(QStringLiteral("Tax Rate"), this);
    grid->addWidget(bi, 1, 0);
    grid->addWidget(tax, 1, 1);
    vsBI = makeGrid(this, "vsBI");
    vsTax = makeGrid(this, "vsTax");
    grid->addWidget(vsBI, 2, 0);
    grid->addWidget(vsTax, 2, 1);
    auto* row = new QHBoxLayout();
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    cmdFind = new QPushButton(QStringLiteral("&Filter"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    row->addWidget(Combo1);
    row->addWidget(Combo2);
    row->addWidget(cmdFind);
    row->addStretch(1);
    grid->addLayout(row, 3, 0, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 2);
    // Changing a combo does not reload by itself; the new period takes effect with this button or
    // with the next change of currency.
    connect(cmdFind, &QPushButton::clicked, this, [this] { ShowRates(); });
}

frmViewCur::~frmViewCur() = default;

void frmViewCur::ShowMe()
{
    ui::ChildWindow::ShowMe();
    // There is a subwindow to maximize only when the form sits in an MDI area.
    if (subWindow())
        subWindow()->showMaximized();
}

void frmViewCur::onLoad()
{
    // The server's date is preferred, with the system object's date as the fallback when it is not
    // valid.
    const QDate today = dServerDate.isValid() ? dServerDate.date() : oSystem->today();
    Combo1->clear();
    for (int m = 1; m <= 12; ++m)
        Combo1->addItem(clsSystem::Str_Zero(m, 2, QStringLiteral("0")));
    Combo2->clear();
    // Offers ten years ending with the current one: in 2024 the list runs from 2015 to 2024.
    for (int y = today.year() - 9; y <= today.year(); ++y)
        Combo2->addItem(QString::number(y));
    // Indexes start at 0, so March, month 3, is entry 2.
    Combo1->setCurrentIndex(today.month() - 1);
    Combo2->setCurrentIndex(Combo2->count() - 1);
    ShowRates();
}

void frmViewCur::onUnload()
{
    // The grids are detached before the recordsets are freed, because their models hold plain
    // pointers into them.
    for (QTableView* g : {vsCur, vsBI, vsTax})
        g->setModel(nullptr);
    m_cur.reset();
    m_mid.reset();
    m_tax.reset();
}

// The first currency is selected again after each reload, whichever one was selected before.
void frmViewCur::ShowRates()
{
    auto cur = oSystem->OpenRst(*oCnn, QStringLiteral("select  Currency_Id, Currency_Desc  from Inv_Currency order by  Currency_Id desc"));
    if (!cur->isOpen()) {
        oSystem->TellReadFailure();
        return;
    }
    // With no currencies the code is empty; the rate queries still run and supply the columns of
    // the two lower grids.
    const QString first = cur->RecordCount() > 0 ? cur->valueAt(0, 0).toString() : QString();
    auto mid = readMidRates(first);
    // The tax read is skipped when the first one failed. The pointer is then null, and the test
    // below stays valid because it checks mid first and stops there.
    auto tax = mid->isOpen() ? readTaxRates(first) : nullptr;
    if (!mid->isOpen() || !tax->isOpen()) {
        oSystem->TellReadFailure();
        return;
    }
    bind(vsCur, m_cur, std::move(cur), {});
    // The first row is made current before the signal is connected, so this selection does not
    // read the rates a second time.
    if (m_cur->RecordCount() > 0)
        vsCur->setCurrentIndex(vsCur->model()->index(0, 0));
    // Binding gave the grid a new selection model, so the connection has to be made again after
    // each reload.
    connect(vsCur->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                if (now.row() != before.row())
                    currencyChanged();
            });
    showRates(std::move(mid), std::move(tax));
}

// Reads both rate lists for the newly selected currency; if either fails, the grids keep the
// previous rates after the message.
void frmViewCur::currencyChanged()
{
    const QString currency = currentCurrency();
    auto mid = readMidRates(currency);
    auto tax = mid->isOpen() ? readTaxRates(currency) : nullptr;
    if (!mid->isOpen() || !tax->isOpen()) {
        oSystem->TellReadFailure();
        return;
    }
    showRates(std::move(mid), std::move(tax));
}

void frmViewCur::showRates(std::unique_ptr<db::Recordset> mid, std::unique_ptr<db::Recordset> tax)
{
    // Formats are matched to columns by position, so they must follow the column order of the
    // select statements.
    bind(vsBI, m_mid, std::move(mid), {QStringLiteral("dd-MM-yyyy"), QStringLiteral("#,##0.00")});
    // The empty third entry leaves NoKMK without a display format.
    bind(vsTax, m_tax, std::move(tax), {QStringLiteral("dd-MM-yyyy"), QStringLiteral("#,##0.00"), QString(), QStringLiteral("dd-MM-yyyy")});
}

// Puts a new recordset into a grid and passes its ownership to the slot. The order matters: the
// grid moves to the new model first, and the slot, which frees the old recordset, is overwritten
// last.
void frmViewCur::bind(QTableView* grid, std::unique_ptr<db::Recordset>& slot, std::unique_ptr<db::Recordset> rs,
                      const QStringList& formats)
{
    // The model keeps the raw pointer; moving the unique_ptr into the slot later does not change
    // that address.
    auto* model = new ui::RecordsetModel(rs.get(), grid);
    QVector<ui::RecordsetModel::Column> cols = model->columns();
    // Stops at the shorter of the two lists, so an empty format list leaves the columns as the
    // model made them.
    for (int i = 0; i < cols.size() && i < formats.size(); ++i) {
        cols[i].format = formats[i];
        // A '#' marks a number format: "#,##0.00" is aligned right, while "dd-MM-yyyy" keeps the
        // model's alignment.
        if (formats[i].contains(QLatin1Char('#')))
            cols[i].alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    model->setColumns(cols);
    QAbstractItemModel* old = grid->model();
    QItemSelectionModel* oldSelection = grid->selectionModel();
    grid->setModel(model);
    // setModel creates a new selection model but does not delete the old one. Deleting it also
    // ends the row-change connection made on it.
    delete oldSelection;
    if (old)
        old->deleteLater();
    slot = std::move(rs);
}

// Gives the code from column 0 of the current row, or an empty string when nothing is loaded or no
// valid row is current.
QString frmViewCur::currentCurrency() const
{
    if (!m_cur || !vsCur->selectionModel())
        return QString();
    const QModelIndex i = vsCur->currentIndex();
    const int row = i.isValid() ? i.row() : -1;
    if (row < 0 || row >= m_cur->RecordCount())
        return QString();
    return m_cur->valueAt(row, 0).toString();
}

// Builds the filter and order shared by both rate queries and replaces the contents of params with
// its values. The values must stay in the order of the question marks: month, year, currency.
QString frmViewCur::periodCondition(const QString& currency, QVariantList* params) const
{
    // Both combos accept typed text, so the number is taken from the text and not from the
    // selected index.
    const int month = int(LeadingNumber(Combo1->currentText()));
    const int year = int(LeadingNumber(Combo2->currentText()));
    *params = {month, year, currency};
    return QStringLiteral(" where month(Curdate)= ? and year(Curdate)= ? and Currency_Id= ? order by Curdate ");
}

std::unique_ptr<db::Recordset> frmViewCur::readMidRates(const QString& currency) const
{
    QVariantList params;
    // periodCondition fills params while the statement is put together, so this line must come
    // before OpenRst uses them.
    const QString sql = QStringLiteral("select  Curdate,ForexRate  ") + QStringLiteral(" from Inv_Mid_Rate ") + periodCondition(currency, &params);
    return oSystem->OpenRst(*oCnn, sql, params);
}

// Works like readMidRates with two more columns; showRates relies on their order for the date
// format of TglKMK.
std::unique_ptr<db::Recordset> frmViewCur::readTaxRates(const QString& currency) const
{
    QVariantList params;
    const QString sql = QStringLiteral("select  Curdate,ForexRate , NoKMK, TglKMK ") + QStringLiteral(" from Inv_Tax_Rate ")
                        + periodCondition(currency, &params);
    return oSystem->OpenRst(*oCnn, sql, params);
}

#include "moc_frmViewCur.cpp"
