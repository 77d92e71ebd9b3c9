/*
 * Writes tax invoices or master data to export files and then lists the exported rows.
 * cmdSave_Click turns the chosen option into one or more runOne calls, and runOne builds the
 * request, shows the file names, asks, exports and binds the grid. The grid's model works on a
 * recordset owned by m_list or m_master, so a model has to go before its recordset does.
 * showIdentity follows the grid cursor, but only while the grid shows m_list.
 */
#include "tax/frmExportFP.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/RecordsetModel.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shared by the three tax-invoice exports; the master-data exports bring their own wording.
const char* const kInvoiceQuestion = "Apakah anda yakin untuk generate file untuk faktur periode ini...?";

}  // namespace

frmExportFP::frmExportFP(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmExportFP"));
    setWindowTitle(QStringLiteral("Export Faktur Pajak"));
    setResizable(true);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QVBoxLayout(frame);
    // The order of the captions fixes the meaning of each m_option index, and cmdSave_Click tests
    // those indexes: 0 input tax, 1 output tax, 2 output tax 2025, 3 stock, 4 partners. The object
    // names count from one, so Option3 is m_option[2].
    const char* const captions[5] = {"Faktur Masukkan", "Faktur Keluaran", "Faktur Keluaran 2025", "Stock List", "Bisnis Partner"};
    for (int i = 0; i < 5; ++i) {
        m_option[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        m_option[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        options->addWidget(m_option[i]);
    }
    // The buttons share one parent and so exclude each other; with this default one of them is
    // checked from the start.
    m_option[2]->setChecked(true);

    auto* form = new QFormLayout();
    m_from = new ui::DateBox(this);
    m_from->setObjectName(QStringLiteral("dtpDate"));
    m_to = new ui::DateBox(this);
    m_to->setObjectName(QStringLiteral("dtpDate2"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("txtPath"));
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("txtFileName"));
    m_fileName->setReadOnly(true);
    form->addRow(QStringLiteral("Dari Tanggal :"), m_from);
    form->addRow(QStringLiteral("s/d Tanggal :"), m_to);
    form->addRow(QStringLiteral("Path :"), m_path);
    form->addRow(QStringLiteral("FileName :"), m_fileName);

    auto* top = new QHBoxLayout();
    top->addWidget(frame);
    top->addLayout(form, 1);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("tdbGrid"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_npwp = new QLineEdit(this);
    m_npwp->setObjectName(QStringLiteral("Text1"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text2"));
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QStringLiteral("Text3"));
    m_address->setMaximumHeight(60);
    for (QLineEdit* t : {m_npwp, m_name})
        t->setReadOnly(true);
    m_address->setReadOnly(true);
    auto* identity = new QHBoxLayout();
    identity->addWidget(m_npwp);
    identity->addWidget(m_name, 1);
    identity->addWidget(m_address, 2);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("PBar"));
    // A range of 0 to 0 would make Qt show a moving busy bar; 0 to 1 with value 0 shows an empty
    // one until the first progress call.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(m_bar, 1);
    auto* save = new QPushButton(QStringLiteral("&Generate"), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {save, cancel}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the path box
        // would then press one of them, starting or closing the export by accident.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(save, &QPushButton::clicked, this, &frmExportFP::cmdSave_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(identity);
    layout->addLayout(buttons);
    resize(820, 560);
}

// Defaulted here because the header only forward-declares db::Recordset, and the unique_ptr
// members need the complete type to delete it.
frmExportFP::~frmExportFP() = default;

void frmExportFP::ShowMe() { showModal(false); }

void frmExportFP::onLoad()
{
    m_from->setDate(oSystem->today());
    m_to->setDate(oSystem->today());
    m_path->setText(ReadINI(oSystem->settingsFile(), QStringLiteral("SYSTEM"), QStringLiteral("DIREXPORT"), QDir::homePath()));
    m_fileName->clear();
    m_npwp->clear();
    m_name->clear();
    m_address->clear();
}

void frmExportFP::cmdSave_Click()
{
    // A failure from the reads of the rights on names the export chosen.
    const failure::Doing naming(m_option[0]->isChecked()                             ? QStringLiteral("Ekspor Faktur Pajak Masukan")
                                : m_option[1]->isChecked() || m_option[2]->isChecked() ? QStringLiteral("Ekspor Faktur Pajak Keluaran")
                                : m_option[3]->isChecked()                             ? QStringLiteral("Ekspor Stock List")
                                : m_option[4]->isChecked()                             ? QStringLiteral("Ekspor Bisnis Partner")
                                                                                       : QStringLiteral("Ekspor Faktur Pajak Keluaran"));
    // The rights are tested before runOne, so after a refusal there is no question, no new file
    // name and no file.
    if (m_option[0]->isChecked()
        && !oSystem->AllowOrRefuse(QStringLiteral("INV_AP"), 5, QStringLiteral("Maaf, anda tidak punya hak untuk generate faktur masukkan ini...!!!")))
        return;
    if ((m_option[1]->isChecked() || m_option[2]->isChecked())
        && !oSystem->AllowOrRefuse(QStringLiteral("INV_AR"), 2, QStringLiteral("Maaf, anda tidak punya hak untuk generate faktur keluaran ini...!!!")))
        return;
    if (m_option[3]->isChecked()
        && !oSystem->AllowOrRefuse(QStringLiteral("INV_STOCK"), 0, QStringLiteral("Maaf, anda tidak punya hak untuk generate Stock List ini...!!!")))
        return;
    const QString invoiceQuestion = QString::fromLatin1(kInvoiceQuestion);
    // The question is picked together with the export kind; the final else serves m_option[1].
    if (m_option[0]->isChecked()) {
        runOne(tax::ExportKind::InputTax, invoiceQuestion);
    } else if (m_option[2]->isChecked()) {
        runOne(tax::ExportKind::OutputTax2025, invoiceQuestion);
    } else if (m_option[3]->isChecked()) {
        runOne(tax::ExportKind::StockList, QStringLiteral("Apakah anda yakin untuk generate file untuk master data stock ini...?"));
    } else if (m_option[4]->isChecked()) {
        // Each partner file on its own: No to the question skips only the partner file.
        runOne(tax::ExportKind::Partners, QStringLiteral("Apakah anda yakin untuk generate file untuk master data bisnis partner ini...?"));
        // An empty question makes runOne start without asking. runOne returns nothing, so a
        // failure in one partner file does not stop the next, and the file name box ends up
        // showing the name from the last call.
        runOne(tax::ExportKind::PartnerContacts, QString());
        runOne(tax::ExportKind::PartnerTaxes, QString());
    } else {
        runOne(tax::ExportKind::OutputTax, invoiceQuestion);
    }
}

void frmExportFP::runOne(tax::ExportKind kind, const QString& question)
{
    tax::ExportRequest r;
    r.folder = m_path->text();
    r.from = m_from->date();
    r.to = m_to->date();
    // Taken once, so that exportPaths, runExport and the grid query all work with the same moment.
    r.now = QDateTime::currentDateTime();
    // The range must be set before the value, because QProgressBar ignores a value outside its
    // range: on the initial 0 to 1 bar, step 5 of 20 would be dropped.
    r.progress = [this](int value, int maximum) {
        m_bar->setRange(0, maximum);
        m_bar->setValue(value);
    };
    // Every file the run writes (the 2025 layout writes two), in the order written.
    QStringList files;
    for (const QString& path : tax::exportPaths(kind, r))
        files << QDir::toNativeSeparators(path);
    m_fileName->setText(files.join(QStringLiteral("; ")));
    m_fileName->setToolTip(files.join(QLatin1Char('\n')));
    // setText leaves the cursor at the end; moving it to 0 shows the start of a long path. The
    // tooltip lists one path per line.
    m_fileName->setCursorPosition(0);
    // The names are already on display when the question appears. No leaves them there, with
    // nothing written and the grid unchanged.
    if (!question.isEmpty() && !oSystem->AskDialog(question))
        return;
    const tax::ExportOutcome out = tax::runExport(kind, r);
    if (!out.ok) {
        oSystem->SayAlert(out.error);
        return;
    }
    // Written all the same: the buyer's tax number is to be completed before the file is uploaded.
    if (!out.withoutBuyerTaxNumber.isEmpty())
        oSystem->SayAlert(QStringLiteral("Faktur berikut ditulis tanpa NPWP pembeli, lengkapi identitas pajak pembeli sebelum file diunggah: ")
                          + out.withoutBuyerTaxNumber.join(QStringLiteral(", ")));
    // The grid lists what was written; a tax-invoice run's list stays for the identity boxes.
    const bool invoices = kind == tax::ExportKind::InputTax || kind == tax::ExportKind::OutputTax || kind == tax::ExportKind::OutputTax2025;
    // The rows are read back from the database after the export, using the same kind and request.
    // Both a null result and an unopened recordset count as failure, and the grid then keeps the
    // list of the earlier run.
    auto rs = oCnn->query(tax::gridSelection(kind), tax::gridParameters(kind, r));
    if (!rs || !rs->isOpen()) {
        // The export is done (its files written and its invoices marked); only its list could not be read.
        oSystem->SayAlert(failure::worded(QStringLiteral("Ekspor selesai; membaca daftar yang diekspor"), oCnn->errorText(), true));
        return;
    }
    // The plain pointer is taken now because rs is moved away below. The old model is deleted
    // before that move, since assigning to m_list or m_master destroys the recordset held there,
    // which the old model may still be reading.
    db::Recordset* shown = rs.get();
    delete m_model;
    m_model = new ui::RecordsetModel(shown, this);
    m_grid->setModel(m_model);
    if (invoices) {
        m_list = std::move(rs);
        // setModel gives the view a new selection model, so the connection has to be made again
        // after each tax-invoice run.
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &frmExportFP::showIdentity);
        if (m_list->RecordCount() > 0)
            m_grid->setCurrentIndex(m_model->index(0, 0));
        // With an empty list there is no current row; the call then returns early and the boxes
        // keep their earlier text.
        showIdentity();
    } else {
        // m_list is left alone here, so its invoices remain in memory although the grid now shows
        // master data.
        m_master = std::move(rs);
    }
}

void frmExportFP::showIdentity()
{
    // The grid row is used as an index into m_list, which is right only while the model shows that
    // same recordset. After a stock run, row 3 of the grid would otherwise pick invoice row 3.
    const bool listShown = m_list && m_model && m_model->recordset() == m_list.get();
    const int row = m_grid->currentIndex().row();
    if (!listShown || row < 0 || m_list->RecordCount() == 0)
        return;
    bool found = false;
    // The lookup goes by column name, so the grid selection of each tax-invoice kind has to
    // deliver a cust_id column.
    const tax::fmt::Identity id = tax::newestIdentity(m_list->valueAt(row, m_list->fieldIndex(QStringLiteral("cust_id"))).toString(), &found);
    m_npwp->setText(tax::fmt::taxDigits(id.npwp));
    m_name->setText(id.name);
    m_address->setPlainText(tax::fmt::address(id.address));
}

#include "moc_frmExportFP.cpp"
