/*
 * Runs the entry window of a sales order: header, product lines, charges and a page of the
 * customer's open quotations. loadDocument fills the header from the data class and ends in
 * LoadGrids; from then on a changed line passes through CalcLine and a changed charge goes
 * straight to CalcTotals, so the boxes under the grids follow the cells. Saving takes the opposite
 * way: ValidData refuses or asks, then SaveData copies boxes and grids into an OrderJualDraft,
 * which does the saving. m_loading mutes the customer lookup and the quotation page while the code
 * itself fills the window. m_stock, made in onLoad, must exist before a line is priced.
 */
#include "sales/frmOrderJualIn.h"

#include "core/Globals.h"
#include "masters/pattern/LookUp.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/clsBP.h"
#include "masters/partners/clsTransporterAlloc.h"
#include "masters/partners/frmSupplier.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStock.h"
#include "masters/reference/clsCurrency.h"
#include "masters/reference/clsSales.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowHost.h"
#include "sales/OrderJualDraft.h"
#include "sales/CustomerDiscountCells.h"
#include "sales/OrderJualMath.h"
#include "sales/clsOrderJual.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using documents::cellNumber;
using documents::cellText;

namespace {

const QString kEntryModule = QStringLiteral("INV_ORDER_JUAL");

// Which cells of the order lines the operator edits, and which are numbers that recompute the line.
const QList<DocumentEntryWindow::CellRule>& orderLineRules()
{
    using C = frmOrderJualIn;
    // Columns not listed, such as the name and the amount, are filled by code only. Of the six
    // discount percents just the first can be typed.
    static const QList<DocumentEntryWindow::CellRule> rules{
        {C::cProduk, true, false}, {C::cPick, true, false},   {C::cUnit, true, false}, {C::cQty, true, true},
        {C::cHarga, true, true},   {C::cDisc1, true, true},   {C::cAlias, true, false}, {C::cGudKet, true, false},
        {C::cOngkir, true, true},  {C::cKet, true, false}};
    return rules;
}

// The blank entry must stay last: loadDocument selects count() - 1 to show an order without tax
// type.
const QStringList kTaxTypes{QStringLiteral("010"), QStringLiteral("020"), QStringLiteral("070"), QString()};

}  // namespace

