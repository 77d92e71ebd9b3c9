/*
 * Runs the quotation list: printing with or without discounts, cancelling and restoring,
 * recomputing states and opening the history. The shared list window supplies the rows and
 * toolbar, while this class adds the quotation's own texts, keys and print data. Actions work on
 * the current row or the list's period, and recomputing and printing refresh the list when they
 * succeed. Printing also records the print, but only after the output succeeded.
 */
#include "sales/frmQuotation.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "costing/OrderFulfilment.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/pattern/LookUp.h"
#include "platform/db/Connection.h"
#include "platform/ui/ToolBar.h"
#include "printing/clsReport.h"

#include <QTableView>

namespace {
const QString kListModule = QStringLiteral("INV_QUOTATION");
}

frmQuotation::frmQuotation()
    : DocumentListWindowOf(documentOptions(QStringLiteral("Quotation"), kListModule, QStringLiteral("Quotation")))
{
    setObjectName(QStringLiteral("frmQuotation"));
    QList<MenuEntry> prints;
    // Each pair gives one menu entry, tlbPrint1 and tlbPrint2. The kind is captured as its own
    // QString, since the entry is chosen long after this loop has ended.
    for (const auto& [kind, caption] : {std::pair{"1", "Tanpa Disc"}, std::pair{"2", "Dengan Disc"}})
        prints.append({QStringLiteral("tlbPrint") + QLatin1String(kind), QString::fromLatin1(caption),
                       [this, kind = QString::fromLatin1(kind)] {
                           // The right to see amounts, then the print right, each refused with its message.
                           if (hasRow() && oSystem->AllowAccess(kListModule, 5, true))
                               PrintQuotation(kind);
                       }});
    m_printMenu = addPrintMenu(QStringLiteral("Print"), QStringLiteral("Print"), prints);
    addPostingButtons();
    addToolButton(QStringLiteral("History"), QStringLiteral("History"), [this] { OpenHistory(); });
    tdbGrid->setToolTip(QStringLiteral("F6=Show Order, F9=Cancel Quotation, F12= Recal"));
}

frmQuotation::~frmQuotation() = default;

// The grid's tool tip in the constructor names F6, F9 and F12 by hand, so a key changed here must
// be changed there too.
QList<DocumentListWindow::ListKey> frmQuotation::listKeys()
{
    return {
        {Qt::Key_F3, Browser, [this] { showPeriod(); }, {}, QStringLiteral("Pilih periode")},
        drillDownKey(Qt::Key_F6, Both, QStringLiteral("QT"), QStringLiteral("INV_ORDER_JUAL")),
        {Qt::Key_F9, Both, [this] { CancelOrRestore(); }, {}, QStringLiteral("Batal / kembalikan")},
        {Qt::Key_F12, Both, [this] { RecomputeStates(); }, {}, QStringLiteral("Hitung ulang status")},
    };
}

void frmQuotation::OpenHistory()
{
    // No values are passed, so the history opens with its own defaults and not with the partner of
    // the current row.
    OpenerRegistry::instance().open(QStringLiteral("frmQhistory"), {});
}

void frmQuotation::CancelOrRestore()
{
    cancelOrRestore({QStringLiteral("Inv_Quotation"), QStringLiteral("Apakah Anda Yakin Untuk cancel Order yang belum habis ini ?"),
                     QStringLiteral("Apakah Anda Yakin Untuk Mengembalikan Order yang sudah cancel ini ?"),
                     [](const QString& number, bool* ok) {
                         // The answer and the success of the check travel separately. When the
                         // check fails, complete is still false, and only ok tells that apart from
                         // a quotation that is really still open.
                         bool complete = false;
                         *ok = documents::DocumentServices::guarded([&] { complete = costing::IsQuotationComplete(number); });
                         return complete;
                     }});
}

