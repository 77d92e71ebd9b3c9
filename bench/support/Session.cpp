/*
 * Points the global oSystem at this session's service object and fills the login globals.
 */
#include "Session.h"

#include "core/Globals.h"

namespace bench {

void logIn(clsSystem& sys)
{
    const SetupInfo info = setupInfo();
    sPTID = info.companyId;
    sLOID = info.locationId;
    sUserGroup = info.groupId;
    sys.userid = info.adminId;
}

Session::Session()
{
    sys.setPrompter(&prompter);
    oSystem = &sys;
    logIn(sys);
}

Session::~Session()
{
    // Leaves the pointer alone if another object has been installed since.
    if (oSystem == &sys)
        oSystem = nullptr;
}

}  // namespace bench
