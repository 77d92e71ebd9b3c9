/*
 * Edits one product: the constructor builds the boxes and registers a binding for each bound
 * field, whose show, take and clear steps move values between box and product record. Loading
 * fills the combos and applies the access rights; a combo can select only an id it lists, so the
 * lists must be filled before stored values are shown. Changes of purchase price or margin run the
 * margin rule. On save, isNotValid checks the boxes, draws the code of a new product or settles
 * the set flag of an existing one, and asks for consent; writeData adds the fixed values and
 * stores the record.
 */
#include "masters/products/frmStockIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/MasterList.h"
#include "masters/products/StockCode.h"
#include "masters/reference/clsCurrency.h"
#include "platform/ui/NumericBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A new product's buying and selling currencies start at the home currency.
const QString kHomeCurrency = QStringLiteral("IDR");

// For rows that hold more than one control. The box starts without a parent, so the caller has to
// place it in the form.
ui::NumericBox* numberBox(const QString& name)
{
    auto* box = new ui::NumericBox(nullptr, QStringLiteral("#,##0.00"));
    box->setObjectName(name);
    return box;
}

// The combo is not editable, so its text is always a listed entry or empty; the empty checks in
// isNotValid rely on that.
QComboBox* idCombo(const QString& name)
{
    auto* box = new QComboBox();
    box->setObjectName(name);
    box->setEditable(false);
    return box;
}

// Every id of a master table, in id order.
QStringList ids(const QString& table, const QString& column)
{
    QStringList out;
    // Table and column names cannot be bound as parameters and are joined into the SQL text, so
    // callers must pass fixed names, as fillCombos does.
    const auto rs = oSystem->OpenRst(*oCnn, QStringLiteral(" select ") + column + QStringLiteral(" from ") + table
                                               + QStringLiteral(" order by ") + column);
    // A recordset that did not open gives an empty list; isOpen is tested before the count is
    // read.
    for (int r = 0; rs->isOpen() && r < rs->RecordCount(); ++r)
        out << rs->valueAt(r, 0).toString();
    return out;
}

}  // namespace

