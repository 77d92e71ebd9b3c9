/*
 * Sorts the end of a look-up into found, absent or unreadable by the shared error state, cleared
 * before each read.
 */
#include "masters/pattern/LookUp.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

LookUp lookUpAnswer(bool found, ReadFailure failure)
{
    if (found)
        return LookUp::Found;
    if (failure == ReadFailure::LeftToCaller)
        return nErrNo != 0 ? LookUp::NotRead : LookUp::NotFound;
    return oSystem->IsError() ? LookUp::NotRead : LookUp::NotFound;
}

void beginLookUp() { nErrNo = 0; }