// Widgets are created first, because the grid declarations, field bindings and connections that
// follow take their pointers.
frmOrderJualIn::frmOrderJualIn(QWidget* parent) : DocumentEntryWindowOf(parent)
{
    setObjectName(QStringLiteral("frmOrderJualIn"));
    ui::FormBuilder f(this);
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "Order No", 20, Upper | ReadOnly},
                       {&dtpDate, "dtpDate", "Tanggal"},
                       {&tdbTerm, "tdbTerm", "Termin", 0, NoNegative, "#,##0"}});
    // "Dari Customer": the code with its picker, the name and the address
    cmdVendor = addPartnerBlock(f, PartnerKind::Customer, txtEntri);
    // "Kirim Ke": the PIC, the address, the insurance and the forwarder. The rate and the header discount are
    // kept, not typed. Check and option boxes are as wide as their captions, so that a click on them lands on
    // the caption.
    addHeaderBoxes(f, {{&cboContact, "cboContact", "Purchaser", 0, Editable},
                       {&txtEntri[12], "txtEntri12", "Purchaser Email", 200},
                       {&cboSales, "cboSales", "Salesman"},
                       {&cboSales2, "cboSales2", "Teknisi"},
                       {&cboPIC, "cboPIC", "Kirim Ke", 0, Editable},
                       {&txtSendTo, "txtEntri7", "Alamat Kirim", 200},
                       {&chkInsurance, "chkInsurance", "Insurance", 0, Narrow},
                       {&txtEntri[9], "txtEntri9", "Perusahaan Asuransi", 200},
                       {&cboFowarder, "cboFowarder", "Fowarder", 0, Editable},
                       {&dtpDueDate, "dtpDueDate", "Rencana Pengiriman"},
                       {&cboUang, "cboUang", "Mata Uang"},
                       {&tdbKurs, "tdbKurs", "Kurs", 0, Hidden, "#,##0.00####"},
                       {&optAntar, "optAntar", "Antar", 0, InRow | Narrow},
                       {&optJemput, "optJemput", "Jemput", 0, InRow | Narrow},
                       {&txtEntri[8], "txtEntri8", "Customer Reference No", 200},
                       {&tdbOngkir, "tdbOngkir", "Spare Ongkir", 0, ReadOnly},
                       {&chkGaransi, "chkGaransi", "Kartu Garansi", 0, Narrow},
                       {&txtEntri[11], "txtEntri11", "Keterangan", 200},
                       {&cboTax, "cboTax", "Tax Type"},
                       {&chkNetto, "chkNetto", "Show Net Price in SJ", 0, Narrow},
                       {&tdbDisc, "tdbDisc", "Disc", 0, Hidden},
                       {&tdbJlhDisc, "tdbJlhDisc", "Jlh Disc", 0, ReadOnly | Hidden},
                       {&tdbPPN, "tdbPPN", "PPN", 0, Keys},
                       {&tdbJlhPPN, "tdbJlhPPN", "Jumlah PPN", 0, ReadOnly},
                       {&tdbJumlah, "tdbJumlah", "Jumlah", 0, ReadOnly},
                       {&tdbTotal, "tdbTotal", "Total", 0, ReadOnly}});
    cboTax->addItems(kTaxTypes);

    addLinePages(true);
    vsReq = addTakePage(QStringLiteral("tabQuotation"), QStringLiteral("Quotation"), QStringLiteral("vsReq"), QStringLiteral("OK"));
    f.addWide(SSTab1);
    declareGrid(VsGrid, {1, true, {}, false, {cProduk, cNama, cUnit, cHarga}});
    // Revenue and income accounts that take postings.
    declareGrid(vsCharges, {3, true, {{ColumnChoice::Query, gAcc, "select GLNOACC as Acc_Code, GLNAMAACC as Acc_Nama from v_GLACC "
                                      "where (GLTIPEACC like 'R%' or GLTIPEACC like 'I%') and GLJNSACC=1 order by GLNOACC", "Acc_Code|Acc_Nama"}}});
    declareGrid(vsReq, {4, false, {}, false, {}, qCek});

    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QStringLiteral("Data Order Penjualan"), kEntryModule, txtEntri[1], txtSendTo});
    using D = OrderJualDraft;
    using F = decltype(m_fields);
    // One table ties a box to its field in the data class and to its field in the draft, so that
    // loading, clearing and saving cannot drift apart. Where the data field is null, loadDocument
    // has to fill the box itself; the draft side is still served by this table.
    m_fields.bind(txtEntri[0], &clsOrderJual::NoFaktur, &D::number, F::Kept, F::Trimmed)
        .bind(txtEntri[1], &clsOrderJual::CUST_ID, &D::customerId, F::Empty, F::Trimmed)
        .bind(txtEntri[8], &clsOrderJual::CustRef, &D::custRefNo)
        .bind(txtSendTo, &clsOrderJual::SENDTO1, &D::sendTo)
        .bind(txtEntri[11], &clsOrderJual::Uraian, &D::keterangan)
        .bind(tdbTerm, &clsOrderJual::Terms, &D::terms)
        .bind(tdbKurs, &clsOrderJual::Kurs, &D::rate, F::One)
        .bind(dtpDate, &clsOrderJual::Tanggal, &D::date)
        .bind(dtpDueDate, &clsOrderJual::DueDate, &D::dueDate)
        .bind(tdbDisc, &clsOrderJual::DISC, &D::pctDisc)
        .bind(tdbPPN, &clsOrderJual::PPN, &D::pctPPN, F::Vat)
        .bind(tdbJlhDisc, &clsOrderJual::JlhDisc, &D::jlhDisc)
        .bind(txtEntri[12], &clsOrderJual::BP_C_Email, &D::purchaserEmail)
        .bind(tdbOngkir, &clsOrderJual::ONGKIR, &D::ongkir)
        // Filled after the lists they choose from, or read in their own way.
        .bind(txtEntri[9], nullptr, &D::insurance)
        .bind(cboFowarder, nullptr, &D::fowarder)
        .bind(cboUang, nullptr, &D::currencyId, F::Kept)
        .bind(chkGaransi, nullptr, &D::garansi)
        .bind(chkNetto, nullptr, &D::priceNet)
        .bind(cboPIC, nullptr, &D::pic)
        .bind(cboContact, nullptr, &D::purchaser)
        .bind(cboTax, nullptr, &D::taxType, F::Kept);


    connectSave(cmdSave, [this] { SaveData(); });
    // Left: the customer's code looks the customer up, the VAT percent moves the VAT and the total.
    whenTypedLeft(txtEntri[1], [this] {
        // While an order is being loaded, a lookup here would overwrite the terms and the salesman
        // that come from the order.
        if (isVisible() && !m_loading)
            customerLeft();
    });
    // Sum and discount do not depend on the VAT percent, so they are taken from their boxes and
    // the lines are not added up again. For 2,000,000 without discount, 11 percent gives a VAT of
    // 220,000 and a total of 2,220,000.
    whenLeft(tdbPPN, [this] {
        sales::OrderTotals t;
        t.sum = tdbJumlah->value();
        t.discount = tdbJlhDisc->value();
        t = sales::withVat(t, tdbPPN->value());
        tdbJlhPPN->setValue(t.vat);
        tdbTotal->setValue(t.total);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdVendor, &QPushButton::clicked, this, [this] { openPartnerPicker([this](bool picked) { customerPicked(picked); }); });
    // A currency chosen by the operator takes its rate of the order date; a later change of the date keeps it.
    connect(cboUang, &QComboBox::activated, this,
            [this] { tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date())); });
    // activated comes only from a choice by the operator, so filling these lists or showing a
    // stored name does not overwrite the e-mail or the delivery address.
    connect(cboContact, &QComboBox::activated, this, &frmOrderJualIn::contactChosen);
    connect(cboPIC, &QComboBox::activated, this, &frmOrderJualIn::picChosen);
    // clicked and not toggled: setInsurance sets the tick itself, and that must not call it a
    // second time.
    connect(chkInsurance, &QCheckBox::clicked, this, [this](bool on) { setInsurance(on, true); });
    connect(cmdOk, &QPushButton::clicked, this, &frmOrderJualIn::TakeTickedQuotations);
    // Page 2 holds the quotations. They are read again at each visit, so they belong to the
    // customer whose code is in the box at that moment.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 2 && !m_loading)
            LoadOpenQuotations();
    });

    // A code typed is priced as a pick prices it and takes the customer's discounts; a unit is written in
    // capitals.
    declareLines(VsGrid, {.rules = orderLineRules(),
                          .start = [this](int row) { startLine(row); },
                          .codeTyped = [this](int row, bool found) {
                              // The list price fills only a price of zero; one already in the row
                              // stays when the code is typed again.
                              if (found && cellNumber(VsGrid->textMatrix(row, cHarga)) == 0)
                                  VsGrid->setTextMatrix(row, cHarga, cellText(m_stock->HJualA()));
                              // Comes before CalcLine, since the percents it puts into the row
                              // enter the amount.
                              LookupCustomerDisc(row);
                              if (found)
                                  CalcLine(row);
                              VsGrid->ensureEntryRow();
                          },
                          .numberTyped = [this](int row, int) { CalcLine(row); },
                          .otherTyped = [this](int row, int col) {
                              if (col == cUnit)
                                  VsGrid->setTextMatrix(row, cUnit, VsGrid->textMatrix(row, cUnit).toUpper());
                          },
                          .stock = [this] { return m_stock.get(); }});
    // Leaving a cell of a line without product (other than its product cell) empties the line.
    wipeLinesLeftEmpty(VsGrid, cProduk, true, [this](int row) {
        // The emptied number matters: linePicked takes a row without number as not started and
        // prepares it again.
        setCells(VsGrid, row, {cNo, cNama, cUnit, cKet});
        // Relies on the column order, with all quantity, price, percent and amount columns lying
        // between cQty and cJumlah.
        for (int c = cQty; c <= cJumlah; ++c)
            VsGrid->setTextMatrix(row, c, QString());
    });
    // Charges have no discount percents, so a change in them leads to the totals without passing
    // through CalcLine.
    declareCharges(vsCharges, {{{gAcc, true, false}, {gDesc, true, false}, {gUnit, true, false}, {gQty, true, true}, {gHarga, true, true}},
                               {{gDesc, ""}, {gJumlah, "0"}}, true, nullptr, [this] { CalcTotals(); }});
    connect(vsCharges, &ui::LineGrid::afterEdit, this, [this](int row, int col) {
        if (col == gUnit)
            vsCharges->setTextMatrix(row, gUnit, vsCharges->textMatrix(row, gUnit).toUpper());
    });

    // Enter in the lines, no cell edited: over the product's name and over the amount. In an editor: on to
    // the next cell, past the picker button from the code and past the hidden column from the unit; from the
    // remarks to the code of the last line, a new one when the last is filled.
    setEnterMoves(VsGrid, {{cNama, 1}, {cJumlah, 1}}, {{cKet, 0, true}, {cProduk, 2}, {cUnit, 2}, {anyColumn, 1}});
    // Charges likewise: over the description and the amount; from the price to the account of the last charge.
    setEnterMoves(vsCharges, {{gDesc, 1}, {gJumlah, 1}}, {{gHarga, 0, true}, {anyColumn, 1}});
    // Delete: a line asked and removed, a row without product (but the spare last one) dropped unasked, a charge
    // asked and removed. Insert: an empty line above the current one, between two lines; none in the charges.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] { deleteOrDrop(); }, QStringLiteral("Hapus baris")}, {Qt::Key_Insert, [this] { insertLineAbove(); }, QStringLiteral("Sisipkan baris")}});
    setLineKeys(vsCharges, {{Qt::Key_Delete, [this] { deleteLine(vsCharges); }, QStringLiteral("Hapus baris")}, {Qt::Key_Insert, nullptr}});
}

