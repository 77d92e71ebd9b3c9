/*
 * Switches one list window between every promotion and those of one product. ShowMe and ShowLookUp
 * each close a window that is open in the other mode before they go on, so the mode does not
 * change under an open list. openData and caption then follow isPicker.
 */
#include "masters/discounts/frmPromo.h"

frmPromo::frmPromo()
    : DiscountListOf({.caption = QStringLiteral("Special Promo"),
                      .rightsModule = QStringLiteral("INV_HARGA"),
                      .enter = GridAction::Edit,
                      .doubleClick = GridAction::Pick})
{
    setObjectName(QStringLiteral("frmPromo"));
}

void frmPromo::ShowMe()
{
    if (isOpen() && isLookUp())
        closeWindow();  // the product's list gives way to the full one
    ChildWindow::ShowMe();
    if (dataClass())
        dataClass()->setLookUp(false);
}

void frmPromo::ShowLookUp(clsPromo* data, const QString& code)
{
    if (isOpen() && !isLookUp())
        closeWindow();
    // Taken before lookUpOn opens the window, so it tells a list already open on this data class,
    // which must be read again for the new code, from one being opened now.
    const bool reopen = isOpen() && data == dataClass();
    data->setLookUp(true);
    data->setID(code);
    lookUpOn(data, QVariant());
    if (reopen) {
        loadList();
        endLoading();
    }
    if (dataClass())
        dataClass()->FirstRec();  // the newest promotion, not where a seek for nothing would leave it
}

void frmPromo::showForProduct(const QString& code) { ShowLookUp(&m_productData, code); }

void frmPromo::openData()
{
    if (isPicker())
        dataClass()->OpenDataLookUp();
    else
        dataClass()->OpenData();
}

QString frmPromo::caption() const
{
    if (isPicker() && dataClass())
        return QStringLiteral("Lookup Special Promo - ") + dataClass()->ID();
    return options().caption;
}

QString frmPromo::deleteQuestion() const
{
    return QStringLiteral("Hapus Data Special Promo untuk Stock '") + dataClass()->ID() + QStringLiteral("' Ini ?");
}

#include "moc_frmPromo.cpp"
