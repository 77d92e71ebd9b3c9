#include "payables/frmNDebetIn.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "ledger/JournalNumbers.h"
#include "ledger/clsGL.h"
#include "masters/partners/PartnerRelation.h"
#include "payables/clsNDebet.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/NumericBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

frmNDebetIn::frmNDebetIn(QWidget* parent) : DocumentEntryWindow(parent)
{
    setObjectName(QStringLiteral("frmNDebetIn"));
    ui::FormBuilder f(this);
    txtEntri[0] = f.text(QStringLiteral("txtEntri0"), QStringLiteral("No Faktur "), 20, true);
    txtEntri[0]->setReadOnly(true);
    dtpDate = f.date(QStringLiteral("dtpDate"), QStringLiteral("Tanggal"));
    cmdVendor = addPartnerBlock(f, PartnerKind::Supplier, txtEntri);
    txtEntri[7] = f.text(QStringLiteral("txtEntri7"), QStringLiteral("Mata Uang"), 10, true);
    txtEntri[7]->setEnabled(false);
    tdbKurs = f.number(QStringLiteral("tdbKurs"), QStringLiteral("Kurs"), QStringLiteral("#,###,##0.####"));
    tdbJumlah = f.number(QStringLiteral("tdbJumlah"), QStringLiteral("Jumlah"));
    txtEntri[8] = f.text(QStringLiteral("txtEntri8"), QStringLiteral("Keterangan"), 200);
    const char* const captions[] = {"Acc. Retur Beli", "Acc. Hutang", "Acc. Discount", "Acc. PPN"};
    for (int i = 0; i < 4; ++i) {
        auto [box, button] = f.lookup(QStringLiteral("txtEntri%1").arg(9 + i), QString::fromLatin1(captions[i]), 20,
                                      QStringLiteral("cmdAcc%1").arg(i));
        txtEntri[9 + i] = box;
        box->setEnabled(false);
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
    declare({QStringLiteral("Nota Debet"), QStringLiteral("INV_ND"), txtEntri[0], txtEntri[0]});
    txtEntri[1]->installEventFilter(this);
    connect(cmdSave, &QPushButton::clicked, this, &frmNDebetIn::SaveData);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        openPartnerPicker([this](bool picked) {
            if (picked) {
                showPartner();
                supplierFound(true);
            }
        });
    });
}

frmNDebetIn::~frmNDebetIn() = default;

void frmNDebetIn::ShowMe(clsNDebet* data, bool isNew)
{
    if (keepShownDocument())
        return;
    m_data = data;
    showEntry(isNew);
}

void frmNDebetIn::onLoad()
{
    m_gl = std::make_unique<clsGL>();
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
}

void frmNDebetIn::onUnload()
{
    DocumentEntryWindow::onUnload();
    m_data = nullptr;
}

void frmNDebetIn::loadDocument(bool existing)
{
    setWindowTitle(existing ? QStringLiteral("Edit Nota Debet") : QStringLiteral("Add Nota Debet"));
    if (existing) {
        m_data->GetData();
        txtEntri[0]->setText(m_data->NoFaktur);
        txtEntri[1]->setText(m_data->VENDOR_ID);
        supplierFound(findPartner(m_data->VENDOR_ID, false));
        nErrNo = 0;
        // The note's own currency, not the supplier's.
        txtEntri[7]->setText(m_data->CurrencyId);
        txtEntri[8]->setText(m_data->Uraian);
        txtEntri[9]->setText(m_data->Acc_Biaya);
        txtEntri[10]->setText(m_data->Acc_Hutang);
        txtEntri[11]->setText(m_data->Acc_Disc);
        txtEntri[12]->setText(m_data->Acc_PPN);
        tdbJumlah->setValue(m_data->JUMLAH);
        tdbKurs->setValue(m_data->Kurs);
        dtpDate->setDate(m_data->Tanggal);
        const bool ours = m_data->IsAPModul == QLatin1String("1");
        cmdSave->setEnabled(ours && !m_data->Posted);
        for (QWidget* w : {static_cast<QWidget*>(tdbKurs), static_cast<QWidget*>(txtEntri[8]), static_cast<QWidget*>(txtEntri[1]),
                           static_cast<QWidget*>(tdbJumlah), static_cast<QWidget*>(dtpDate), static_cast<QWidget*>(cmdVendor)})
            w->setEnabled(ours);
        m_drawnNumber.clear();
    } else {
        m_drawnNumber = oSystem->GenNo(clsNDebet::numberSeries(), QStringLiteral("ND"));
        nErrNo = 0;
        txtEntri[0]->setText(m_drawnNumber);
        for (int i = 1; i <= 9; ++i)
            txtEntri[i]->clear();
        txtEntri[12]->clear();
        clearPartner();
        txtEntri[10]->setText(LinkAccounts::account(QStringLiteral("HUTANG")));
        txtEntri[11]->setText(LinkAccounts::account(QStringLiteral("DISCBELI")));
        tdbKurs->setValue(1);
        dtpDate->setDate(oSystem->today());
        tdbJumlah->setValue(0);
    }
}

