/*
 * Prints a statement of the amounts one customer has due up to a chosen date. The opener passes
 * the customer id, loading reads that customer and its contact persons into the form, and printing
 * turns the form into a request whose query name and filters the data source then matches by
 * string. The customer record lives from loading to unloading and is shared by the caption, the
 * billing number, the filters and the profile text. Company code, e-mail and stamped templates
 * depend on the login company in sPTID.
 */
#include "reports/frmRepARDue.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"
#include "core/mdlMain.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "printing/clsReport.h"

#include <QPointer>

using reports::ReportRequest;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString statementSetting(const QString& key, const QString& def)
{
    return SettingsFile(oSystem->settingsFile()).value(QStringLiteral("TAGIHAN"), key, def);
}

}  // namespace

// Rows appear in the order of these calls. The account box and its button are made by hand because
// they share one row, which the form helper receives as a list.
frmRepARDue::frmRepARDue() : ReportWindow(QStringLiteral("frmRepARDue"), QStringLiteral("Tanggal Jatuh Tempo :"))
{
    dtpDate[0] = form().date(QStringLiteral("dtpDate0"), QStringLiteral("Tanggal Jatuh Tempo :"));
    txtBilling = form().text(QStringLiteral("txtEntri0"), QStringLiteral("No Tagihan :"), 100);
    cboContact = form().combo(QStringLiteral("cboContact"), QStringLiteral("Contact Person :"), {}, true);
    txtAccount = new QPlainTextEdit(this);
    txtAccount->setObjectName(QStringLiteral("txtEntri1"));
    // Tab moves on to the next control instead of typing a tab character into the text.
    txtAccount->setTabChangesFocus(true);
    // Room for five lines plus 10 pixels: a line spacing of 16 gives a height of 90.
    txtAccount->setFixedHeight(txtAccount->fontMetrics().lineSpacing() * 5 + 10);
    cmdAcc = new QPushButton(QStringLiteral("Acc"), this);
    cmdAcc->setObjectName(QStringLiteral("cmdAcc"));
    form().row(QStringLiteral("Pembayaran :"), {txtAccount, cmdAcc}, QStringLiteral("lbltxtEntri1"));
    txtFooter = form().memo(QStringLiteral("txtEntri2"), QStringLiteral("Footer"));
    Check1 = form().check(QStringLiteral("Check1"), QStringLiteral("Print With Company Stempel"));
    Check2 = form().check(QStringLiteral("Check2"), QStringLiteral("Print WIth Company Account"));
    txtReport = form().text(QStringLiteral("txtReport"), QStringLiteral("Report Name :"), 100);
    addButtons();
    connect(cmdAcc, &QPushButton::clicked, this, [this] { pickAccount(); });
    // The account picker lives in the ledger library: the button works once it is registered.
    const auto update = [this] { cmdAcc->setEnabled(OpenerRegistry::instance().has(QStringLiteral("frmGL"))); };
    // Run once now, since the picker may have been registered before this window was built; the
    // two signals cover later changes. Passing this as context ends the connections with the
    // window.
    update();
    connect(&OpenerRegistry::instance(), &OpenerRegistry::registered, this, update);
    connect(&OpenerRegistry::instance(), &OpenerRegistry::removed, this, update);
}

frmRepARDue::~frmRepARDue() = default;

// The id must be stored before ShowMe, because loadDefaults reads it. A window already open keeps
// its customer, so its caption, contacts and billing number still belong together.
void frmRepARDue::showFor(const QString& custId)
{
    if (!isOpen())
        m_custId = custId;
    ShowMe();
}

// Company AB and customer "C 01" at 14:07:09 give AB/AR/C01/, then six digits of date, then
// 140709. Spaces are removed from the whole number, the id included. Two numbers for one customer
// within the same second are equal.
QString frmRepARDue::billingNumber(const QString& companyCode, const QString& custId, const QDateTime& at)
{
    QString n = companyCode + QStringLiteral("/AR/") + custId + QLatin1Char('/') + at.toString(QStringLiteral("yyMMddHHmmss"));
    n.remove(QLatin1Char(' '));
    return n;
}

