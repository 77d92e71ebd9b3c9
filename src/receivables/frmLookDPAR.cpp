#include "receivables/frmLookDPAR.h"

#include "platform/db/Recordset.h"
#include "platform/ui/LineGrid.h"
#include "receivables/frmDPAlokasi.h"

#include <QBoxLayout>
#include <QPushButton>

frmLookDPAR::frmLookDPAR(QWidget* parent) : DownPaymentPickerOf(parent, &clsDPAR::CUST_ID)
{
    setObjectName(QStringLiteral("frmLookDPAR"));
    setWindowTitle(QStringLiteral("Panjar Penjualan"));
    cmdAlokasi = new QPushButton(QStringLiteral("&Alokasi"), this);
    cmdAlokasi->setObjectName(QStringLiteral("cmdAlokasi"));
    cmdAlokasi->setAutoDefault(false);
    cmdPeriode = new QPushButton(QStringLiteral("Periode"), this);
    cmdPeriode->setObjectName(QStringLiteral("cmdPeriode"));
    cmdPeriode->setAutoDefault(false);
    // Beside the picker's own buttons, before Save and Cancel.
    if (auto* buttons = qobject_cast<QBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout())) {
        buttons->insertWidget(1, cmdAlokasi);
        buttons->insertWidget(2, cmdPeriode);
    }
    connect(cmdAlokasi, &QPushButton::clicked, this, &frmLookDPAR::Alokasi);
    connect(cmdPeriode, &QPushButton::clicked, this, &frmLookDPAR::chooseMonth);
}

void frmLookDPAR::modeShown(bool picker) { cmdPeriode->setVisible(!picker); }

void frmLookDPAR::Alokasi()
{
    const int row = grid()->row();
    if (!dataClass() || row < 1 || row >= grid()->rows())
        return;
    const QString number = grid()->textMatrix(row, 1);
    db::Recordset* rs = dataClass()->DataSource(0);
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        if (rs->text(QStringLiteral("NoFaktur")) == number) {
            dataClass()->GetData();
            frmDPAlokasi allocation(this);
            allocation.ShowMe(dataClass());
            return;
        }
}

#include "moc_frmLookDPAR.cpp"