frmOrderJualIn::~frmOrderJualIn() = default;

void frmOrderJualIn::onLoad()
{
    // Stays raised until the lists are filled and the first page is selected.
    m_loading = true;
    // The line handlers use this object without testing it, so it has to be there before any cell
    // can be edited.
    m_stock = std::make_unique<clsStock>();
    cboFowarder->clear();
    setInsurance(false, false);
    // Emptied first because the constructor has already filled it; otherwise each opening would
    // add the tax types once more.
    cboTax->clear();
    cboTax->addItems(kTaxTypes);
    // This right belongs to the sales invoice module, not to the order module. LoadGrids uses it
    // to hide the price columns.
    m_priceRight = oSystem->AllowAccess(QStringLiteral("INV_JUAL_FAKTUR"), 4, false);
    // Has to run before loadDocument, which picks the currency, salesman and technician out of
    // these lists.
    FillLists();
    // Amounts only for the operator who may post orders.
    showAmounts(kEntryModule);
    SSTab1->setCurrentIndex(0);
    m_loading = false;
}

void frmOrderJualIn::FillLists()
{
    // Salesmen and technicians by their flags: the name shown, the code kept beside it; a blank entry last.
    cboSales->clear();
    cboSales2->clear();
    clsSales s;
    // Cleared so that an error left by an earlier call is not taken for a failure of this read.
    nErrNo = 0;
    s.OpenData();
    if (db::Recordset* rs = s.DataSource(0); listRead(rs, QStringLiteral("salesman")))
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // Brings the current record into the object; the flags tested next are those of this
            // record.
            s.GetData();
            if (s.IsSalesman())
                cboSales->addItem(s.Sales_Name(), s.Sales_Id());
            // Tested separately from the salesman flag: a person with both flags stands in both
            // lists, one with neither in none.
            if (s.IsTeknisi())
                cboSales2->addItem(s.Sales_Name(), s.Sales_Id());
        }
    s.CloseData();
    // Added even when the read failed, so the lists are never empty and count() - 1 is a valid
    // index. SaveData stores this entry as an empty code.
    cboSales->addItem(QString(), QString());
    cboSales2->addItem(QString(), QString());
    // Nobody chosen until an order or a customer says who: a code no longer in the lists keeps the blank.
    cboSales->setCurrentIndex(cboSales->count() - 1);
    cboSales2->setCurrentIndex(cboSales2->count() - 1);

    fillCurrencies(cboUang);
}

