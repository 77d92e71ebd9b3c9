/*
 * Builds the entry window of a special promotion and moves its values between the boxes and the
 * data class. Bindings made in the constructor show, take and clear each field; onLoad fills the
 * currency list and remembers whether the calling list serves one product. In that mode
 * applyProductMode locks the product box and fills it again after each clearing. Otherwise the
 * product picker fills m_stock, and productPicked copies from it into the boxes.
 */
#include "masters/discounts/frmPromoIn.h"

#include "core/clsSystem.h"
#include "masters/pattern/LookUp.h"
#include "masters/products/frmStock.h"
#include "masters/reference/clsCurrency.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumericBox.h"

#include <QComboBox>
#include <QGridLayout>

#include <tuple>

namespace {
constexpr double kLowest = -99999;
constexpr double kHighest = 999999999999999.0;
const QString kAmount = QStringLiteral("###,###,###,##0.00");
}

frmPromoIn::frmPromoIn()
{
    setObjectName(QStringLiteral("frmPromoIn"));
    setCaptions(QStringLiteral("Tambah Data Special Promo"), QStringLiteral("Edit Data Special Promo"));
    stock = addLookup(QStringLiteral("txtEntri0"), QStringLiteral("Kode Stock :"), {"Inv_Stock_Promo", "StockId"},
                      QStringLiteral("cmdVendor"), QString(), [this] { return dataClass()->ID(); },
                      [this](const QString& v) { dataClass()->setID(v); });
    txtEntri1 = form().text(QStringLiteral("txtEntri1"), QStringLiteral("Nama Stock :"), widthOf({"Inv_Stock_Promo", "StockId"}));
    txtEntri1->setReadOnly(true);
    // This binding has no take: the product's name is shown but not written back to the data
    // class.
    Binding name;
    name.box = txtEntri1;
    name.show = [this] { txtEntri1->setText(dataClass()->Description()); };
    name.clear = [this] { txtEntri1->clear(); };
    addBinding(name);

    dtpDate1 = form().date(QStringLiteral("dtpDate1"), QStringLiteral("Tanggal Mulai Promo :"));
    dtpDate2 = form().date(QStringLiteral("dtpDate2"), QStringLiteral("s/d Tanggal :"));
    // Both dates share one loop over box, getter and setter. The lambdas copy these by value,
    // because the loop variables are gone when a binding runs. A cleared date becomes today, not
    // an empty one.
    for (auto [box, get, set] : {std::tuple{dtpDate1, &clsPromo::Date1, &clsPromo::setDate1},
                                 std::tuple{dtpDate2, &clsPromo::Date2, &clsPromo::setDate2}}) {
        Binding b;
        b.box = box;
        b.show = [this, box, get] { box->setDate((dataClass()->*get)()); };
        b.take = [this, box, set] { (dataClass()->*set)(box->date()); };
        b.clear = [box] { box->setDate(oSystem->today()); };
        addBinding(b);
    }

    cboCur = form().combo(QStringLiteral("cboCur"), QStringLiteral("Currency :"));
    Binding cur;
    cur.box = cboCur;
    cur.show = [this] {
        // Index 0 is the blank entry, used for an empty currency and for one not in the list. With
        // a list of blank, IDR and USD, "USD" gives 2, while "EUR" gives -1 and so 0; isNotValid
        // then refuses to save until a currency is chosen.
        const int at = dataClass()->CurrencyId().isEmpty() ? 0 : cboCur->findText(dataClass()->CurrencyId());
        cboCur->setCurrentIndex(at < 0 ? 0 : at);
    };
    cur.take = [this] { dataClass()->setCurrencyId(cboCur->currentText()); };
    cur.clear = [this] { cboCur->setCurrentIndex(0); };
    addBinding(cur);

    tdbHarga[0] = addNumber(QStringLiteral("tdbHarga0"), QStringLiteral("Harga Reseller :"), kAmount, kLowest, kHighest,
                            [this] { return dataClass()->PRICE(); }, [this](double v) { dataClass()->setPRICE(v); });
    tdbPctDisc[0] = addNumber(QStringLiteral("tdbPctDisc0"), QStringLiteral("Pct Discount :"), kAmount, kLowest, kHighest,
                              [this] { return dataClass()->PCTDISC(); }, [this](double v) { dataClass()->setPCTDISC(v); });
    tdbHarga[1] = addNumber(QStringLiteral("tdbHarga1"), QStringLiteral("User :"), kAmount, kLowest, kHighest,
                            [this] { return dataClass()->UserPRICE(); }, [this](double v) { dataClass()->setUserPRICE(v); });
    tdbPctDisc[1] = addNumber(QStringLiteral("tdbPctDisc1"), QStringLiteral("Pct Discount :"), kAmount, kLowest, kHighest,
                              [this] { return dataClass()->UserPctDisc(); },
                              [this](double v) { dataClass()->setUserPctDisc(v); });
    for (QWidget* pct : {static_cast<QWidget*>(tdbPctDisc[0]), static_cast<QWidget*>(tdbPctDisc[1])}) {
        // The per-cent sign after each percentage box.
        auto* sign = new QLabel(QStringLiteral("%"), this);
        // Asks the grid for the row the box was given and puts the sign in column 2 of that row,
        // so the signs follow if fields are added above.
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        form().rows()->getItemPosition(form().rows()->indexOf(pct), &row, &col, &rowSpan, &colSpan);
        form().rows()->addWidget(sign, row, 2);
    }
    setCodeBox(stock.box);
    setEditFocus(stock.box);
    setExistsText([this] { return QStringLiteral("Duplicate Promo Untuk Stock ID '") + dataClass()->ID() + QLatin1Char('\''); });
    addSaveCancel();

    m_stockPicker.reset(new frmStock());
    // The picker works on m_stock, the same object productPicked reads. Closing it without a pick
    // leaves the boxes as they are.
    connect(stock.button, &QPushButton::clicked, this,
            [this] { m_stockPicker->ShowLookUp(&m_stock, stock.box->text(), QStringLiteral("A")); });
    connect(m_stockPicker.get(), &frmStock::MeClose, this, [this](bool picked) {
        if (picked)
            productPicked();
    });
}

