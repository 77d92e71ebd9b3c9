/*
 * Lets the operator put together one validation: a partner, a currency and lines taken from
 * document pickers or typed into the grid. The pickers leave their choice in PickedDocs, AddPicked
 * turns it into grid rows, and lines() and entered() read the grid back for checking and saving.
 * Lines belong to one partner and one currency, so changing the partner empties them and CalcTotal
 * locks the currency while there are rows. Saving runs CheckData, where true means stop, then
 * saveEntered. m_loading keeps the handlers quiet while loadDocument fills the boxes, and the
 * snapshot taken at its end is what unchanged() compares with.
 */
#include "documents/pattern/ValidationEntryWindow.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMath.h"
#include "documents/pattern/ValidationData.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumericBox.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using documents::cellNumber;
using documents::cellText;

namespace {

// Which cells the operator edits (only in a row that has a kind, the kind itself below a row that has one).
const QList<DocumentEntryWindow::CellRule>& validationCellRules()
{
    // The document number has no rule here: it reaches a line through the pickers, not by typing.
    static const QList<DocumentEntryWindow::CellRule> rules{{ValidationEntryWindow::cTipe, true, false},
                                                            {ValidationEntryWindow::cButton, true, false},
                                                            {ValidationEntryWindow::cDPP, true, true},
                                                            {ValidationEntryWindow::cPPN, true, true},
                                                            {ValidationEntryWindow::cKet, true, false}};
    return rules;
}

// Notes and down payments reduce what is paid: their amounts are kept negative.
bool countsNegative(const QString& kind) { return kind == QLatin1String("R") || kind == QLatin1String("P"); }

}  // namespace