// Builds the addressee block, one item per line. "A B C || Sales || 555" splits into three parts,
// giving the name with Sales in brackets and 555 in place of the customer's own phone. The parts
// are not trimmed, so the blanks around the separators stay. With no contact the first line is
// empty.
QString frmRepARDue::customerProfile(const QString& contact, const clsCustomer& customer)
{
    QString first, phone = customer.Phone;
    if (!contact.isEmpty()) {
        const QStringList parts = contact.split(QStringLiteral("||"));
        if (parts.size() >= 3) {
            first = parts[0] + QStringLiteral(" ( ") + parts[1] + QStringLiteral(" ) ");
            phone = parts[2];
        } else {
            // A text typed without its separators stands as it is, with the customer's own phone.
            first = contact;
        }
    }
    return first + kCrLf + customer.Cust_Name + kCrLf + customer.Address + QLatin1Char(' ') + customer.City + kCrLf +
           QStringLiteral("Telp : ") + phone + kCrLf + QStringLiteral("Fax : ") + customer.FAX;
}

// The customer is read first because the caption, the contact list and the billing number all take
// their values from it.
void frmRepARDue::loadDefaults()
{
    m_customer = std::make_unique<clsCustomer>();
    m_customer->FindData(m_custId);
    nErrNo = 0;
    dtpDate[0]->setDate(oSystem->today());
    txtBilling->clear();
    txtAccount->clear();
    txtReport->setText(QStringLiteral("CustARDue"));
    Check1->setChecked(true);
    Check2->setChecked(false);
    const QString caption = QStringLiteral("Tanggal Jatuh Tempo : ( ") + m_customer->Cust_Name + QStringLiteral("  ) ");
    setWindowTitle(caption);
    if (subWindow())
        subWindow()->setWindowTitle(caption);

    cboContact->clear();
    m_customer->OpenDataDtl();
    // Without an open detail recordset the contact list just stays empty, and a contact can still
    // be typed.
    if (db::Recordset* rs = m_customer->DataSource(1); rs && rs->isOpen())
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // Has to run for each row before the D_ fields are read below.
            m_customer->GetDataDtl();
            // customerProfile splits this text at the double bars, so the separator and the order
            // name, position, phone must change in both places.
            cboContact->addItem(m_customer->D_ND + QLatin1Char(' ') + m_customer->D_NT + QLatin1Char(' ') + m_customer->D_Marga +
                                QStringLiteral(" || ") + m_customer->D_Jabatan + QStringLiteral(" || ") + m_customer->D_Tel);
        }
    nErrNo = 0;
    // Adding the first item to an empty combo box selects it, so the choice is taken back here and
    // the statement starts without a contact.
    cboContact->setCurrentIndex(-1);
    cboContact->setEditText(QString());

    // The date is the workstation's from oSystem, the time of day comes from the clock. Without a
    // KODE_ setting for the company, sPTID itself is the code.
    txtBilling->setText(billingNumber(statementSetting(QStringLiteral("KODE_") + sPTID, sPTID), m_customer->CUST_ID,
                                      QDateTime(oSystem->today(), QTime::currentTime())));
    // The address falls back in steps: the company's own EMAIL_ key, then the general EMAIL key,
    // then sLoEmail.
    txtFooter->setPlainText(QStringLiteral("Jika pembayaran sudah diselesaikan, mohon bukti transfer  di Fax ke No Diatas Up. "
                                           "Finance atau di email ke : ") +
                            statementSetting(QStringLiteral("EMAIL_") + sPTID, statementSetting(QStringLiteral("EMAIL"), sLoEmail)));
}

void frmRepARDue::onUnload()
{
    ReportWindow::onUnload();
    // The customer exists only once the window has loaded, hence the test. After the reset,
    // request() falls back to m_custId.
    if (m_customer)
        m_customer->CloseData();
    m_customer.reset();
}