// The boxes come first, then the bindings, then the signals. The binding functions ask for
// dataClass() when they run, not when they are registered, so they work on the record current at
// that moment.
frmStockIn::frmStockIn()
{
    setObjectName(QStringLiteral("frmStockIn"));
    setCaptions(QStringLiteral("Add Data Stock"), QStringLiteral("Edit Data Stock"));
    setSaveQuestion(QStringLiteral("Simpan perubahan data stock ini... ?"));
    // The text is built when it is asked for, so it names the code the record holds then.
    setExistsText([this] { return QStringLiteral("Stock ID '") + dataClass()->StockId() + QLatin1Char('\''); });

    ui::FormBuilder& f = form();
    const auto width = [](const char* column) { return widthOf({"Inv_Stock", column}); };
    // The boxes stand in the order the code of a new product is built: category, brand, then the code ("G").
    cboKelompok = f.combo(QStringLiteral("cboKelompok"), QStringLiteral("Kategori"));
    cboMerek = f.combo(QStringLiteral("cboMerek"), QStringLiteral("Merek"));
    txtEntri0 = new QLineEdit();
    txtEntri0->setObjectName(QStringLiteral("txtEntri0"));
    txtEntri0->setMaxLength(width("StockId"));
    cmdGenerate = new QPushButton(QStringLiteral("G"));
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    // In a dialog an auto-default button can be pressed by Enter in another box, which here would
    // draw a code unasked.
    cmdGenerate->setAutoDefault(false);
    f.row(QStringLiteral("No. Produk"), {txtEntri0, cmdGenerate});
    txtEntri1 = f.text(QStringLiteral("txtEntri1"), QStringLiteral("Nama Produk"), width("StockName"));
    chkGroup = f.check(QStringLiteral("chkGroup"), QStringLiteral("Packing / Set"));
    chkGroup->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);  // a click beside it is no tick
    cboTipe = f.combo(QStringLiteral("cboTipe"), QStringLiteral("Tipe"));
    txtEntri3 = f.text(QStringLiteral("txtEntri3"), QStringLiteral("Ukuran / Keterangan"), width("Ukuran"));
    cboUnit = f.combo(QStringLiteral("cboUnit"), QStringLiteral("Satuan"));
    cboBeliCur = idCombo(QStringLiteral("cboBeliCur"));
    tdbHarga = numberBox(QStringLiteral("tdbHarga"));
    f.row(QStringLiteral("Harga Beli Terakhir"), {cboBeliCur, tdbHarga});
    cboJualCur = idCombo(QStringLiteral("cboJualCur"));
    tdbHJual[1] = numberBox(QStringLiteral("tdbHJual1"));
    tdbHJual[0] = numberBox(QStringLiteral("tdbHJual0"));
    f.row(QStringLiteral("Price List"), {cboJualCur, tdbHJual[1], tdbHJual[0]});
    // The margin box is hidden but stays bound: applyMargin reads the stored margin from it, and a
    // save takes it back from there.
    tdbHJual[0]->setVisible(false);
    tdbHJual[3] = f.number(QStringLiteral("tdbHJual3"), QStringLiteral("H.Tokopedia"));
    tdbHJual[5] = f.number(QStringLiteral("tdbHJual5"), QStringLiteral("H. E-Catalog"));
    tdbHJual[7] = f.number(QStringLiteral("tdbHJual7"), QStringLiteral("H. Medan"));
    tdbHJual[9] = f.number(QStringLiteral("tdbHJual9"), QStringLiteral("H. Jakarta"));
    tdbBatas[0] = f.number(QStringLiteral("tdbBatas0"), QStringLiteral("Batas Min"));
    tdbBatas[1] = f.number(QStringLiteral("tdbBatas1"), QStringLiteral("Batas Maks"));
    txtEntri2 = f.text(QStringLiteral("txtEntri2"), QStringLiteral("Rak/Lokasi"), widthOf({"Inv_Stock_MaxMin", "RakNo"}));

    auto* hs = new QGroupBox(QStringLiteral("HS Information"));
    hs->setObjectName(QStringLiteral("fraHS"));
    // A second builder lays these boxes out inside the group, apart from the rows of the main
    // form.
    ui::FormBuilder h(hs);
    txtEntri4 = h.text(QStringLiteral("txtEntri4"), QStringLiteral("HS Code"), width("HSCode"));
    txtEntri5 = h.text(QStringLiteral("txtEntri5"), QStringLiteral("Lartas"), width("HSLartas"));
    txtEntri6 = h.text(QStringLiteral("txtEntri6"), QStringLiteral("Ket"), width("HSKet"));
    tdbBM = h.number(QStringLiteral("tdbBM"), QStringLiteral("BM"));
    tdbPPH = h.number(QStringLiteral("tdbPPH"), QStringLiteral("PPH 22"));
    f.addWide(hs, 0);
    addSaveCancel();

    setCodeBox(txtEntri0);
    // A new product starts at the category, from which its code is drawn; an edit starts at the
    // name, as the code is locked.
    setNewFocus(cboKelompok);
    setEditFocus(txtEntri1);

    // The boxes are filled in this order, so that the level-A price ends as stored whatever the margin rule
    // computed while the purchase price and the margin were filled.
    bindText(txtEntri0, [this] { return dataClass()->StockId(); }, [this](const QString& v) { dataClass()->setStockId(v); });
    bindText(txtEntri1, [this] { return dataClass()->STOCKNAME(); }, [this](const QString& v) { dataClass()->setSTOCKNAME(v); });
    bindText(txtEntri3, [this] { return dataClass()->UKURAN(); }, [this](const QString& v) { dataClass()->setUKURAN(v); });
    // The second flag leaves out the clear step, so the first one, which only that step uses, has
    // no effect here.
    bindCombo(cboUnit, [this] { return dataClass()->UNIT(); }, [this](const QString& v) { dataClass()->setUNIT(v); },
              true, true);
    bindText(txtEntri2, [this] { return dataClass()->PARTSNO(); }, [this](const QString& v) { dataClass()->setPARTSNO(v); });
    bindText(txtEntri4, [this] { return dataClass()->HSCOde(); }, [this](const QString& v) { dataClass()->setHSCOde(v); });
    bindText(txtEntri5, [this] { return dataClass()->HSLARTAS(); }, [this](const QString& v) { dataClass()->setHSLARTAS(v); });
    bindText(txtEntri6, [this] { return dataClass()->HSKET(); }, [this](const QString& v) { dataClass()->setHSKET(v); });
    bindNumber(tdbBM, [this] { return dataClass()->HSBM(); }, [this](double v) { dataClass()->setHSBM(v); });
    bindNumber(tdbPPH, [this] { return dataClass()->HSPPH(); }, [this](double v) { dataClass()->setHSPPH(v); });
    bindNumber(tdbHarga, [this] { return dataClass()->HBeli(); }, [this](double v) { dataClass()->setHBeli(v); });
    bindNumber(tdbBatas[0], [this] { return dataClass()->Min(); }, [this](double v) { dataClass()->setMin(v); });
    bindNumber(tdbBatas[1], [this] { return dataClass()->Max(); }, [this](double v) { dataClass()->setMax(v); });
    bindNumber(tdbHJual[0], [this] { return dataClass()->PHJualA(); }, [this](double v) { dataClass()->setPHJualA(v); });
    // The price of level n sits in box 2n + 1: level 0 in box 1, level 4 in box 9. Level 5 has no
    // box and is set in writeData; slots 2, 4, 6 and 8 stay null.
    for (int level = 0; level < 5; ++level)
        bindNumber(tdbHJual[2 * level + 1], [this, level] { return dataClass()->HJual(level); },
                   [this, level](double v) { dataClass()->setHJual(level, v); });
    // These three clear to their last entry, the blank one fillCombos adds. The operator must
    // therefore choose a category and a brand for a new product, or isNotValid refuses it.
    bindCombo(cboKelompok, [this] { return dataClass()->GROUPID(); }, [this](const QString& v) { dataClass()->setGROUPID(v); }, true);
    bindCombo(cboMerek, [this] { return dataClass()->BrandId(); }, [this](const QString& v) { dataClass()->setBrandId(v); }, true);
    bindCombo(cboTipe, [this] { return dataClass()->TipeId(); }, [this](const QString& v) { dataClass()->setTipeId(v); }, true);
    // The bind helpers cover text, numbers and combos only, so the one check box has its binding
    // written out.
    Binding set;
    set.box = chkGroup;
    set.show = [this] { chkGroup->setChecked(dataClass()->IsBuild()); };
    set.take = [this] { dataClass()->setIsBuild(chkGroup->isChecked()); };
    set.clear = [this] { chkGroup->setChecked(false); };
    addBinding(set);
    // If the home currency is not in the list, the clear falls back to entry 0, which is the blank
    // one in the currency lists.
    bindCombo(cboBeliCur, [this] { return dataClass()->BeliCur(); }, [this](const QString& v) { dataClass()->setBeliCur(v); }, false, false,
              kHomeCurrency);
    bindCombo(cboJualCur, [this] { return dataClass()->JUALCUR(); }, [this](const QString& v) { dataClass()->setJUALCUR(v); }, false, false,
              kHomeCurrency);

    // Only these two boxes start the rule. A level-A price typed by hand stands until the purchase
    // price changes under a margin above 0, or the margin itself changes.
    connect(tdbHarga, &ui::NumericBox::valueChanged, this, [this] { applyMargin(false); });
    connect(tdbHJual[0], &ui::NumericBox::valueChanged, this, [this] { applyMargin(true); });
    connect(cmdGenerate, &QPushButton::clicked, this, [this] { NewStockCode(); });
}