// --- header ---------------------------------------------------------------------------------------------------

void frmOrderJualIn::loadDocument(bool existing)
{
    // Covers the header only; LoadGrids raises the flag again for its own part.
    m_loading = true;
    if (existing) {
        m_data->GetData();
        // An approved order can be opened and read, but not saved.
        enableSave(!m_data->Posted);
        m_fields.load(*m_data);
        findPartner(m_data->CUST_ID, false);
        // Needs the customer's code in its box, so it follows the field load. It also empties the
        // forwarder, so the stored one is set after it.
        LoadFowarders();
        // Comes before the company's name is set, since switching insurance off clears that box.
        setInsurance(!m_data->InsuranceComp.trimmed().isEmpty(), false);
        txtEntri[9]->setText(m_data->InsuranceComp);
        cboFowarder->setCurrentText(m_data->Fowarder);
        // A currency the list does not hold gives index -1, which leaves nothing chosen.
        cboUang->setCurrentIndex(cboUang->findText(m_data->CurrencyId));
        chooseSalesman(m_data->SalesId);
        // An empty or unknown technician leaves the selection alone, which is the blank entry
        // after FillLists.
        if (const int i = cboSales2->findData(m_data->SalesId2); i >= 0 && !m_data->SalesId2.isEmpty())
            cboSales2->setCurrentIndex(i);
        chkNetto->setChecked(m_data->ShowNetto == QLatin1String("1"));
        // Empties both name boxes, so the stored names follow it. The boxes are editable and show
        // a stored name even when the customer no longer has that contact.
        LoadContacts(m_data->CUST_ID);
        cboContact->setCurrentText(m_data->BP_C_Nama);
        cboPIC->setCurrentText(m_data->PIC);
        chkGaransi->setChecked(m_data->Garansi == QLatin1String("YA"));
        (m_data->ViaStatus == QLatin1String("ANTAR") ? optAntar : optJemput)->setChecked(true);
        // A stored tax type the list does not hold shows the blank entry.
        const int tax = m_data->TaxType.trimmed().isEmpty() ? -1 : cboTax->findText(m_data->TaxType.trimmed());
        cboTax->setCurrentIndex(tax >= 0 ? tax : cboTax->count() - 1);
    } else {
        cboFowarder->clear();
        cboContact->clear();
        cboPIC->clear();
        m_fields.clear();
        // Follows the clearing of the fields, so that the number offered is not wiped again.
        offerNumber(txtEntri[0], QStringLiteral("Inv_Order_Penjualan"), QStringLiteral("Order_No"), QStringLiteral("OJ"));
        clearPartner();
        cboUang->setCurrentIndex(cboUang->findText(QStringLiteral("IDR")));
        setInsurance(false, false);
        // These two lists run parallel to the rows of cboContact and must be emptied together with
        // it.
        m_contactIds.clear();
        m_contactEmails.clear();
        cboSales->setCurrentIndex(cboSales->count() - 1);
        cboSales2->setCurrentIndex(cboSales2->count() - 1);
        optAntar->setChecked(true);
        cboTax->setCurrentIndex(cboTax->count() - 1);
    }
    m_loading = false;
    LoadGrids();
}

void frmOrderJualIn::LoadFowarders()
{
    clsTransporterAlloc t;
    t.ID = txtEntri[1]->text().trimmed();
    t.OpenData();
    cboFowarder->clear();
    cboFowarder->setCurrentText(QString());
    if (db::Recordset* rs = t.DataSource(0); rs && rs->isOpen())
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            t.GetData();
            cboFowarder->addItem(t.Nama);
        }
    // Qt selects the first item added to an empty combo box. Without this reset the first
    // forwarder would look chosen although nobody chose it.
    cboFowarder->setCurrentIndex(-1);
    cboFowarder->setCurrentText(QString());
}

