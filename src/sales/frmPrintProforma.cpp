/*
 * Collects a proforma number, bank account and date for one sales order, stores them on that order
 * and then prints the proforma from it. ShowMe must hand over the order before loading starts,
 * because onLoad copies its number, reference, currency, VAT and amounts into members. The print
 * later works from those copies and the boxes, while storing goes through the shared order object.
 * The account lookup lives only between onLoad and onUnload.
 */
#include "sales/frmPrintProforma.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "core/mdlMain.h"
#include "documents/pattern/DocumentServices.h"
#include "ledger/clsGL.h"
#include "ledger/frmGL.h"
#include "documents/pattern/DocumentPrintParts.h"
#include "masters/pattern/LookUp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "printing/mdlTerbilang.h"
#include "sales/OrderJualMath.h"
#include "sales/clsOrderJual.h"

#include <QLineEdit>
#include <QPushButton>

frmPrintProforma::frmPrintProforma(QWidget* parent) : ui::ChildWindow(parent)
{
    setObjectName(QStringLiteral("frmPrintProforma"));
    setWindowTitle(QStringLiteral("Print Proforma Invoice"));
    ui::FormBuilder f(this);
    txtEntri0 = f.text(QStringLiteral("txtEntri0"), QStringLiteral("Proforma Invoice No :"), 20);
    txtEntri0->setReadOnly(true);
    // The lookup builder returns the edit box and its button as a pair, which std::tie spreads
    // over the two members.
    std::tie(txtEntri1, cmdAccount) =
        f.lookup(QStringLiteral("txtEntri1"), QStringLiteral("Account No :"), 20, QStringLiteral("cmdAccount"));
    dtpDate0 = f.date(QStringLiteral("dtpDate0"), QStringLiteral("PI Date :"));
    cmdPrint = f.button(QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdCancel = f.button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    connect(cmdAccount, &QPushButton::clicked, this, &frmPrintProforma::pickAccount);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintProforma::print);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { closeWindow(); });
}

frmPrintProforma::~frmPrintProforma() = default;

// A stored number wins unchanged, so printing again keeps the number already given. Otherwise
// "OJ24-015" becomes "PI24-015". The replacement is case-sensitive and covers each "OJ" in the
// text, and an order number without it is proposed as it stands.
QString frmPrintProforma::proposedNumber(const QString& storedPINo, const QString& orderNo)
{
    if (!storedPINo.isEmpty())
        return storedPINo;
    QString n = orderNo;
    return n.replace(QStringLiteral("OJ"), QStringLiteral("PI"), Qt::CaseSensitive);
}

void frmPrintProforma::ShowMe(clsOrderJual* data)
{
    // Set before the base class shows the window, since onLoad reads through this pointer. The
    // dialog does not own the order, so the caller must keep it alive while the dialog is open.
    m_data = data;
    ChildWindow::ShowMe();
}

void frmPrintProforma::onLoad()
{
    m_gl = std::make_unique<clsGL>();
    m_acc = std::make_unique<frmGL>();
    m_orderNo = m_data->NoFaktur;
    m_custRef = m_data->CustRef;
    m_currency = m_data->CurrencyId;
    m_ppn = m_data->PPN;
    // The stored lines and charges and the header discount, from which the print states its figures.
    m_sum = m_data->JUMLAH;
    m_discount = m_data->JlhDisc;
    txtEntri0->setText(proposedNumber(m_data->PINo, m_orderNo));
    txtEntri1->setText(m_data->AccountNo);
    // A stored date is taken only when it is valid and its year is not 1899; otherwise the box
    // starts at today's date.
    dtpDate0->setDate(m_data->PIDate.isValid() && m_data->PIDate.year() != 1899 ? m_data->PIDate : oSystem->today());
}

void frmPrintProforma::onUnload()
{
    // The lookup window goes first because pickAccount hands it a bare pointer to the clsGL object
    // released after it.
    m_acc.reset();
    m_gl.reset();
}

