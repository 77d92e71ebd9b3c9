#pragma once

#include "masters/pattern/MasterListWindow.h"

// The list windows of the discount masters: the pattern's list with one entry window shown beside it. While
// that window is open, New and Edit only bring it forward: what it shows, and the row it will write, stay as
// they are.
template <class Data, class Entry, ListUse use = ListUse::BrowserOnly>
class DiscountListOf : public MasterListWindowOf<Data, Entry, use> {
public:
    using MasterListWindowOf<Data, Entry, use>::MasterListWindowOf;

protected:
    void showEntry(bool isNew) override
    {
        // The entry stands beside the list: one already open comes forward as it is.
        Entry* entry = this->entryWindow();
        if (entry->isShowing())
            entry->bringForward();
        else
            entry->ShowMe(this->dataClass(), isNew);
    }
};
