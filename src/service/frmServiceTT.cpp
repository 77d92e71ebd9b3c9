/*
 * The list window comes from the base template, set up by ServiceListSetup::intake().
 */
#include "service/frmServiceTT.h"

frmServiceTT::frmServiceTT() : ServiceListWindowOf(ServiceListSetup::intake())
{
    setObjectName(QStringLiteral("frmServiceTT"));
}

frmServiceTT::~frmServiceTT() = default;

#include "moc_frmServiceTT.cpp"
