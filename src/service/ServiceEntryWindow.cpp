/*
 * Drives the entry form shared by three service documents, with a ServiceEntrySetup deciding which
 * boxes, columns and copying rules apply. Loading fills the boxes from the record, or blanks them
 * for a new document, and then shows the lines. Picking the earlier document fills the customer
 * boxes and may replace the lines. A grid edit is checked before the cell opens and followed up
 * after it closes, by looking up a product or account or opening a picker. Pickers answer later,
 * so the row they serve is remembered. Saving validates first, then hands header, lines and
 * conditions to one DocumentSave.
 */
#include "service/ServiceEntryWindow.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/DrawnDocuments.h"
#include "ledger/clsGL.h"
#include "masters/products/clsStock.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/TabStrip.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// The code and name a diagnosis gives a charge line before an account is picked. accountPicked
// compares against this code to leave such a line alone.
const QString kServiceCharge = QStringLiteral("999");
const QString kServiceChargeName = QStringLiteral("BIAYA SERVICE");

// Qt can bind a null QString as SQL NULL. Turning it into an empty string first lets a blank box
// or cell be stored as blank text.
QString text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

}  // namespace

// Each setup is built on the first call and lives until the program ends. The window keeps only a
// reference, so a setup given to the constructor must outlive the window.
const ServiceEntrySetup& ServiceEntrySetup::diagnosis()
{
    // Of the three setups only this one has prices, quotation terms and the ready service charge.
    // It names no line source, so picking a receipt fills the header boxes and leaves the grid
    // alone.
    static const ServiceEntrySetup s{"SVC_HASIL_DIAGNOSA", "Tanda Terima", "Hasil Pemeriksaan", true, true, true, false, "", "", "No Tanda Terima "};
    return s;
}

const ServiceEntrySetup& ServiceEntrySetup::workOrder()
{
    // The table and the letter D must stay equal to those in ServiceKind::diagnosis(), or
    // copyLines would find no rows to copy.
    static const ServiceEntrySetup s{"SVC_SPKS", "Hasil Diagnosa", "Keterangan", false, false, false, true, "Svc_Service_Detail", "D", "No Tanda Terima "};
    return s;
}

const ServiceEntrySetup& ServiceEntrySetup::result()
{
    // The lines come from the work order, stored under S as in ServiceKind::workOrder(). The
    // remark is not copied, since this box takes the result's own findings.
    static const ServiceEntrySetup s{"SVC_HS", "SPKS", "Hasil Pemeriksaan", false, false, false, false, "Svc_SPKS_Detail", "S", "No SPKS "};
    return s;
}

QString ServiceEntryWindow::defaultQuotationRemark()
{
    return QStringLiteral("1.PEMBATALAN PENAWARAN DIKENAKAN BIAYA TAMBAHAN RP.200.000,-BELUM TERMASUK ONGKOS KIRIM")
           + QStringLiteral("\r\n")
           + QStringLiteral("2.JIKA BARANG TIDAK DIKONFIRMASI DALAM 2 BULAN, KAMI TIDAK BERTANGGUNG JAWAB ATAS KERUSAKAN ATAU "
                            "KEHILANGAN BARANG.");
}

