#include "masters/reference/frmSalesIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

#include <QLineEdit>

frmSalesIn::frmSalesIn()
{
    setObjectName(QStringLiteral("frmSalesIn"));
    setWords(QStringLiteral("Sales"), QStringLiteral("Salesman"));
    txtEntri0 = addCodeBox(QStringLiteral("Salesman"), 20, getter(&clsSales::Sales_Id), setter(&clsSales::setSales_Id));
    chkSales = addCheck(
        QStringLiteral("chkSales"), QStringLiteral("Salesman"), [this] { return dataClass()->IsSalesman(); },
        [this](bool on) { dataClass()->setIsSalesman(on); }, true);
    chkTeknisi = addCheck(
        QStringLiteral("chkTeknisi"), QStringLiteral("Teknisi"), [this] { return dataClass()->IsTeknisi(); },
        [this](bool on) { dataClass()->setIsTeknisi(on); });
    txtEntri1 = addNameBox(QStringLiteral("Nama Salesman"), 100, getter(&clsSales::Sales_Name), setter(&clsSales::setSales_Name));
    txtEntri2 = addMemo(QStringLiteral("txtEntri2"), QStringLiteral("Alamat"), 0, getter(&clsSales::Sales_Alamat),
                        setter(&clsSales::setSales_Alamat));
    txtEntri3 = addText(QStringLiteral("txtEntri3"), QStringLiteral("Telepon"), 50, false, getter(&clsSales::Sales_Tel),
                        setter(&clsSales::setSales_Tel));
    txtEntri4 = addText(QStringLiteral("txtEntri4"), QStringLiteral("Email"), 100, false, getter(&clsSales::Sales_Email),
                        setter(&clsSales::setSales_Email));
    addSaveCancel();
}

void frmSalesIn::lockKey()
{
    txtEntri0->setReadOnly(!isNew() && !oSystem->AllowAccess(QStringLiteral("INV_CLOSE"), 2, false));
}
