/*
 * Lists suppliers or customers from a single window, depending on its mode. The constructor
 * creates the controls of both lists, and loadDefaults() then fits the titles, labels, visible
 * controls and area codes to the mode. request() and source() make the same suppliers() test, so
 * the filters sent for a mode are the ones bound to its data class. Any change to a filter name
 * has to be made in both.
 */
#include "reports/frmRepVendor.h"

#include "masters/partners/frmSupplier.h"
#include "masters/reference/clsArea.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormBuilder.h"

#include <QLabel>

using reports::ReportRequest;

frmRepVendor::frmRepVendor() : ReportWindow(QStringLiteral("frmRepVendor"), QStringLiteral("Laporan Daftar Customer"))
{
    QPushButton *cmdVendor = nullptr, *cmdVendor2 = nullptr;
    txtFrom = addCode(QStringLiteral("txtEntri0"), QStringLiteral("Customer :"), QStringLiteral("cmdVendor"), &cmdVendor);
    txtTo = addCode(QStringLiteral("txtEntri1"), QStringLiteral("s/d Customer :"), QStringLiteral("cmdVendor2"), &cmdVendor2);
    cboArea = form().combo(QStringLiteral("cboArea"), QStringLiteral("Area :"), {}, true);
    // Salesman codes (every person of the register), the empty entry first and chosen.
    cboSales = addPersonCodes(QStringLiteral("cboSales"), QStringLiteral("Salesman :"), true);
    chkSales = form().check(QStringLiteral("chkSales"), QStringLiteral("Print By Sales"));
    addButtons();
    m_supplierPicker = addPicker<frmSupplier, clsSupplier>([](frmSupplier& w, clsSupplier* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                                           [](const clsSupplier& d) { return d.VENDOR_ID; });
    m_customerPicker = addPicker<frmCustomer, clsCustomer>([](frmCustomer& w, clsCustomer* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                                           [](const clsCustomer& d) { return d.CUST_ID; });
    // Handed over as a callable, so the picker follows the mode at the time it is called and the
    // same two buttons serve suppliers and customers.
    const auto which = [this] { return suppliers() ? m_supplierPicker : m_customerPicker; };
    attachPicker(which, cmdVendor, txtFrom);
    attachPicker(which, cmdVendor2, txtTo);
}

// Sets every text and visibility for either mode and empties the area list before filling it, so
// running it again leaves no trace of an earlier mode.
void frmRepVendor::loadDefaults()
{
    const bool s = suppliers();
    setWindowTitle(s ? QStringLiteral("Laporan Daftar Supplier") : QStringLiteral("Laporan Daftar Customer"));
    if (subWindow())
        subWindow()->setWindowTitle(windowTitle());
    // Labels are found by object name, the box's own name with "lbl" in front. If a control is
    // renamed in the constructor, the lookup returns null and the old wording stays without any
    // error.
    if (auto* l = findChild<QLabel*>(QStringLiteral("lbltxtEntri0")))
        l->setText(s ? QStringLiteral("Supplier :") : QStringLiteral("Customer :"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("lbltxtEntri1")))
        l->setText(s ? QStringLiteral("s/d Supplier :") : QStringLiteral("s/d Customer :"));
    // The two label lookups can return null, hence the test inside the loop.
    for (QWidget* w : std::initializer_list<QWidget*>{cboArea, cboSales, chkSales, findChild<QLabel*>(QStringLiteral("lblcboArea")),
                                                       findChild<QLabel*>(QStringLiteral("lblcboSales"))})
        if (w)
            w->setVisible(!s);
    chkSales->setChecked(false);
    // The supplier request reads neither area nor salesman, so the area codes are not loaded for
    // it.
    if (s)
        return;
    // Area codes, the empty entry last and chosen when there is any area.
    cboArea->clear();
    clsArea area;
    area.OpenData();
    if (db::Recordset* rs = area.DataSource(0); rs && rs->isOpen())
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // ID() is asked of the data object and not of the recordset, so the row has to be
            // fetched into it after each move.
            area.GetData();
            cboArea->addItem(area.ID());
        }
    area.CloseData();
    nErrNo = 0;
    // Qt makes the first item added to an empty combo current, so the blank entry must be selected
    // explicitly. Areas A and B give the list A, B, blank with index 2 chosen. Without any area
    // the text is empty too, so R_Area starts out empty either way.
    if (cboArea->count() > 0) {
        cboArea->addItem(QString());
        cboArea->setCurrentIndex(cboArea->count() - 1);
    }
}

ReportRequest frmRepVendor::request() const
{
    ReportRequest r;
    r.query = QStringLiteral("OpenDataReport");
    // Empty code boxes leave their side of the range open.
    if (suppliers()) {
        r.templateName = QStringLiteral("Supplier");
        r.caption = QStringLiteral("Laporan Daftar Supplier");
        r.filters = {{QStringLiteral("R_Supplier"), txtFrom->text()}, {QStringLiteral("R_Supplier2"), txtTo->text()}};
        r.setParameter(QStringLiteral("TITLE2"), QStringLiteral("Laporan Daftar Supplier"));
        return r;
    }
    const bool bySales = chkSales->isChecked();
    r.templateName = bySales ? QStringLiteral("Customer_Sales") : QStringLiteral("Customer");
    r.caption = QStringLiteral("Laporan Daftar Customer");
    // An unticked box sends R_Print_Sales as an empty string, not as "0".
    r.filters = {
        {QStringLiteral("R_Print_Sales"), bySales ? QStringLiteral("1") : QString()},
        {QStringLiteral("R_Customer"), txtFrom->text()},
        {QStringLiteral("R_Customer2"), txtTo->text()},
        {QStringLiteral("R_Area"), cboArea->currentText()},
        {QStringLiteral("R_Sales"), cboSales->currentText()},
    };
    // The salesman is named whenever one is chosen, whether or not "Print By Sales" is ticked:
    // code S01 gives "Laporan Daftar Customer Salesman : S01".
    QString title = QStringLiteral("Laporan Daftar Customer ");
    if (!cboSales->currentText().isEmpty())
        title += QStringLiteral("Salesman : ") + cboSales->currentText();
    r.setParameter(QStringLiteral("TITLE2"), title);
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepVendor::source() const
{
    if (suppliers()) {
        using S = reports::DataClassSource<clsSupplier>;
        // The map key has to equal the query name set in request(). The last two functions give
        // the source its recordset and the way to close it.
        return std::make_unique<S>(
            std::vector<S::Binding>{S::text("R_Supplier", &clsSupplier::R_Supplier), S::text("R_Supplier2", &clsSupplier::R_Supplier2)},
            std::map<QString, S::Query>{{QStringLiteral("OpenDataReport"), [](clsSupplier& d) { d.OpenDataReport(); }}},
            [](clsSupplier& d) { return d.DataSource(0); }, [](clsSupplier& d) { d.CloseData(); });
    }
    using S = reports::DataClassSource<clsCustomer>;
    return std::make_unique<S>(
        std::vector<S::Binding>{S::text("R_Print_Sales", &clsCustomer::R_Print_Sales), S::text("R_Customer", &clsCustomer::R_Customer),
                                S::text("R_Customer2", &clsCustomer::R_Customer2), S::text("R_Area", &clsCustomer::R_Area),
                                S::text("R_Sales", &clsCustomer::R_Sales)},
        std::map<QString, S::Query>{{QStringLiteral("OpenDataReport"), [](clsCustomer& d) { d.OpenDataReport(); }}},
        [](clsCustomer& d) { return d.DataSource(0); }, [](clsCustomer& d) { d.CloseData(); });
}

#include "moc_frmRepVendor.cpp"