// The steps run long after this call has returned, so they hold copies of the box pointer and of
// the functions, not references.
void frmStockIn::bindText(QLineEdit* box, std::function<QString()> get, std::function<void(const QString&)> set)
{
    Binding b;
    b.box = box;
    b.show = [box, get] { box->setText(get()); };
    b.take = [box, set] { set(box->text()); };
    b.clear = [box] { box->clear(); };
    addBinding(b);
}

void frmStockIn::bindNumber(ui::NumericBox* box, std::function<double()> get, std::function<void(double)> set)
{
    Binding b;
    b.box = box;
    b.show = [box, get] { box->setValue(get()); };
    b.take = [box, set] { set(box->value()); };
    b.clear = [box] { box->setValue(0); };
    addBinding(b);
}

// On a clear, a proposed entry found in the list wins; otherwise clearToLast picks the last entry,
// and without it the first. keepOnClear registers no clear step, so the choice stays for the next
// product.
void frmStockIn::bindCombo(QComboBox* box, std::function<QString()> get, std::function<void(const QString&)> set,
                           bool clearToLast, bool keepOnClear, const QString& proposed)
{
    Binding b;
    b.box = box;
    // A stored id that is not in the list leaves the combo without a selection.
    b.show = [box, get] { box->setCurrentIndex(box->findText(get(), Qt::MatchFixedString)); };
    b.take = [box, set] { set(box->currentText()); };
    if (!keepOnClear)
        b.clear = [box, clearToLast, proposed] {
            // MatchFixedString compares without regard to case. With 7 entries and nothing
            // proposed, clearToLast selects index 6; on an empty list it gives -1, no selection.
            const int at = proposed.isEmpty() ? -1 : box->findText(proposed, Qt::MatchFixedString);
            box->setCurrentIndex(at >= 0 ? at : clearToLast ? box->count() - 1 : 0);
        };
    addBinding(b);
}

