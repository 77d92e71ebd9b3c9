#include "masters/partners/frmSupplier.h"

frmSupplier::frmSupplier()
    : PartnerRelationList({.letter = QStringLiteral("S"),
                           .caption = QStringLiteral("Supplier"),
                           .module = QStringLiteral("INV_SUPPLIER"),
                           .word = QStringLiteral("Vendor"),
                           .inUse = {{"Inv_Order_pembelian", "vendor_Id"}, {"Inv_pembelian", "vendor_Id"}},
                           .f5Mode = QStringLiteral("AP"),
                           .f5Module = QStringLiteral("INV_VALIDASI_AP"),
                           .f6Mode = QStringLiteral("BELI"),
                           .f6Module = QStringLiteral("INV_BELI")})
{
    setObjectName(QStringLiteral("frmSupplier"));
}

frmCustomer::frmCustomer()
    : PartnerRelationList({.letter = QStringLiteral("C"),
                           .caption = QStringLiteral("Customer"),
                           .module = QStringLiteral("INV_CUSTOMER"),
                           .word = QStringLiteral("Customer"),
                           .inUse = {{"Inv_Order_penjualan", "Customer_Id"}, {"Inv_penjualan", "Cust_Id"}},
                           .f5Mode = QStringLiteral("AR"),
                           .f5Module = QStringLiteral("INV_VALIDASI_AR"),
                           .f6Mode = QStringLiteral("JUAL"),
                           .f6Module = QStringLiteral("INV_JUAL")})
{
    setObjectName(QStringLiteral("frmCustomer"));
    tdbGrid->setToolTip(QStringLiteral("F5=Pelunasan, F6 = Transaksi"));
    tlbMenu->addSeparator();
    tlbMenu->addButton(QStringLiteral("Disc"), QStringLiteral("Disc"));
    tlbMenu->addButton(QStringLiteral("Print"), QStringLiteral("Print"));
    updateButtons();
    connect(&OpenerRegistry::instance(), &OpenerRegistry::registered, this, [this] { updateButtons(); });
    connect(&OpenerRegistry::instance(), &OpenerRegistry::removed, this, [this] { updateButtons(); });
}

void frmCustomer::updateButtons()
{
    tlbMenu->setButtonEnabled(QStringLiteral("Disc"), OpenerRegistry::instance().has(QStringLiteral("frmCustDisc")));
    tlbMenu->setButtonEnabled(QStringLiteral("Print"), OpenerRegistry::instance().has(QStringLiteral("frmRepARDue")));
}

void frmCustomer::onToolbarButton(const QString& key)
{
    if (key == QLatin1String("Disc"))
        openByRegistry(QStringLiteral("frmCustDisc"), QString(), QStringLiteral("INV_CUST_DISC"), 3);
    else if (key == QLatin1String("Print"))
        openByRegistry(QStringLiteral("frmRepARDue"), QString(), QStringLiteral("INV_AR"), 4);
}

#include "moc_frmSupplier.cpp"
