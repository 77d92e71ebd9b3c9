/*
 * Filters Inv_Penjualan_Log by two dates and one of four kinds and lists the matches in a grid.
 * One column table drives both the SELECT list and the grid's columns, so the two stay in step.
 * The constructor only lays out the controls and ties the button to load; onLoad puts in the
 * starting filter. Each press makes load read the controls afresh, query through oSystem and pass
 * the recordset to the grid, or empty the grid when the query failed.
 */
#include "admin/frmLog.h"

#include "admin/ResultGrid.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/RecordsetModel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The listed columns in their order, with the display format of those that have one.
struct LogColumn {
    const char* field;
    const char* format;
};
// A column added here reaches the query and the grid without another change, but its field must
// exist in Inv_Penjualan_Log, or the whole query fails.
const LogColumn kLogColumns[] = {
    {"AuditDate", "dd-MM-yyyy hh:mm"}, {"Audituser", ""}, {"NoFaktur", ""}, {"Tipe", ""}, {"TglFaktur", "dd-MM-yyyy"},
    {"Cust_Id", ""}, {"Order_No", ""}, {"Currency_Id", ""}, {"JlhFaktur", "#,##0.00"}, {"PPN", "#,##0.00"},
    {"Sales_Id", ""}, {"Operator", ""}, {"Keterangan", ""},
};

}  // namespace

frmLog::frmLog(QWidget* parent) : ui::EntryWindow(parent)
{
    setObjectName(QStringLiteral("frmLog"));
    setWindowTitle(QStringLiteral("Audit Trail"));
    setResizable(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Tanggal Audit :"), this), 0, 0);
    auto* days = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        dtpDate[i] = new ui::DateBox(this);
        dtpDate[i]->setObjectName(QStringLiteral("dtpDate%1").arg(i));
        days->addWidget(dtpDate[i]);
    }
    days->addStretch();
    top->addLayout(days, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Tipe :"), this), 1, 0);
    auto* kinds = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const char* const captions[] = {"Penjualan", "AR", "Pembelian", "AP"};
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The id equals the index in Option1, and that index is what kindWord takes: captions here
        // and words there must keep the same order.
        group->addButton(Option1[i], i);
        kinds->addWidget(Option1[i]);
    }
    cmdLoad = new QPushButton(QStringLiteral("Load"), this);
    cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    cmdLoad->setAutoDefault(false);
    kinds->addStretch();
    kinds->addWidget(cmdLoad);
    top->addLayout(kinds, 1, 1);
    layout->addLayout(top);
    grid = new ResultGrid(QStringLiteral("grid"), this);
    grid->setMinimumSize(900, 360);
    layout->addWidget(grid, 1);
    connect(cmdLoad, &QPushButton::clicked, this, &frmLog::load);
}

void frmLog::ShowMe() { showModal(false); }

// An option outside 0 to 3 gives a null string, which load would turn into the pattern "%%".
QString frmLog::kindWord(int option)
{
    static const char* const words[] = {"PENJUALAN", "AR", "PEMBELIAN", "AP"};
    return option >= 0 && option < 4 ? QString::fromLatin1(words[option]) : QString();
}

void frmLog::onLoad()
{
    for (ui::DateBox* d : dtpDate)
        d->setDate(QDate::currentDate());
    // Pressing Load with nothing changed therefore asks for today's rows matching "%PENJUALAN%".
    Option1[0]->setChecked(true);
}

void frmLog::load()
{
    int option = 0;
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->isChecked())
            option = i;
    QStringList fields;
    for (const LogColumn& c : kLogColumns)
        fields << QString::fromLatin1(c.field);
    // Only the constant field names are spliced into the text; the filter values are bound, in the
    // order of the question marks. Log_Id settles the order of rows with the same AuditDate.
    auto rs = oSystem->OpenRst(*oCnn,
                               QStringLiteral("SELECT %1 FROM Inv_Penjualan_Log WHERE PTID = ? AND LOID = ? AND todate(AuditDate) >= ? "
                                              "AND todate(AuditDate) <= ? AND Keterangan LIKE ? ORDER BY AuditDate, Log_Id")
                                   .arg(fields.join(QStringLiteral(", "))),
                               {sPTID, sLOID, dtpDate[0]->date(), dtpDate[1]->date(),
                                QLatin1Char('%') + kindWord(option) + QLatin1Char('%')});
    // A failure is shown and leaves the list empty.
    if (oSystem->IsError()) {
        grid->clearRows();
        return;
    }
    QVector<ui::RecordsetModel::Column> columns;
    for (const LogColumn& c : kLogColumns) {
        ui::RecordsetModel::Column col;
        // Looked up by name in the open recordset, so this loop must run before rs is moved to the
        // grid.
        col.field = rs->fieldIndex(QString::fromLatin1(c.field));
        col.caption = QString::fromLatin1(c.field);
        col.format = QString::fromLatin1(c.format);
        // A format starting with '#' marks an amount: "#,##0.00" goes to the right, while
        // "dd-MM-yyyy" and an empty format keep the default alignment.
        if (col.format.startsWith(QLatin1Char('#')))
            col.alignment = Qt::AlignRight | Qt::AlignVCenter;
        columns << col;
    }
    grid->showRows(std::move(rs), columns);
}

#include "moc_frmLog.cpp"
