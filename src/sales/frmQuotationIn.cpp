/*
 * Builds the entry window for a sales quotation, moving one document between the database, the
 * header boxes and two grids, VsGrid for stock lines and vsCharges for charges. loadDocument fills
 * the header first and then calls LoadGrids, which reads the rows by the number shown in the
 * header. An edit, a pick or an imported diagnosis changes cells, CalcLine reworks the row from
 * them, and CalcTotals sums both grids into the footer. m_stock holds the product last looked up,
 * m_pickRow the row it belongs to, and m_loading keeps the customer lookup quiet while boxes are
 * filled by code. SaveData runs ValidData, copies the cells into a QuotationDraft and lets that
 * draft write the document.
 */
#include "sales/frmQuotationIn.h"

#include "core/Globals.h"
#include "masters/pattern/LookUp.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/clsBP.h"
#include "masters/products/clsStock.h"
#include "masters/reference/clsSales.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"
#include "platform/ui/TabStrip.h"
#include "sales/CustomerDiscountCells.h"
#include "sales/OrderJualMath.h"
#include "sales/QuotationDraft.h"
#include "sales/QuotationMath.h"
#include "sales/clsQuotation.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using documents::cellNumber;
using documents::cellText;

namespace {

// One key serves both the declaration of the window and the test for showing amounts, so the two
// cannot drift apart.
const QString kQuotationEntryModule = QStringLiteral("INV_QUOTATION");

// Which cells of the quotation lines the operator edits, and which are numbers that recompute the line.
const QList<DocumentEntryWindow::CellRule>& quotationLineRules()
{
    using C = frmQuotationIn;
    // In each rule the first flag opens the cell to the operator and the second makes a change run
    // numberTyped. Of the six percents just cDisc1 has a rule here, though linePercents reads all
    // six cells into the calculation.
    static const QList<DocumentEntryWindow::CellRule> rules{
        {C::cProduk, true, false},  {C::cPick, true, false},     {C::cUnit, true, false},   {C::cQty, true, true},
        {C::cCur, true, false},     {C::cOriPrice, true, true},  {C::cRate, true, true},    {C::cHarga, true, true},
        {C::cDisc1, true, true},    {C::cOngkir, true, true},    {C::cAlias, true, false},  {C::cDevDate, true, false},
        {C::cKet, true, false}};
    return rules;
}

}  // namespace