void frmStockIn::fillCombos()
{
    const struct {
        QComboBox* box;
        const char* table;
        const char* column;
    } lists[] = {{cboKelompok, "Inv_Kategori", "Kategori_Id"},
                 {cboMerek, "Inv_Merek", "Merek_Id"},
                 {cboTipe, "Inv_Tipe", "Tipe_Id"},
                 {cboUnit, "Inv_UOM", "UOM_Id"}};
    for (const auto& l : lists) {
        // Emptied first, so filling again does not list the ids twice.
        l.box->clear();
        l.box->addItems(ids(QString::fromLatin1(l.table), QString::fromLatin1(l.column)));
        // The blank goes last here but first in the currency lists. The clear rule of each combo
        // counts on that place, so moving a blank means changing its bindCombo call too.
        l.box->addItem(QString());
    }
    // A new product starts without a unit (the clear keeps the unit for the next one, not this one).
    cboUnit->setCurrentIndex(cboUnit->count() - 1);
    QStringList currencies{QString()};
    clsCurrency cur;
    cur.OpenData();
    // GetData takes over the row the cursor stands on, so it must run before ID() is read and
    // before the cursor moves on.
    for (cur.FirstRec(); !cur.Eof(); cur.DataSource(0)->MoveNext()) {
        cur.GetData();
        currencies << cur.ID();
    }
    cur.CloseData();
    for (QComboBox* box : {cboBeliCur, cboJualCur}) {
        box->clear();
        box->addItems(currencies);
    }
}

void frmStockIn::onLoad()
{
    MasterEntryWindow::onLoad();
    fillCombos();
    // The code is the key of a stored product, so a new one can be drawn only while the product is
    // new.
    cmdGenerate->setEnabled(isNew());
    tdbHarga->setVisible(oSystem->AllowAccess(QStringLiteral("INV_AP"), 5, false));
    const bool prices = oSystem->AllowAccess(QStringLiteral("INV_ORDER_JUAL"), 5, false);
    for (int i : {1, 3, 5})
        tdbHJual[i]->setVisible(prices);
    // An edit needs the right asked for here before it can be saved; a new product is not held
    // back at this point.
    cmdSave->setEnabled(isNew() || oSystem->AllowAccess(QStringLiteral("INV_STOCK"), 1, false));
}

// Read-only stops typing but not setText, so NewStockCode and the binding can still fill the box.
void frmStockIn::lockKey() { txtEntri0->setReadOnly(true); }

void frmStockIn::readCurrent()
{
    // The base reads the record first; the flag is then kept as stored, before the operator or
    // setFlagRule can change the box.
    MasterEntryWindow::readCurrent();
    m_storedIsBuild = dataClass()->IsBuild();
}

