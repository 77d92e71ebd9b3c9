#include "service/frmServiceDtl.h"

#include "core/Globals.h"
#include "service/frmService.h"
#include "service/frmServiceTT.h"

#include <QLineEdit>


frmServiceDtl::frmServiceDtl(QWidget* parent) : ServiceEntryWindow(ServiceEntrySetup::diagnosis(), parent)
{
    setObjectName(QStringLiteral("frmServiceDtl"));
}

frmServiceDtl::~frmServiceDtl() = default;

void frmServiceDtl::openEarlierPicker()
{
    openEarlierList<frmServiceTT>(QStringLiteral("intake-picker"), std::make_shared<clsServiceTT>());
}

LookUp frmServiceDtl::earlierDocument(const QString& number)
{
    clsServiceTT t;
    return number.isEmpty() ? LookUp::NotFound : lookUp(t, number);
}

frmSPKSDtl::frmSPKSDtl(QWidget* parent) : ServiceEntryWindow(ServiceEntrySetup::workOrder(), parent)
{
    setObjectName(QStringLiteral("frmSPKSDtl"));
}

frmSPKSDtl::~frmSPKSDtl() = default;

void frmSPKSDtl::openEarlierPicker()
{
    // Posted, not cancelled diagnoses of every customer that no work order names.
    auto data = std::make_shared<clsService>();
    data->LookTipe = QStringLiteral("2");
    openEarlierList<frmService>(QStringLiteral("workorder-picker"), data);
}

LookUp frmSPKSDtl::earlierDocument(const QString& number)
{
    clsService d;
    return number.isEmpty() ? LookUp::NotFound : lookUp(d, number, QStringLiteral("D"), QString());
}

frmHSDtl::frmHSDtl(QWidget* parent) : ServiceEntryWindow(ServiceEntrySetup::result(), parent)
{
    setObjectName(QStringLiteral("frmHSDtl"));
}

frmHSDtl::~frmHSDtl() = default;

void frmHSDtl::openEarlierPicker()
{
    openEarlierList<frmSPKS>(QStringLiteral("result-picker"), std::make_shared<clsSPKS>());
}

LookUp frmHSDtl::earlierDocument(const QString& number)
{
    clsSPKS w;
    return number.isEmpty() ? LookUp::NotFound : lookUp(w, number, QStringLiteral("S"), QString());
}

#include "moc_frmServiceDtl.cpp"
