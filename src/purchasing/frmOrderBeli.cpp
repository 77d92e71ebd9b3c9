/*
 * Runs the purchase-order list: printing with or without prices, approval, cancelling and
 * restoring, and the way to an order's receipts. Toolbar buttons and keys act through the data
 * class or the shared document services. Both print buttons end in PrintOrder, which differs only
 * by the type it is given. F3 sets the period and F12 recomputes order states over the period held
 * in the data class.
 */
#include "purchasing/frmOrderBeli.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "costing/FlowServices.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "documents/pattern/DocumentServices.h"
#include "printing/mdlTerbilang.h"
#include "purchasing/OrderFigures.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/ui/ToolBar.h"

#include <QTableView>

frmOrderBeli::frmOrderBeli()
    : DocumentListWindowOf(documentOptions(QStringLiteral("Order Pembelian"), QStringLiteral("INV_ORDER_BELI"), QStringLiteral("Order")))
{
    setObjectName(QStringLiteral("frmOrderBeli"));
    addToolButton(QStringLiteral("tlbTanpa"), QStringLiteral("Tanpa Harga"), [this] { PrintOrder(QStringLiteral("0")); },
                  QStringLiteral("Print tanpa harga"));
    addToolButton(QStringLiteral("tlbHarga"), QStringLiteral("Dengan Harga"), [this] {
        // Only the priced print asks for right 5 of INV_ORDER_BELI here; the button without prices
        // goes straight to PrintOrder.
        if (oSystem->AllowAccess(QStringLiteral("INV_ORDER_BELI"), 5, false))
            PrintOrder(QStringLiteral("1"));
    }, QStringLiteral("Print dengan harga"));
    addToolButton(QStringLiteral("Approve"), QStringLiteral("Approve"), [this] { dataClass()->ApproveTrans(true); });
    addToolButton(QStringLiteral("UnApprove"), QStringLiteral("Un Approv"), [this] { dataClass()->ApproveTrans(false); });
    tdbGrid->setToolTip(
        QStringLiteral("F5 = Change Transaction Number, F6=Show Terima, F7=Notes, F9=Cancel, F12=Recal"));
}

frmOrderBeli::~frmOrderBeli() = default;

QList<DocumentListWindow::ListKey> frmOrderBeli::listKeys()
{
    return {
        {Qt::Key_F3, Browser, [this] { showPeriod(); }, {}, QStringLiteral("Pilih periode")},
        {Qt::Key_F5, Both, [this] { swapNumber(QStringLiteral("B"), QStringLiteral("OB"), false); }, QStringLiteral("frmCHFaktur"), QStringLiteral("Ganti nomor")},
        {Qt::Key_F6, Both,
         [this] {
             if (!hasRow())
                 return;
             // Has to run before the window is opened below, which takes the order number from the
             // data class; without a current row the key does nothing.
             getData();
             if (!oSystem->AllowAccess(QStringLiteral("INV_BELI"), 3, true))
                 return;
             // The receipt list is opened by its registered name with the order number and the
             // lookup flag, so this window needs no include of it.
             OpenerRegistry::instance().open(QStringLiteral("frmBeli"),
                                             {{QStringLiteral("ORDERNO"), dataClass()->NoFaktur},
                                              {QStringLiteral("lookup"), true}});
         },
         QStringLiteral("frmBeli"), QStringLiteral("Daftar pembelian order ini")},
        {Qt::Key_F7, Both, [this] { editNotes(); }, {}, QStringLiteral("Ubah catatan")},
        {Qt::Key_F9, Both, [this] {
             // One key serves both directions, so the question for cancelling and the one for
             // restoring are passed together.
             cancelOrRestore({QStringLiteral("Inv_Order_Pembelian"), QStringLiteral("Apakah Anda Yakin Untuk cancel Order yang belum habis ini ?"),
                              QStringLiteral("Apakah Anda Yakin Untuk Mengembalikan Order yang sudah Cancel ini ?"),
                              [](const QString& number, bool* ok) {
                                  return documents::DocumentServices::isComplete(QStringLiteral("OB"), number, ok);
                              },
                              QString(),
                              // The waiting flag follows the state: the outstanding report reads no cancelled order.
                              [](WriteTransaction& wt, const QString& number) {
                                  // The statement runs through the transaction handed in, not one
                                  // of its own, and its result is returned so that a failed update
                                  // reaches the caller.
                                  const purchasing::orderfigures::Statement st = purchasing::orderfigures::orderWaiting(number);
                                  return wt.run(st.sql, st.params);
                              }});
         }, {}, QStringLiteral("Batal / kembalikan")},
        {Qt::Key_F12, Both, [this] { RecomputeStates(); }, {}, QStringLiteral("Hitung ulang status")},
    };
}