void frmNDebetIn::supplierFound(bool found)
{
    txtEntri[7]->setText(found ? partnerAs<clsSupplier>()->CurrencyId : QString());
}

bool frmNDebetIn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == txtEntri[1] && isVisible() && txtEntri[1]->isEnabled()) {
        const bool found = findPartner(txtEntri[1]->text());
        nErrNo = 0;
        supplierFound(found);
    }
    return DocumentEntryWindow::eventFilter(watched, event);
}

bool frmNDebetIn::ValidData()
{
    if (dtpDate->date() <= dCloseDate)
        return refuse(QStringLiteral("Tanggal Periode Ini Telah mengalami tutup periode ...!!!"), dtpDate);
    if (txtEntri[0]->text().trimmed().isEmpty())
        return refuse(QStringLiteral("No Faktur tidak boleh kosong...!!!"), txtEntri[0]);
    clsSupplier probe;
    if (!probe.FindData(txtEntri[1]->text().trimmed())) {
        nErrNo = 0;
        return refuse(QStringLiteral("Vendor tidak Di temukan...!!!"), txtEntri[1]);
    }
    if (tdbJumlah->value() < 1)
        return refuse(QStringLiteral("Jumlah Faktur tidak boleh kosong...!!!"), nullptr);
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void frmNDebetIn::SaveData()
{
    if (ValidData())
        return;
    using F = DocumentSave::Field;
    DocumentSave save(QStringLiteral("Inv_Pembelian"), QStringLiteral("NoFaktur"), QStringLiteral("ND"));
    save.setKind(QStringLiteral("Tipe"), QStringLiteral("R"));
    save.setNumberTables(clsNDebet::numberSeries());
    save.setNumberHolders(ledger::journalNumberHolders());  // its journal is keyed by the number alone
    const DocumentSave::Row common{F(QStringLiteral("Order_No"), QStringLiteral("")),
                                   F(QStringLiteral("TglFaktur"), dtpDate->date()),
                                   F(QStringLiteral("Vendor_Id"), txtEntri[1]->text().trimmed()),
                                   F(QStringLiteral("Currency_Id"), txtEntri[7]->text().trimmed()),
                                   F(QStringLiteral("Rate"), tdbKurs->value()),
                                   F(QStringLiteral("SendTo"), QStringLiteral("")),
                                   F(QStringLiteral("JlhFaktur"), tdbJumlah->value()),
                                   F(QStringLiteral("Keterangan"), txtEntri[8]->text().trimmed()),
                                   F(QStringLiteral("acc_biaya"), txtEntri[9]->text().trimmed()),
                                   F(QStringLiteral("acc_hutang"), txtEntri[10]->text().trimmed()),
                                   F(QStringLiteral("acc_disc"), txtEntri[11]->text().trimmed()),
                                   F(QStringLiteral("acc_ppn"), txtEntri[12]->text().trimmed()),
                                   F(QStringLiteral("Operator"), oSystem->userid),
                                   F::expr(QStringLiteral("Last_Mod_Date"), QStringLiteral("getdate()"))};
    DocumentSave::Row insert{F(QStringLiteral("Terms"), 0),   F(QStringLiteral("Duedate"), QVariant()), F(QStringLiteral("PCTPPN"), 0),
                             F(QStringLiteral("PCTDISC"), 0), F(QStringLiteral("JLHDISC"), 0),          F(QStringLiteral("Posted"), 0),
                             F(QStringLiteral("IsAPModul"), QStringLiteral("1"))};
    insert << common;
    save.setHeaderInsert(insert);
    // Only an unposted older note of this number is rewritten; none found saves nothing.
    save.setHeaderUpdate(common, QStringLiteral("IsAPModul='1' and Posted=0"));
    QString number = txtEntri[0]->text().trimmed();
    if (isNew() && number == m_drawnNumber)
        number.clear();  // the number offered on opening is drawn again at the save
    const DocumentSave::Result r = save.save(number, isNew());
    if (!reportSave(r, QStringLiteral("Nota Debet ") + txtEntri[0]->text().trimmed()
                           + QStringLiteral(" tidak ditemukan atau telah diposting, perubahan tidak disimpan...!!!")))
        return;  // the number shown stays for the next try
    if (isNew()) {
        loadDocument(false);
        txtEntri[0]->setFocus();
    } else {
        accept();
    }
}
