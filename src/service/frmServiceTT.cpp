#include "service/frmServiceTT.h"

frmServiceTT::frmServiceTT() : ServiceListWindowOf(ServiceListSpec::intake())
{
    setObjectName(QStringLiteral("frmServiceTT"));
}

frmServiceTT::~frmServiceTT() = default;
