/*
 * Runs the product list both as a browser and as a picker, and opens the side windows that hang on
 * its current row. Toolbar buttons and grid keys meet in onToolbarButton, which finds the matching
 * entry in sides() and hands it to openSide; that checks the registry and the row, completes the
 * product's record and passes the code and name on. updateSides keeps the buttons in step with the
 * registry. Column hiding is separate: afterBind applies it and ties it to the model's reset
 * signal, so it survives a re-read.
 */
#include "masters/products/frmStock.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "core/mdlMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ToolBar.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

namespace {

// Each caption doubles as the button's key and has to equal a trigger in sides() letter for
// letter; a mismatch would leave a button that opens nothing.
const char* const kSideButtons[] = {"Member", "Inventory", "FIFO", "Saldo Stock", "History",
                                    "Images",  "Info",      "Disc", "Scope",       "Packing"};

}  // namespace

// Built once on the first call. The need column decides how strict openSide is: Rows asks for a
// nonempty list, Row for a current record, Nothing for neither.
const QList<frmStock::Side>& frmStock::sides()
{
    static const QList<Side> list{
        {"Member", "frmGroupStock", Side::Rows},      {"Inventory", "frmStockWH", Side::Nothing},
        {"FIFO", "frmStockFIFO", Side::Nothing},      {"Saldo Stock", "frmSaldoStock", Side::Row},
        {"History", "frmHistory", Side::Row},         {"Images", "frmImages", Side::Row},
        {"Info", "frmStockInfo", Side::Row},          {"Disc", "frmPromo", Side::Row},
        {"Scope", "frmStockScope", Side::Row},        {"Packing", "frmStockPack", Side::Row},
        {"F5", "frmDiscView", Side::Row},             {"F6", "frmShowValidasi", Side::Nothing},
        {"F7", "frmStockGdgMaxMin", Side::Row},
    };
    return list;
}

frmStock::frmStock()
    : MasterListWindowOf({.caption = QStringLiteral("Inventory Stock"),
                          .rightsModule = QStringLiteral("INV_STOCK"),
                          .editRight = -1,  // the entry window disables its save instead
                          .search = Search::Filter,
                          .enter = GridAction::Edit,
                          .doubleClick = GridAction::Edit,
                          .deleteWord = QStringLiteral("Stock"),
                          .inUse = {{"Inv_Order_Pembelian_Detail", "StockId"},
                                    {"Inv_Order_Penjualan_Detail", "StockId"},
                                    {"Inv_Pembelian_Detail", "StockId"},
                                    {"Inv_Penjualan_Detail", "StockId"},
                                    {"Inv_Adjust_Detail", "StockId"}},
                          .inUseAlert = QStringLiteral("Master Data ini telah digunakan ditransaksi, Data ini tidak dapat "
                                                       "dihapus lagi...!!!")})
{
    setObjectName(QStringLiteral("frmStock"));
    tlbMenu->addSeparator();
    for (const char* caption : kSideButtons)
        tlbMenu->addButton(QString::fromLatin1(caption), QString::fromLatin1(caption));
    tdbGrid->setToolTip(QStringLiteral("F2=Search, F5=View Discount, F6=View Stock Without Images, F7=View Gudang Info"));
    OpenerRegistry& registry = OpenerRegistry::instance();
    connect(&registry, &OpenerRegistry::registered, this, [this] { updateSides(); });
    connect(&registry, &OpenerRegistry::removed, this, [this] { updateSides(); });
    // The signals tell only of later changes, so windows registered before this list was built are
    // picked up here.
    updateSides();
}

frmStock::~frmStock()
{
    // The list's rows go with the base class, after this part of the window: their model's reset must not
    // reach applyColumnRules any more.
    disconnect(m_modelReset);
}