ValidationEntryWindow::ValidationEntryWindow(const Setup& setup, QWidget* parent) : DocumentEntryWindow(parent), m_setup(setup)
{
    ui::FormBuilder f(this);
    addHeaderBoxes(f, {{&txtEntri[0], "txtEntri0", "No Bukti", 20, Upper | ReadOnly}, {&dtpDate, "dtpDate", "Tanggal"}});
    cmdVendor = addPartnerBlock(f, setup.partner, txtEntri, true);
    // Leaving the partner's code box is noticed in eventFilter, which looks the partner up and
    // empties the lines if the code changed.
    txtEntri[1]->installEventFilter(this);
    addHeaderBoxes(f, {{&cboUang, "cboUang", "Mata Uang"},
                       {&tdbKurs, "tdbKurs", "Kurs", 0, Hidden},
                       {&txtEntri[8], "txtEntri8", "Keterangan", 200}});
    VsGrid = new ui::LineGrid(this);
    VsGrid->setObjectName(QStringLiteral("VsGrid"));
    f.addWide(VsGrid);
    auto newButton = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdInvoice = newButton("cmdInvoice", "&Invoice");
    cmdCredit = newButton("cmdCredit", setup.noteCaption);
    cdmDP = newButton("cdmDP", "&Panjar");
    // The document buttons in one row, the window's own after the shared ones.
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {cmdInvoice, cmdCredit, cdmDP})
        row->addWidget(b);
    // The caller's name becomes the object name, and button() finds the button by it.
    for (const auto& [name, caption] : setup.moreButtons) {
        m_more << newButton(name, caption);
        row->addWidget(m_more.last());
    }
    row->addStretch();
    f.row(QString(), {buttons});
    addHeaderBoxes(f, {{&tdbTotal, "tdbTotal", "Total", 0, ReadOnly}});
    auto [save, cancel] = f.saveCancel();
    cmdSave = save;

    declare({QString::fromLatin1(setup.title), QString::fromLatin1(setup.module), txtEntri[1], txtEntri[8]});
    declareGrid(VsGrid, {1, false, {}, true});
    // Enter: in the remark a new line and back to its kind; elsewhere one column on (two from the number).
    setEnterMoves(VsGrid, {}, {{cKet, 0, true}, {cFaktur, 2}, {anyColumn, 1}}, cTipe);
    // Delete asks and removes a line; Insert adds none, lines come from the pickers.
    setLineKeys(VsGrid, {{Qt::Key_Delete, [this] { deleteLine(VsGrid, cFaktur); }, QStringLiteral("Hapus baris")}, {Qt::Key_Insert, nullptr}});

    connectSave(cmdSave, [this] { SaveData(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A cancelled picker changes nothing. Picking the same partner again keeps the lines, because
    // partnerEntered compares the code with the last one.
    connect(cmdVendor, &QPushButton::clicked, this, [this] {
        openPartnerPicker([this](bool picked) {
            if (!picked)
                return;
            showPartner();
            partnerEntered();
        });
    });
    connect(cmdInvoice, &QPushButton::clicked, this, [this] { pickInvoices(); });
    connect(cmdCredit, &QPushButton::clicked, this, [this] { pickNotes(); });
    connect(cdmDP, &QPushButton::clicked, this, [this] { pickDownPayments(); });
    // activated comes from the operator's choice and not from setCurrentText, so loading a
    // document neither fetches a rate nor empties its lines here.
    connect(cboUang, &QComboBox::activated, this, [this] {
        tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
        emptyLines(false);
    });
    // Unlike activated, dateChanged also fires on setDate. Without the m_loading test, opening a
    // stored validation would replace its saved rate by the rate of its date.
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            tdbKurs->setValue(oSystem->GetIDRRate(cboUang->currentText(), dtpDate->date()));
    });
    connect(VsGrid, &ui::LineGrid::beforeEdit, this, [this](int row, int col, bool* cancelEdit) {
        // A kind may be entered only directly below a row that has one, which keeps the lines free
        // of gaps. The first time, the row gets its number and zero amounts; changing the kind of
        // an existing line leaves its other cells alone.
        if (col == cTipe && hasKey(VsGrid, row - 1, cTipe) && !hasKey(VsGrid, row, cTipe)) {
            // A new line starts here.
            VsGrid->setTextMatrix(row, cNo, QString::number(row));
            VsGrid->setTextMatrix(row, cFaktur, QString());
            VsGrid->setTextMatrix(row, cDPP, QStringLiteral("0"));
            VsGrid->setTextMatrix(row, cPPN, QStringLiteral("0"));
            VsGrid->setTextMatrix(row, cKet, QString());
            return;
        }
        if (col == cTipe) {
            *cancelEdit = !hasKey(VsGrid, row - 1, cTipe);
            return;
        }
        *cancelEdit = !hasKey(VsGrid, row, cTipe) || !allowEdit(VsGrid, validationCellRules(), row, col, cTipe);
    });
    connect(VsGrid, &ui::LineGrid::afterEdit, this, [this](int row, int col) {
        if (col != cDPP && col != cPPN)
            return;
        // The text is normalised first so that cellNumber reads a proper number. For a note or
        // down payment both amounts are then made negative whichever was typed: 500 becomes -500,
        // and -500 stays as it is.
        normaliseNumber(VsGrid, row, col);
        if (countsNegative(VsGrid->textMatrix(row, cTipe)))
            for (int c : {cDPP, cPPN})
                VsGrid->setTextMatrix(row, c, cellText(-std::fabs(cellNumber(VsGrid->textMatrix(row, c)))));
        CalcTotal();
    });
    // The current row is passed over, so a line the operator is just starting is not wiped before
    // its kind is chosen.
    connect(VsGrid, &ui::LineGrid::rowColChange, this, [this](int, int) {
        // A row left without a kind holds nothing.
        for (int r = 1; r < VsGrid->rows(); ++r)
            if (r != VsGrid->row() && !hasKey(VsGrid, r, cTipe))
                for (int c : {cNo, cFaktur, cDPP, cPPN, cKet})
                    if (!VsGrid->textMatrix(r, c).isEmpty())
                        VsGrid->setTextMatrix(r, c, QString());
    });
}

ValidationEntryWindow::~ValidationEntryWindow() = default;

QPushButton* ValidationEntryWindow::button(const char* name) const
{
    // Only the window's extra buttons are searched, not the three shared ones; an unknown name
    // gives nullptr, which the caller has to expect.
    for (QPushButton* b : m_more)
        if (b->objectName() == QLatin1String(name))
            return b;
    return nullptr;
}