// Lays out boxes and grids and wires their events, but reads no document. The handlers look at
// m_stock and m_loading when they run, not when they are connected, which matters because m_stock
// is created later, in onLoad.
frmQuotationIn::frmQuotationIn(QWidget* parent) : DocumentEntryWindowOf(parent)
{
    setObjectName(QStringLiteral("frmQuotationIn"));
    ui::FormBuilder f(this);
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "Quotataion No", 20, Upper | ReadOnly},
                       {&dtpDate, "dtpDate", "Tanggal"},
                       {&txtEntri[10], "txtEntri10", "Diagnosa No#", 20, Upper},
                       {&cmdDiagnosa, "cmdDiagnosa", "---", 0, InRow | Narrow},
                       {&cboSales, "cboSales", "Salesman"},
                       {&cboContact, "cboContact", "Contact Person", 0, Editable},
                       {&txtEntri[8], "txtEntri8", "PR No", 50}});
    // The boxes take no more than their columns hold: the reference 50, the contact 50, the shipping text 100.
    if (cboContact->lineEdit())
        cboContact->lineEdit()->setMaxLength(50);
    cmdVendor = addPartnerBlock(f, PartnerKind::Customer, txtEntri);
    addHeaderBoxes(f, {{&txtSendTo, "txtEntri7", "Kirim Ke", 200},
                       {&cboUang, "cboUang", "Mata Uang"},
                       {&tdbKurs, "tdbKurs", "Kurs", 0, Hidden, "#,##0.00####"},
                       {&tdbTerm, "tdbTerm", "Termin", 0, NoNegative | Keys, "#,##0"},
                       {&txtEntri[9], "txtEntri9", "Ship VIA / FRANCO :", 100},
                       {&txtEntri[11], "txtEntri11", "Keterangan", 200},
                       {&tdbOngkir, "tdbOngkir", "Ongkir", 0, Hidden},
                       {&tdbDisc, "tdbDisc", "Disc", 0, Hidden},
                       {&tdbJlhDisc, "tdbJlhDisc", "Jlh Disc", 0, ReadOnly | Hidden},
                       {&tdbPPN, "tdbPPN", "PPN", 0, Keys},
                       {&tdbJlhPPN, "tdbJlhPPN", "Jumlah PPN", 0, ReadOnly},
                       {&tdbJumlah, "tdbJumlah", "Jumlah", 0, ReadOnly},
                       {&tdbTotal, "tdbTotal", "Total", 0, ReadOnly}});

    addLinePages(true);
    f.addWide(SSTab1);
    declareGrid(VsGrid, {1, true, {{ColumnChoice::Units, cUnit}}, false, {cProduk, cNama, cUnit}});
    // Revenue and income accounts that take postings.
    declareGrid(vsCharges, {3, true, {{ColumnChoice::Query, gAcc, "select GLNOACC as Acc_Code, GLNAMAACC as Acc_Nama from v_GLACC "
                                      "where (GLTIPEACC like 'R%' or GLTIPEACC like 'I%') and GLJNSACC=1 order by GLNOACC", "Acc_Code|Acc_Nama"},
                                     {ColumnChoice::Query, gUnit, "select UOM_Id from Inv_UOM order by UOM_Id", "UOM_Id"}}});

    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QStringLiteral("Data Quotation"), kQuotationEntryModule, txtEntri[1], txtSendTo});

    connectSave(cmdSave, [this] { SaveData(); });
    // Left: the customer's code looks the customer up, the VAT percent moves the totals.
    whenTypedLeft(txtEntri[1], [this] {
        // Filling the code box while a document loads must not count as typing: customerLeft would
        // replace the stored terms and salesman with the customer's defaults.
        if (isVisible() && !m_loading)
            customerLeft();
    });
    // Leaving the VAT box touches the footer alone; the line amounts do not depend on the percent,
    // so CalcLine is not needed.
    whenLeft(tdbPPN, [this] { CalcTotals(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdVendor, &QPushButton::clicked, this, [this] { openPartnerPicker([this](bool picked) { customerPicked(picked); }); });
    connect(cmdDiagnosa, &QPushButton::clicked, this, &frmQuotationIn::openDiagnosisPicker);
    // Qt emits activated for a choice by the user and not for setCurrentText or setCurrentIndex,
    // so loading a quotation does not overwrite its stored ship-to text with the contact's
    // address.
    connect(cboContact, &QComboBox::activated, this, &frmQuotationIn::contactChosen);

    // The line's own unit is its only choice: a known unit stays, an unknown one is typed freely. A typed product
    // is priced as a pick prices it. A quantity of nought or less becomes one.
    declareLines(VsGrid, {.rules = quotationLineRules(),
                          .editing = [this](int row, int col) {
                              if (col == cUnit) {
                                  setUnitList(VsGrid, cUnit, VsGrid->textMatrix(row, cUnit));
                                  nErrNo = 0;
                              }
                          },
                          .start = [this](int row) { startLine(row); },
                          .codeTyped = [this](int row, bool found) {
                              // The row is remembered even when the code is unknown, so that
                              // m_pickRow points at the row last worked on. For a found product
                              // the order counts: price and discount are put into the cells first,
                              // because CalcLine reads them from there.
                              m_pickRow = row;
                              if (found) {
                                  priceLine(row);
                                  LookupCustomerDisc(row);
                                  CalcLine(row);
                              }
                              VsGrid->ensureEntryRow();
                          },
                          .numberTyped = [this](int row, int col) {
                              // The corrected quantity goes back into the cell before CalcLine
                              // reads it; a typed -3 is therefore calculated as 1, not as a
                              // negative amount.
                              if (col == cQty)
                                  VsGrid->setTextMatrix(row, cQty, cellText(sales::quotationQty(VsGrid->textMatrix(row, cQty))));
                              CalcLine(row);
                          },
                          .stock = [this] { return m_stock.get(); }});
    // Leaving a started row without product (other than through its product cell) blanks it again.
    wipeLinesLeftEmpty(VsGrid, cProduk, true, [this](int row) { wipeLine(row); });
    // Charges have no CalcLine of their own; a change to them ends in CalcTotals. A new charge
    // starts with an empty description and an amount of 0.
    declareCharges(vsCharges, {{{gAcc, true, false}, {gDesc, true, false}, {gUnit, true, false}, {gQty, true, true},
                                {gHarga, true, true}, {gDevDate, true, false}},
                               {{gDesc, ""}, {gJumlah, "0"}}, true, nullptr, [this] { CalcTotals(); }});
    // A delivery date on a charge that cannot be read as a date is blanked right after the edit.
    // An empty cell is left alone, as the date is optional.
    connect(vsCharges, &ui::LineGrid::afterEdit, this, [this](int row, int col) {
        if (col == gDevDate && !vsCharges->textMatrix(row, gDevDate).isEmpty()
            && !documents::cellDate(vsCharges->textMatrix(row, gDevDate)).isValid())
            vsCharges->setTextMatrix(row, gDevDate, QString());
    });

    // Enter in the lines, no cell edited: over the name and over the amount. In an editor: on to the next cell,
    // past the picker button from the code and past the hidden column from the unit; from the remarks to the
    // code of the last line, a new one when the last is filled.
    setEnterMoves(VsGrid, {{cNama, 1}, {cJumlah, 1}}, {{cKet, 0, true}, {cProduk, 2}, {cUnit, 2}, {anyColumn, 1}});
    setEnterMoves(vsCharges, {{gDesc, 1}, {gJumlah, 1}}, {{gDevDate, 0, true}, {anyColumn, 1}});
    // Delete asks and removes a line or a charge; Insert adds a line below a filled last one (none on the charges).
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] { deleteLine(VsGrid); }, QStringLiteral("Hapus baris")}, {Qt::Key_Insert, [this] { insertLine(VsGrid); }, QStringLiteral("Sisipkan baris")}});
    setLineKeys(vsCharges, {{Qt::Key_Delete, [this] { deleteLine(vsCharges); }, QStringLiteral("Hapus baris")}, {Qt::Key_Insert, nullptr}});
}