void frmQuotation::RecomputeStates()
{
    if (!data())
        return;
    if (!oSystem->AskDialog(QStringLiteral("Generate Kembali Quotation yang telah selsai ?")))
        return;
    // Only a false result together with a reported error stops here. False without an error still
    // goes on to refresh the list.
    if (!costing::CloseOrders(QStringLiteral("4"), dataClass()->Periode1, dataClass()->Periode2) && oSystem->IsError())
        return;
    RefreshData();
}

void frmQuotation::PrintQuotation(const QString& kind)
{
    // The menu entry has already checked the right to see amounts; the print right is checked
    // here. A new caller of this method has to check the first one itself.
    if (!hasRow() || !oSystem->AllowAccess(kListModule, 4, true))
        return;
    // Loads the current row into the order object, so it has to come before the fields below are
    // read.
    getData();
    clsQuotation* q = dataClass();
    // The address from the customer master, or from the ship-to text when the operator says so.
    bool masterBP = true;
    // A blank ship-to text leaves nothing to choose, so the question is skipped and the master
    // address is used.
    if (!q->SENDTO1.trimmed().isEmpty())
        masterBP = oSystem->AskDialog(QStringLiteral("Cetak Informasi berdasarkan master data BP?"));
    QString terms = QStringLiteral("0");
    {
        // A customer that could not be read is told, not printed as one without terms.
        const LookUp customer = lookUp(clsCustomer(), q->CUST_ID);
        if (customer == LookUp::NotRead)
            return;
        // The customer lookup only decides whether terms are shown; the number itself comes from
        // the quotation, so 30 prints as "30". A customer that was read but not found keeps the
        // "0" set above.
        if (customer == LookUp::Found)
            terms = QString::number(q->Terms).trimmed();
        nErrNo = 0;
    }
    const QString crlf = QStringLiteral("\r\n");
    const QString location = sLoAlamat + crlf + QStringLiteral("TEL.") + sLoTelp + QStringLiteral(" ( HUNTING ), ")
                             + QStringLiteral("FAX. ") + sLoFax + crlf + QStringLiteral("Email. ") + sLoEmail;
    documents::PrintJob job;
    job.templateName = QStringLiteral("Quotation");
    job.caption = QStringLiteral("Laporan Quotation");
    job.number = q->NoFaktur;
    job.parameters = {{QStringLiteral("PT"), sReportCompany},
                      {QStringLiteral("ALAMAT"), location},
                      {QStringLiteral("Contact"), q->Contact},
                      {QStringLiteral("PRNO"), q->CustRef},
                      {QStringLiteral("PPN"), QString::number(q->PPN)},
                      {QStringLiteral("TERBILANG"), QString()},
                      {QStringLiteral("Keterangan"), q->Uraian},
                      {QStringLiteral("ShipVia"), q->SHIPVIA},
                      {QStringLiteral("DiBuat"), oSystem->userid},
                      {QStringLiteral("PaymentTerms"), terms},
                      {QStringLiteral("IsShowDisc"), kind == QLatin1String("2") ? QStringLiteral("1") : QStringLiteral("0")}};
    // What the print shows, read before its rows: the print posts only the quotation as printed.
    const QString seen = q->approvalState(q->NoFaktur);
    // Null means the state could not be read. The test is isNull and not isEmpty, so a state that
    // was read but is empty still prints.
    if (seen.isNull()) {
        oSystem->TellReadFailure();
        return;
    }
    clsReport rows;
    rows.setFaktur(q->NoFaktur);
    rows.OpenQuotation(masterBP);
    if (oSystem->IsError())
        return;
    // The result is kept so that the rows are closed on success and failure alike. They must stay
    // open until printRows returns, because it reads from them.
    const bool printed = documents::DocumentServices::printRows(job, rows.DataSource(0));
    rows.CloseData();
    if (!printed)
        return;
    // Reached only after a successful print. It passes the state read before the rows, not a fresh
    // one, so a change made meanwhile is not taken for what was printed.
    q->UpdatePrint(seen);
    RefreshData();
}

#include "moc_frmQuotation.cpp"
