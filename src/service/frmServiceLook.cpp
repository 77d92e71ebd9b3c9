#include "service/frmServiceLook.h"

frmServiceLook::frmServiceLook()
    : MasterListWindow({.caption = QStringLiteral("Hasil Diagnosa"),
                        .rightsModule = QString(),
                        .addRight = -1,
                        .editRight = -1,
                        .deleteRight = -1,
                        .toolbar = false,
                        .search = Search::Seek,
                        .enter = GridAction::Pick,
                        .doubleClick = GridAction::Pick,
                        .recordset = 0,
                        .deleteWord = QString(),
                        .inUse = {},
                        .inUseAlert = QString()})
{
    setObjectName(QStringLiteral("frmServiceLook"));
}

frmServiceLook::~frmServiceLook() = default;

void frmServiceLook::ShowMe(const QString& xTipe)
{
    m_tipe = xTipe;
    MasterListWindow::ShowMe();
}

void frmServiceLook::ShowLookUp(clsService* xData, const QVariant& xFind, const QString& xTipe, const QString& xVendor)
{
    m_tipe = xTipe;
    xData->VENDOR_ID = xVendor;
    lookUpOn(xData, xFind);
}

void frmServiceLook::openData()
{
    // The list takes the period the record holds (none set here); the picker the caller's customer.
    clsService* d = service();
    d->Tipe = m_tipe;
    if (isPicker())
        d->OpenDataLookUp();
    else
        d->OpenData();
}

QString frmServiceLook::caption() const
{
    if (m_tipe == QLatin1String("D"))
        return QStringLiteral("Hasil Diagnosa");
    if (m_tipe == QLatin1String("S"))
        return QStringLiteral("Surat Perintah Kerja Serivce");
    return QStringLiteral("Hasil Serivce");
}

#include "moc_frmServiceLook.cpp"