void frmOrderJualIn::LoadContacts(const QString& custId)
{
    clsBP bp;
    bp.BP_Id = custId.trimmed();
    nErrNo = 0;
    bp.OpenDataDtl();
    cboContact->clear();
    cboPIC->clear();
    m_contactIds.clear();
    m_contactEmails.clear();
    if (db::Recordset* rs = bp.DataSource(1); listRead(rs, QStringLiteral("kontak pelanggan")))
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            bp.GetDataDtl();
            const QString name = bp.D_ND + QLatin1Char(' ') + bp.D_NT;
            cboContact->addItem(name);
            // The delivery list carries the contact's id in the row, where picChosen reads it. The
            // purchaser list relies on the two lists below instead, indexed by row number.
            cboPIC->addItem(name, bp.D_Autono);
            m_contactIds << bp.D_Autono;
            m_contactEmails << bp.D_Email;
        }
    bp.CloseData();
    // Undoes the automatic choice of the first contact, as in LoadFowarders.
    cboContact->setCurrentIndex(-1);
    cboPIC->setCurrentIndex(-1);
}

void frmOrderJualIn::customerLeft()
{
    if (findPartner(txtEntri[1]->text())) {
        tdbTerm->setValue(partner()->Terms);
    } else {
        // Drops the code of the customer found before, so that the salesman looked up below is not
        // the previous customer's.
        partner()->setCode(QString());
        tdbTerm->setValue(0);
    }
    chooseSalesman(oSystem->CustSalesman(partner()->code()));
}

void frmOrderJualIn::customerPicked(bool picked)
{
    if (!picked)
        return;
    auto* customer = partnerAs<clsCustomer>();
    // Puts the picked code into its box; LoadFowarders at the end reads it from there.
    showPartner();
    tdbTerm->setValue(customer->Terms);
    txtSendTo->setFocus();
    // A customer with an insurer of its own switches insurance on and replaces the company. One
    // without leaves tick and name as they are.
    if (!customer->BP_INSURANCE.trimmed().isEmpty()) {
        // Called only when the tick is missing; it then also moves the cursor from the delivery
        // address to the company.
        if (!chkInsurance->isChecked())
            setInsurance(true, true);
        txtEntri[9]->setText(customer->BP_INSURANCE);
    }
    chooseSalesman(oSystem->CustSalesman(customer->CUST_ID));
    LoadContacts(customer->CUST_ID);
    LoadFowarders();
}

void frmOrderJualIn::contactChosen(int index)
{
    // An index outside the list empties the e-mail, so that the address of another contact does
    // not stay behind.
    txtEntri[12]->setText(index >= 0 && index < m_contactEmails.size() ? m_contactEmails.at(index) : QString());
}

void frmOrderJualIn::picChosen(int index)
{
    // Without a chosen row there is no contact id to look up, and the address stays.
    if (index < 0)
        return;
    auto* customer = partnerAs<clsCustomer>();
    // A contact that could not be read is told; the address stays.
    if (lookUpWith([&] { return customer->FindContact(cboPIC->itemData(index)); }) != LookUp::Found)
        return;
    QString address;
    // Mobile and telephone each take a line of their own only when filled; a contact with neither
    // gives the plain address.
    if (!customer->D_HP.trimmed().isEmpty())
        address += QStringLiteral("HP : ") + customer->D_HP + QStringLiteral("\r\n");
    address += customer->D_Alamat.trimmed();
    if (!customer->D_Tel.trimmed().isEmpty())
        address += QStringLiteral("\r\nTel : ") + customer->D_Tel;
    // Replaces the whole delivery address, including what was typed there by hand.
    txtSendTo->setPlainText(address);
}

// Keeps tick, box and text in step: without the tick the company is empty and locked. Loading
// passes focus as false so that the cursor is not moved.
void frmOrderJualIn::setInsurance(bool on, bool focus)
{
    chkInsurance->setChecked(on);
    txtEntri[9]->setEnabled(on);
    if (!on)
        txtEntri[9]->clear();
    else if (focus)
        txtEntri[9]->setFocus();
}

// --- grids ----------------------------------------------------------------------------------------------------

void frmOrderJualIn::LoadGrids()
{
    m_loading = true;
    m_data->OpenDataDtl(isNew() ? QStringLiteral("XXX") : txtEntri[0]->text());
    if (showGrid(m_data, VsGrid, m_data->ListFields())) {
        // Row 0 is the heading. Only rows with a product get a number; the spare row stays without
        // one and so counts as not started.
        for (int r = 1; r < VsGrid->rows(); ++r)
            if (hasKey(VsGrid, r))
                VsGrid->setTextMatrix(r, cNo, QString::number(r));
        m_data->OpenDataCharges(txtEntri[0]->text());
        showGrid(m_data, vsCharges, m_data->ListFieldss());
        setLineLeft(VsGrid);
        // The boxes show what the lines and charges add up to now, also for an order just loaded.
        CalcTotals();
    }
    // Without the price right the prices, percents and amounts are hidden; they are still computed and saved.
    if (!m_priceRight)
        for (int c = cHarga; c <= cJumlah; ++c)
            VsGrid->setColKind(c, ui::LineGrid::Kind::Hidden);
    m_loading = false;
}