// Builds the form from the setup alone. The document's data arrive later in loadDocument, and the
// product object in onLoad.
ServiceEntryWindow::ServiceEntryWindow(const ServiceEntrySetup& setup, QWidget* parent)
    : DocumentEntryWindowOf(parent), m_setup(setup)
{
    ui::FormBuilder f(this);
    // The box names and the array do not run in step: "txtEntri5" and "txtEntri7" are the
    // multi-line remark boxes, so txtEntri[5] and txtEntri[7] stay null and must not be used.
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "No Faktur", 20, Upper | ReadOnly},
                       {&dtpDate, "dtpDate", "Tanggal"},
                       {&txtEntri[1], "txtEntri1", setup.earlierLabel, 20, Upper | ReadOnly},
                       {&cmdVendor, "cmdVendor", "---", 0, InRow | Narrow},
                       {&txtEntri[4], "txtEntri4", "Customer", 100, ReadOnly},
                       {&dtpEst, "dtpEst", "Estimasi Pengerjaan"},
                       {&txtEntri[2], "txtEntri2", "Contact Person", 100, ReadOnly},
                       {&txtEntri[3], "txtEntri3", "Nama Barang", 250, ReadOnly},
                       {&txtEntri[6], "txtEntri6", "Teknisi", 20},
                       {&txtRemark, "txtEntri5", setup.remarkLabel, 200}});
    // Without a quotation these members stay null, so code that touches them must test
    // m_setup.quotation first, as loading, clearing and saving do.
    if (setup.quotation)
        addHeaderBoxes(f, {{&txtEntri[8], "txtEntri8", "Payment Term", 20},
                           {&txtEntri[9], "txtEntri9", "Franco", 20},
                           {&txtQuotationRemark, "txtEntri7", "Keterangan Quotation", 250},
                           {&dtpDelivery, "dtpDelivery", "Delivery Date", 0, Unlaid}});
    SSTab1 = new ui::TabStrip(this, QStringLiteral("SSTab1"));
    VsGrid = addGridPage(SSTab1, QStringLiteral("tabDetail"), QStringLiteral("Sparepart yang dibutuhkan"), QStringLiteral("VsGrid"));
    f.addWide(SSTab1);
    // The type column offers exactly its two kinds; a product's unit is its only choice.
    declareGrid(VsGrid, {1, true,
                         {{ColumnChoice::Query, cTipe, "select 'Stock' as TipeID union all select 'Charges' as TipeID", "TipeID"},
                          {ColumnChoice::Units, cUnit}},
                         false,
                         {cCode, cName, cUnit, setup.prices ? int(cHarga) : -1}});
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QStringLiteral("Data"), QString::fromLatin1(setup.module), txtEntri[6], txtRemark});

    connectSave(cmdSave, [this] { SaveDocument(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // openEarlierPicker is pure virtual. Calling it from a lambda delays the call until a click,
    // when the derived window is fully constructed.
    connect(cmdVendor, &QPushButton::clicked, this, [this] { openEarlierPicker(); });
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, &ServiceEntryWindow::lineBeforeEdit);
    connect(VsGrid, &ui::LineGrid::afterEdit, this, &ServiceEntryWindow::lineAfterEdit);
    connect(VsGrid, &ui::LineGrid::cellButtonClick, this, [this](int row, int) {
        // productPicked is told no row, so the row has to be remembered before a picker opens.
        m_pickRow = row;
        if (isStock(row))
            openProductPicker(row);
        else
            openAccountPicker(row);
    });
    // What was typed into a row without a type goes when the cursor leaves it.
    wipeLinesLeftEmpty(VsGrid, cTipe, true, [this](int row) { wipeLine(row); });
    // Enter in an editor: type, code (over the button), name, unit (over the quantity), price, surcharge, remark,
    // then the type of the last line (a new one when the last holds a code).
    const int ket = remarkCol();
    setEnterMoves(VsGrid, {}, {{ket, 0, true}, {cQty, 1}, {cCode, 2}, {cUnit, 2}, {anyColumn, 1}}, cTipe);
    // Delete asks and removes a line that holds a code.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] { deleteLine(VsGrid, cCode); }, QStringLiteral("Hapus baris")}});
}

// Defined here because the header only forward declares clsStock, and unique_ptr needs the
// complete type to delete it.
ServiceEntryWindow::~ServiceEntryWindow() = default;

// The one product object serves both typed codes and the product picker. It is null until this has
// run, so no line may be edited before.
void ServiceEntryWindow::onLoad() { m_stock = std::make_unique<clsStock>(); }

// Compares without regard to case or outer blanks. A row without a type also gives false, so a
// caller that means "charge" has to rule out the blank type itself.
bool ServiceEntryWindow::isStock(int row) const
{
    return VsGrid->textMatrix(row, cTipe).trimmed().toUpper() == QLatin1String("STOCK");
}

// Fills the boxes first and the grid second, because the lines are read by the number that stands
// in the first box.
void ServiceEntryWindow::loadDocument(bool existing)
{
    if (existing) {
        ServiceRecord& d = *m_data;
        d.GetData();
        // Approval blocks Save only for kinds that have it. The same two conditions are tested
        // again in the database by save(), as another workstation may post or approve the document
        // while it is open here.
        const bool approved = d.kind().approval && !d.ApproveBy.trimmed().isEmpty();
        enableSave(!d.Posted && !approved);
        txtEntri[0]->setText(d.NoFaktur);
        txtEntri[1]->setText(d.TandaTerima);
        txtEntri[2]->setText(d.Contact);
        txtEntri[3]->setText(d.NamaBarang);
        txtEntri[4]->setText(d.Vendor_Name);
        txtEntri[6]->setText(d.TEKNISI);
        txtRemark->setPlainText(d.Uraian);
        dtpDate->setDate(d.Tanggal);
        dtpEst->setDate(d.EstDate);
        if (m_setup.quotation) {
            // The diagnosis's own fields, read from its row.
            db::Recordset* rs = d.DataSource(0);
            // Gives an empty value when the row is not there, so the boxes become blank and the
            // delivery date falls back to the document's date below.
            const auto field = [rs](const char* name) {
                return rs && rs->isOpen() && !rs->Eof() ? rs->value(QString::fromLatin1(name)) : QVariant();
            };
            txtEntri[8]->setText(field("Payment").toString());
            txtEntri[9]->setText(field("Franco").toString());
            txtQuotationRemark->setPlainText(field("Ket").toString());
            const QDate delivery = field("DeliverDate").toDate();
            // The save writes m_delivery, not the box, which is not laid out on the form. Both are
            // set together to keep them equal.
            m_delivery = delivery.isValid() ? delivery : d.Tanggal;
            dtpDelivery->setDate(m_delivery);
        }
    } else {
        clearForm();
    }
    // Both branches above have set the number box by now: the loaded number, or the preview for a
    // new document.
    m_data->OpenDataDtl(txtEntri[0]->text().trimmed());
    if (!showGrid(m_data, VsGrid, m_data->ListFields()))
        return;
    // Lines are numbered from 1 whenever a document is shown.
    for (int r = 1; r < VsGrid->rows(); ++r)
        if (hasKey(VsGrid, r, cCode))
            VsGrid->setTextMatrix(r, cNo, QString::number(r));
    setLineLeft(VsGrid);
}

// Prepares a new document: number preview, blank boxes, today's dates and, for a diagnosis, the
// standard quotation remark.
void ServiceEntryWindow::clearForm()
{
    const ServiceKind& k = m_data->kind();
    // A preview: the save draws the number again.
    offerNumber(txtEntri[0], QString::fromLatin1(k.table), QStringLiteral("NoFaktur"), QString::fromLatin1(k.prefix));
    // Index 5 is left out because it is null; 8 and 9 exist only with a quotation and are cleared
    // below.
    for (int i : {1, 2, 3, 4, 6})
        txtEntri[i]->clear();
    txtRemark->clear();
    const QDate today = oSystem->today();
    dtpDate->setDate(today);
    dtpEst->setDate(today);
    if (m_setup.quotation) {
        txtEntri[8]->clear();
        txtEntri[9]->clear();
        txtQuotationRemark->setPlainText(defaultQuotationRemark());
        m_delivery = today;
        dtpDelivery->setDate(today);
    }
}

// --- the earlier document -----------------------------------------------------------------------------------------

QString ServiceEntryWindow::earlierBoxText() const { return txtEntri[1]->text(); }

// Takes over what the picked document shows. A pick that arrives when the window is no longer
// visible is ignored.
void ServiceEntryWindow::earlierPicked(const ServiceRecord& e)
{
    if (!isVisible())
        return;
    txtEntri[1]->setText(e.NoFaktur);
    txtEntri[4]->setText(e.Vendor_Name);
    txtEntri[2]->setText(e.Contact);
    txtEntri[3]->setText(e.NamaBarang);
    if (m_setup.copiesRemark)
        txtRemark->setPlainText(e.Uraian);
    // Reads the first character, so lineSource must point to a string, if only an empty one, and
    // may not be null.
    if (*m_setup.lineSource)
        copyLines(e.NoFaktur);
}

// Reads the lines before touching the grid, so a failed query is told and the lines already there
// remain.
void ServiceEntryWindow::copyLines(const QString& number)
{
    // A table name cannot be bound as a parameter, so it is put into the text from the setup's
    // constant. The values, including the picked number, are bound.
    sSQL = QStringLiteral("select * from %1 where PTID=? and LOID=? and NoFaktur=? and Tipe=? order by SeqNo")
               .arg(QString::fromLatin1(m_setup.lineSource));
    auto rs = oCnn->query(sSQL, {sPTID, sLOID, number, QString::fromLatin1(m_setup.lineSourceKind)});
    if (!rs || !rs->isOpen()) {
        oSystem->SayAlert(oCnn->errorText());
        return;
    }
    // The earlier document's lines replace whatever the grid held; prices stay behind.
    VsGrid->setRows(2);
    // Row 0 is the heading. The one line row that is kept may still hold old text, so each of its
    // cells is blanked.
    for (int c = 0; c < VsGrid->cols(); ++c)
        VsGrid->setTextMatrix(1, c, QString());
    int n = 0;
    // Each pass fills row n and then adds the next one, so a blank entry row always follows. With
    // two lines, rows 1 and 2 are filled and row 3 is left blank.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        ++n;
        VsGrid->setTextMatrix(n, cNo, QString::number(n));
        VsGrid->setTextMatrix(n, cTipe, rs->text(QStringLiteral("DetailTipe")));
        VsGrid->setTextMatrix(n, cCode, rs->text(QStringLiteral("StockId")));
        VsGrid->setTextMatrix(n, cName, rs->text(QStringLiteral("StockName")));
        VsGrid->setTextMatrix(n, cUnit, rs->text(QStringLiteral("Unit")));
        VsGrid->setTextMatrix(n, cQty, documents::cellText(rs->number(QStringLiteral("Qty"))));
        VsGrid->setTextMatrix(n, remarkCol(), rs->text(QStringLiteral("Keterangan")));
        VsGrid->addRow();
    }
    setLineLeft(VsGrid);
}