// Defined here, where clsStock is a complete type, since destroying the object owned by m_stock
// requires that.
frmQuotationIn::~frmQuotationIn() = default;

// Prepares what is independent of a particular quotation. m_stock has to exist before any product
// is typed or picked, and m_priceRight before LoadGrids decides which columns to hide.
void frmQuotationIn::onLoad()
{
    m_loading = true;
    m_stock = std::make_unique<clsStock>();
    // The right to see prices is right 4 of the sales invoice module, not a right of
    // INV_QUOTATION. It is read once here and kept for the life of the window's load.
    m_priceRight = oSystem->AllowAccess(QStringLiteral("INV_JUAL_FAKTUR"), 4, false);
    FillLists();
    showAmounts(kQuotationEntryModule);
    SSTab1->setCurrentIndex(0);
    m_loading = false;
}

void frmQuotationIn::FillLists()
{
    // Every salesman row, the name shown and the code kept beside it; a blank entry last.
    cboSales->clear();
    clsSales s;
    nErrNo = 0;
    s.OpenData();
    if (db::Recordset* rs = s.DataSource(0); listRead(rs, QStringLiteral("salesman")))
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            s.GetData();
            cboSales->addItem(s.Sales_Name(), s.Sales_Id());
        }
    s.CloseData();
    // The blank entry carries an empty code, so "no salesman" is a real choice. SaveData then
    // stores an empty id, after ValidData has asked whether to go on.
    cboSales->addItem(QString(), QString());
    cboSales->setCurrentIndex(cboSales->count() - 1);
    fillCurrencies(cboUang);
}

// Fills the header from m_data or with the defaults of a new quotation, then loads the grids.
// m_loading is dropped just before LoadGrids, which raises and drops it for itself.
void frmQuotationIn::loadDocument(bool existing)
{
    m_loading = true;
    if (existing) {
        m_data->GetData();
        // A posted quotation can be opened and read but not saved. The save reports the posted
        // state again, which covers a quotation posted while this window was open.
        enableSave(!m_data->Posted);
        txtEntri[0]->setText(m_data->NoFaktur);
        txtEntri[1]->setText(m_data->CUST_ID);
        findPartner(m_data->CUST_ID, false);
        // Records the loaded customer as the one shown. Left at a former value, the next pass
        // through customerChanged would see a different customer and clear the diagnosis number.
        m_customerShown = m_data->CUST_ID;
        // Must come before the contact is set: LoadContacts empties the box and ends with no
        // selection, which would erase the stored name.
        LoadContacts(m_data->CUST_ID);
        cboContact->setCurrentText(m_data->Contact);
        txtEntri[8]->setText(m_data->CustRef);
        txtEntri[9]->setText(m_data->SHIPVIA);
        txtEntri[10]->setText(m_data->DiagnosaNo);
        txtEntri[11]->setText(m_data->Uraian);
        txtSendTo->setPlainText(m_data->SENDTO1);
        // A currency missing from the list gives index -1 and leaves the box without a selection;
        // ValidData then refuses to save until one is chosen.
        cboUang->setCurrentIndex(cboUang->findText(m_data->CurrencyId));
        chooseSalesman(m_data->SalesId);
        tdbTerm->setValue(m_data->Terms);
        dtpDate->setDate(m_data->Tanggal);
        tdbDisc->setValue(m_data->DISC);
        tdbJlhDisc->setValue(m_data->JlhDisc);
        tdbPPN->setValue(m_data->PPN);
        tdbOngkir->setValue(m_data->ONGKIR);
    } else {
        // The salesman and the contact entries stay for the next quotation.
        offerNumber(txtEntri[0], QStringLiteral("Inv_Quotation"), QStringLiteral("Order_No"), QStringLiteral("QT"));
        // Index 0 is left out because it has just received the offered number, and 7 because the
        // ship-to text lives in txtSendTo, cleared separately below.
        for (int i : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11})
            txtEntri[i]->clear();
        m_customerShown.clear();
        txtSendTo->clear();
        cboUang->setCurrentIndex(cboUang->findText(QStringLiteral("IDR")));
        tdbPPN->setValue(nVAT);
        tdbTerm->setValue(0);
        dtpDate->setDate(oSystem->today());
        tdbDisc->setValue(0);
        tdbJlhDisc->setValue(0);
        tdbOngkir->setValue(0);
    }
    // The hidden rate box is reset to 1 for old and new quotations alike. Conversion happens per
    // line through cRate, and SaveData does not read this box.
    tdbKurs->setValue(1);
    m_loading = false;
    // Comes last because it uses the number in txtEntri[0] as well as the discount and VAT
    // percents set above to work out the totals.
    LoadGrids();
}