void frmStock::ShowLookUp(clsStock* data, const QVariant& key, const QString& kind, const QString& custId,
                          const QString& salesId)
{
    if (isOpen() && !isLookUp())
        closeWindow();  // the browser gives way to the picker
    // The key, kind, customer and salesman are stored before lookUpOn, so a list loaded from this
    // object starts from the new values.
    data->setStockId(MasterData::value(key).toString());
    data->setLookUpTipe(kind);
    data->setCUST_ID(custId);
    data->setSales_Id(salesId);
    if (!isOpen()) {
        lookUpOn(data, key);
        return;
    }
    // Asked again while open: list anew for the new key, kind, customer and salesman.
    lookUpOn(data, key);
    loadList();
    seekTo(key);
    // Switched only after the seek, in the same order as in onLoad, and skipped when the box has
    // three entries or fewer.
    if (cboSort->count() > 3)
        cboSort->setCurrentIndex(3);
    endLoading();
}

void frmStock::onLoad()
{
    m_tag = RandomNo();
    // Read before the base onLoad, so a bind during that load already hides or shows the prices by
    // this operator's right.
    m_showPrices = oSystem->AllowAccess(QStringLiteral("INV_ORDER_JUAL"), 5, false);
    MasterListWindowOf::onLoad();
    // A picker's search goes by the product name once it has shown the key's product.
    if (isLookUp() && cboSort->count() > 3)
        cboSort->setCurrentIndex(3);
    tlbMenu->button(QStringLiteral("FIFO"))->setVisible(oSystem->AllowAccess(QStringLiteral("INV_STOCK"), 3, false));
    updateSides();
}

void frmStock::openData()
{
    if (isPicker())
        dataClass()->OpenDataLookUp(QString());
    else
        dataClass()->OpenData();
}

void frmStock::openWithCondition(const MasterData::Sql& condition) { dataClass()->OpenDataLookUp(condition); }

void frmStock::afterBind()
{
    applyColumnRules();
    // A re-read (refresh) resets the grid's columns: the rules apply again.
    disconnect(m_modelReset);
    // With the old connection gone, one reset runs the rules once, however often the list has been
    // bound.
    if (QAbstractItemModel* m = tdbGrid->model())
        m_modelReset = connect(m, &QAbstractItemModel::modelReset, this, [this] { applyColumnRules(); });
}

void frmStock::applyColumnRules()
{
    if (!data())
        return;  // the list is closing
    const ui::ColumnLayout l = MasterList::layout();
    QAbstractItemModel* m = tdbGrid->model();
    if (!m)
        return;
    for (int c = 0; c < m->columnCount(); ++c) {
        // Columns past the end of the layout are hidden too: 12 model columns with 10 layout
        // entries hide columns 10 and 11.
        bool hidden = c >= l.size() || l[c].caption.isEmpty();
        if (!hidden && !m_showPrices) {
            const QString f = l[c].field.toUpper();
            hidden = f == QLatin1String("HJUALA") || f == QLatin1String("HJUALB") || f == QLatin1String("HJUALC");
        }
        // Set for shown columns as well, so one hidden earlier comes back when the rules now allow
        // it.
        tdbGrid->setColumnHidden(c, hidden);
    }
}

QString frmStock::deleteQuestion() const
{
    return QStringLiteral("Delete This '") + data()->rowCode() + QStringLiteral("' Stock ?");
}

bool frmStock::onRow() const
{
    const db::Recordset* rs = data() ? data()->DataSource(0) : nullptr;
    return rs && rs->isOpen() && !rs->Eof() && !rs->Bof();
}

void frmStock::updateSides()
{
    const OpenerRegistry& registry = OpenerRegistry::instance();
    for (const Side& s : sides()) {
        const QString trigger = QString::fromLatin1(s.trigger);
        // F5, F6 and F7 have no button to enable, so triggers starting with F are passed over;
        // FIFO starts with F but does have one and is let through.
        if (!trigger.startsWith(QLatin1Char('F')) || trigger == QLatin1String("FIFO"))
            tlbMenu->setButtonEnabled(trigger, registry.has(QString::fromLatin1(s.windowClass)));
    }
}