// A purchase price of 200,000 with margin 25 gives 200,000 + 200,000 x 25 / 100 = 250,000. With
// margin 0 a new purchase price leaves the selling price alone, but a margin changed to 0 sets it
// equal to the purchase price.
void frmStockIn::applyMargin(bool marginChanged)
{
    const double price = tdbHarga->value();
    const double margin = tdbHJual[0]->value();
    if (marginChanged || margin > 0)
        tdbHJual[1]->setValue(price + price * margin / 100);
}

bool frmStockIn::NewStockCode()
{
    // The code follows from the two chosen texts alone. When the draw fails or the numbers for
    // that prefix run out, the code box keeps what it had.
    const StockCode::Result r = StockCode::next(cboKelompok->currentText(), cboMerek->currentText());
    if (r.failed) {
        oSystem->IsError();
        return false;
    }
    if (r.overflow) {
        oSystem->SayAlert(StockCode::overflowMessage(StockCode::prefix(cboKelompok->currentText(), cboMerek->currentText())));
        return false;
    }
    txtEntri0->setText(r.code);
    return true;
}

// Membership is applied first and use in documents last, so use wins: a product stored as no set
// that has members is ticked, then unticked again if a sale names it.
void frmStockIn::setFlagRule()
{
    const auto members = oSystem->OpenRst(*oCnn, QStringLiteral(" select stockid from Inv_Stock_Group where stockid = ? LIMIT 1"),
                                          {MasterData::value(txtEntri0->text())});
    if (members->isOpen() && members->RecordCount() > 0)
        chkGroup->setChecked(true);
    nErrNo = 0;  // a members list that cannot be read changes nothing
    for (const char* table : {"Inv_Pembelian_Detail", "Inv_Penjualan_Detail", "Inv_Adjust_Detail"}) {
        if (MasterList::isUsed(QString::fromLatin1(table), QStringLiteral("StockId"), txtEntri0->text())) {
            // One document is enough to fix the flag, so the remaining tables are not asked.
            chkGroup->setChecked(m_storedIsBuild);
            break;
        }
    }
    nErrNo = 0;
}

// True means stop the save. Category and brand are checked before the code is drawn from them, and
// the question comes last, when the values to be saved are settled.
bool frmStockIn::isNotValid()
{
    auto refuse = [](const QString& message, QWidget* focus) {
        oSystem->SayAlert(message);
        // A disabled box cannot take the focus, so it is left where it is.
        if (focus->isEnabled())
            focus->setFocus();
        return true;
    };
    if (txtEntri1->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Nama Stock tidak boleh kosong...!!!"), txtEntri1);
    if (cboKelompok->currentText().isEmpty())
        return refuse(QStringLiteral("Kategori Stock tidak boleh kosong...!!!"), cboKelompok);
    if (cboMerek->currentText().isEmpty())
        return refuse(QStringLiteral("Merek Stock tidak boleh kosong...!!!"), cboMerek);
    // NewStockCode has already told the operator why there is no code, so no second message is
    // shown.
    if (isNew() && !NewStockCode())
        return true;
    if (cboUnit->currentText().isEmpty())
        return refuse(QStringLiteral("Unit Stock tidak boleh kosong...!!!"), cboUnit);
    // Equal limits pass: 5 and 5 is accepted, 6 and 5 is refused.
    if (tdbBatas[0]->value() > tdbBatas[1]->value())
        return refuse(QStringLiteral("Qty yang dimasukkan salah...!!!"), tdbBatas[0]);
    if (!isNew())
        setFlagRule();
    // The answer is turned round: a No returns true and ends the save.
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data stock ini... ?"));
}

void frmStockIn::writeData(bool isNew)
{
    clsStock* s = dataClass();
    // Level 0 is left out, since its margin comes from the hidden box. All these values must be in
    // the record before UpdateData stores it.
    for (int level = 1; level < 6; ++level)
        s->setPHJual(level, 0);
    s->setHJual(5, 0);
    s->setPACKING(1);
    s->setISSTOCK(true);
    s->UpdateData(isNew);
}

#include "moc_frmStockIn.cpp"