void frmOrderBeli::PrintOrder(const QString& sType)
{
    printDocument([&sType](clsOrderBeli& o, documents::PrintJob& job) {
        // Needed for both print types: an order without a currency word stops here even when no
        // amount in words would be printed.
        const std::optional<QString> curName = documents::currencyWord(o.CurrencyId);
        if (!curName)
            return false;
        // The sender's address travels as one parameter, with line breaks setting the address, the
        // telephone and fax, and the email apart.
        const QString address = sLoAlamat + QStringLiteral("\r\nTEL.") + sLoTelp + QStringLiteral(" ( HUNTING ), ")
                                + QStringLiteral("FAX. ") + sLoFax + QStringLiteral("\r\nEmail. ") + sLoEmail;
        // The amount due, from which the footer works back to the VAT: with 1045 due, JUMLAH 1000
        // and a discount of 50, the VAT is 1045 - (1000 - 50) = 95.
        const double total = o.DataSource(0)->number(QStringLiteral("Jumlah"));
        // Type "0" leaves the words empty, so a print without prices does not spell out the total;
        // the type also goes to the template as a parameter.
        const QString words = sType == QLatin1String("0") ? QString() : mdlTerbilang::Terbilang(total, *curName, QString());
        job.templateName = QStringLiteral("OrderBeli");
        job.caption = QStringLiteral("Laporan Order Pembelian");
        job.parameters = documents::goodsPrintOpening(words, o.PPN);
        // Appended to the opening parameters. Note is the one text here fetched by a costing call
        // under the key PO, not taken from the order or the program's globals.
        job.parameters += {{QStringLiteral("Keterangan"), o.Uraian},
                           {QStringLiteral("Note"), costing::GetAdminEmail(QStringLiteral("PO"))},
                           {QStringLiteral("ALAMAT"), address},
                           {QStringLiteral("Contact"), o.Contact},
                           {QStringLiteral("Type"), sType},
                           {QStringLiteral("tglKirim"), o.DueDate.toString(QStringLiteral("dd-MM-yyyy"))},
                           {QStringLiteral("paymentterms"), o.PaymentTerms}};
        // The footer: header discount, VAT on lines and charges less that discount, amount due.
        job.parameters += documents::goodsPrintFooter(o.JlhDisc, clsSystem::XRound(total - (o.JUMLAH - o.JlhDisc), 2), total);
        return true;
    });
}

void frmOrderBeli::RecomputeStates()
{
    // Leaves silently, before the question, when there is no data or no range recompute exists for
    // OB.
    if (!data() || !documents::DocumentServices::hasRangeRecompute(QStringLiteral("OB")))
        return;
    if (!oSystem->AskDialog(QStringLiteral("Generate Kembali Order yang telah selsai ?")))
        return;
    // Covers the whole period of the list, not just the current order; the refresh after it makes
    // the list show the new states.
    documents::DocumentServices::recomputeRange(QStringLiteral("OB"), dataClass()->Periode1, dataClass()->Periode2);
    RefreshData();
}

#include "moc_frmOrderBeli.cpp"
