#include "masters/partners/frmCustomerIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/ui/NumericBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

frmCustomerIn::frmCustomerIn()
    : PartnerRelationIn(QStringLiteral("C"), QStringLiteral("Customer"), QStringLiteral("Customer Id"),
                        QStringLiteral("Nama Customer"))
{
    setObjectName(QStringLiteral("frmCustomerIn"));
    auto* page = new QWidget(SSTab1);
    SSTab1->addTab(page, QStringLiteral("Lain-Lain"));
    ui::FormBuilder f(page);

    auto* levels = new QGroupBox(QStringLiteral(" Gol Harga "), page);
    levels->setObjectName(QStringLiteral("Frame4"));
    auto* column = new QVBoxLayout(levels);
    for (int i = 0; i < 6; ++i) {
        ChkHarga[i] = new QCheckBox(QStringLiteral("Harga ") + QChar(u'A' + i), levels);
        ChkHarga[i]->setObjectName(QStringLiteral("ChkHarga%1").arg(i));
        ChkHarga[i]->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);  // a click beside it is no tick
        column->addWidget(ChkHarga[i]);
        // A click ticks the clicked level and clears the others; clicking the ticked one keeps it.
        connect(ChkHarga[i], &QCheckBox::clicked, this, [this, i] { tickLevel(i); });
    }
    f.addWide(levels, 0);
    // Price level i is stored as the text "i"; an empty level counts as "0", a number no box stands for
    // ticks none, and none ticked stores the empty text.
    addBinding({ChkHarga[0],
                [this] {
                    const QString type = customer()->PriceType.trimmed();
                    bool ok = false;
                    const int level = type.isEmpty() ? 0 : type.toInt(&ok);
                    tickLevel(ok || type.isEmpty() ? level : 0);
                },
                [this] {
                    customer()->PriceType.clear();
                    for (int i = 0; i < 6; ++i)
                        if (ChkHarga[i]->isChecked()) {
                            customer()->PriceType = QString::number(i);
                            break;
                        }
                },
                [this] { tickLevel(0); }});

    cboDisc = f.combo(QStringLiteral("cboDisc"), QStringLiteral("Disc :"));
    addBinding({cboDisc, [this] { cboDisc->setCurrentIndex(cboDisc->findText(customer()->DiscId)); },
                [this] { customer()->DiscId = cboDisc->currentText(); },
                [this] { cboDisc->setCurrentIndex(cboDisc->count() - 1); }});
    tdbLimit = f.number(QStringLiteral("tdbLimit0"), QStringLiteral("Limit :"), QStringLiteral("#,###,###,###,##0.00"));
    tdbLimit->setAllowNegative(false);
    addBinding({tdbLimit, [this] { tdbLimit->setValue(customer()->Limit); },
                [this] { customer()->Limit = tdbLimit->value(); }, [this] { tdbLimit->setValue(0); }});
    txtCatatan = f.memo(QStringLiteral("txtCatatan"), QStringLiteral("Catatan"), widthOf({"Inv_Customer", "CustNote"}));
    txtCatatan->setTabChangesFocus(true);
    addBinding({txtCatatan, [this] { txtCatatan->setPlainText(customer()->CustNote); },
                [this] { customer()->CustNote = txtCatatan->toPlainText(); }, [this] { txtCatatan->clear(); }});

    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 2)
            ChkHarga[0]->setFocus();
    });
}

void frmCustomerIn::tickLevel(int level)
{
    for (int i = 0; i < 6; ++i)
        ChkHarga[i]->setChecked(i == level);
}

void frmCustomerIn::fillLists()
{
    PartnerRelationIn::fillLists();
    fill(cboDisc, QStringLiteral("SELECT Disc_Id FROM Inv_SetDisc WHERE PTID=? AND LOID=? ORDER BY Disc_Id"), {sPTID, sLOID});
}

bool frmCustomerIn::isNotValid()
{
    if (tdbLimit->value() > kMaxLimit) {
        oSystem->SayAlert(QStringLiteral("Limit tidak boleh lebih dari 999,999,999,999,999...!!!"));
        SSTab1->setCurrentIndex(2);
        tdbLimit->setFocus();
        return true;
    }
    return PartnerRelationIn::isNotValid();
}

#include "moc_frmCustomerIn.cpp"
