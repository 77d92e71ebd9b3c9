#include "masters/products/frmStockInfo.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/MasterData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormBuilder.h"

#include <QPlainTextEdit>

namespace {

// The note as it is stored: without the empty lines and blanks at its end and the blanks at its start;
// line breaks inside it stay.
QString storedNote(QString text)
{
    while (!text.isEmpty() && (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))
                               || text.endsWith(QLatin1Char(' '))))
        text.chop(1);
    qsizetype b = 0;
    while (b < text.size() && text.at(b) == QLatin1Char(' '))
        ++b;
    return text.mid(b);
}

}  // namespace

frmStockInfo::frmStockInfo()
{
    setObjectName(QStringLiteral("frmStockInfo"));
    setWindowTitle(QStringLiteral("Stock"));
    ui::FormBuilder f(this);
    txtCatatan = new QPlainTextEdit(this);
    txtCatatan->setObjectName(QStringLiteral("txtCatatan"));
    txtCatatan->setMinimumSize(420, 200);
    f.addWide(txtCatatan);
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    cmdCancel = cancel;
    cmdSave->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { saveData(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmStockInfo::ShowMe(const QString& xStockId, const QString& xStockName)
{
    m_stockId = xStockId;
    m_stockName = xStockName;
    showModal(false);
}

void frmStockInfo::onLoad()
{
    setWindowTitle(QStringLiteral("Stock - ") + m_stockName);
    txtCatatan->clear();
    cmdSave->setEnabled(false);
    // The note belongs to the product: a row that holds one, whatever its company and location (a location
    // whose row was made later has none until the next save).
    MasterData::Sql read(" select StockInfo from Inv_Stock_MaxMin where StockId = ");
    read.bind(m_stockId) << " order by case when COALESCE(StockInfo, '') = '' then 1 else 0 end, PTID, LOID LIMIT 1";
    const auto rs = oSystem->OpenRst(*oCnn, read.text, read.params);
    if (oSystem->IsError())
        return;
    if (rs && rs->isOpen() && rs->RecordCount() > 0) {
        rs->MoveFirst();
        txtCatatan->setPlainText(rs->value(0).toString());
    } else {
        MasterData::Sql create(" insert into Inv_Stock_MaxMin (PTID, LOID, StockId, RakNo, MaxQty, MinQty, StockInfo) values (");
        create.bindList({sPTID, sLOID, m_stockId}) << ", '', 0, 0, '')";
        oSystem->Execute(*oCnn, create.text, create.params);
        if (oSystem->IsError())
            return;
    }
    cmdSave->setEnabled(true);
    txtCatatan->setFocus();
}

void frmStockInfo::saveData()
{
    MasterData::Sql sql(" update Inv_Stock_MaxMin set StockInfo = ");
    sql.bind(storedNote(txtCatatan->toPlainText())) << " where StockId = ";
    sql.bind(m_stockId);
    oSystem->Execute(*oCnn, sql.text, sql.params);
    if (oSystem->IsError())
        return;
    setSaved();
    accept();
}

#include "moc_frmStockInfo.cpp"