// The bank accounts of the login company and location, picked modally; the account's text for the statement.
void frmRepARDue::pickAccount()
{
    // The callback holds a guarded pointer, which turns null if the window is destroyed before the
    // picker answers. A cancelled pick leaves the text alone; a pick replaces all of it.
    QPointer<frmRepARDue> self(this);
    OpenerRegistry::instance().open(QStringLiteral("frmGL"), {{QStringLiteral("mode"), QStringLiteral("2")}, {QStringLiteral("find"), QString()}},
                                    [self](bool picked, const QVariantMap& values) {
                                        if (self && picked)
                                            self->txtAccount->setPlainText(
                                                BankAccountText(values.value(QStringLiteral("ID")).toString(), QStringLiteral("1")));
                                    });
}

// Although const, this writes the template name into txtReport, so each request built also updates
// the form.
ReportRequest frmRepARDue::request() const
{
    ReportRequest r;
    // The template: the plain statement, the company's stamped one, or the one with the company's account.
    QString name = QStringLiteral("CustARDue");
    if (Check1->isChecked())
        name = sPTID + QStringLiteral("CustARDue1");
    // Tested last, so it wins when both boxes are ticked: for company AB the name is ABCustARDue2,
    // not ABCustARDue1.
    if (Check2->isChecked())
        name = sPTID + QStringLiteral("CustARDue2");
    txtReport->setText(name);
    // A template is a name inside the report folder, never a path.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral(".."))) {
        // Returns before any template or query is set; the refusal text is all the request
        // carries.
        r.refusal = QStringLiteral("Nama Report '") + name + QStringLiteral("' tidak valid...!!!");
        return r;
    }
    r.templateName = name;
    r.caption = QStringLiteral("Laporan Piutang Jatuh Tempo");
    r.query = QStringLiteral("OpenARDueData");
    r.sort = QStringLiteral("currency_id, NoFaktur");
    // The filter names must equal the binding names in source(), just as the query name must equal
    // its key there.
    r.filters = {{QStringLiteral("R_Vendor"), m_customer ? m_customer->CUST_ID : m_custId}, {QStringLiteral("R_Date1"), dtpDate[0]->date()}};
    const QString address = sLoAlamat + kCrLf + QStringLiteral("TEL.") + sLoTelp + QStringLiteral(" ( HUNTING ), ") + QStringLiteral("FAX. ") +
                            sLoFax + kCrLf + QStringLiteral("Email. ") + sLoEmail;
    // Gives customerProfile an object with no data when no customer is loaded. It is declared
    // outside the list because the conditional binds to it by reference.
    clsCustomer none;
    r.parameters = {
        {QStringLiteral("PT"), sReportCompany},
        {QStringLiteral("ALAMAT"), address},
        {QStringLiteral("TAGIHANNO"), txtBilling->text()},
        // The customer named also on a statement with nothing due, whose rows would name it.
        {QStringLiteral("CUSTOMER"), m_customer ? m_customer->Cust_Name + QStringLiteral(" [") + m_customer->CUST_ID + QLatin1Char(']')
                                                : m_custId},
        {QStringLiteral("CUSTPROFIL"), customerProfile(cboContact->currentText(), m_customer ? *m_customer : none)},
        {QStringLiteral("REKENING"), txtAccount->toPlainText()},
        {QStringLiteral("OPERATOR"), oSystem->userid},
        {QStringLiteral("FOOTER"), txtFooter->toPlainText()},
    };
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepARDue::source() const
{
    using S = reports::DataClassSource<clsReport>;
    // Setters take the filters, the map runs the named query, and the last two functions fetch the
    // rows and release them.
    return std::make_unique<S>(
        std::vector<S::Binding>{S::setter("R_Vendor", &clsReport::setR_Vendor), S::setter("R_Date1", &clsReport::setR_Date1)},
        std::map<QString, S::Query>{{QStringLiteral("OpenARDueData"), [](clsReport& d) { d.OpenARDueData(); }}},
        [](clsReport& d) { return d.DataSource(0); }, [](clsReport& d) { d.CloseData(); });
}

#include "moc_frmRepARDue.cpp"