// Gives up silently when the window is not registered or the list lacks the rows it needs, which
// is also how the F keys, having no button to disable, are held back.
void frmStock::openSide(const Side& side)
{
    const QString windowClass = QString::fromLatin1(side.windowClass);
    OpenerRegistry& registry = OpenerRegistry::instance();
    if (!registry.has(windowClass) || !data())
        return;
    db::Recordset* rs = data()->DataSource(0);
    if (side.need == Side::Rows && (!rs || rs->RecordCount() == 0))
        return;
    if (side.need == Side::Row && !onRow())
        return;
    // The list may be destroyed while the other window is open; this pointer then turns null, and
    // both uses below test it before touching a member.
    QPointer<frmStock> self(this);
    if (windowClass == QLatin1String("frmShowValidasi")) {
        if (!oSystem->AskDialog(QStringLiteral("Apakah anda ingin menampilkan kode stock yang belum terdapat images...?")))
            return;
        // The product picked there comes back through the close handler: the list moves to it.
        registry.open(windowClass, {{QStringLiteral("mode"), QStringLiteral("V_STOCK")}, {QStringLiteral("code"), QString()}},
                      [self](bool picked, const QVariantMap& values) {
                          if (!self || !picked || !self->isOpen() || !self->data())
                              return;
                          const QVariant code = values.contains(QStringLiteral("StockId")) ? values.value(QStringLiteral("StockId"))
                                                                                           : values.value(QStringLiteral("code"));
                          ui::Grid::dbSeek(self->data(), self->MasterList::layout(), QStringLiteral("No. Produk"), code);
                      });
        return;
    }
    clsStock* s = dataClass();
    // The row is completed from the product's record: a window on a product whose record could not be read
    // (its category, brand, type) would show another product's figures, so none opens.
    const quint64 failures = db::Connection::failureCount();
    s->GetData();
    // The counter is compared instead of a return value: 4 before and 5 after means the read
    // failed.
    if (db::Connection::failureCount() != failures) {
        // The text is taken before the error state is cleared; clearing it keeps the failure
        // reported here from being found again by a later check.
        const QString raw = oCnn->errorText();
        nErrNo = 0;
        sErrMsg.clear();
        oSystem->SayAlert(failure::worded(QStringLiteral("Membaca produk ") + s->StockId(), raw, true));
        return;
    }
    if (windowClass == QLatin1String("frmGroupStock") && !s->IsBuild()) {
        oSystem->SayAlert(QStringLiteral("Kode Stock ini bukan merupakan kode stock Packing/Set...!!!"));
        return;
    }
    QVariantMap args{{QStringLiteral("code"), s->StockId()}, {QStringLiteral("name"), s->STOCKNAME()}};
    if (windowClass == QLatin1String("frmImages")) {
        args.insert(QStringLiteral("type"), QStringLiteral("ST"));
        args.insert(QStringLiteral("tag"), m_tag);
    } else if (windowClass == QLatin1String("frmPromo")) {
        args.insert(QStringLiteral("lookup"), true);
    } else if (windowClass == QLatin1String("frmDiscView")) {
        // Hands over the pointer itself, so the discount view works on the list's own object, not
        // a copy.
        args.insert(QStringLiteral("data"), QVariant::fromValue(s));
    }
    registry.open(windowClass, args);
    if (self && isOpen())
        tdbGrid->setFocus();
}

void frmStock::onToolbarButton(const QString& key)
{
    for (const Side& s : sides())
        if (key == QLatin1String(s.trigger)) {
            openSide(s);
            return;
        }
}

// F5 becomes the trigger F5 and so opens frmDiscView by the same path as a button. True tells the
// caller the key was taken, even if openSide then opened nothing.
bool frmStock::onGridKey(int key)
{
    const char* trigger = nullptr;
    switch (key) {
    case Qt::Key_F2:
        txtCari->setFocus();
        return true;
    case Qt::Key_F5:
        trigger = "F5";
        break;
    case Qt::Key_F6:
        trigger = "F6";
        break;
    case Qt::Key_F7:
        trigger = "F7";
        break;
    default:
        return false;
    }
    onToolbarButton(QString::fromLatin1(trigger));
    return true;
}

#include "moc_frmStock.cpp"