// --- lines --------------------------------------------------------------------------------------------------------

void ServiceEntryWindow::lineBeforeEdit(int row, int col, bool* cancel)
{
    // The plain 9 and 7 are the remark column and must agree with remarkCol(). Two tables are
    // needed because column 7 is the price in one layout and the remark in the other.
    static const QList<CellRule> priced{{cTipe, true, false}, {cCode, true, false},  {cName, true, false},
                                        {cUnit, true, false}, {cQty, true, true},    {cHarga, true, true},
                                        {cOngkir, true, true}, {9, true, false}};
    static const QList<CellRule> plain{{cTipe, true, false}, {cCode, true, false}, {cName, true, false},
                                       {cUnit, true, false}, {cQty, true, true},   {7, true, false}};
    // A row below one without type takes no edit at all.
    if (!allowEdit(VsGrid, m_setup.prices ? priced : plain, row, col, cTipe)) {
        *cancel = true;
        return;
    }
    // allowEdit looks at the rows above; this looks at the row itself. Code and name need a type
    // first, because the type decides whether a product or an account is meant.
    const bool typed = !VsGrid->textMatrix(row, cTipe).trimmed().isEmpty();
    if ((col == cCode || col == cName) && !typed) {
        *cancel = true;
        return;
    }
    // The service charge's code comes from the account picker only.
    if (col == cCode && m_setup.chargeStartsAsService && !isStock(row)) {
        *cancel = true;
        return;
    }
    if (col == cUnit) {
        // The units the line may take; a list that could not be read is told and the cell not opened, never
        // offered with another line's units or none.
        nErrNo = 0;
        if (!listRead(setUnitList(VsGrid, cUnit, isStock(row) ? VsGrid->textMatrix(row, cUnit) : QString()),
                      QStringLiteral("satuan"))) {
            *cancel = true;
            return;
        }
    }
}

