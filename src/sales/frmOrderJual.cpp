/*
 * Turns the shared document list into the sales-order list: it adds the print menu, the approval
 * and allocation buttons and the shortcut keys, and answers them through the list's one
 * clsOrderJual. For the proforma and the allocation the current row is first read into that
 * object, and the object itself is then handed to the dialog, so both windows work on the list's
 * own data. This is why onUnload closes and releases the dialogs before the base window unloads.
 * Printing gathers the order's figures and texts into a print job, which differs by template and
 * parameters with and without prices.
 */
#include "sales/frmOrderJual.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "printing/mdlTerbilang.h"
#include "sales/OrderJualMath.h"
#include "sales/frmAllocation.h"
#include "sales/frmPrintProforma.h"
#include "platform/ui/ToolBar.h"

#include <QTableView>

namespace {
// The header repeats this literal in amountColumn and documentPrint, so a change of the module
// name has to be made in both places.
const QString kModule = QStringLiteral("INV_ORDER_JUAL");
}

frmOrderJual::frmOrderJual()
    : DocumentListWindowOf(documentOptions(QStringLiteral("Order Penjualan"), kModule, QStringLiteral("Order")))
{
    setObjectName(QStringLiteral("frmOrderJual"));
    // "Print" itself does nothing: its menu holds the three prints, with prices and the proforma only for the
    // operator who may post orders.
    const auto priced = [](const std::function<void()>& print) {
        // The action is captured by value because the wrapper outlives this constructor, where a
        // reference to the parameter would dangle. The right is asked at each click, not once when
        // the menu is built.
        return [print] {
            if (oSystem->AllowAccess(kModule, 5, true))
                print();
        };
    };
    // "Tanpa Harga" alone is not wrapped, so right 5 is not asked for it.
    m_printMenu = addPrintMenu(QStringLiteral("Print"), QStringLiteral("Print"),
                               {{QStringLiteral("tlbTanpa"), QStringLiteral("Tanpa Harga"), [this] { PrintOrder(QStringLiteral("0")); }},
                                {QStringLiteral("tlbHarga"), QStringLiteral("Dengan Harga"), priced([this] { PrintOrder(QStringLiteral("1")); })},
                                {QStringLiteral("tlbInvoice"), QStringLiteral("Proforma Invoice"), priced([this] { OpenProforma(); })}});
    addToolButton(QStringLiteral("Approve"), QStringLiteral("Approve"), [this] { dataClass()->ApproveTrans(true); });
    addToolButton(QStringLiteral("UnApprove"), QStringLiteral("Un Approv"), [this] { dataClass()->ApproveTrans(false); });
    addToolButton(QStringLiteral("Allocation"), QStringLiteral("Allocation"), [this] { OpenAllocation(); });
    tdbGrid->setToolTip(
        QStringLiteral("F7=Notes, F9=Cancel Order, F5= Change Transaction No, F6=Show Kirim, F12= Recal"));
}

frmOrderJual::~frmOrderJual() = default;

void frmOrderJual::onUnload()
{
    // The dialogs work on this window's data class: they go with it.
    if (m_proforma && m_proforma->isOpen())
        m_proforma->closeWindow();
    if (m_allocation && m_allocation->isOpen())
        m_allocation->closeWindow();
    m_proforma.reset();
    m_allocation.reset();
    DocumentListWindow::onUnload();
}

// An entry holds the key, the uses of the list it answers in, the action, the window it depends on
// if there is one, and the caption. Only F3 is limited to the browser.
QList<DocumentListWindow::ListKey> frmOrderJual::listKeys()
{
    return {
        {Qt::Key_F3, Browser, [this] { showPeriod(); }, {}, QStringLiteral("Pilih periode")},
        {Qt::Key_F5, Both, [this] { swapNumber(QStringLiteral("S"), QStringLiteral("OJ"), false); }, QStringLiteral("frmCHFaktur"), QStringLiteral("Ganti nomor")},
        // The drill-down of the order's documents once its library has registered it; until then the sales list
        // of the order.
        drillDownKey(Qt::Key_F6, Both, QStringLiteral("OP"), QStringLiteral("INV_JUAL"), QStringLiteral("frmJual"), QStringLiteral("ORDERNO")),
        {Qt::Key_F7, Both, [this] { editNotes(); }, {}, QStringLiteral("Ubah catatan")},
        {Qt::Key_F9, Both, [this] {
             // One key serves both directions: the first question belongs to cancelling an
             // unfinished order, the second to bringing a cancelled one back.
             cancelOrRestore({QStringLiteral("Inv_Order_Penjualan"), QStringLiteral("Apakah Anda Yakin Untuk cancel Order yang belum habis ini ?"),
                              QStringLiteral("Apakah Anda Yakin Untuk Mengembalikan Order yang sudah cancel ini ?"), clsOrderJual::IsComplete});
         }, {}, QStringLiteral("Batal / kembalikan")},
        {Qt::Key_F12, Both, [this] { RecomputeStates(); }, {}, QStringLiteral("Hitung ulang status")},
    };
}

