/*
 * Builds and runs one query over orders, their lines, the posted documents that serve them and the
 * partner, and shows the result in a grid. The option buttons choose one of two Variant records,
 * which supply the table names, column names and rights, so purchases and sales share one path.
 * query() first lets partnerTyped() bring name and group in line with the typed code, then binds
 * the values in the order historyQuery() places its markers. m_lookedUp ties the name and group
 * boxes to a code; code that changes those boxes must keep it in step.
 */
#include "costing/frmHistory.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/ui/Grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A date as dd/MM/yyyy text, the same on both backends.
QString dmy(const QString& column)
{
    // Pads by putting a zero in front and keeping the last two characters: day 5 gives '05', day
    // 12 gives '012' and then '12'. 5 March 2026 becomes 05/03/2026.
    return QStringLiteral("right('0' || cast(day(%1) as varchar(2)), 2) || '/' || right('0' || cast(month(%1) as varchar(2)), 2)"
                          " || '/' || cast(year(%1) as varchar(4))")
        .arg(column);
}

// What differs between the purchase and the sales query. The table and column names go into the
// SQL as text, so they must stay constants here; typed values travel as bound parameters.
struct Variant {
    const char* orders;
    const char* orderLines;
    const char* docs;
    const char* docLines;
    const char* partner;
    const char* reference;
    const char* viewModule;
    const char* priceModule;
    const char* refusal;
};

const Variant kPurchases{"Inv_Order_Pembelian", "Inv_Order_Pembelian_Detail", "Inv_Pembelian", "Inv_Pembelian_Detail",
                         "Vendor_Id", "RefNo", "INV_BELI", "INV_AP",
                         "Anda Tidak Berhak untuk melihat history harga beli...!!!"};
const Variant kSales{"Inv_Order_Penjualan", "Inv_Order_Penjualan_Detail", "Inv_Penjualan", "Inv_Penjualan_Detail",
                     "Customer_Id", "CustRefNo", "INV_JUAL", "INV_AR",
                     "Anda Tidak Berhak untuk melihat history harga penjualan...!!!"};

}  // namespace

QString frmHistory::historyQuery(bool purchases, bool filtered, bool byGroup)
{
    // Joins are all inner, so an order line without a posted document for the same product gives
    // no row, and a line served by two documents gives two. The net price rounds the discount, not
    // the result: 99.99 at 12.5 percent takes off 12.49875, rounded to 12.50, and leaves 87.49.
    // One arg() call fills the eight places together, so their numbers must match the argument
    // order.
    const Variant& v = purchases ? kPurchases : kSales;
    QString sql = QStringLiteral(
        "select a.Order_No as Order_No, %1 as Tanggal, a.Currency_Id as Cur, c.BP_Name as Bisnis_Partner, b.Qty,"
        " dd.Qty as Qty_Faktur, b.Harga, b.PctDisc as Disc, (b.Harga - round(b.Harga * b.PctDisc / 100, 2)) as Harga_Net,"
        " dd.WareHouseId as Gudang, d.NoFaktur, %2 as Tgl_Faktur, a.%3 as Ref_No, c.City"
        " from %4 a inner join %5 b on (a.PTID = b.PTID and a.LOID = b.LOID and a.Order_No = b.Order_No)"
        " inner join %6 d on (b.PTID = d.PTID and b.LOID = d.LOID and b.Order_No = d.Order_No)"
        " inner join %7 dd on (d.PTID = dd.PTID and d.LOID = dd.LOID and d.NoFaktur = dd.NoFaktur and d.Tipe = dd.Tipe"
        " and b.StockId = dd.StockId)"
        " inner join Inv_BP c on (c.BP_Id = a.%8)"
        " where a.PTID = ? and a.LOID = ? and d.Posted = 1 and b.StockId = ?")
                      .arg(dmy(QStringLiteral("a.Tgl_Order")), dmy(QStringLiteral("d.TglFaktur")),
                           QString::fromLatin1(v.reference), QString::fromLatin1(v.orders), QString::fromLatin1(v.orderLines),
                           QString::fromLatin1(v.docs), QString::fromLatin1(v.docLines), QString::fromLatin1(v.partner));
    // The filter comes last, which makes its marker the fourth, after company, location and
    // product. query() adds its value under the same two flags; both places must change together.
    if (filtered)
        sql += byGroup ? QStringLiteral(" and c.BP_Group = ?") : QStringLiteral(" and a.%1 = ?").arg(QString::fromLatin1(v.partner));
    // Sorts on the date column itself, since the selected Tanggal is text and would sort by day
    // first: 31/01/2026 would come before 05/03/2026.
    return sql + QStringLiteral(" order by a.Tgl_Order desc limit 100");
}