void frmPrintProforma::pickAccount()
{
    bool picked = false;
    // The lambda writes to a local variable by reference, so the connection must end before this
    // method returns. The flag is read right after ShowLookUp, which therefore has to emit MeClose
    // before it comes back.
    const QMetaObject::Connection c = connect(m_acc.get(), &frmGL::MeClose, this, [&picked](bool p) { picked = p; });
    m_acc->ShowLookUp(m_gl.get(), txtEntri1->text(), QStringLiteral("2"));
    disconnect(c);
    if (picked)
        txtEntri1->setText(m_gl->ID());
}

void frmPrintProforma::print()
{
    // The order object is shared with the list and may stand on another row by now, so the number
    // taken at opening is put back before storing.
    m_data->NoFaktur = m_orderNo;
    m_data->PINo = txtEntri0->text();
    m_data->AccountNo = txtEntri1->text();
    m_data->PIDate = dtpDate0->date();
    if (!m_data->UpdateProformasInvoice())
        return;
    // The three values are already stored at this point. A failure here does not undo them, and
    // another try stores them again before printing.
    if (!PrintProforma())
        return;  // told; the dialog stays for another try
    pick();
}

bool frmPrintProforma::PrintProforma()
{
    // The amount in words in the order's currency (its name as the unit word, "Rupiah" for IDR). A currency that
    // could not be read is told, never worded as rupiah.
    const failure::Doing naming(documents::DocumentServices::printDoing(QStringLiteral("Laporan Proforma Invoice"), m_orderNo));
    const std::optional<QString> unit = documents::currencyWord(m_currency, true);
    if (!unit)
        return false;
    nErrNo = 0;
    // Where to pay: an account that could not be read has been told, and the proforma is not printed without it.
    const quint64 failures = db::Connection::failureCount();
    // The text alone cannot tell a failed read from an account without details, so the failure
    // counter is compared before and after: 3 then 4 means a read failed and the print stops.
    const QString bank = BankAccountText(txtEntri1->text(), QStringLiteral("0"));
    if (db::Connection::failureCount() != failures)
        return false;
    const bool half = oSystem->AskDialog(
        QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"));
    const QString address = sLoAlamat + QStringLiteral("\r\nNPWP/NPPKP : ") + sLoNPWP + QStringLiteral("\r\nTgl PKP : ")
                            + dLoTglPKP.toString(QStringLiteral("dd-MM-yyyy"));
    documents::PrintJob job;
    job.templateName = half ? QStringLiteral("Proforma") : QStringLiteral("ProformaFull");
    job.caption = QStringLiteral("Laporan Proforma Invoice");
    job.number = m_orderNo;
    // The figures under the lines, as the priced order states them; the amount in words states their total.
    const sales::OrderTotals figures = sales::printedOrderTotals(m_sum, m_discount, m_ppn);
    // Fixed two decimals with a point and no thousands separator, whatever the locale: 1250000
    // becomes "1250000.00".
    const auto amount = [](double v) { return QString::number(v, 'f', 2); };
    // TERBILANG and TOTAL both come from figures.total, so words and digits agree. PT carries the
    // company name only when the order has VAT above zero; otherwise it is a single space.
    job.parameters = {{QStringLiteral("PPN"), QString::number(m_ppn)},
                      {QStringLiteral("TERBILANG"), mdlTerbilang::Terbilang(figures.total, *unit, QStringLiteral("Sen"))},
                      {QStringLiteral("DISKON"), amount(figures.discount)},
                      {QStringLiteral("JLHPPN"), amount(figures.vat)},
                      {QStringLiteral("TOTAL"), amount(figures.total)},
                      {QStringLiteral("DIBUAT"), oSystem->userid},
                      {QStringLiteral("ALAMAT"), address},
                      {QStringLiteral("REKENING"), bank},
                      {QStringLiteral("PO"), m_custRef},
                      {QStringLiteral("PT"), m_ppn > 0 ? sReportCompany : QStringLiteral(" ")}};
    documents::DocumentServices::print(job);
    return true;
}

#include "moc_frmPrintProforma.cpp"
