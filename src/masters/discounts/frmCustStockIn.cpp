/*
 * Edits one entry of a customer's product list: a product code, its name for display, and a scheme
 * code. The product can be chosen only for a new entry; for an existing one the window locks it
 * and keeps the code it read. A save first looks up both codes, then asks the user, and finally
 * writes with the customer and product kept by the window. Pickers left open are closed on unload.
 */
#include "masters/discounts/frmCustStockIn.h"

#include "core/clsSystem.h"
#include "masters/discounts/frmSetDisc.h"
#include "masters/products/frmStock.h"
#include "platform/ui/EntryBehaviour.h"

frmCustStockIn::frmCustStockIn()
{
    setObjectName(QStringLiteral("frmCustStockIn"));
    setCaptions(QStringLiteral("Tambah Data"), QStringLiteral("Edit Data"));
    stock = addLookup(QStringLiteral("txtEntri0"), QStringLiteral("Stock Id :"), {"Inv_Customer_Stock", "StockId"},
                      QStringLiteral("cmdStock"), QString(), [this] { return dataClass()->ID(); },
                      [this](const QString& v) { dataClass()->setID(v); });
    txtEntri1 = form().text(QStringLiteral("txtEntri1"), QStringLiteral("Nama Stock :"), widthOf({"Inv_Stock", "StockName"}));
    txtEntri1->setEnabled(false);
    // Bound by hand with only show and clear: the name follows the data object but is not written
    // back to it.
    Binding name;
    name.box = txtEntri1;
    name.show = [this] { txtEntri1->setText(dataClass()->Description()); };
    name.clear = [this] { txtEntri1->clear(); };
    addBinding(name);
    disc = addLookup(QStringLiteral("txtEntri2"), QStringLiteral("Kode Disc :"), {"Inv_Customer_Stock", "Disc_Id"},
                     QStringLiteral("cmdDisc"), QString(), [this] { return dataClass()->Disc_ID(); },
                     [this](const QString& v) { dataClass()->setDisc_ID(v); });
    // Only the product code turns typed letters into capitals.
    ui::EntryBehaviour::setUpperCase(disc.box, false);
    setCodeBox(stock.box);
    // Editing starts in the scheme box because lockKey makes the product box read-only for an
    // existing entry.
    setEditFocus(disc.box);
    setExistsText([this] { return QStringLiteral("Customer Stock ID '") + stock.box->text().trimmed() + QLatin1Char('\''); });
    addSaveCancel();

    m_stockPicker.reset(new frmStock());
    m_discPicker.reset(new frmSetDisc());
    // Connected by hand, not through wirePicker, because this picker takes an extra argument and
    // its result also fills the name box.
    connect(stock.button, &QPushButton::clicked, this,
            [this] { m_stockPicker->ShowLookUp(&m_stock, stock.box->text(), QStringLiteral("A")); });
    connect(m_stockPicker.get(), &frmStock::MeClose, this, [this](bool picked) {
        // A picker closed without a choice leaves the code and name as they were.
        if (!picked)
            return;
        // The picker was given m_stock when it opened, so the chosen product is read from there.
        stock.box->setText(m_stock.StockId());
        txtEntri1->setText(m_stock.STOCKNAME());
    });
    wirePicker(m_discPicker.get(), &m_scheme, disc);
}

frmCustStockIn::~frmCustStockIn() = default;

void frmCustStockIn::onLoad()
{
    DiscountEntryOf::onLoad();
    m_custId = dataClass()->CUST_ID();
    // Emptied so that a product kept from an earlier entry does not stay behind; readCurrent fills
    // it for an existing row.
    m_stockId.clear();
}

void frmCustStockIn::lockKey()
{
    stock.box->setReadOnly(!isNew());
    // The button is disabled along with the box, otherwise the picker could still replace the code
    // of an existing entry.
    stock.button->setEnabled(isNew());
}

void frmCustStockIn::readCurrent()
{
    DiscountEntryOf::readCurrent();
    m_stockId = dataClass()->ID();
}

bool frmCustStockIn::isNotValid()
{
    // The product is checked before the scheme, and the first refused code ends the checks; an
    // empty box is looked up as well, so neither code may be left out.
    if (codeRefused(m_stock.FindData(stock.box->text().trimmed()), QStringLiteral("Kode stock tidak ditemukan...!!!"), stock.box))
        return true;
    if (codeRefused(m_scheme.FindData(disc.box->text().trimmed()), QStringLiteral("Kode Discount tidak ditemukan...!!!"), disc.box))
        return true;
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmCustStockIn::writeData(bool isNew)
{
    dataClass()->setCUST_ID(m_custId);
    // For an existing entry the code kept by readCurrent replaces whatever the data object now
    // holds, so the update goes to the row that was opened. A new entry has no such code and keeps
    // the ID already set.
    if (!isNew)
        dataClass()->setID(m_stockId);
    dataClass()->UpdateData(isNew);
}

void frmCustStockIn::onUnload()
{
    if (m_stockPicker && m_stockPicker->isOpen())
        m_stockPicker->closeWindow();
    if (m_discPicker && m_discPicker->isOpen())
        m_discPicker->closeWindow();
    DiscountEntryOf::onUnload();
}

#include "moc_frmCustStockIn.cpp"