// Reads six neighbouring columns beginning at cDisc1, so the percent columns must stay together
// and in order.
std::array<double, 6> frmOrderJualIn::linePercents(int row) const { return lineNumbers<6>(VsGrid, row, cDisc1); }

// Works from the cell texts, so quantity, price and percents must be in the row before the call.
// It ends in CalcTotals, so a caller that changed a single line needs no second call.
void frmOrderJualIn::CalcLine(int row)
{
    const sales::OrderLineAmount a = sales::orderLineAmount(cellNumber(VsGrid->textMatrix(row, cQty)),
                                                            cellNumber(VsGrid->textMatrix(row, cHarga)), linePercents(row));
    VsGrid->setTextMatrix(row, cDisc, cellText(a.discount));
    VsGrid->setTextMatrix(row, cJumlah, cellText(a.amount));
    CalcTotals();
}

void frmOrderJualIn::CalcTotals()
{
    QList<sales::OrderLineFigures> lines;
    // Only rows with a product count; numbers left in a row without one do not reach the total.
    for (int r : keyedRows(VsGrid))
        lines << sales::OrderLineFigures{cellNumber(VsGrid->textMatrix(r, cQty)), cellNumber(VsGrid->textMatrix(r, cJumlah)),
                                         cellNumber(VsGrid->textMatrix(r, cOngkir))};
    QList<double> charges;
    for (int r : keyedRows(vsCharges))
        charges << cellNumber(vsCharges->textMatrix(r, gJumlah));
    // The header discount comes from a hidden box which the operator cannot type into but which
    // still enters the total.
    const sales::OrderTotals t = sales::orderTotals(lines, charges, tdbDisc->value(), tdbPPN->value());
    tdbJumlah->setValue(t.sum);
    tdbOngkir->setValue(t.ongkir);
    tdbJlhDisc->setValue(t.discount);
    tdbJlhPPN->setValue(t.vat);
    tdbTotal->setValue(t.total);
}

// The discount is looked up for the customer now in the box and the product m_stock holds, so
// m_stock must already stand on the product of this row.
void frmOrderJualIn::LookupCustomerDisc(int row)
{
    sales::putCustomerDiscount(VsGrid, row, cDisc1, txtEntri[1]->text().trimmed(), *m_stock);
}

void frmOrderJualIn::startLine(int row)
{
    VsGrid->setTextMatrix(row, cNo, QString::number(row));
    // Zeros and not blanks: a price of zero is what lets the list price in when a product is
    // chosen.
    for (int c = cQty; c <= cJumlah; ++c)
        VsGrid->setTextMatrix(row, c, QStringLiteral("0"));
    VsGrid->setTextMatrix(row, cKet, QString());
}

void frmOrderJualIn::insertLineAbove()
{
    // Only between two lines: the current one and the one above must both hold a product.
    const int r = VsGrid->row();
    // Row 1 has only the heading above it, so the first row that can qualify is 2.
    if (r < 2 || !hasKey(VsGrid, r) || !hasKey(VsGrid, r - 1))
        return;
    // From row 3 the new line is put below row 2 and becomes row 3, while the old row 3 moves to
    // 4. The selection at the end therefore lands on the new line.
    insertLineBelow(VsGrid, r - 1);
    // Makes sure a spare row is left at the end for the next entry.
    if (hasKey(VsGrid, VsGrid->rows() - 1))
        VsGrid->addRow();
    VsGrid->select(r, cProduk);
}

// Opens the picker on the code already in the cell and for the order's customer; the answer
// arrives in linePicked.
void frmOrderJualIn::openProductPicker(int row)
{
    openStockPicker(m_stock.get(), VsGrid->textMatrix(row, cProduk), QStringLiteral("S"), txtEntri[1]->text().trimmed());
}

void frmOrderJualIn::linePicked(int r, bool picked)
{
    if (picked) {
        if (VsGrid->textMatrix(r, cNo).isEmpty())
            startLine(r);  // picked through the button of a row not started yet
        productIntoLine(VsGrid, r, m_stock.get());
        // As with a typed code, only a price of zero is replaced by the list price.
        if (cellNumber(VsGrid->textMatrix(r, cHarga)) == 0)
            VsGrid->setTextMatrix(r, cHarga, cellText(m_stock->HJualA()));
        VsGrid->ensureEntryRow();
    } else {
        // Without a pick nothing new is written: the row keeps the product it had or is cleared.
        keepProductOrClear(VsGrid, r);
    }
    // Runs after a cancelled pick as well, so that amount and totals agree with what is left in
    // the row.
    LookupCustomerDisc(r);
    CalcLine(r);
}

void frmOrderJualIn::deleteOrDrop()
{
    const int r = VsGrid->row();
    // A row with a product, or no proper row at all, goes to the common delete, which asks first.
    if (r < 1 || hasKey(VsGrid, r)) {
        deleteLine(VsGrid);
    } else if (r < VsGrid->rows() - 1) {
        // A row without key goes without a question, unless it is the spare row at the end.
        VsGrid->removeRow(r);
        // The dropped row may still have shown figures, so the totals are worked out anew.
        CalcTotals();
    }
}

// --- quotations -----------------------------------------------------------------------------------------------

