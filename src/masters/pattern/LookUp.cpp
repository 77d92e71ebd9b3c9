#include "masters/pattern/LookUp.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

LookUp lookUpAnswer(bool found)
{
    if (found)
        return LookUp::Found;
    return oSystem->IsError() ? LookUp::NotRead : LookUp::NotFound;
}

void beginLookUp() { nErrNo = 0; }