// Fills the contact box and m_contactIds in step: the entry at index n has its key at index n.
// Both are cleared together, before reading, so a failed read leaves two empty lists and not the
// former customer's contacts.
void frmQuotationIn::LoadContacts(const QString& custId)
{
    clsBP bp;
    bp.BP_Id = custId.trimmed();
    nErrNo = 0;
    bp.OpenDataDtl();
    cboContact->clear();
    m_contactIds.clear();
    if (db::Recordset* rs = bp.DataSource(1); listRead(rs, QStringLiteral("kontak pelanggan")))
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            bp.GetDataDtl();
            cboContact->addItem(bp.D_ND + QLatin1Char(' ') + bp.D_NT);
            m_contactIds << QVariant(bp.D_Autono);
        }
    bp.CloseData();
    // Adding entries can select the first one by itself; no contact is to be taken until the
    // operator chooses.
    cboContact->setCurrentIndex(-1);
}

// Another customer: the diagnosis of the former one no longer applies.
void frmQuotationIn::customerChanged()
{
    // Case is ignored: going from "c001" to "C001" keeps the diagnosis number, while going to
    // "C002" clears it.
    const QString now = txtEntri[1]->text().trimmed();
    if (now.compare(m_customerShown, Qt::CaseInsensitive) != 0)
        txtEntri[10]->clear();
    m_customerShown = now;
}

// Applies a typed customer code. A known customer brings its terms; an unknown one has its code
// blanked and the terms set to 0, so the salesman and contact lookups that follow run on an empty
// code and not on a customer left from before.
void frmQuotationIn::customerLeft()
{
    if (findPartner(txtEntri[1]->text())) {
        tdbTerm->setValue(partner()->Terms);
    } else {
        partner()->setCode(QString());
        tdbTerm->setValue(0);
    }
    customerChanged();
    chooseSalesman(oSystem->CustSalesman(partner()->code()));
    LoadContacts(partner()->code());
}

// Does for a pick what customerLeft does for a typed code. A cancelled pick returns before
// anything is touched.
void frmQuotationIn::customerPicked(bool picked)
{
    if (!picked)
        return;
    auto* customer = partnerAs<clsCustomer>();
    // Comes before customerChanged, which compares the code standing in the customer box with the
    // one last shown.
    showPartner();
    tdbTerm->setValue(customer->Terms);
    customerChanged();
    chooseSalesman(oSystem->CustSalesman(customer->CUST_ID));
    LoadContacts(customer->CUST_ID);
    txtSendTo->setFocus();
}

void frmQuotationIn::contactChosen(int index)
{
    // The contact's address, as stored, replaces the ship-to text.
    if (index < 0 || index >= m_contactIds.size())
        return;
    auto* customer = partnerAs<clsCustomer>();
    // A contact that could not be read is told; the ship-to text stays.
    if (lookUpWith([&] { return customer->FindContact(m_contactIds.at(index)); }) == LookUp::Found)
        txtSendTo->setPlainText(customer->D_Alamat);
}

// --- diagnosis --------------------------------------------------------------------------------------------------

void frmQuotationIn::lockDiagnosis()
{
    // A diagnosis is offered to a quotation that opened without lines, or whose lines were all deleted; typed
    // lines do not lock it (a pick replaces them).
    const bool lines = VsGrid->rows() > 2 || hasKey(VsGrid, 1);
    // Row 0 is the heading and an empty quotation has one blank entry row, so 2 rows without a
    // code in row 1 count as no lines. With 3 rows, or with a code in row 1, the diagnosis is
    // locked.
    txtEntri[10]->setReadOnly(lines);
    // The button also needs a registered opener for frmService; without one the number can still
    // be typed by hand.
    cmdDiagnosa->setEnabled(!lines && OpenerRegistry::instance().has(QStringLiteral("frmService")));
}

// Opens the service list as a picker for the current customer, starting at the number already
// typed. The answer arrives in the callback, which may first switch the customer, then sets the
// number, then imports the rows.
void frmQuotationIn::openDiagnosisPicker()
{
    OpenerRegistry::instance().open(
        QStringLiteral("frmService"),
        {{QStringLiteral("lookup"), true}, {QStringLiteral("mode"), QStringLiteral("D")}, {QStringLiteral("kind"), QStringLiteral("1")},
         {QStringLiteral("customer"), txtEntri[1]->text().trimmed()}, {QStringLiteral("find"), txtEntri[10]->text().trimmed()}},
        [this](bool picked, const QVariantMap& row) {
            // The answer may come after this window has been closed; it is then dropped, as is a
            // cancelled pick.
            if (!picked || !isVisible())
                return;
            const QString no = row.value(QStringLiteral("NoFaktur")).toString();
            const QString bp = row.value(QStringLiteral("bpId")).toString();
            // The diagnosis's customer, its name and contacts; terms and salesman stay as they are.
            if (!bp.isEmpty() && bp.compare(txtEntri[1]->text().trimmed(), Qt::CaseInsensitive) != 0) {
                // A customer that cannot be read is told and nothing of the diagnosis is taken.
                clsCustomer probe;
                // The customer is looked up in a separate object first, so a failed read leaves
                // the partner held by the window as it was.
                const LookUp customer = lookUp(probe, bp);
                if (customer == LookUp::NotRead)
                    return;
                // The code goes into the box first because customerChanged reads it there.
                txtEntri[1]->setText(bp);
                customerChanged();
                // A partner that is no customer here leaves the name, address and contacts as they were.
                if (customer == LookUp::Found && findPartner(bp))
                    LoadContacts(bp);
                nErrNo = 0;
            }
            // Set after the customer switch, since customerChanged empties this box when the
            // customer differs.
            txtEntri[10]->setText(no);
            ImportDiagnosis(no);
        });
}