void frmOrderJualIn::LoadOpenQuotations()
{
    // Reads for the code in the customer box, which need not be that of a stored order.
    m_data->OpenDataOSReq(txtEntri[1]->text());
    if (showGrid(m_data, vsReq, m_data->ListFieldsss())) {
        vsReq->setColKind(qCek, ui::LineGrid::Kind::Check);
        // Ticks begin cleared at each reading, so a line taken earlier is not taken again by a
        // leftover tick.
        for (int r = 1; r < vsReq->rows(); ++r)
            vsReq->setChecked(r, qCek, false);
    }
    vsReq->setEditable(true);
}

void frmOrderJualIn::TakeTickedQuotations()
{
    for (int r : tickedRows(vsReq, qCek)) {
        // What is still to be ordered: 10 quoted with 4 already ordered leaves 6.
        const double open = cellNumber(vsReq->textMatrix(r, qQty)) - cellNumber(vsReq->textMatrix(r, qOrderQty));
        // Lines of type Stock, in any case of letters, become product lines; the others become
        // charges.
        if (vsReq->textMatrix(r, qTipe).trimmed().compare(QStringLiteral("Stock"), Qt::CaseInsensitive) == 0) {
            const int last = rowForTakenLine(VsGrid, cProduk);
            // The quoted amount covers the full quotation, so it is divided by this quantity and
            // not by the open one: 950 for 10 is 95 each, even when only 6 are open. A quantity of
            // 0 gives price 0 instead of a division by zero.
            const double quoted = cellNumber(vsReq->textMatrix(r, qQty));
            copyCells(vsReq, r, VsGrid, last,
                      {{cProduk, qProduk}, {cNama, qNama}, {cUnit, qUnit}, {cQuotation, qPRNo}, {cKet, qKet}, {cAlias, qAlias}});
            VsGrid->setTextMatrix(last, cQty, cellText(open));
            // The quoted amount over the quoted quantity: the net unit price with its delivery cost.
            VsGrid->setTextMatrix(last, cHarga, cellText(quoted == 0 ? 0
                                                                     : clsSystem::XRound(cellNumber(vsReq->textMatrix(r, qJumlah)) / quoted, 2)));
            // The price taken is already net, so percents left in the row would discount it a
            // second time.
            for (int c = cDisc1; c <= cDisc6; ++c)
                VsGrid->setTextMatrix(last, c, QStringLiteral("0"));
            VsGrid->setTextMatrix(last, cOngkir, cellText(cellNumber(vsReq->textMatrix(r, qOngkir))));
            CalcLine(last);
        } else {
            const int last = rowForTakenLine(vsCharges, gAcc);
            // A charge keeps its quoted price, and only its amount follows the open quantity: 6 at
            // 12.50 makes 75.00.
            const double price = cellNumber(vsReq->textMatrix(r, qHarga));
            putCharge(vsCharges, last, {vsReq->textMatrix(r, qProduk), vsReq->textMatrix(r, qNama), vsReq->textMatrix(r, qUnit)},
                      open, price, clsSystem::XRound(open * price, 2));
            // The quotation's number stays with the charge and goes into the draft as prNo, as
            // cQuotation does for a product line.
            vsCharges->setTextMatrix(last, gQuotation, vsReq->textMatrix(r, qPRNo));
        }
    }
    // The lines taken may have used up the spare rows, so both grids are given one again.
    VsGrid->ensureEntryRow();
    vsCharges->ensureEntryRow();
    SSTab1->setCurrentIndex(0);
    // CalcLine has totalled after each product line, but the charges were written without a total;
    // this call brings them in.
    CalcTotals();
}

// --- validation and save --------------------------------------------------------------------------------------