// Starts the line afresh, since a code of the old type means nothing under the new one. In a
// diagnosis, choosing "Charges" in row 3 gives code 999, BIAYA SERVICE and quantity 1; choosing
// "Stock" leaves the code blank and the quantity 0.
void ServiceEntryWindow::typeChosen(int row)
{
    m_pickRow = row;
    if (VsGrid->textMatrix(row, cNo).isEmpty())
        VsGrid->setTextMatrix(row, cNo, QString::number(row));
    for (int c : {int(cCode), int(cName), int(cUnit)})
        VsGrid->setTextMatrix(row, c, QString());
    VsGrid->setTextMatrix(row, cQty, QStringLiteral("0"));
    if (m_setup.prices)
        VsGrid->setTextMatrix(row, cHarga, QStringLiteral("0"));
    // The blank type has to be excluded here, because isStock is false for it too and clearing the
    // type would otherwise create a service charge.
    if (m_setup.chargeStartsAsService && !isStock(row) && !VsGrid->textMatrix(row, cTipe).trimmed().isEmpty()) {
        VsGrid->setTextMatrix(row, cCode, kServiceCharge);
        VsGrid->setTextMatrix(row, cName, kServiceChargeName);
        VsGrid->setTextMatrix(row, cQty, QStringLiteral("1"));
        VsGrid->ensureEntryRow();
    }
}

