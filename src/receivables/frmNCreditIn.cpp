#include "receivables/frmNCreditIn.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "ledger/JournalNumbers.h"
#include "ledger/clsGL.h"
#include "masters/partners/PartnerRelation.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/NumericBox.h"
#include "receivables/NKSave.h"
#include "receivables/clsNCredit.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

frmNCreditIn::frmNCreditIn(QWidget* parent) : DocumentEntryWindow(parent)
{
    setObjectName(QStringLiteral("frmNCreditIn"));
    ui::FormBuilder f(this);
    txtEntri[0] = f.text(QStringLiteral("txtEntri0"), QStringLiteral("No Faktur "), 20, true);
    dtpDate = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal"));
    cmdVendor = addPartnerBlock(f, PartnerKind::Customer, txtEntri);
    txtEntri[7] = f.text(QStringLiteral("txtEntri7"), QStringLiteral("Mata Uang"), 20, true);
    tdbKurs = f.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"));
    tdbJumlah = f.number(QStringLiteral("tdbJumlah"), QStringLiteral("Jumlah"));
    txtEntri[8] = f.text(QStringLiteral("txtEntri8"), QStringLiteral("Keterangan"), 200);
    cboSales = f.combo(QStringLiteral("cboSales"), QStringLiteral("Salesman"));
    cboSalesId = new QComboBox(this);
    cboSalesId->setObjectName(QStringLiteral("cboSalesId"));
    cboSalesId->hide();
    const char* const captions[] = {"Acc. Penjualan/Pendapatan", "Acc. Piutang", "Acc. Discount", "Acc. PPN"};
    for (int i = 0; i < 4; ++i) {
        auto [box, button] = f.lookup(QStringLiteral("txtEntri%1").arg(9 + i), QString::fromLatin1(captions[i]), 30,
                                      QStringLiteral("cmdAcc%1").arg(i));
        txtEntri[9 + i] = box;
        cmdAcc[i] = button;
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (!m_glPicker)
                m_glPicker.reset(keepPicker(new frmGL()));
            const QMetaObject::Connection c = connect(m_glPicker.get(), &frmGL::MeClose, this, [this, i](bool picked) {
                if (picked)
                    txtEntri[9 + i]->setText(m_gl->ID());
            });
            m_gl->setLookType(QStringLiteral("1"));
            m_glPicker->ShowLookUp(m_gl.get(), txtEntri[9 + i]->text(), QStringLiteral("1"));
            disconnect(c);
        });
    }
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;
    declare({QStringLiteral("Nota Credit"), QStringLiteral("INV_NC"), txtEntri[0], txtEntri[0]});
    txtEntri[1]->installEventFilter(this);
    connect(cmdSave, &QPushButton::clicked, this, &frmNCreditIn::SaveData);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        openPartnerPicker([this](bool picked) {
            if (picked) {
                showPartner();
                customerFound(true);
            }
        });
    });
}

frmNCreditIn::~frmNCreditIn() = default;

void frmNCreditIn::ShowMe(clsNCredit* data, bool isNew)
{
    if (keepShownDocument())
        return;
    m_data = data;
    showEntry(isNew);
}

void frmNCreditIn::onLoad()
{
    m_gl = std::make_unique<clsGL>();
    cboSales->clear();
    cboSalesId->clear();
    auto rs = oCnn->query(QStringLiteral("select Sales_Id, SalesName from Inv_Sales where PTID=? and LOID=? order by Sales_Id"),
                          {sPTID, sLOID});
    for (rs->MoveFirst(); rs->isOpen() && !rs->Eof(); rs->MoveNext()) {
        cboSales->addItem(rs->text(QStringLiteral("SalesName")));
        cboSalesId->addItem(rs->text(QStringLiteral("Sales_Id")));
    }
    cboSales->addItem(QString());
    cboSalesId->addItem(QString());
    cboSales->setCurrentIndex(-1);
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
    showWithLabels(oSystem->AllowAccess(QStringLiteral("INV_JUAL_FAKTUR"), 3, false), {tdbJumlah});
}

void frmNCreditIn::onUnload()
{
    DocumentEntryWindow::onUnload();
    m_data = nullptr;
}

void frmNCreditIn::loadDocument(bool existing)
{
    if (existing) {
        m_data->GetData();
        txtEntri[0]->setText(m_data->NoFaktur);
        txtEntri[1]->setText(m_data->CUST_ID);
        findPartner(m_data->CUST_ID, false);
        SelectSalesman(m_data->SalesId);
        txtEntri[7]->setText(m_data->CurrencyId);
        txtEntri[8]->setText(m_data->Uraian);
        txtEntri[9]->setText(m_data->Acc_Pendapatan);
        txtEntri[10]->setText(m_data->Acc_Piutang);
        txtEntri[11]->setText(m_data->Acc_Disc);
        txtEntri[12]->setText(m_data->Acc_PPN);
        // The view's total of an older note is its amount (no discount, no VAT).
        tdbJumlah->setValue(m_data->JUMLAH);
        tdbKurs->setValue(m_data->Kurs);
        dtpDate->setDate(m_data->Tanggal);
        const bool ours = m_data->IsARModul == QLatin1String("1");
        cmdSave->setEnabled(ours && !m_data->Posted && oSystem->AllowAccess(QStringLiteral("INV_NC"), 1, false));
        for (QWidget* w : {static_cast<QWidget*>(tdbKurs), static_cast<QWidget*>(txtEntri[8]), static_cast<QWidget*>(txtEntri[1]),
                           static_cast<QWidget*>(tdbJumlah), static_cast<QWidget*>(cboSales), static_cast<QWidget*>(dtpDate),
                           static_cast<QWidget*>(cmdVendor)})
            w->setEnabled(ours);
        m_drawnNumber.clear();
    } else {
        m_drawnNumber = oSystem->GenNo(receivables::creditNoteSeries(), QStringLiteral("NK"));
        nErrNo = 0;
        txtEntri[0]->setText(m_drawnNumber);
        for (int i = 1; i <= 9; ++i)
            txtEntri[i]->clear();
        txtEntri[12]->clear();
        clearPartner();
        txtEntri[10]->setText(LinkAccounts::account(QStringLiteral("PIUTANG")));
        txtEntri[11]->setText(LinkAccounts::account(QStringLiteral("DISCJUAL")));
        tdbKurs->setValue(1);
        dtpDate->setDate(oSystem->today());
        tdbJumlah->setValue(0);
    }
    // The number of a note being changed is its key: locked.
    txtEntri[0]->setReadOnly(existing);
}