bool frmOrderJualIn::ValidData()
{
    // A result of true stops the save, for a refusal as well as for a question answered with no.
    // The first failure ends the checks.
    if (chkInsurance->isChecked() && txtEntri[9]->text().isEmpty())
        return refuse(QStringLiteral("Nama Perusahaan Asuransi tidak boleh kosong...!!!"), txtEntri[9]);
    if (numberMissing(txtEntri[0]))
        return true;
    if (partnerMissing(txtEntri[1]))
        return true;
    if (currencyRefused(cboUang, QStringLiteral("Mata Uang Order Penjualan harus diisi...!!!")) || rateUnread(tdbKurs))
        return true;
    int counted = 0;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        const QString code = VsGrid->textMatrix(r, cProduk).trimmed();
        if (code.isEmpty()) {
            // A row without product is neither counted nor saved, so it must not go on showing an
            // amount.
            VsGrid->setTextMatrix(r, cJumlah, QStringLiteral("0"));
            continue;
        }
        ++counted;
        // Codes compare as the database compares them, without regard to case.
        for (int later = r + 1; later < VsGrid->rows(); ++later)
            if (VsGrid->textMatrix(later, cProduk).trimmed().compare(code, Qt::CaseInsensitive) == 0)
                return refuse(QStringLiteral("Kode Stock ") + code + QStringLiteral(" double ...!!!"), VsGrid);
        if (VsGrid->textMatrix(r, cUnit).trimmed().isEmpty())
            return refuseCell(VsGrid, r, cUnit, QStringLiteral("Unit Stock tidak boleh kosong...!!!"));
        if (cellNumber(VsGrid->textMatrix(r, cQty)) <= 0)
            return refuseCell(VsGrid, r, cQty, QStringLiteral("Qty harus lebih besar dari NOL ...!!!"));
        // Worked out once more, so that the amount saved fits the quantity, price and percents now
        // in the row.
        CalcLine(r);
    }
    for (int r : keyedRows(vsCharges)) {
        // Charges count as detail too, so an order of charges alone is accepted.
        ++counted;
        if (cellNumber(vsCharges->textMatrix(r, gQty)) <= 0)
            return refuseCell(vsCharges, r, gQty, QStringLiteral("Qty Charges harus lebih besar dari nol...!!!"));
        if (vsCharges->textMatrix(r, gUnit).trimmed().isEmpty())
            return refuseCell(vsCharges, r, gUnit, QStringLiteral("Unit Charges tidak boleh kosong...!!!"));
    }
    if (counted < 1)
        return refuse(QStringLiteral("Detail Transaksi tidak ada...!!!"), VsGrid);
    // Questions only once nothing is refused: an order without salesman is the operator's choice.
    if (cboSales->currentText().isEmpty() && !oSystem->AskDialog(QStringLiteral("Kode Salesman tidak diisi, lanjutkan pemyimpanan?")))
        return true;
    CalcTotals();
    // The order measured in home currency, as the customer's exposure is kept.
    clsCustomer customer;
    // A total of 1,000 at a rate of 15,000 is measured as 15,000,000.
    const bool over = customer.IsLimit(txtEntri[1]->text(), tdbTotal->value() * tdbKurs->value());
    // When the limit could not be read, the save stops here instead of going on as if the customer
    // were within it.
    if (oSystem->IsError())
        return true;
    // Going over the limit does not forbid the order: the question then names debt and limit, and
    // the operator decides.
    const QString question = over ? sales::creditLimitQuestion(txtEntri[2]->text(), customer.Hutang, customer.Limit)
                                  : sales::plainSaveQuestion();
    // Turned round because true means stop: yes gives false, and SaveData goes on.
    return !oSystem->AskDialog(question);
}

void frmOrderJualIn::SaveData()
{
    if (ValidData())
        return;
    OrderJualDraft d;
    // Copies the bound header boxes. Salesman, technician, contact id and the delivery choice are
    // added by hand, as the box text is not what is stored for them.
    m_fields.save(d);
    // The box shows the name while the code lies in the item's data; the blank entry gives an
    // empty code.
    d.salesId = cboSales->currentText().isEmpty() ? QString() : cboSales->currentData().toString();
    d.salesId2 = cboSales2->currentText().isEmpty() ? QString() : cboSales2->currentData().toString();
    // The box is editable: a name typed freely is not found in the list and is saved with contact
    // id 0, while a listed one takes the id at its row.
    const int contact = cboContact->findText(cboContact->currentText(), Qt::MatchExactly);
    d.bpContact = contact >= 0 && contact < m_contactIds.size() && !cboContact->currentText().isEmpty() ? m_contactIds.at(contact) : 0;
    // Either option is stored as a word, the same one loadDocument compares with when it sets the
    // buttons.
    d.viaStatus = optAntar->isChecked() ? QStringLiteral("ANTAR") : QStringLiteral("JEMPUT");
    // Rows without product, such as the spare one at the end, are left out of the draft.
    for (int r : keyedRows(VsGrid)) {
        OrderJualDraft::Line l;
        l.stockId = VsGrid->textMatrix(r, cProduk).trimmed();
        l.unit = VsGrid->textMatrix(r, cUnit);
        l.qty = cellNumber(VsGrid->textMatrix(r, cQty));
        l.harga = cellNumber(VsGrid->textMatrix(r, cHarga));
        // Amount and discount are those CalcLine wrote during the checks; they are not worked out
        // here again.
        l.amount = cellNumber(VsGrid->textMatrix(r, cJumlah));
        l.pct = linePercents(r);
        l.jlhDisc = cellNumber(VsGrid->textMatrix(r, cDisc));
        l.stockAlias = VsGrid->textMatrix(r, cAlias);
        l.ongkir = cellNumber(VsGrid->textMatrix(r, cOngkir));
        l.prNo = VsGrid->textMatrix(r, cQuotation);
        l.gudKet = VsGrid->textMatrix(r, cGudKet);
        l.keterangan = VsGrid->textMatrix(r, cKet);
        d.lines << l;
    }
    // The common reader takes the charge's usual cells; the quotation number is a column of this
    // window and is added by the callback.
    d.charges = documents::chargesOf<OrderJualDraft::Charge>(
        vsCharges, [this](OrderJualDraft::Charge& c, int r) { c.prNo = vsCharges->textMatrix(r, gQuotation); });
    // The order may have been approved since it was opened here, when its save button was still
    // enabled; the text passed along is for that case.
    saveDone(d.save(isNew()), QStringLiteral("Order ini telah di-approve, perubahan tidak disimpan...!!!"));
}

#include "moc_frmOrderJualIn.cpp"