frmHistory::frmHistory()
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("History"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    optBeli = new QRadioButton(QStringLiteral("Pembelian"), this);
    optBeli->setObjectName(QStringLiteral("optBeli"));
    OptJual = new QRadioButton(QStringLiteral("Penjualan"), this);
    OptJual->setObjectName(QStringLiteral("OptJual"));
    chkGroup = new QCheckBox(QStringLiteral("Filter With Group Relation"), this);
    chkGroup->setObjectName(QStringLiteral("chkGroup"));
    const int maxLength[3] = {20, 50, 50};
    for (int i = 0; i < 3; ++i) {
        txtEntri[i] = new QLineEdit(this);
        txtEntri[i]->setObjectName(QStringLiteral("txtEntri%1").arg(i));
        txtEntri[i]->setMaxLength(maxLength[i]);
    }
    // Name and group are filled only by the picker or the lookup, so the operator cannot type a
    // group that does not belong to the code.
    txtEntri[1]->setReadOnly(true);
    txtEntri[2]->setReadOnly(true);
    cmdVendor = new QPushButton(QStringLiteral("---"), this);
    cmdVendor->setObjectName(QStringLiteral("cmdVendor"));
    btnClear = new QPushButton(QStringLiteral("C"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    cmdGO = new QPushButton(QStringLiteral("&GO"), this);
    cmdGO->setObjectName(QStringLiteral("cmdGO"));
    tdbGrid = new QTableView(this);
    tdbGrid->setObjectName(QStringLiteral("tdbGrid"));

    auto* row1 = new QHBoxLayout();
    row1->addWidget(optBeli);
    row1->addWidget(OptJual);
    row1->addWidget(chkGroup);
    row1->addWidget(txtEntri[2]);
    row1->addStretch();
    auto* row2 = new QHBoxLayout();
    row2->addWidget(new QLabel(QStringLiteral("Bisnis Partner :"), this));
    row2->addWidget(txtEntri[0]);
    row2->addWidget(cmdVendor);
    row2->addWidget(btnClear);
    row2->addWidget(txtEntri[1], 1);
    row2->addWidget(cmdGO);
    auto* box = new QVBoxLayout(this);
    box->addLayout(row1);
    box->addLayout(row2);
    box->addWidget(tdbGrid, 1);

    connect(cmdGO, &QPushButton::clicked, this, &frmHistory::query);
    connect(cmdVendor, &QPushButton::clicked, this, &frmHistory::pickPartner);
    connect(btnClear, &QPushButton::clicked, this, &frmHistory::clearPartner);
    connect(txtEntri[0], &QLineEdit::editingFinished, this, &frmHistory::partnerTyped);
}

frmHistory::~frmHistory() = default;

void frmHistory::ShowMe(const QString& stockId)
{
    // Stored before the window is shown, because onLoad runs the query with this product.
    m_stockId = stockId;
    ChildWindow::ShowMe();
}

// Starts each load on sales with the group filter ticked and no partner. m_lookedUp is emptied
// together with the boxes, so partnerTyped() finds the empty code already settled and the first
// query runs unfiltered without a partner read.
void frmHistory::onLoad()
{
    OptJual->setChecked(true);
    chkGroup->setChecked(true);
    for (QLineEdit* e : txtEntri)
        e->clear();
    m_lookedUp.clear();
    ui::Grid::InitGrid(tdbGrid);
    query();
}

void frmHistory::onUnload()
{
    // The grid lets go of its model before the record set shown through it is destroyed.
    tdbGrid->setModel(nullptr);
    m_data.rs.reset();
}

void frmHistory::query()
{
    const bool purchases = optBeli->isChecked();
    const Variant& v = purchases ? kPurchases : kSales;
    if (!oSystem->AllowOrRefuse(QString::fromLatin1(v.viewModule), 3, QString::fromLatin1(v.refusal)))
        return;
    // A partner that could not be read leaves the list as it was: no list is drawn for a group not known.
    if (!partnerTyped())
        return;
    const QString code = txtEntri[0]->text().trimmed();
    const bool filtered = !code.isEmpty();
    const bool byGroup = chkGroup->isChecked();
    QVariantList params{sPTID, sLOID, m_stockId};
    // The group was brought up to date by partnerTyped() just above, so it belongs to the code in
    // the box even when that was typed a moment ago.
    if (filtered)
        params << (byGroup ? txtEntri[2]->text() : code);
    sSQL = historyQuery(purchases, filtered, byGroup);
    auto rs = oSystem->OpenRst(*oCnn, sSQL, params);
    // Returning here keeps the former rows and record set, as nothing of the grid has been touched
    // yet.
    if (oSystem->IsError() || !rs || !rs->isOpen())
        return;
    const QString money = QStringLiteral("#,##0.00");
    m_data.layout = {
        {QStringLiteral("Order_No"), QStringLiteral("Order_No"), 1500, 0, {}, {}},
        {QStringLiteral("Tanggal"), QStringLiteral("Tanggal"), 1000, 0, {}, {}},
        {QStringLiteral("Cur"), QStringLiteral("Cur"), 500, 0, {}, {}},
        {QStringLiteral("Bisnis_Partner"), QStringLiteral("Bisnis_Partner"), 2000, 0, {}, {}},
        {QStringLiteral("Qty"), QStringLiteral("Qty"), 1000, 1, money, {}},
        {QStringLiteral("Qty_Faktur"), QStringLiteral("Qty_Faktur"), 1000, 1, money, {}},
        {QStringLiteral("Harga"), QStringLiteral("Harga"), 1500, 1, money, {}},
        {QStringLiteral("Disc"), QStringLiteral("Disc"), 500, 1, money, {}},
        {QStringLiteral("Harga_Net"), QStringLiteral("Harga_Net"), 1500, 1, money, {}},
        {QStringLiteral("Gudang"), QStringLiteral("Gudang"), 1000, 0, {}, {}},
        {QStringLiteral("NoFaktur"), QStringLiteral("NoFaktur"), 1500, 0, {}, {}},
        {QStringLiteral("Tgl_Faktur"), QStringLiteral("Tgl_Faktur"), 1000, 0, {}, {}},
        {QStringLiteral("Ref_No"), QStringLiteral("Ref_No"), 1500, 0, {}, {}},
        {QStringLiteral("City"), QStringLiteral("City"), 1500, 0, {}, {}},
    };
    // The order matters: the assignment below destroys the former record set, so the grid must be
    // detached from it first and bound to the new one afterwards.
    tdbGrid->setModel(nullptr);
    m_data.rs = std::move(rs);
    ui::Grid::SetGrid(&m_data, tdbGrid, m_data.layout, 0);
    const bool prices = oSystem->AllowAccess(QString::fromLatin1(v.priceModule), 5, false);
    // Counted from 0 in the layout above, 6 is Harga, 7 Disc and 8 Harga_Net. Moving or inserting
    // a column before them means changing these bounds, or prices would show without the right.
    // Hidden columns also get a fixed width mode, so they are not resizable by hand.
    for (int c = 6; c <= 8; ++c) {
        tdbGrid->setColumnHidden(c, !prices);
        tdbGrid->horizontalHeader()->setSectionResizeMode(c, prices ? QHeaderView::Interactive : QHeaderView::Fixed);
    }
}

void frmHistory::pickPartner()
{
    // The answer arrives through a callback, and the window may be gone by then; the QPointer
    // turns null in that case and the answer is dropped.
    QPointer<frmHistory> self(this);
    OpenerRegistry::instance().open(QStringLiteral("frmBP"), {{QStringLiteral("find"), txtEntri[0]->text()}},
                                    [self](bool picked, const QVariantMap& values) {
                                        if (!self || !picked)
                                            return;
                                        self->txtEntri[0]->setText(values.value(QStringLiteral("BP_Id")).toString());
                                        self->txtEntri[1]->setText(values.value(QStringLiteral("BP_Name")).toString());
                                        self->txtEntri[2]->setText(values.value(QStringLiteral("BP_Group")).toString());
                                        // Marks the picked code as looked up, so partnerTyped()
                                        // does not read again what the picker has just supplied.
                                        self->m_lookedUp = self->txtEntri[0]->text().trimmed();
                                    });
}

// Returns true when the boxes agree with the code, which includes an empty code and one that no
// partner has; only a failed read gives false. It runs both when the code box is left and at the
// start of query(), and the m_lookedUp test makes the second call cost nothing.
bool frmHistory::partnerTyped()
{
    const QString code = txtEntri[0]->text().trimmed();
    if (code == m_lookedUp)
        return true;
    // Emptied before the read, so a failure or an unknown code never leaves the former partner's
    // name and group beside the new code.
    txtEntri[1]->clear();
    txtEntri[2]->clear();
    m_lookedUp.clear();
    if (code.isEmpty())
        return true;
    auto rs = oSystem->OpenRst(*oCnn, QStringLiteral("select BP_Name, BP_Group from Inv_BP where BP_Id = ?"), {code});
    if (!rs || !rs->isOpen()) {
        // Not taken for an unknown partner: looked up again at the next turn, the failure told once for the code
        // (leaving the box for Go reads it twice in one gesture).
        if (code != m_unreadCode)
            oSystem->TellReadFailure();
        nErrNo = 0;
        sErrMsg.clear();
        m_unreadCode = code;
        return false;
    }
    m_unreadCode.clear();
    // Set before the row count is looked at, so an unknown code counts as settled too and is not
    // read again until the text changes.
    m_lookedUp = code;
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        txtEntri[1]->setText(rs->text(QStringLiteral("BP_Name")));
        txtEntri[2]->setText(rs->text(QStringLiteral("BP_Group")));
    }
    return true;
}

// Empties the boxes and m_lookedUp together, keeping them in agreement. The rows stay until the
// next query.
void frmHistory::clearPartner()
{
    txtEntri[0]->clear();
    txtEntri[1]->clear();
    txtEntri[2]->clear();
    m_lookedUp.clear();
}

#include "moc_frmHistory.cpp"