void frmQuotationIn::ImportDiagnosis(const QString& number)
{
    sSQL = QStringLiteral(
        "select DetailTipe, StockId, StockName, Unit, Qty, Harga, Ongkir, Keterangan from Svc_Service_Detail "
        "where PTID=? and LOID=? and NoFaktur=? and Tipe='D' order by SeqNo");
    auto rs = oCnn->query(sSQL, {sPTID, sLOID, number});
    // Tested before the grids are emptied, so a failed query shows its error and leaves the
    // present lines standing.
    if (!rs || !rs->isOpen()) {
        oSystem->SayAlert(oCnn->errorText());
        return;
    }
    // The diagnosis replaces whatever the quotation held.
    for (ui::LineGrid* g : {VsGrid, vsCharges}) {
        // One row is the heading alone. The blank row added next is the one the first imported
        // line or charge goes into.
        g->setRows(1);
        g->addRow();
    }
    // Both readers turn a database null into a usable cell value: an empty string for texts, 0 for
    // numbers.
    const auto text = [&rs](const char* f) {
        const QVariant v = rs->value(rs->fieldIndex(QString::fromLatin1(f)));
        return v.isNull() ? QString() : v.toString();
    };
    const auto num = [&rs](const char* f) {
        const QVariant v = rs->value(rs->fieldIndex(QString::fromLatin1(f)));
        return v.isNull() ? 0.0 : v.toDouble();
    };
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        if (text("DetailTipe").trimmed().compare(QStringLiteral("STOCK"), Qt::CaseInsensitive) == 0) {
            // A row is added just when the last one already has a code; the first STOCK row thus
            // lands in row 1 and no gap is left.
            if (hasKey(VsGrid, VsGrid->rows() - 1))
                VsGrid->addRow();
            const int r = VsGrid->rows() - 1;
            // Sets the numbers to 0 before the fields are filled. Percents and net price, which
            // the diagnosis does not supply, then enter CalcLine as 0.
            startLine(r);
            VsGrid->setTextMatrix(r, cProduk, text("StockId"));
            VsGrid->setTextMatrix(r, cNama, text("StockName"));
            VsGrid->setTextMatrix(r, cUnit, text("Unit"));
            VsGrid->setTextMatrix(r, cQty, cellText(num("Qty")));
            // The diagnosis price is taken as a rupiah price: it goes into cOriPrice with currency
            // IDR and rate 1, so no exchange rate is looked up and the product's own selling price
            // is not used.
            VsGrid->setTextMatrix(r, cCur, QStringLiteral("IDR"));
            VsGrid->setTextMatrix(r, cOriPrice, cellText(num("Harga")));
            VsGrid->setTextMatrix(r, cRate, QStringLiteral("1"));
            VsGrid->setTextMatrix(r, cOngkir, cellText(num("Ongkir")));
            VsGrid->setTextMatrix(r, cKet, text("Keterangan"));
            CalcLine(r);
        } else {
            if (hasKey(vsCharges, vsCharges->rows() - 1))
                vsCharges->addRow();
            const int r = vsCharges->rows() - 1;
            vsCharges->setTextMatrix(r, gNo, QString::number(r));
            vsCharges->setTextMatrix(r, gAcc, text("StockId"));
            vsCharges->setTextMatrix(r, gDesc, text("StockName"));
            vsCharges->setTextMatrix(r, gUnit, text("Unit"));
            vsCharges->setTextMatrix(r, gQty, cellText(num("Qty")));
            // The price of a charge is not carried over, although the query reads it; the charge
            // starts at price and amount 0.
            vsCharges->setTextMatrix(r, gHarga, QStringLiteral("0"));
            vsCharges->setTextMatrix(r, gJumlah, QStringLiteral("0"));
        }
    }
    VsGrid->ensureEntryRow();
    vsCharges->ensureEntryRow();
    // CalcLine has already updated the totals after each stock line, but charges do not go through
    // it. This call also sets the totals when the diagnosis had no rows at all.
    CalcTotals();
}

// --- grids ------------------------------------------------------------------------------------------------------