QString ValidationEntryWindow::shownNumber() const { return txtEntri[0]->text().trimmed(); }
QString ValidationEntryWindow::partnerCode() const { return txtEntri[1]->text().trimmed(); }
QString ValidationEntryWindow::currency() const { return cboUang->currentText(); }
QDate ValidationEntryWindow::date() const { return dtpDate->date(); }

void ValidationEntryWindow::onLoad()
{
    fillCurrencies(cboUang);
    tdbKurs->setEnabled(oSystem->AllowAccess(QStringLiteral("INV_CURRENCY"), 0, false));
}

bool ValidationEntryWindow::loadedStateAllowsSave() const
{
    const ValidationData* d = shownData();
    // A posted validation stays open to saving when its net is zero to the cent: 0.004 rounds to 0
    // and passes, 0.01 gives 1 and does not. JUMLAH must have been read by GetData before this is
    // asked.
    return !d->Posted || std::llround(d->JUMLAH * 100) == 0;
}

void ValidationEntryWindow::loadDocument(bool existing)
{
    m_loading = true;
    ValidationData* d = shownData();
    if (existing) {
        d->GetData();
        txtEntri[0]->setText(d->NoFaktur);
        txtEntri[1]->setText(loadedPartner());
        findPartner(loadedPartner(), false);
        // A partner that cannot be looked up does not stop the validation from being shown. The
        // error is dropped here because CheckData looks the partner up again before a save.
        nErrNo = 0;
        cboUang->setCurrentText(d->CurrencyId);
        txtEntri[8]->setText(d->Uraian);
        tdbKurs->setValue(d->Kurs);
        dtpDate->setDate(d->Tanggal);
        // Remembered so that merely passing through the partner box does not count as a change and
        // empty the loaded lines.
        m_lastPartner = loadedPartner().trimmed();
        // Not open to change by its state, without the edit right, or before the lock date without the right
        // of INV_CLOSE: shown only.
        enableSave(loadedStateAllowsSave(), d->Tanggal);
    } else {
        m_lastPartner.clear();
        // The number shown for a new validation is a proposal: entered() hands the save an empty
        // number instead of this one.
        txtEntri[0]->setText(oSystem->GenNo(QString::fromLatin1(m_setup.numberTable), QStringLiteral("PayNo"), QString::fromLatin1(m_setup.prefix)));
        nErrNo = 0;
        for (int i : {1, 2, 3, 4, 5, 6, 8})
            txtEntri[i]->clear();
        // Rate 1 belongs to the IDR set below; as setCurrentText does not raise activated, no
        // other rate is fetched over it.
        tdbKurs->setValue(1);
        dtpDate->setDate(oSystem->today());
        cboUang->setCurrentText(QStringLiteral("IDR"));
    }
    m_loading = false;
    LoadLines();
    // Taken last, as it includes the lines. Taken before LoadLines, it would make an untouched
    // validation look changed.
    m_loaded = snapshot();
}

void ValidationEntryWindow::LoadLines()
{
    ValidationData* d = shownData();
    // The lines are found by the number in the box, so loadDocument has to fill that box first.
    d->OpenDataDtl(txtEntri[0]->text());
    if (!showGrid(d, VsGrid, d->ListFields()))
        return;
    VsGrid->setColComboList(cTipe, QString::fromLatin1(m_setup.kinds));
    for (int r = 1; r < VsGrid->rows(); ++r)
        if (hasKey(VsGrid, r, cTipe))
            VsGrid->setTextMatrix(r, cNo, QString::number(r));
    CalcTotal();
}

QStringList ValidationEntryWindow::snapshot() const
{
    QStringList s{txtEntri[0]->text(), dtpDate->date().toString(Qt::ISODate), txtEntri[1]->text().trimmed(), cboUang->currentText(),
                  txtEntri[8]->text()};
    // The home-currency amounts are left out on purpose of comparison: CheckData writes them into
    // the grid, and a save then declined would otherwise look like an edit.
    for (const validation::Line& l : lines())
        s << l.tipe << l.invoiceNo << l.remark << cellText(l.dpp) << cellText(l.ppn);
    return s;
}

bool ValidationEntryWindow::unchanged() const { return snapshot() == m_loaded; }