// Follows up a finished edit: a type resets the line, a code is looked up as product or account
// according to the type.
void ServiceEntryWindow::lineAfterEdit(int row, int col)
{
    if (col == cTipe) {
        typeChosen(row);
        return;
    }
    if (col == cQty || col == cHarga || col == cOngkir) {
        if (col != cOngkir || m_setup.prices)
            normaliseNumber(VsGrid, row, col);
        return;
    }
    if (col != cCode)
        return;
    m_pickRow = row;
    if (isStock(row)) {
        // Capitals; a product fills name and unit, an unknown code opens the product picker.
        if (productCodeTyped(VsGrid, row, m_stock.get()))
            VsGrid->ensureEntryRow();
        return;
    }
    // Charge codes are typed only in work orders and results; in a diagnosis lineBeforeEdit
    // refuses the cell.
    const QString code = VsGrid->textMatrix(row, cCode).trimmed().toUpper();
    VsGrid->setTextMatrix(row, cCode, code);
    clsGL gl;
    gl.setLookType(QStringLiteral("9"));
    const LookUp account = lookUp(gl, code);
    if (account == LookUp::Found) {
        VsGrid->setTextMatrix(row, cName, gl.Description());
        // An account has no unit, so one left from before is removed.
        VsGrid->setTextMatrix(row, cUnit, QString());
        VsGrid->ensureEntryRow();
        return;
    }
    // The old name belongs to the old code, so it goes both when the account is unknown and when
    // it could not be read.
    VsGrid->setTextMatrix(row, cName, QString());
    // An account that could not be read is told and its code kept: no picker opens as if it were unknown.
    if (account == LookUp::NotFound)
        openAccountPicker(row);
}

void ServiceEntryWindow::wipeLine(int row)
{
    for (int c : {int(cNo), int(cName), int(cUnit), remarkCol(), int(cQty)})
        VsGrid->setTextMatrix(row, c, QString());
    // Without prices this column is the remark, which the loop has already cleared.
    if (m_setup.prices)
        VsGrid->setTextMatrix(row, cHarga, QString());
}

// Opens the picker on the code in the line. The choice lands in m_stock, from which productPicked
// fills the line.
void ServiceEntryWindow::openProductPicker(int row)
{
    m_pickRow = row;
    openStockPicker(m_stock.get(), VsGrid->textMatrix(row, cCode), QStringLiteral("B"));
}

void ServiceEntryWindow::productPicked(bool picked)
{
    // The grid may have lost rows while the picker was open, and m_pickRow starts at -1, so the
    // row is checked before use. Row 0 is the heading.
    const int r = m_pickRow;
    if (r < 1 || r >= VsGrid->rows())
        return;
    if (picked) {
        productIntoLine(VsGrid, r, m_stock.get());
        VsGrid->ensureEntryRow();
    } else {
        keepProductOrClear(VsGrid, r);
    }
}

// The callback carries its own copy of the row, so a later change of m_pickRow cannot send the
// account to another line.
void ServiceEntryWindow::openAccountPicker(int row)
{
    m_pickRow = row;
    // The picker may answer after this window is destroyed. QPointer turns null then, and the
    // callback does nothing.
    QPointer<ServiceEntryWindow> self(this);
    const bool opened = OpenerRegistry::instance().open(
        QStringLiteral("frmGL"),
        {{QStringLiteral("lookup"), true}, {QStringLiteral("mode"), QStringLiteral("9")},
         {QStringLiteral("find"), VsGrid->textMatrix(row, cCode)}},
        [self, row](bool picked, const QVariantMap& values) {
            if (self)
                self->accountPicked(row, picked, values.value(QStringLiteral("ID")).toString(),
                                    values.value(QStringLiteral("Description")).toString());
        });
    // A picker that did not open is treated like a cancelled one, so an unknown code does not stay
    // in the line.
    if (!opened)
        accountPicked(row, false, QString(), QString());
}