void frmQuotationIn::LoadGrids()
{
    // Reads lines, then charges, for the number in the header; a new quotation passes an empty
    // number. When the lines cannot be shown, charges and totals are skipped, while column hiding
    // and the diagnosis lock are still applied.
    m_loading = true;
    m_data->OpenDataDtl(isNew() ? QString() : txtEntri[0]->text());
    if (showGrid(m_data, VsGrid, m_data->ListFields())) {
        for (int r = 1; r < VsGrid->rows(); ++r)
            if (hasKey(VsGrid, r)) {
                VsGrid->setTextMatrix(r, cNo, QString::number(r));
                CalcLine(r);  // loaded amounts are recomputed, not taken as stored
            }
        m_data->OpenDataCharges(isNew() ? QString() : txtEntri[0]->text());
        showGrid(m_data, vsCharges, m_data->ListFieldss());
        setLineLeft(VsGrid);
        CalcTotals();
    }
    // Without the price right the prices, percents and amounts are hidden; they are still computed and saved.
    if (!m_priceRight) {
        // Hides the whole run of columns from cHarga to cDisc, so it relies on their order: a
        // column inserted between the two is hidden as well.
        for (int c = cHarga; c <= cDisc; ++c)
            VsGrid->setColKind(c, ui::LineGrid::Kind::Hidden);
        VsGrid->setColKind(cJumlah, ui::LineGrid::Kind::Hidden);
    }
    // Has to follow the loading of the lines, because it decides by the rows present in VsGrid.
    lockDiagnosis();
    m_loading = false;
}

// Reads six cells side by side beginning at cDisc1, so cDisc1 to cDisc6 must stay adjacent and in
// order.
std::array<double, 6> frmQuotationIn::linePercents(int row) const { return lineNumbers<6>(VsGrid, row, cDisc1); }

// Reworks one row: quantity, original price, rate, percents and shipping cost are read from the
// cells, and price, discount and amounts are written back. Callers must therefore put their values
// into the grid first. It ends by refreshing the totals.
void frmQuotationIn::CalcLine(int row)
{
    sales::QuotationLineInput in;
    in.qty = cellNumber(VsGrid->textMatrix(row, cQty));
    in.oriPrice = cellNumber(VsGrid->textMatrix(row, cOriPrice));
    in.rate = cellNumber(VsGrid->textMatrix(row, cRate));
    in.percents = linePercents(row);
    in.ongkir = cellNumber(VsGrid->textMatrix(row, cOngkir));
    const sales::QuotationLine l = sales::quotationLine(in, cellNumber(VsGrid->textMatrix(row, cHargaNet)));
    VsGrid->setTextMatrix(row, cHarga, cellText(l.harga));
    VsGrid->setTextMatrix(row, cDisc, cellText(l.discount));
    VsGrid->setTextMatrix(row, cJumlah, cellText(l.amount));
    // The net price is both input and optional result. When the calculation returns none, the cell
    // keeps the value that was passed in.
    if (l.hargaNet)
        VsGrid->setTextMatrix(row, cHargaNet, cellText(*l.hargaNet));
    VsGrid->setTextMatrix(row, cHargaOngkir, cellText(l.hargaWithOngkir));
    CalcTotals();
}

// Sums the amount cells of rows that have a code, so the blank entry row does not count. It trusts
// those cells as they stand; a line with changed inputs has to go through CalcLine first.
void frmQuotationIn::CalcTotals()
{
    QList<double> lines, charges;
    for (int r : keyedRows(VsGrid))
        lines << cellNumber(VsGrid->textMatrix(r, cJumlah));
    for (int r : keyedRows(vsCharges))
        charges << cellNumber(vsCharges->textMatrix(r, gJumlah));
    const sales::QuotationTotals t = sales::quotationTotals(lines, charges, tdbDisc->value(), tdbPPN->value());
    tdbJumlah->setValue(t.sum);
    tdbJlhDisc->setValue(t.discount);
    tdbJlhPPN->setValue(t.vat);
    tdbTotal->setValue(t.total);
}

// After a deletion the totals are taken anew, since the removed row no longer passes through
// CalcLine.
void frmQuotationIn::linesChanged()
{
    CalcTotals();
    // The last line gone: a diagnosis may be taken again.
    if (keyedRows(VsGrid).isEmpty())
        lockDiagnosis();
}

// Puts this customer's discount for the product in m_stock into the row, starting at cDisc1. The
// amounts are not touched, so callers follow it with CalcLine.
void frmQuotationIn::LookupCustomerDisc(int row)
{
    sales::putCustomerDiscount(VsGrid, row, cDisc1, txtEntri[1]->text().trimmed(), *m_stock);
}

// Gives a row its number and sets its figures to 0. Product, name, unit and currency are left for
// the caller, who fills them afterwards.
void frmQuotationIn::startLine(int row)
{
    VsGrid->setTextMatrix(row, cNo, QString::number(row));
    for (int c : {int(cQty), int(cOriPrice), int(cRate), int(cHarga), int(cDisc1), int(cDisc2), int(cDisc3), int(cDisc4),
                  int(cDisc5), int(cDisc6), int(cDisc), int(cHargaNet), int(cOngkir), int(cHargaOngkir), int(cJumlah)})
        VsGrid->setTextMatrix(row, c, QStringLiteral("0"));
    VsGrid->setTextMatrix(row, cKet, QString());
}