void frmOrderJual::PrintOrder(const QString& sType)
{
    // Any value other than "1" prints without prices.
    const bool prices = sType == QLatin1String("1");
    printDocument([prices](clsOrderJual& o, documents::PrintJob& job) {
        // Yes takes the half-page template and No the one whose name ends in 2; together with the
        // price switch this chooses one of four templates.
        const bool half = oSystem->AskDialog(
            QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"));
        const QString remark = o.Uraian.trimmed().isEmpty() ? QString() : QStringLiteral("NB : ") + o.Uraian;
        // The amount in words in the order's currency (its name as the unit word, "Rupiah" for IDR).
        const std::optional<QString> curName = documents::currencyWord(o.CurrencyId, true);
        // Checked before the price switch matters, so an order whose currency word cannot be had
        // is not printed without prices either.
        if (!curName)
            return false;
        // The figures under the lines, worked out once here so that the printed total and the amount in words
        // state the same figure: lines and charges, less the header discount, plus VAT on what remains (the
        // list's total).
        const sales::OrderTotals figures = sales::printedOrderTotals(o.JUMLAH, o.JlhDisc, o.PPN);
        // With lines and charges of 1,000, a discount of 100 and 10 percent VAT, the VAT is 90 and
        // the total 990.
        const double vat = figures.vat;
        const double total = figures.total;
        // The fixed English locale keeps the separators the same on every machine: 1234567.5
        // prints as 1,234,567.50.
        const auto amount = [](double v) { return QLocale(QLocale::English).toString(v, 'f', 2); };
        QString words = mdlTerbilang::Terbilang(total, *curName, QStringLiteral("Sen"));
        // The priced print thus carries the remark twice, under the amount in words and in
        // Keterangan.
        if (!remark.isEmpty())
            words += QStringLiteral("\r") + remark;
        job.templateName = prices ? (half ? QStringLiteral("OrderJualHarga") : QStringLiteral("OrderJualHarga2"))
                                  : (half ? QStringLiteral("OrderJual") : QStringLiteral("OrderJual2"));
        job.caption = QStringLiteral("Laporan Order Penjualan");
        // The amounts, the words and the operator go into the job only with prices; the delivery
        // cost below is added either way.
        if (prices)
            job.parameters << qMakePair(QStringLiteral("PPN"), QString::number(o.PPN))
                           << qMakePair(QStringLiteral("TERBILANG"), words)
                           << qMakePair(QStringLiteral("SUBTOTAL"), amount(o.JUMLAH))
                           << qMakePair(QStringLiteral("DISKON"), amount(o.JlhDisc))
                           << qMakePair(QStringLiteral("JLHPPN"), amount(vat))
                           << qMakePair(QStringLiteral("TOTAL"), amount(total))
                           << qMakePair(QStringLiteral("DIBUAT"), oSystem->userid);
        // PT names the company only for an order with VAT and is a single space otherwise. VIA is
        // put together from three parts: ANTAR with tax type 010 and 30 days gives "ANTAR[ 010 ][
        // Terms : 30 ]", and without a tax type "ANTAR[ Terms : 30 ]".
        job.parameters << qMakePair(QStringLiteral("ONGKIR"), QLocale(QLocale::English).toString(o.ONGKIR, 'f', 2))
                       << qMakePair(QStringLiteral("INSURANCE"), o.InsuranceComp)
                       << qMakePair(QStringLiteral("EXPEDISI"), o.Fowarder)
                       << qMakePair(QStringLiteral("GARANSI"), o.Garansi)
                       << qMakePair(QStringLiteral("PO"), o.CustRef)
                       << qMakePair(QStringLiteral("PT"), o.PPN > 0 ? sReportCompany : QStringLiteral(" "))
                       << qMakePair(QStringLiteral("Keterangan"), remark)
                       << qMakePair(QStringLiteral("TGLKIRIM"), o.DueDate.toString(QStringLiteral("dd-MM-yyyy")))
                       // The tax type's brackets only around a tax type.
                       << qMakePair(QStringLiteral("VIA"), o.ViaStatus
                                                                + (o.TaxType.trimmed().isEmpty() ? QString()
                                                                                                 : QStringLiteral("[ ") + o.TaxType + QStringLiteral(" ]"))
                                                                + QStringLiteral("[ Terms : ") + QString::number(o.Terms)
                                                                + QStringLiteral(" ]"));
        return true;
    });
}

void frmOrderJual::RecomputeStates()
{
    if (!data())
        return;
    if (!oSystem->AskDialog(QStringLiteral("Generate Kembali Order yang telah selsai ?")))
        return;
    // Works on the list's whole period and not on the current row, which is why no row is required
    // above.
    documents::DocumentServices::recomputeRange(QStringLiteral("SO"), dataClass()->Periode1, dataClass()->Periode2);
    RefreshData();
}

void frmOrderJual::OpenProforma()
{
    if (!hasRow())
        return;
    // The dialog receives the data class and not an order number, so the current row must be read
    // into it first.
    getData();
    if (m_proforma && m_proforma->isOpen())
        m_proforma->closeWindow();
    // A new window for each opening: the connection below goes with the old one, so MeClose is
    // never wired twice to the same dialog.
    m_proforma.reset(new frmPrintProforma());
    connect(m_proforma.get(), &frmPrintProforma::MeClose, this, [this](bool printed) {
        // onUnload closes this dialog too, so the signal can arrive while the list itself is going
        // away; isOpen keeps it from refreshing then.
        if (printed && isOpen())
            RefreshData();
    });
    m_proforma->ShowMe(dataClass());
}

void frmOrderJual::OpenAllocation()
{
    if (!hasRow())
        return;
    getData();
    // Any value but 0 is refused. The test relies on the read just above, as the object may still
    // hold another order.
    if (dataClass()->Order_Finish != 0) {
        oSystem->SayAlert(QStringLiteral("Order ini telah selesai atau dibatalkan, tidak dapat dialokasi...!!!"));
        return;
    }
    // Unlike the proforma window this one is made once and used again for later orders.
    if (!m_allocation)
        m_allocation.reset(new frmAllocation());
    m_allocation->ShowMe(dataClass());
}

#include "moc_frmOrderJual.cpp"