// Puts the chosen account into the line with quantity 1. After a cancel it keeps a code that is
// known and replaces one that is not.
void ServiceEntryWindow::accountPicked(int row, bool picked, const QString& id, const QString& name)
{
    if (row < 1 || row >= VsGrid->rows())
        return;
    if (picked) {
        VsGrid->setTextMatrix(row, cCode, id);
        VsGrid->setTextMatrix(row, cName, name);
        VsGrid->setTextMatrix(row, cUnit, QString());
        VsGrid->setTextMatrix(row, cQty, QStringLiteral("1"));
        VsGrid->ensureEntryRow();
        return;
    }
    // The ready service charge is kept without a lookup, so cancelling the picker leaves it in
    // place.
    if (VsGrid->textMatrix(row, cCode) == kServiceCharge)
        return;
    clsGL gl;
    gl.setLookType(QStringLiteral("9"));
    // An account that could not be read is told and the line kept as it is, not taken for an unknown code.
    if (lookUp(gl, VsGrid->textMatrix(row, cCode).trimmed()) != LookUp::NotFound)
        return;
    // Only an unknown code gets here. A diagnosis falls back to 999 / BIAYA SERVICE, the other
    // kinds to a blank code.
    VsGrid->setTextMatrix(row, cCode, m_setup.chargeStartsAsService ? kServiceCharge : QString());
    VsGrid->setTextMatrix(row, cName, m_setup.chargeStartsAsService ? kServiceChargeName : QString());
    VsGrid->setTextMatrix(row, cUnit, QString());
}

// --- save ---------------------------------------------------------------------------------------------------------