// Blanks the cells instead of setting them to 0. The empty cNo is what marks the row as not
// started, and productPicked tests it to run startLine again.
void frmQuotationIn::wipeLine(int row)
{
    for (int c : {int(cNo), int(cNama), int(cUnit), int(cKet), int(cQty), int(cHarga), int(cDisc1), int(cDisc2),
                  int(cDisc3), int(cDisc4), int(cDisc5), int(cDisc6), int(cDisc), int(cJumlah), int(cOngkir)})
        VsGrid->setTextMatrix(row, c, QString());
}

// The product's selling price in its own currency, converted at the quotation date.
void frmQuotationIn::priceLine(int row)
{
    // Reads from m_stock, which must hold the product of this very row at the time of the call. A
    // rate of 0 beside a price above 0 is later refused by ValidData.
    VsGrid->setTextMatrix(row, cCur, m_stock->JUALCUR());
    VsGrid->setTextMatrix(row, cOriPrice, cellText(m_stock->HJualA()));
    VsGrid->setTextMatrix(row, cRate, cellText(oSystem->GetIDRRate(m_stock->JUALCUR(), dtpDate->date())));
}

void frmQuotationIn::openProductPicker(int row)
{
    // The picker answers later through productPicked, which gets no row; it finds the row here.
    m_pickRow = row;
    openStockPicker(m_stock.get(), VsGrid->textMatrix(row, cProduk), QStringLiteral("S"), txtEntri[1]->text().trimmed());
}

void frmQuotationIn::productPicked(bool picked)
{
    const int r = m_pickRow;
    // Row 0 is the heading, and the remembered row may have been deleted meanwhile; either way
    // nothing is written.
    if (r < 1 || r >= VsGrid->rows())
        return;
    if (picked) {
        // An empty number means a row never started or wiped; its figures are set to 0 before the
        // product goes in. A started row keeps its quantity when the product is exchanged.
        if (VsGrid->textMatrix(r, cNo).isEmpty())
            startLine(r);
        productIntoLine(VsGrid, r, m_stock.get());
        priceLine(r);
        VsGrid->ensureEntryRow();
    } else {
        keepProductOrClear(VsGrid, r);  // a product that stays has no price of the picker's
    }
    // Runs after a cancelled pick too, if the row still has a code, so discount and amount match
    // the product that stays.
    if (hasKey(VsGrid, r)) {
        LookupCustomerDisc(r);
        CalcLine(r);
    }
}

// --- validation and save ----------------------------------------------------------------------------------------