void ValidationEntryWindow::emptyLines(bool keepOneRow)
{
    // rows() counts the heading, so 2 means one blank line and 1 means none. Shrinking to 2 keeps
    // the old first line's cells, which is why they are blanked one by one.
    VsGrid->setRows(keepOneRow ? 2 : 1);
    if (keepOneRow)
        for (int c = 0; c < VsGrid->cols(); ++c)
            VsGrid->setTextMatrix(1, c, QString());
    CalcTotal();
}

void ValidationEntryWindow::CalcTotal()
{
    double total = 0;
    // Rows without a document number do not count. An invoice of 2,000 + 220 and a note of -500 -
    // 55 give 1,665; the rounding removes the remainders of binary fractions.
    for (int r : keyedRows(VsGrid, cFaktur))
        total += cellNumber(VsGrid->textMatrix(r, cDPP)) + cellNumber(VsGrid->textMatrix(r, cPPN));
    tdbTotal->setValue(clsSystem::XRound(total, 2));
    cboUang->setEnabled(VsGrid->rows() <= 1);
}

void ValidationEntryWindow::partnerEntered()
{
    const QString code = partnerCode();
    // Typing the same code in other letter case, such as v001 for V001, keeps the lines.
    if (code.compare(m_lastPartner, Qt::CaseInsensitive) == 0 && code.size() == m_lastPartner.size())
        return;
    m_lastPartner = code;
    emptyLines(true);
}

bool ValidationEntryWindow::invoicePickAllowed() const
{
    // The window's refuse answers true, the "stop" of CheckData, so it is negated here;
    // savesteps::refuse answers false instead.
    if (partnerCode().isEmpty())
        return !refuse(QString::fromUtf8(m_setup.partnerMissing), txtEntri[1]);
    if (currency().isEmpty())
        return !refuse(QStringLiteral("Mata Uang Validasi Harus Diisi...!!!"), cboUang);
    return true;
}

void ValidationEntryWindow::AddPicked(const QString& kind)
{
    if (VsGrid->rows() <= 1)
        VsGrid->addRow();
    for (const PickedDoc& doc : PickedDocs) {
        if (doc.NoFaktur.isEmpty())
            continue;
        // A blank last row is filled before a new one is added, and each document leaves a fresh
        // blank row behind it. Two documents picked into an empty grid give rows 1 and 2 and a
        // blank row 3, which keyedRows leaves out when the lines are read.
        int row = VsGrid->rows() - 1;
        if (hasKey(VsGrid, row, cFaktur)) {
            VsGrid->addRow();
            row = VsGrid->rows() - 1;
        }
        // The absolute value is taken first, so the line is negative whichever sign the picker
        // delivers.
        const double dpp = countsNegative(kind) ? -std::fabs(doc.DPP) : doc.DPP;
        const double ppn = countsNegative(kind) ? -std::fabs(doc.PPN) : doc.PPN;
        // A down payment's line carries no amounts of the picker: the operator types what this validation takes.
        const bool amounts = kind != QLatin1String("P");
        VsGrid->setTextMatrix(row, cNo, QString::number(row));
        VsGrid->setTextMatrix(row, cTipe, kind);
        VsGrid->setTextMatrix(row, cFaktur, doc.NoFaktur);
        VsGrid->setTextMatrix(row, cDPP, amounts ? cellText(dpp) : QString());
        VsGrid->setTextMatrix(row, cPPN, amounts ? cellText(ppn) : QString());
        // An invoice's line starts with the supplier's own invoice number as its remark where the window says so.
        const bool invoice = kind == QString::fromLatin1(m_setup.kinds).left(1);
        // The first letter of the setup's kinds is taken as the invoice's kind, so reordering that
        // list changes which lines receive a remark.
        VsGrid->setTextMatrix(row, cKet, invoice && m_setup.remarkFromPick ? doc.SupplierInvoice : QString());
        // These stay empty until CheckData writes the amounts that checkEntered worked out.
        VsGrid->setTextMatrix(row, cHomeDpp, QString());
        VsGrid->setTextMatrix(row, cHomePpn, QString());
        VsGrid->addRow();
    }
    // Picked documents are taken: the array holds nothing for the next picker.
    PickedDocs.clear();
    CalcTotal();
}

