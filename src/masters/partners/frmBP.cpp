/*
 * Shows the partner register either as a browser or as a picker for another window. As a browser
 * it opens the full list; as a picker it starts empty and is filled by the operator's search
 * condition. A caller that comes through lookUpFor gets its answer once, from the close handler
 * set up in the constructor. Two extra toolbar buttons lead from the current partner to the
 * transporter windows, and IsTrans decides which of them is allowed.
 */
#include "masters/partners/frmBP.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/partners/frmBPTransporter.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>

frmBP::frmBP()
    : MasterListWindowOf({.caption = QStringLiteral("Bisnis Partner"),
                          .rightsModule = QStringLiteral("INV_BP"),
                          .editRight = -1,
                          .search = Search::Filter,
                          .enter = GridAction::Edit,
                          .doubleClick = GridAction::Edit,
                          .inUse = {{"Inv_Order_penjualan", "Customer_Id"},
                                    {"Inv_penjualan", "Cust_Id"},
                                    {"Inv_AR", "Cust_Id"},
                                    {"Inv_Order_pembelian", "vendor_Id"},
                                    {"Inv_pembelian", "vendor_Id"},
                                    {"Inv_AP", "vendor_Id"}},
                          .inUseAlert = QStringLiteral(
                              "Master Data ini telah digunakan ditransaksi, Data ini tidak dapat dihapus lagi...!!!")})
{
    setObjectName(QStringLiteral("frmBP"));
    tlbMenu->addSeparator();
    tlbMenu->addButton(QStringLiteral("TransCost"), QStringLiteral("Trans Cost"));
    tlbMenu->addButton(QStringLiteral("Transporter"), QStringLiteral("Transporter"));
    // Without a handler there is nobody to answer: the window was not opened through lookUpFor, or
    // the answer has already been given.
    connect(this, &frmBP::MeClose, this, [this](bool picked) {
        if (!m_onClose)
            return;
        // The handler is taken out of the member before it is called. It may open the picker
        // again, which stores a new handler in m_onClose; clearing the member after the call would
        // wipe that one.
        const OpenerRegistry::CloseHandler handler = std::move(m_onClose);
        m_onClose = nullptr;
        QVariantMap values;
        // A close without a pick passes an empty map, so the caller has to test the flag before it
        // reads the values.
        if (picked && m_pickData)
            values = {{QStringLiteral("BP_Id"), m_pickData->BP_Id},
                      {QStringLiteral("BP_Name"), m_pickData->BP_Name},
                      {QStringLiteral("BP_Group"), m_pickData->BP_Group}};
        handler(picked, values);
    });
}

frmBP::~frmBP() = default;

// The data class is created on the first call and kept in the member, because the window receives
// only a raw pointer to it and the close handler still reads the picked partner from it.
void frmBP::lookUpFor(const QString& find, const OpenerRegistry::CloseHandler& onClose)
{
    if (!m_pickData)
        m_pickData = std::make_unique<clsBP>();
    m_onClose = onClose;
    ShowLookUp(m_pickData.get(), find);
}

void frmBP::onLoad()
{
    MasterListWindowOf::onLoad();
    // A picker looks partners up by name unless the operator chooses another column.
    if (isPicker() && cboSort && cboSort->count() > 1)
        cboSort->setCurrentIndex(1);
}

void frmBP::openData()
{
    // The condition "0=1" holds for no row, so the picker opens without loading the whole
    // register.
    if (isPicker())
        dataClass()->OpenDataLookUpBP(QStringLiteral("0=1"));
    else
        dataClass()->OpenData();
}

void frmBP::openWithCondition(const MasterData::Sql& condition) { dataClass()->OpenDataLookUpBP(condition); }

QString frmBP::deleteQuestion() const
{
    return QStringLiteral("Delete This '") + dataClass()->BP_Id + QStringLiteral("' Bisnis Partner ?");
}

void frmBP::pickRecord()
{
    if (dataClass() && !dataClass()->Eof())
        MasterListWindowOf::pickRecord();
}

void frmBP::onToolbarButton(const QString& key)
{
    if (key != QLatin1String("TransCost") && key != QLatin1String("Transporter"))
        return;
    if (!dataClass() || dataClass()->DataSource()->RecordCount() == 0)
        return;
    clsBP* bp = dataClass();
    // The properties may still hold another partner, so the current row is read before IsTrans,
    // BP_Id and BP_Name are used.
    bp->GetData();
    if (key == QLatin1String("TransCost")) {
        if (!bp->IsTrans) {
            oSystem->SayAlert(QStringLiteral("Transport Cost hanya bisa diinput oleh tipe bisnis partner 'Transporter'...!!!"));
            return;
        }
        ui::WindowHost::instance<frmBPTransporter>()->ShowMe(bp->BP_Id, bp->BP_Name);
        return;
    }
    // The two buttons exclude each other: a partner with IsTrans set gets tariffs, and one without
    // it gets a list of the transporters that serve it.
    if (bp->IsTrans) {
        oSystem->SayAlert(QStringLiteral("Transporter hanya bisa di input pada bisnis partner tipe 'Supplier'...!!!"));
        return;
    }
    // The window is created at the first use and kept; later calls only show it for another
    // partner.
    if (!m_alloc)
        m_alloc.reset(new frmBPTransporterAlloc());
    m_alloc->ShowMe(bp->BP_Id, bp->BP_Name);
}

#include "moc_frmBP.cpp"
