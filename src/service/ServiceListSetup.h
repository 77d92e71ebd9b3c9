#pragma once

#include "documents/pattern/DocumentApproval.h"
#include "documents/pattern/DocumentServices.h"

#include <QList>
#include <QString>

class ServiceRecord;

// One print of a service list: the template, the viewer's caption and, for a print offered in a menu, the
// menu entry's key and text, the question asked first, and whether it is the service quotation (its QTS
// number drawn before the print, the parameters "PRINTBY" and "PPN" after "PT" and "ALAMAT").
struct ServicePrint {
    QString key;
    QString menuText;
    QString templateName;
    QString caption;
    QString question;
    bool quotation = false;
};

// What tells the four service lists apart, held as data (ServiceListSetup::intake() ... result()): caption,
// rights module, the period dialog's title, the delete question, the date tests of delete and posting,
// approval and cancellation, the prints.
struct ServiceListSetup {
    QString caption;
    QString module;
    QString periodTitle;
    QString deleteQuestion;       // "%1" the number
    bool deleteDateChecks;        // close and lock dates refuse a delete (not the intake)
    bool postDateChecks;          // the posting dialog tests its dates (the intake only)
    bool doubleClickEdits;        // the result list: a double click does nothing
    bool cancel;                  // F9 cancels or restores (the diagnosis)
    DocumentApproval approval;    // empty module: no approval
    QList<ServicePrint> prints;   // one: a plain "Print" button; more: its menu
    QString gridTip;

    static const ServiceListSetup& intake();
    static const ServiceListSetup& diagnosis();
    static const ServiceListSetup& workOrder();
    static const ServiceListSetup& result();
};

// The steps the four lists share on their record class (the list windows call them with the current row read).
namespace service {

// "ALAMAT": the login location's address block of every service print.
QString letterheadAddress();
// The print of the current document by `print`: the quotation's number drawn first when it has none; then the
// job through DocumentServices; a real print posts the document (UpdatePrint, a flag only), told on the status line when it was not posted. True when the
// document changed (the list is read again).
bool printDocument(ServiceRecord& d, const ServicePrint& print);
// "<name> <no> sudah dipakai <drawing> <number>, tidak dapat diubah atau dihapus...!!!" when a later document
// (a work order, a result, a sales quotation) names the current one (true: refused), also when that cannot be
// read (told as a failure).
bool refusedAsNamed(const ServiceRecord& d);

}  // namespace service