QList<validation::Line> ValidationEntryWindow::lines() const
{
    QList<validation::Line> out;
    for (int r : keyedRows(VsGrid, cFaktur))
        out << validation::Line{VsGrid->textMatrix(r, cTipe).trimmed(), VsGrid->textMatrix(r, cFaktur).trimmed(),
                                VsGrid->textMatrix(r, cKet),           cellNumber(VsGrid->textMatrix(r, cDPP)),
                                cellNumber(VsGrid->textMatrix(r, cPPN)), cellNumber(VsGrid->textMatrix(r, cHomeDpp)),
                                cellNumber(VsGrid->textMatrix(r, cHomePpn))};
    return out;
}

ValidationEntryWindow::Entered ValidationEntryWindow::entered() const
{
    Entered e;
    e.number = isNew() ? QString() : txtEntri[0]->text().trimmed();
    e.date = dtpDate->date();
    e.partnerId = partnerCode();
    e.currency = cboUang->currentText();
    e.rate = tdbKurs->value();
    e.remark = txtEntri[8]->text();
    e.lines = lines();
    return e;
}

bool ValidationEntryWindow::CheckData()
{
    if (!periodOpen(dtpDate))
        return true;
    if (numberMissing(txtEntri[0]))
        return true;
    // Cleared so that IsError below speaks of this lookup alone and tells a failed read from a
    // partner that does not exist.
    nErrNo = 0;
    if (!findPartner(partnerCode(), false)) {
        if (oSystem->IsError())  // the partner could not be read: told as such
            return true;
        return refuse(QString::fromUtf8(m_setup.partnerNotFound), txtEntri[1]);
    }
    nErrNo = 0;
    if (!isNew() && takenOver(txtEntri[0]->text().trimmed()))
        return refuse(m_setup.takenOverText(), nullptr);
    if (oSystem->IsError())  // whether the finance side took it over could not be read: told as such
        return true;
    if (rateUnread(tdbKurs))
        return true;
    CalcTotal();
    Entered e = entered();
    const QString refusal = checkEntered(e);
    // entered() built its lines from the same keyedRows, so line i belongs to rows[i]. This holds
    // as long as checkEntered neither adds, drops nor reorders lines.
    const QList<int> rows = keyedRows(VsGrid, cFaktur);
    for (int i = 0; i < rows.size(); ++i) {
        // Written even when the check refuses. SaveData calls entered() afresh, so the
        // home-currency amounts reach the save through these cells and not through `e`.
        VsGrid->setTextMatrix(rows[i], cHomeDpp, cellText(e.lines[i].homeDpp));
        VsGrid->setTextMatrix(rows[i], cHomePpn, cellText(e.lines[i].homePpn));
    }
    if (!refusal.isEmpty())
        return refuse(refusal, VsGrid);
    // Asked after the checks have passed; a "no" is turned into true, which stops the save like a
    // refusal.
    return !oSystem->AskDialog(QStringLiteral("Simpan perubahan data ini... ?"));
}

void ValidationEntryWindow::SaveData()
{
    if (CheckData())
        return;
    Entered e = entered();
    const DocumentSave::Result r = saveEntered(e, isNew());
    // After a successful save a new validation makes way for the next one in the same window,
    // while an edited one closes it.
    if (reportSave(r, QStringLiteral("Validasi ini telah diposting, perubahan tidak disimpan...!!!"))) {
        if (isNew()) {
            prepareNext();
        } else {
            accept();
        }
    } else if (isNew()) {
        // After a failed save the entries stay for another try, but the number is fetched again,
        // since another workstation may have used the one shown.
        txtEntri[0]->setText(oSystem->GenNo(QString::fromLatin1(m_setup.numberTable), QStringLiteral("PayNo"), QString::fromLatin1(m_setup.prefix)));
        nErrNo = 0;
    }
}

bool ValidationEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The visibility test keeps a window that is closing from looking up a partner. The lookup's
    // error is dropped, as CheckData repeats the lookup, and the event still goes on to the base
    // class.
    if (event->type() == QEvent::FocusOut && watched == txtEntri[1] && !m_loading && isVisible()) {
        findPartner(txtEntri[1]->text(), true);
        nErrNo = 0;
        partnerEntered();
    }
    return DocumentEntryWindow::eventFilter(watched, event);
}

#include "moc_ValidationEntryWindow.cpp"
