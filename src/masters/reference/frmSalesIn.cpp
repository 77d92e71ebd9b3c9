/*
 * Builds the entry form for a salesman or technician and decides when the person's code may be
 * changed. The boxes and ticks are bound to getters and setters of clsSales, so the pattern window
 * can move values both ways without further code here.
 */
#include "masters/reference/frmSalesIn.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

#include <QLineEdit>

frmSalesIn::frmSalesIn()
{
    setObjectName(QStringLiteral("frmSalesIn"));
    setWords(QStringLiteral("Sales"), QStringLiteral("Salesman"));
    txtEntri0 = addCodeBox(QStringLiteral("Salesman"));
    // Salesman and technician are two separate flags, so one person can carry both.
    chkSales = addCheck(
        QStringLiteral("chkSales"), QStringLiteral("Salesman"), [this] { return dataClass()->IsSalesman(); },
        [this](bool on) { dataClass()->setIsSalesman(on); }, true);
    chkTeknisi = addCheck(
        QStringLiteral("chkTeknisi"), QStringLiteral("Teknisi"), [this] { return dataClass()->IsTeknisi(); },
        [this](bool on) { dataClass()->setIsTeknisi(on); });
    txtEntri1 = addNameBox(QStringLiteral("Nama Salesman"));
    // The memo names its table as well as its column, and its accessors go through getter and
    // setter, where the text boxes take the member functions directly.
    txtEntri2 = addMemo(QStringLiteral("txtEntri2"), QStringLiteral("Alamat"), {"Inv_Sales", "Address"},
                        getter(&clsSales::Sales_Alamat), setter(&clsSales::setSales_Alamat));
    txtEntri3 = addText(QStringLiteral("txtEntri3"), QStringLiteral("Telepon"), "Phone", &clsSales::Sales_Tel,
                        &clsSales::setSales_Tel);
    txtEntri4 = addText(QStringLiteral("txtEntri4"), QStringLiteral("Email"), "Email", &clsSales::Sales_Email,
                        &clsSales::setSales_Email);
    addSaveCancel();
}

// For a new person the right is not even asked and the code box is open. For an existing one it is
// read-only unless right 2 of INV_CLOSE is granted. Read-only, unlike disabled, still lets the
// operator select and copy the code.
void frmSalesIn::lockKey()
{
    txtEntri0->setReadOnly(!isNew() && !oSystem->AllowAccess(QStringLiteral("INV_CLOSE"), 2, false));
}

#include "moc_frmSalesIn.cpp"
