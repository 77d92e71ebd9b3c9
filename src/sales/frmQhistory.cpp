/*
 * Lists one partner's quotation lines for a date range, each with the quantity that sales orders
 * have taken of it. Opening only sets the default dates and empties the grid; rows are fetched
 * when query runs. The recordset belongs to m_data and the grid reads through it, so each place
 * that frees the recordset detaches the grid's model first.
 */
#include "sales/frmQhistory.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

frmQhistory::frmQhistory()
{
    setObjectName(QStringLiteral("frmQhistory"));
    setWindowTitle(QStringLiteral("Quotation History"));
    for (int i = 0; i < 2; ++i) {
        txtEntri[i] = new QLineEdit(this);
        txtEntri[i]->setObjectName(QStringLiteral("txtEntri%1").arg(i));
    }
    txtEntri[0]->setMaxLength(20);
    // Shows the name that came with a picked partner. The query reads the code from the first box
    // and ignores this one.
    txtEntri[1]->setReadOnly(true);
    cmdVendor = new QPushButton(QStringLiteral("---"), this);
    cmdVendor->setObjectName(QStringLiteral("cmdVendor"));
    dtpDate = new ui::DateBox(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate2 = new ui::DateBox(this);
    dtpDate2->setObjectName(QStringLiteral("dtpDate2"));
    cmdGO = new QPushButton(QStringLiteral("&GO"), this);
    cmdGO->setObjectName(QStringLiteral("cmdGO"));
    tdbGrid = new QTableView(this);
    tdbGrid->setObjectName(QStringLiteral("tdbGrid"));

    auto* partner = new QHBoxLayout();
    partner->addWidget(new QLabel(QStringLiteral("Bisnis Partner :"), this));
    partner->addWidget(txtEntri[0]);
    partner->addWidget(cmdVendor);
    partner->addWidget(txtEntri[1], 1);
    auto* dates = new QHBoxLayout();
    dates->addWidget(new QLabel(QStringLiteral("Date :"), this));
    dates->addWidget(dtpDate);
    dates->addWidget(dtpDate2);
    dates->addWidget(cmdGO);
    dates->addStretch();
    auto* box = new QVBoxLayout(this);
    box->addLayout(partner);
    box->addLayout(dates);
    box->addWidget(tdbGrid, 1);

    connect(cmdGO, &QPushButton::clicked, this, &frmQhistory::query);
    connect(cmdVendor, &QPushButton::clicked, this, &frmQhistory::pickPartner);
}

frmQhistory::~frmQhistory() = default;

// Each opening starts afresh with no partner and no rows. The default range reaches back 30 days
// and includes both ends: opened on 31 March, it runs from 1 March to 31 March.
void frmQhistory::onLoad()
{
    txtEntri[0]->clear();
    txtEntri[1]->clear();
    dtpDate->setDate(oSystem->today().addDays(-30));
    dtpDate2->setDate(oSystem->today());
    ui::Grid::InitGrid(tdbGrid);
    tdbGrid->setModel(nullptr);
    m_data.rs.reset();
}

void frmQhistory::onUnload()
{
    // Detached before the recordset is freed, so the grid is not left with a model over rows that
    // are gone.
    tdbGrid->setModel(nullptr);
    m_data.rs.reset();
}

void frmQhistory::pickPartner()
{
    // The picker may answer after this window has been destroyed. QPointer turns null in that
    // case, and the callback then does nothing.
    QPointer<frmQhistory> self(this);
    OpenerRegistry::instance().open(QStringLiteral("frmBP"), {{QStringLiteral("find"), txtEntri[0]->text()}},
                                    [self](bool picked, const QVariantMap& values) {
                                        if (!self || !picked)
                                            return;
                                        // Code and name are replaced together, so the name shown
                                        // belongs to the picked code. A key absent from the answer
                                        // would leave its box empty.
                                        self->txtEntri[0]->setText(values.value(QStringLiteral("BP_Id")).toString());
                                        self->txtEntri[1]->setText(values.value(QStringLiteral("BP_Name")).toString());
                                    });
}

// Order lines are summed per quotation and product before they are joined, so orders of 3 and 4
// show as one row with 7, not as two rows. The left join keeps lines nobody has ordered, with 0.
// The inner join on the stock table means a line appears only if its product exists there.
void frmQhistory::query()
{
    const QString code = txtEntri[0]->text().trimmed();
    // Checked before the grid is cleared, so a refused request leaves the earlier result on
    // screen. A code of blanks counts as empty because it was trimmed.
    if (code.isEmpty()) {
        oSystem->SayAlert(QStringLiteral("Kode Bisnis partner mesti diisi...!!!"));
        return;
    }
    // What sales orders took of each line: their lines naming the quotation for the same product.
    sSQL = QStringLiteral(
        "select a.Order_No as Quotation, a.Tgl_Order as Tanggal, a.CustRefNo as Reference, b.StockId as Stock_Id, "
        "c.StockName as Stock_Name, b.Qty, coalesce(o.qtyorder,0) as qtyorder, b.Harga, b.Unit "
        "from Inv_Quotation a "
        "inner join Inv_Quotation_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.Order_No=b.Order_No) "
        "inner join Inv_Stock c on (c.StockId=b.StockId) "
        "left join (select d.PTID, d.LOID, d.PRNO, d.StockId, sum(d.Qty) as qtyorder from Inv_Order_Penjualan_Detail d "
        "  where d.PTID=? and d.LOID=? and coalesce(d.PRNO,'')<>'' group by d.PTID, d.LOID, d.PRNO, d.StockId) o "
        "  on (o.PTID=b.PTID and o.LOID=b.LOID and o.PRNO=b.Order_No and o.StockId=b.StockId) "
        "where a.PTID=? and a.LOID=? and a.Tgl_Order>=? and a.Tgl_Order<=? and a.Customer_Id=? "
        "order by a.Order_No desc, b.Seq_No");
    // The old rows go before the new query runs, so they cannot be mistaken for the answer to the
    // boxes as they now stand.
    tdbGrid->setModel(nullptr);
    m_data.rs.reset();
    // The values follow the question marks in the text: the first PTID and LOID pair limits the
    // summed order lines, the second pair the quotations, then come the two dates and the partner
    // code. Moving a condition in the SQL means moving its value here.
    auto rs = oSystem->OpenRst(*oCnn, sSQL, {sPTID, sLOID, sPTID, sLOID, dtpDate->date(), dtpDate2->date(), code});
    // A failed query shows its error and leaves the grid empty.
    if (oSystem->IsError() || !rs || !rs->isOpen())
        return;
    const QString money = QStringLiteral("#,##0.00");
    // The second text of each entry must match a column name in the select. It differs from the
    // heading only for "Qty Order", which reads the alias qtyorder.
    m_data.layout = {
        {QStringLiteral("Quotation"), QStringLiteral("Quotation"), 1500, 0, {}, {}},
        {QStringLiteral("Tanggal"), QStringLiteral("Tanggal"), 1000, 0, QStringLiteral("dd-MM-yyyy"), {}},
        {QStringLiteral("Reference"), QStringLiteral("Reference"), 1500, 0, {}, {}},
        {QStringLiteral("Stock_Id"), QStringLiteral("Stock_Id"), 1500, 0, {}, {}},
        {QStringLiteral("Stock_Name"), QStringLiteral("Stock_Name"), 2500, 0, {}, {}},
        {QStringLiteral("Qty"), QStringLiteral("Qty"), 1200, 1, money, {}},
        {QStringLiteral("Qty Order"), QStringLiteral("qtyorder"), 1200, 1, money, {}},
        {QStringLiteral("Harga"), QStringLiteral("Harga"), 1300, 1, money, {}},
        {QStringLiteral("Unit"), QStringLiteral("Unit"), 1000, 0, {}, {}},
    };
    // Ownership moves to m_data before SetGrid, because DataSource hands the grid a bare pointer
    // from there; the local variable ends with this method.
    m_data.rs = std::move(rs);
    ui::Grid::SetGrid(&m_data, tdbGrid, m_data.layout, 0);
}

#include "moc_frmQhistory.cpp"