bool ServiceEntryWindow::ValidateDocument()
{
    if (txtEntri[0]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("No Faktur tidak boleh kosong...!!!"), txtEntri[0]);
    // A failed read has already been told by earlierDocument, so it stops the save without a
    // second message.
    if (const LookUp earlier = earlierDocument(txtEntri[1]->text().trimmed()); earlier != LookUp::Found)
        return earlier == LookUp::NotRead || refuse(QString::fromLatin1(m_setup.earlierMissing) + txtEntri[1]->text() + QStringLiteral(" ini tidak ditemukan...!!!"), txtEntri[1]);
    if (txtEntri[6]->text().isEmpty())
        return refuse(QStringLiteral("Nama Teknisi harus diisi...!!!"), txtEntri[6]);
    // Only rows with a code count as lines, the same rows that save() writes.
    if (keyedRows(VsGrid, cCode).isEmpty())
        return refuse(QStringLiteral("Detail Transaksi tidak ada...!!!"), VsGrid);
    // Asked last, so the user confirms only a document that passed the checks. The answer is
    // negated because true means "do not save".
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

// Collects the whole document for one DocumentSave and runs it at the end. `number` is passed by
// reference, so it can return the number drawn for a new document.
DocumentSave::Result ServiceEntryWindow::save(QString& number)
{
    const ServiceKind& k = m_data->kind();
    DocumentSave s(QString::fromLatin1(k.table), QStringLiteral("NoFaktur"), QString::fromLatin1(k.prefix));
    s.setKind(QStringLiteral("Tipe"), m_data->Tipe);
    s.addLineTable(QString::fromLatin1(k.lineTable), QStringLiteral("NoFaktur"));
    // These fields are written by insert and update alike. What only a new row may set is added to
    // a copy below, so a change never resets it.
    DocumentSave::Row header{{QStringLiteral("TglFaktur"), dtpDate->date()},
                             {QStringLiteral("ServiceNo"), text(txtEntri[1]->text().trimmed())},
                             {QStringLiteral("Teknisi"), text(txtEntri[6]->text())},
                             {QStringLiteral("EstDate"), dtpEst->date()},
                             {QStringLiteral("Keterangan"), text(txtRemark->toPlainText())},
                             {QStringLiteral("Operator"), text(oSystem->userid)},
                             DocumentSave::Field::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    if (m_setup.quotation)
        header << DocumentSave::Field(QStringLiteral("DeliverDate"), m_delivery)
               << DocumentSave::Field(QStringLiteral("Ket"), text(txtQuotationRemark->toPlainText()))
               << DocumentSave::Field(QStringLiteral("Payment"), text(txtEntri[8]->text()))
               << DocumentSave::Field(QStringLiteral("Franco"), text(txtEntri[9]->text()));
    DocumentSave::Row insert = header;
    insert << DocumentSave::Field(QStringLiteral("Posted"), 0);
    if (m_setup.quotation)
        insert << DocumentSave::Field(QStringLiteral("QuotationNo"), QStringLiteral(""));
    // A new diagnosis does not write Approve_By at all. The update condition below therefore uses
    // coalesce, which makes a NULL there count as unapproved.
    if (k.approval && !m_setup.quotation)
        insert << DocumentSave::Field(QStringLiteral("Approve_By"), QStringLiteral(""));
    s.setHeaderInsert(insert);
    // Changed only while still as loaded: unposted and, where it is approved, unapproved.
    s.setHeaderUpdate(header, k.approval ? QStringLiteral("coalesce(Posted,0)=0 and trim(coalesce(Approve_By,''))=''")
                                         : QStringLiteral("coalesce(Posted,0)=0"));
    // The lines in grid order, numbered 1..n, so no document holds a number twice.
    int seq = 0;
    // The number counts saved lines, not grid rows: with codes in rows 1, 2 and 4, the lines get
    // SeqNo 1, 2 and 3.
    for (int r : keyedRows(VsGrid, cCode)) {
        DocumentSave::Row line{{QStringLiteral("SeqNo"), ++seq},
                               {QStringLiteral("DetailTipe"), text(VsGrid->textMatrix(r, cTipe).trimmed())},
                               {QStringLiteral("StockId"), text(VsGrid->textMatrix(r, cCode).trimmed())},
                               {QStringLiteral("Unit"), text(VsGrid->textMatrix(r, cUnit).trimmed())},
                               {QStringLiteral("Qty"), documents::cellNumber(VsGrid->textMatrix(r, cQty))},
                               {QStringLiteral("StockName"), text(VsGrid->textMatrix(r, cName))},
                               {QStringLiteral("Keterangan"), text(VsGrid->textMatrix(r, remarkCol()))}};
        // Only the priced layout has these two columns; in the other, cHarga would read the
        // remark.
        if (m_setup.prices)
            line << DocumentSave::Field(QStringLiteral("Harga"), documents::cellNumber(VsGrid->textMatrix(r, cHarga)))
                 << DocumentSave::Field(QStringLiteral("Ongkir"), documents::cellNumber(VsGrid->textMatrix(r, cOngkir)));
        s.addLine(QString::fromLatin1(k.lineTable), line);
    }
    // One a later document names stays as it is, even when older data left it unposted.
    if (!isNew() && k.heldAs)
        s.setFirstStep([&k](const QString& no) { return drawn::notHeld(k.heldAs, no); });
    // The earlier document the lines come from held and found posted.
    if (k.drawsOn) {
        // Copied by value into the step, so the step works with the number as it stood when the
        // save was put together.
        const QString earlier = txtEntri[1]->text().trimmed();
        s.setFinalStep([&k, earlier](const QString&) { return drawn::holdSources(k.drawsOn, {earlier}); });
    }
    return s.save(number, isNew());
}

// Validates, saves and reports. ValidateDocument returns true to stop, having told the user or
// been declined.
void ServiceEntryWindow::SaveDocument()
{
    if (ValidateDocument())
        return;
    // Left empty for a new document, because the number in the box is a preview that another
    // workstation may have taken meanwhile.
    QString number = isNew() ? QString() : txtEntri[0]->text().trimmed();
    const DocumentSave::Result r = save(number);
    saveDone(r, QString::fromLatin1(m_data->kind().name) + QLatin1Char(' ') + txtEntri[0]->text().trimmed()
                    + QStringLiteral(" telah diposting atau disetujui, perubahan tidak disimpan...!!!"));
}

#include "moc_ServiceEntryWindow.cpp"