frmPromoIn::~frmPromoIn() = default;

// The blank entry goes in first, as the currency binding and productPicked both rely on its being
// index 0. After a failed read it is the only entry.
void frmPromoIn::fillCurrencies()
{
    cboCur->clear();
    cboCur->addItem(QString());
    clsCurrency currency;
    currency.OpenData();
    if (oSystem->IsError())
        return;
    for (db::Recordset* rs = currency.DataSource(); !currency.Eof(); rs->MoveNext()) {
        currency.GetData();
        cboCur->addItem(currency.ID());
    }
    currency.CloseData();
}

// The list's mode and product are copied here, because the data class's ID can be overwritten
// later through the product box's setter. The currencies must be in the list before the currency
// binding shows a value, or findText falls back to the blank.
void frmPromoIn::onLoad()
{
    DiscountEntryOf::onLoad();
    fillCurrencies();
    m_productMode = dataClass()->LookUp();
    m_productId = m_productMode ? dataClass()->ID() : QString();
    m_seqNo = 0;
}

void frmPromoIn::onFirstActivate()
{
    DiscountEntryOf::onFirstActivate();
    applyProductMode();
}

// Keeps the number of the row being edited, which no box shows; writeData needs it to address the
// same promotion.
void frmPromoIn::readCurrent()
{
    DiscountEntryOf::readCurrent();
    m_seqNo = dataClass()->SEQNO();
}

// Runs after the base class's step in both callers, so the fixed product and its name are what the
// boxes end up with.
void frmPromoIn::applyProductMode()
{
    stock.box->setReadOnly(m_productMode);
    stock.button->setEnabled(!m_productMode);
    if (!m_productMode)
        return;
    stock.box->setText(m_productId);
    // The product's name is looked up: one that cannot be read is told, never left blank as if it had none.
    if (lookUp(m_stock, m_productId) == LookUp::Found)
        txtEntri1->setText(m_stock.STOCKNAME());
}

void frmPromoIn::productPicked()
{
    stock.box->setText(m_stock.StockId());
    txtEntri1->setText(m_stock.STOCKNAME());
    const QString cur = m_stock.JUALCUR().trimmed();
    // The test is > 0, not >= 0: index 0 is the blank entry and -1 means not listed. In either
    // case the currency already chosen stays.
    if (!cur.isEmpty() && cboCur->findText(cur) > 0)
        cboCur->setCurrentIndex(cboCur->findText(cur));
    tdbHarga[0]->setValue(m_stock.HJualA());
    tdbHarga[1]->setValue(m_stock.HJualA());
}

// True stops the save. The question comes last, so it is asked only about complete data, and
// answering no counts as not valid.
bool frmPromoIn::isNotValid()
{
    if (stock.box->text().trimmed().isEmpty()) {
        oSystem->SayAlert(QStringLiteral("Kode Barang tidak boleh kosong...!!!"));
        stock.box->setFocus();
        return true;
    }
    if (cboCur->currentText().trimmed().isEmpty()) {
        oSystem->SayAlert(QStringLiteral("Mata uang tidak boleh kosong...!!!"));
        cboCur->setFocus();
        return true;
    }
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmPromoIn::writeData(bool isNew)
{
    // The fixed product comes from the value kept at load, whatever the data class holds by now.
    if (m_productMode)
        dataClass()->setID(m_productId);
    dataClass()->setSEQNO(m_seqNo);
    dataClass()->UpdateData(isNew);
}

void frmPromoIn::clearForNext()
{
    DiscountEntryOf::clearForNext();
    applyProductMode();
    stock.box->setFocus();
}

// The picker is a window of its own that works on this window's m_stock, so it is closed first.
void frmPromoIn::onUnload()
{
    if (m_stockPicker && m_stockPicker->isOpen())
        m_stockPicker->closeWindow();
    DiscountEntryOf::onUnload();
}

#include "moc_frmPromoIn.cpp"
