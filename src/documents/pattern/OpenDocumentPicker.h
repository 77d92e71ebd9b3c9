#pragma once

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMultiPicker.h"

#include <functional>
#include <memory>
#include <type_traits>

// A multi-select picker of one data class's open documents: an instance of its own of `Data`, prepared by the
// caller (partner, currency), its look-up list (OpenDataLookUp) laid out by its ListField, shown modally and
// released when the picker closes.
template <class Data>
class OpenDocumentPicker : public DocumentMultiPicker {
public:
    using DocumentMultiPicker::DocumentMultiPicker;

    // Fills the list without showing it (the caller shows it with showModal()). A list that fails to open is told,
    // and the picker does not open with it empty (DocumentMultiPicker::beginRead).
    void loadOpen(const std::function<void(Data&)>& prepare)
    {
        oSystem->Busy();
        m_data = std::make_unique<Data>();
        prepare(*m_data);
        beginRead();
        m_data->OpenDataLookUp();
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

    // The same for the open documents of `partner` (the data class's member `partnerField`) in `currency`.
    void loadOpenOf(std::type_identity_t<QString Data::*> partnerField, const QString& partner, const QString& currency)
    {
        loadOpen(openOf(partnerField, partner, currency));
    }
    bool pickOpenOf(std::type_identity_t<QString Data::*> partnerField, const QString& partner, const QString& currency)
    {
        return pickOpen(openOf(partnerField, partner, currency));
    }

private:
    static std::function<void(Data&)> openOf(QString Data::*partnerField, const QString& partner, const QString& currency)
    {
        return [partnerField, partner, currency](Data& d) {
            d.*partnerField = partner;
            d.CurrencyId = currency;
        };
    }

    std::unique_ptr<Data> m_data;
};