void frmNCreditIn::SelectSalesman(const QString& code)
{
    for (int i = 0; i < cboSalesId->count(); ++i)
        if (cboSalesId->itemText(i) == code) {
            cboSalesId->setCurrentIndex(i);
            cboSales->setCurrentIndex(i);
            return;
        }
}

void frmNCreditIn::customerFound(bool found)
{
    auto* customer = partnerAs<clsCustomer>();
    if (found)
        txtEntri[7]->setText(customer->CurrencyId);
    else
        txtEntri[7]->clear();
    SelectSalesman(oSystem->CustSalesman(customer->CUST_ID));
}

bool frmNCreditIn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == txtEntri[1] && isVisible() && txtEntri[1]->isEnabled()) {
        const bool found = findPartner(txtEntri[1]->text());
        nErrNo = 0;
        customerFound(found);
    }
    return DocumentEntryWindow::eventFilter(watched, event);
}

bool frmNCreditIn::CheckData()
{
    if (dtpDate->date() <= dCloseDate)
        return refuse(QStringLiteral("Tanggal Periode Ini Telah mengalami tutup periode ...!!!"), dtpDate);
    if (txtEntri[0]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("No Faktur tidak boleh kosong...!!!"), txtEntri[0]);
    clsCustomer probe;
    if (!probe.FindData(txtEntri[1]->text().trimmed())) {
        nErrNo = 0;
        return refuse(QStringLiteral("Customer tidak Di temukan...!!!"), txtEntri[1]);
    }
    if (tdbJumlah->value() < 1)
        return refuse(QStringLiteral("Jumlah Faktur tidak boleh kosong...!!!"), nullptr);
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmNCreditIn::SaveData()
{
    if (CheckData())
        return;
    using F = DocumentSave::Field;
    DocumentSave save(QStringLiteral("Inv_Penjualan"), QStringLiteral("NoFaktur"), QStringLiteral("NK"));
    save.setKind(QStringLiteral("Tipe"), QStringLiteral("R"));
    save.setNumberTables(receivables::creditNoteSeries());
    save.setNumberHolders(ledger::journalNumberHolders());  // its journal is keyed by the number alone
    const QString salesId = cboSales->currentText().isEmpty() || cboSales->currentIndex() < 0
                                ? QString()
                                : cboSalesId->itemText(cboSales->currentIndex());
    const DocumentSave::Row common{F(QStringLiteral("TglFaktur"), dtpDate->date()),
                                   F(QStringLiteral("CUST_ID"), txtEntri[1]->text().trimmed()),
                                   F(QStringLiteral("Sales_Id"), salesId),
                                   F(QStringLiteral("Currency_Id"), txtEntri[7]->text().trimmed()),
                                   F(QStringLiteral("Rate"), tdbKurs->value()),
                                   F(QStringLiteral("JlhFaktur"), tdbJumlah->value()),
                                   F(QStringLiteral("PCTPPN"), 0),
                                   F(QStringLiteral("PCTDISC"), 0),
                                   F(QStringLiteral("JLHDISC"), 0),
                                   F(QStringLiteral("Keterangan"), txtEntri[8]->text()),
                                   F(QStringLiteral("acc_pendapatan"), txtEntri[9]->text()),
                                   F(QStringLiteral("acc_piutang"), txtEntri[10]->text()),
                                   F(QStringLiteral("acc_disc"), txtEntri[11]->text()),
                                   F(QStringLiteral("acc_ppn"), txtEntri[12]->text()),
                                   F(QStringLiteral("Operator"), oSystem->userid),
                                   F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    DocumentSave::Row insert{F(QStringLiteral("Order_No"), QString()), F(QStringLiteral("SendTo"), QString()),
                             F(QStringLiteral("Terms"), 0), F(QStringLiteral("Duedate"), QVariant()),
                             F(QStringLiteral("Posted"), 0), F(QStringLiteral("IsARModul"), QStringLiteral("1"))};
    insert << common;
    save.setHeaderInsert(insert);
    // Only an unposted older note of this number is rewritten; none found saves nothing.
    save.setHeaderUpdate(common, QStringLiteral("IsARModul='1' and Posted=0"));
    QString number = txtEntri[0]->text().trimmed();
    if (isNew() && number == m_drawnNumber)
        number.clear();  // the number offered on opening is drawn again at the save
    const DocumentSave::Result r = save.save(number, isNew());
    if (reportSave(r, QStringLiteral("Nota Credit ") + txtEntri[0]->text().trimmed()
                          + QStringLiteral(" tidak ditemukan atau telah diposting, perubahan tidak disimpan...!!!"))) {
        if (isNew()) {
            loadDocument(false);
            txtEntri[0]->setFocus();
        } else {
            accept();
        }
    } else if (isNew()) {
        m_drawnNumber = oSystem->GenNo(receivables::creditNoteSeries(), QStringLiteral("NK"));
        nErrNo = 0;
        txtEntri[0]->setText(m_drawnNumber);
    }
}
