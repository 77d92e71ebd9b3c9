#pragma once

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMultiPicker.h"

#include <functional>
#include <memory>

// A multi-select picker of one data class's open documents: an instance of its own of `Data`, prepared by the
// caller (partner, currency), its look-up list (OpenDataLookUp) laid out by its ListField, shown modally and
// released when the picker closes.
template <class Data>
class OpenDocumentPicker : public DocumentMultiPicker {
public:
    using DocumentMultiPicker::DocumentMultiPicker;

    // Fills the list without showing it (the caller shows it with showModal()). A list that fails to open shows
    // empty; the picker says nothing.
    void loadOpen(const std::function<void(Data&)>& prepare)
    {
        oSystem->Busy();
        m_data = std::make_unique<Data>();
        prepare(*m_data);
        m_data->OpenDataLookUp();
        nErrNo = 0;
        sErrMsg.clear();
        DocumentMultiPicker::load(*m_data->DataSource(0), m_data->ListField());
        oSystem->Normal();
    }
    // Fills the list and shows the picker modally; true when documents were picked (then in PickedDocs).
    bool pickOpen(const std::function<void(Data&)>& prepare)
    {
        loadOpen(prepare);
        const bool picked = showModal();
        m_data->CloseData();
        m_data.reset();
        return picked;
    }

private:
    std::unique_ptr<Data> m_data;
};