bool frmQuotationIn::ValidData()
{
    // The result reads backwards from the name: true means stop, because something is missing or
    // refused or the operator declined, and SaveData then returns. Boxes are tested first, then
    // lines, then charges, and the question to save comes last.
    if (numberMissing(txtEntri[0]))
        return true;
    // A missing salesman is a question, not an error: answering yes lets the checks continue.
    if (cboSales->currentText().isEmpty() && !oSystem->AskDialog(QStringLiteral("Kode Salesman tidak diisi, lanjutkan pemyimpanan?")))
        return true;
    if (partnerMissing(txtEntri[1]))
        return true;
    const QString diagnosis = txtEntri[10]->text().trimmed();
    if (!diagnosis.isEmpty() && !QuotationDraft::diagnosisOfCustomer(diagnosis, txtEntri[1]->text())) {
        if (oSystem->IsError())  // the diagnosis could not be read: told as such, not as one that is not there
            return true;
        return refuse(QStringLiteral("No Diagnosa ") + diagnosis + QStringLiteral(" tidak ditemukan...!!!"), txtEntri[10]);
    }
    if (cboUang->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Mata Uang Order Penjualan harus diisi...!!!"), cboUang);
    // Counts stock lines and charges together, so a quotation made of charges alone may be saved.
    int counted = 0;
    for (int r = 1; r < VsGrid->rows(); ++r) {
        const QString code = VsGrid->textMatrix(r, cProduk).trimmed();
        if (code.isEmpty()) {
            // A row without a code is not an error; its amount is set to 0 and it is passed over,
            // like the entry row at the end.
            VsGrid->setTextMatrix(r, cJumlah, QStringLiteral("0"));
            continue;
        }
        // Codes compare as the database compares them, without regard to case.
        for (int later = r + 1; later < VsGrid->rows(); ++later)
            if (VsGrid->textMatrix(later, cProduk).trimmed().compare(code, Qt::CaseInsensitive) == 0)
                return refuse(QStringLiteral("Kode Stock ") + code + QStringLiteral(" double ...!!!"), VsGrid);
        // Typed quantities are already corrected to at least 1, but imported or loaded ones do not
        // go through that correction, so 0 can still arrive here.
        if (cellNumber(VsGrid->textMatrix(r, cQty)) <= 0) {
            VsGrid->select(r, cQty);
            return refuse(QStringLiteral("Qty harus lebih besar dari NOL ...!!!"), VsGrid);
        }
        // A line priced in the product's currency whose rate could not be read (0, told when it was) is not saved.
        if (cellNumber(VsGrid->textMatrix(r, cOriPrice)) > 0 && cellNumber(VsGrid->textMatrix(r, cRate)) <= 0)
            return refuseCell(VsGrid, r, cRate, QStringLiteral("Kurs Mata Uang Asing harus diisi...!!!"));
        // Recalculates each accepted line once more, so that the amounts saved agree with the
        // cells they are derived from.
        CalcLine(r);
        ++counted;
    }
    for (int r : keyedRows(vsCharges)) {
        if (cellNumber(vsCharges->textMatrix(r, gQty)) <= 0)
            return refuseCell(vsCharges, r, gQty, QStringLiteral("Qty Charges harus lebih besar dari nol...!!!"));
        ++counted;
    }
    if (counted < 1)
        return refuse(QStringLiteral("Detail Transaksi tidak ada...!!!"), VsGrid);
    CalcTotals();
    // Negated to fit the meaning of the result: yes gives false and the save goes on, no gives
    // true and stops it.
    return !oSystem->AskDialog(sales::plainSaveQuestion());
}

// Copies boxes and grids into a draft and saves that, so the write does not depend on the
// controls. The figures are those ValidData has just recalculated.
void frmQuotationIn::SaveData()
{
    if (ValidData())
        return;
    QuotationDraft d;
    // For a new quotation the number shown in the box is not passed on; the draft gets an empty
    // one. An existing quotation is addressed by its number.
    d.number = isNew() ? QString() : txtEntri[0]->text().trimmed();
    d.date = dtpDate->date();
    d.customerId = txtEntri[1]->text().trimmed();
    // The box shows the name but the stored value is the code kept as item data; an empty name
    // yields an empty code.
    d.salesId = cboSales->currentText().isEmpty() ? QString() : cboSales->currentData().toString();
    d.currencyId = cboUang->currentText();
    d.sendTo = txtSendTo->toPlainText();
    d.terms = int(tdbTerm->value());
    d.pctPPN = tdbPPN->value();
    d.pctDisc = tdbDisc->value();
    d.jlhDisc = tdbJlhDisc->value();
    d.keterangan = txtEntri[11]->text();
    d.custRefNo = txtEntri[8]->text();
    d.shipVia = txtEntri[9]->text();
    d.contact = cboContact->currentText();
    d.diagnosaNo = txtEntri[10]->text().trimmed();
    d.ongkir = tdbOngkir->value();
    // Skips rows without a code, the same ones ValidData passed over, so the blank entry row does
    // not become a stored line.
    for (int r : keyedRows(VsGrid)) {
        QuotationDraft::Line l;
        l.stockId = VsGrid->textMatrix(r, cProduk).trimmed();
        l.unit = VsGrid->textMatrix(r, cUnit);
        l.qty = cellNumber(VsGrid->textMatrix(r, cQty));
        l.harga = cellNumber(VsGrid->textMatrix(r, cHarga));
        // Price, discount and amount are stored next to the original currency, price and rate they
        // came from; LoadGrids works the amounts out again from those inputs on opening.
        l.amount = cellNumber(VsGrid->textMatrix(r, cJumlah));
        l.pct = linePercents(r);
        l.jlhDisc = cellNumber(VsGrid->textMatrix(r, cDisc));
        l.stockAlias = VsGrid->textMatrix(r, cAlias);
        l.devDate = VsGrid->textMatrix(r, cDevDate);
        l.ongkir = cellNumber(VsGrid->textMatrix(r, cOngkir));
        l.oriCur = VsGrid->textMatrix(r, cCur);
        l.oriPrice = cellNumber(VsGrid->textMatrix(r, cOriPrice));
        l.oriRate = cellNumber(VsGrid->textMatrix(r, cRate));
        l.keterangan = VsGrid->textMatrix(r, cKet);
        d.lines << l;
    }
    for (int r : keyedRows(vsCharges)) {
        QuotationDraft::Charge c;
        c.accId = vsCharges->textMatrix(r, gAcc).trimmed();
        c.description = vsCharges->textMatrix(r, gDesc);
        c.unit = vsCharges->textMatrix(r, gUnit);
        c.qty = cellNumber(vsCharges->textMatrix(r, gQty));
        c.harga = cellNumber(vsCharges->textMatrix(r, gHarga));
        c.amount = cellNumber(vsCharges->textMatrix(r, gJumlah));
        c.devDate = vsCharges->textMatrix(r, gDevDate);
        d.charges << c;
    }
    // isNew decides between adding and changing. The result goes to saveDone together with the
    // text for a quotation that turns out to be posted already.
    const DocumentSave::Result r = d.save(isNew());
    saveDone(r, QStringLiteral("Data ini telah di posting, perubahan tidak disimpan...!!!"));
}

#include "moc_frmQuotationIn.cpp"
