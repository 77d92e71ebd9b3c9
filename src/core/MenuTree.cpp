/*
 * Builds the whole menu as one flat list, once, and serves it by position or by key. build drives
 * a Builder that appends items and stamps each with the menu current at that moment, so the order
 * of the calls gives both the display order and the nesting. The small helpers right, view, hide
 * and gate fill in the item just added and hand it back, which lets them be wrapped around one
 * another. items keeps the finished list for the run of the program, and find looks into it
 * through a hash of positions.
 */
#include "core/MenuTree.h"

#include <QHash>

namespace MenuTree {

namespace {

using K = MenuItemDef::Kind;
using S = MenuItemDef::RightSets;

// Collects the items in order. The references that add and win hand out point into `out`, and the
// next append may move its storage, so an item must be finished before the following one is added.
struct Builder {
    QVector<MenuItemDef> out;
    QString menu;  // the menu the next items belong to

    // Takes the parent from `menu` as it stands now; changing `menu` later does not touch items
    // already added. Fields not set here keep the defaults of MenuItemDef: shown, enabled, no
    // right, no gate.
    MenuItemDef& add(const char* key, const char* caption, K kind)
    {
        MenuItemDef d;
        d.key = QString::fromLatin1(key);
        d.parent = menu;
        d.caption = QString::fromUtf8(caption);
        d.kind = kind;
        out.append(d);
        return out.last();
    }
    // Starts a new menu of the bar. The parent must be empty while the menu itself is added, hence
    // the clearing first; only then does its key become the parent of what follows.
    void bar(const char* key, const char* caption, bool hidden = false)
    {
        menu.clear();
        add(key, caption, K::Menu).hidden = hidden;
        menu = QString::fromLatin1(key);
    }
    void line(const char* key, bool hidden = false) { add(key, "-", K::Separator).hidden = hidden; }
    // An item that opens a window of another library.
    MenuItemDef& win(const char* key, const char* caption, const char* window, const char* mode = "")
    {
        // The mode has to be the letter the opener is called with: MenuAccess::allowsWindow
        // compares window and mode exactly, and a pair that matches no item is opened without a
        // right being asked.
        MenuItemDef& d = add(key, caption, K::Window);
        d.window = QString::fromLatin1(window);
        d.mode = QString::fromLatin1(mode);
        return d;
    }
};

// Sets the item's first right. `sets` also decides whether a right is asked at all:
// MenuAccess::accessOf grants an item left at None without looking at the module. A second right
// goes directly into module2 and right2.
MenuItemDef& right(MenuItemDef& d, S sets, const char* module, int r)
{
    d.sets = sets;
    d.module = QString::fromLatin1(module);
    d.right = r;
    return d;
}

// The common case, right number 3 of a module: for mnuUOM it gives Enabled, INV_UOM and 3.
MenuItemDef& view(MenuItemDef& d, const char* module) { return right(d, S::Enabled, module, 3); }

// Hiding does not take an item out of the right check: allowsWindow does not look at `hidden`, so
// the right of a hidden window item still counts when its window is opened from elsewhere.
MenuItemDef& hide(MenuItemDef& d)
{
    d.hidden = true;
    return d;
}

// The keys must be link keys of LinkAccounts: account() answers an empty text for an unknown key,
// the same as for one not set up. A second call replaces the first list and message.
MenuItemDef& gate(MenuItemDef& d, QStringList keys, const char* message)
{
    d.gate = std::move(keys);
    d.gateMessage = QString::fromUtf8(message);
    return d;
}

QVector<MenuItemDef> build()
{
    Builder b;

    b.bar("mnuAplikasi", "&Aplikasi");
    hide(b.add("mnuLogin", "&Login", K::Nothing));
    b.add("mnuLogout", "Log&out", K::Builtin);
    b.add("mnuChangePass", "&Change Password", K::Builtin);
    // With Visible the right decides whether the item is shown, where Enabled decides whether it
    // can be clicked.
    right(b.win("mnuCheckJurnal", "Checking Posting Jurnal", "frmCheckJurnal"), S::Visible, "INV_GEN_GL", 4);
    right(b.win("mnuAuditTrail", "Audit Trail", "frmLog"), S::Enabled, "INV_CLOSE", 3);
    b.add("mnuProfil", "Profil Operator", K::Builtin);
    right(b.win("mnuEmail", "Setup Admin Email", "frmEmailAdmin"), S::Visible, "INV_CLOSE", 3);
    right(b.win("mnuIdentitas", "Setup Identitas Perusahaan", "frmIdentitas"), S::Visible, "INV_IDENTITAS", 3);
    right(b.win("mnuAnnouncement", "Setup Announcement", "frmAnnouncement"), S::Visible, "INV_ANNOUNCEMENT", 3);
    b.line("mnuLine_A1", true);
    right(b.win("mnuSetupGL", "Auto &Generate Jurnal", "frmGenerateGL"), S::Enabled, "INV_GEN_GL", 3);
    hide(b.add("mnuSetupTrading", "Setup Aplikasi T&rading System", K::Nothing));
    // A procedure has no window class and is passed over by allowsWindow; its right is asked by
    // MenuRegistry::run, which finds the item by this same key.
    right(b.add("mnuRecalFIFO", "Rekalkulasi Sotck &FIFO", K::Procedure), S::Enabled, "INV_CLOSE", 3);
    right(hide(b.win("mnuPost", "&Post Transaksi", "frmPostTransaksi")), S::Visible, "INV_CLOSE", 4);
    hide(b.win("mnuUpdateServer", "Update Database Server", "frmUpdateORV"));
    b.line("mnuLine_A2");
    hide(b.add("mnuGanti", "&Ganti Periode", K::Nothing));
    right(b.add("mnuBukaPeriode", "&Buka Kembali Tutup Periode", K::Procedure), S::Enabled, "INV_CLOSE", 2);
    right(b.add("mnuTutupPeriode", "Tutup &Periode", K::Procedure), S::Enabled, "INV_CLOSE", 3);
    right(b.win("mnuDailyLock", "&Daily Lock", "frmLockDaily"), S::Enabled, "INV_CLOSE", 3);
    right(b.add("mnuReIndex", "&ReIndex", K::Empty), S::Enabled, "INV_CLOSE", 2);
    right(b.win("mnuQuery", "SQL Query", "frmSQLQuery"), S::Visible, "INV_CLOSE", 5);
    b.line("mnuLine_A3");
    b.add("mnuExit", "E&xit", K::Builtin);

    b.bar("mnuMaster", "&Master");
    view(b.win("mnuKelompok", "&Kategori Produk", "frmKategori"), "INV_KATEGORI");
    view(b.win("mnuMerek", "&Merek Produk", "frmMerek"), "INV_MEREK");
    view(b.win("mnuTipe", "&Tipe Produk", "frmTipe"), "INV_TIPE");
    view(b.win("mnuGudang", "&Gudang", "frmGudang"), "INV_GUDANG");
    view(b.win("mnuUOM", "&Satuan Barang", "frmUOM"), "INV_UOM");
    b.line("mnuB1");
    view(b.win("mnuArea", "&Rayon/Area", "frmArea"), "INV_AREA");
    view(b.win("mnuSales", "&Salesman", "frmSales"), "INV_SALESMAN");
    view(b.win("mnuMataUang", "&Mata Uang", "frmViewCur"), "INV_CURRENCY");
    b.line("mnuB2");
    view(b.win("mnuBP", "&Bisnis Partner", "frmBP"), "INV_BP");
    view(b.win("mnuSetupDisc", "Setup &Discount", "frmSetDisc"), "INV_HARGA");
    view(b.win("mnuSpecialPromo", "Special &Promo", "frmPromo"), "INV_HARGA");
    view(b.win("mnuGeneralDisc", "&General Discount", "frmStockDisc"), "INV_GENERAL_DISC");
    b.line("mnuB3");
    view(b.win("mnuProduk", "Daftar &Produk", "frmStock"), "INV_STOCK");
    view(hide(b.win("mnuHargaJual", "Setup &Harga Jual", "frmHargaJual")), "INV_HARGA");

    b.bar("mnuInventory", "&Transaction");
    view(b.win("mnuReqBeli", "&Request Pembelian", "frmOrderBeliReq"), "INV_PR");
    view(b.win("mnuOrderBeli", "&Order Pembelian", "frmOrderBeli"), "INV_ORDER_BELI");
    // Four link accounts are needed here, one for the return below; the message speaks for the
    // whole list and does not name the missing key.
    gate(view(b.win("mnuPembelian", "Pene&rimaan Barang", "frmBeli"), "INV_BELI"),
         {QStringLiteral("PEMBELIAN"), QStringLiteral("DISCBELI"), QStringLiteral("PPNMASUKAN"), QStringLiteral("HUTANG")},
         "Kode Perkiraan Pembelian Untuk Link dengan GL Belum diset semuanya...!!!");
    gate(view(b.win("mnuReturBeli", "&Retur Pembelian", "frmReturBeli"), "INV_RETUR_BELI"), {QStringLiteral("RETURBELI")},
         "Kode Perkiraan Retur Pembelian Untuk Link dengan GL Belum diset...!!!");
    b.line("mnuLine_I1");
    view(b.win("mnuQuotation", "&Quotation", "frmQuotation"), "INV_QUOTATION");
    view(b.win("mnuOrderJual", "&Order Penjualan", "frmOrderJual"), "INV_ORDER_JUAL");
    gate(view(b.win("mnuPenjualan", "&Penjualan / Surat Jalan", "frmJual"), "INV_JUAL"),
         {QStringLiteral("PENJUALAN"), QStringLiteral("DISCJUAL"), QStringLiteral("PPNKELUARAN"), QStringLiteral("PIUTANG")},
         "Kode Perkiraan Link dengan GL Belum diset semuanya...!!!");
    gate(view(b.win("mnuReturJual", "&Retur Penjualan", "frmReturJual"), "INV_RETUR_JUAL"), {QStringLiteral("RETURJUAL")},
         "Kode Perkiraan Retur Penjualan Untuk Link dengan GL Belum diset...!!!");
    b.line("mnuLine_I2", true);
    hide(b.add("mnuBeli", "Transaksi &Pembelian", K::Nothing));
    hide(b.add("mnuJual", "Transaksi Pe&njualan", K::Menu));
    {
        // The Builder knows only one current menu, so the outer one is kept and put back; without
        // that, the separator and the stock items below would land in mnuJual.
        const QString outer = b.menu;
        b.menu = QStringLiteral("mnuJual");
        view(b.win("mnuCabutDO", "&Cabut DO", "frmCabutDO"), "INV_JUAL");
        b.menu = outer;
    }
    b.line("mnuLine_I3");
    // One window class serves three items, told apart by mode: A asks INV_ADJUST, R asks
    // INV_PAKAI_PRODUKSI and G asks INV_HASIL_PRODUKSI, each with right 3. Only A has a gate.
    gate(view(b.win("mnuAdjust", "Adjustment", "frmAdjust", "A"), "INV_ADJUST"),
         {QStringLiteral("PERSEDIAAN"), QStringLiteral("ADJUST")},
         "Kode Perkiraan Link Adjustment dengan GL Belum diset ...!!!");
    view(b.win("mnuMutasi", "&Mutasi Stock", "frmMutasi"), "INV_MUTASI");
    b.line("mnuLine_I4");
    view(b.win("mnuPakaiProduksi", "&Pemakaian Produksi", "frmAdjust", "R"), "INV_PAKAI_PRODUKSI");
    view(b.win("mnuHasilProduksi", "&Hasil Produksi", "frmAdjust", "G"), "INV_HASIL_PRODUKSI");

    b.bar("mnuHutang", "&Hutang");
    view(b.win("mnuSupplier", "&Vendor / Supplier", "frmSupplier"), "INV_SUPPLIER");
    {
        // `disabled` has no helper, so it is set through the reference; the block ends before the
        // next item is added, when `d` could be left pointing at moved storage.
        MenuItemDef& d = hide(b.add("mnuAk_Vendor", "&Aktifitas Vendor", K::Nothing));
        d.disabled = true;
    }
    view(hide(b.win("mnuPanjarBeli", "&Panjar Pembelian", "frmLookDPAP")), "INV_AP");
    gate(view(b.win("mnuNotaHutang", "Nota H&utang", "frmAP"), "INV_AP"), {QStringLiteral("BIAYALAIN")},
         "Biaya Lain-lain belum disetting...!!!");
    view(b.win("mnuNotaDebet", "Nota &Debet", "frmDB"), "INV_ND");
    hide(b.add("mnuFakturBeli", "&Faktur Pajak Pembelian", K::Nothing));
    b.line("mnuLine_H1");
    view(b.win("mnuBayarHutang", "&Validasi Hutang", "frmPayAP"), "INV_VALIDASI_AP");

    b.bar("mnuPiutang", "&Piutang");
    view(b.win("mnuCustomer", "&Customer", "frmCustomer"), "INV_CUSTOMER");
    {
        MenuItemDef& d = hide(b.add("mnuAK_Cus", "&Aktifitas Customer", K::Nothing));
        d.disabled = true;
    }
    view(hide(b.win("mnuPanjarJual", "&Panjar Penjualan", "frmLookDPAR")), "INV_AR");
    view(b.win("mnuNotaPiutang", "Nota &Piutang", "frmAR"), "INV_AR");
    view(b.win("mnuNotaKredit", "Nota &Kredit", "frmNK"), "INV_NC");
    hide(b.add("mnuFakturJual", "Faktur Pajak &Penjualan", K::Nothing));
    b.line("mnuLine_P1");
    view(b.win("mnuTTCust", "Tanda Terima C&ustomer", "frmTT_Cust"), "INV_CUST_TT");
    view(hide(b.win("mnuTandaTerima", "Tanda Terima", "frmAR_Edar")), "INV_CUST_TT");
    view(b.win("mnuLunas", "Validasi Pi&utang", "frmPayAR"), "INV_VALIDASI_AR");

    b.bar("mnuService", "&Service");
    view(b.win("mnusvcTandaTerima", "&Tanda Terima", "frmServiceTT"), "SVC_TANDA_TERIMA");
    view(b.win("mnuHasilDiagnosa", "&Hasil Diagnosa", "frmService", "D"), "SVC_HASIL_DIAGNOSA");
    view(b.win("mnuSPKS", "Surat Perintah Kerja Service", "frmSPKS", "S"), "SVC_SPKS");
    view(b.win("mnuhasilservice", "Hasil &Service", "frmHS", "H"), "SVC_HS");

    b.bar("mnuLaporan", "&Laporan");
    right(b.win("mnuRepSuppList", "Laporan &Supplier", "frmRepVendor", "S"), S::Enabled, "INV_SUPPLIER", 4);
    right(b.win("mnuRepCustList", "Laporan &Customer", "frmRepVendor", "C"), S::Enabled, "INV_CUSTOMER", 4);
    right(b.win("mnuRepRequestBeli", "Laporan Request Pembelian", "frmRepOrder", "R"), S::Enabled, "INV_PR", 4);
    right(b.win("mnuRepOrderBeli", "Laporan Order Pembelian", "frmRepOrder", "B"), S::Enabled, "INV_ORDER_BELI", 4);
    right(b.win("mnuRepBeli", "Laporan &Pembelian", "frmRepBeli", "1"), S::Enabled, "INV_BELI", 4);
    right(b.win("mnuRepQuotation", "Laporan Quotation", "frmRepOrder", "Q"), S::Enabled, "INV_QUOTATION", 4);
    right(b.win("mnuRepOrderJual", "Laporan Order Penjualan", "frmRepOrder", "S"), S::Enabled, "INV_ORDER_JUAL", 4);
    right(b.win("mnuRepJual", "Laporan Pen&jualan", "frmRepJual"), S::Enabled, "INV_JUAL", 4);
    right(b.win("mnuUmurHutang", "Laporan Umur &Hutang", "frmRepUmurHtg"), S::Enabled, "INV_AP", 4);
    right(b.win("mnuUmurPiutang", "Laporan Umur &Piutang", "frmRepUmurPtg"), S::Enabled, "INV_AR", 2);
    right(b.win("mnuPayAP", "Laporan Validasi H&utang", "frmRepValAP"), S::Enabled, "INV_VALIDASI_AP", 4);
    right(b.win("mnuPayAR", "Laporan Validasi Piuta&ng", "frmRepValAR"), S::Enabled, "INV_VALIDASI_AR", 4);
    right(b.win("mnuRepSupplier", "Laporan Saldo Supplier", "frmRepSupplier"), S::Enabled, "INV_SUPPLIER", 5);
    right(b.win("mnuRepCustomer", "Laporan Saldo Customer", "frmRepCustomer"), S::Enabled, "INV_CUSTOMER", 5);
    right(hide(b.win("mnuTitipDO", "Laporan Titip &DO", "frmRepTitipDO")), S::Enabled, "INV_JUAL", 4);
    right(b.win("mnuRepStockCard", "Laporan Kartu &Stock", "frmRepStock"), S::Enabled, "INV_STOCK", 4);
    right(b.win("mnuRepUmurStock", "Laporan &Umur Stock", "frmRepUmurstock"), S::Enabled, "INV_STOCK", 4);
    // Without a call of right(), `sets` stays None and accessOf answers Granted for every
    // operator.
    b.win("mnuRepAdj", "Laporan Adjustment &&& Mutasi Stock", "frmRepAdj");
    {
        // Either right will do: an operator refused INV_AP 4 but holding INV_AR 4 gets in. The
        // second is read only after a refusal, not after a failed read of the first.
        MenuItemDef& d = right(b.win("mnuRepPanjar", "Laporan &Panjar", "frmRepPanjar"), S::Enabled, "INV_AP", 4);
        d.module2 = QStringLiteral("INV_AR");
        d.right2 = 4;
    }
    right(hide(b.win("mnurepCharges", "Laporan &Charges Penjualan", "frmRepCharges")), S::Enabled, "INV_JUAL", 4);
    // Modes 2 and 3 open the same window as mnuRepBeli with mode 1, yet ask other modules: INV_AP
    // and INV_AR in place of INV_BELI.
    right(b.win("mnuRepBeliNoInvoice", "Laporan Pembelian Belum Ada &Faktur", "frmRepBeli", "2"), S::Enabled, "INV_AP", 4);
    right(b.win("mnuRepJualNoInvoice", "Laporan Penjualan Belum Ada &Faktur", "frmRepBeli", "3"), S::Enabled, "INV_AR", 4);
    b.win("mnuRepNotaTerbit", "Laporan Penerbitan Nota", "frmRepNota");
    {
        MenuItemDef& d = right(b.win("mnuRepESPT", "Laporan E-SPT", "frmRepPajak"), S::Enabled, "INV_AP", 5);
        d.module2 = QStringLiteral("INV_AR");
        d.right2 = 5;
    }
    right(b.win("mnuRepHPP", "Laporan Harga Pokok Penjualan", "frmRepHPP"), S::Enabled, "INV_HPP", 4);
    b.win("mnuRepService", "Laporan &Service", "frmRepService");
    b.line("mnuLine51");
    right(b.win("mnuRepKasGiro", "Laporan Kas Tunai &&& &GIro", "frmRepKasGIro"), S::Enabled, "INV_VALIDASI_AR", 4);
    b.win("mnuExportFaktur", "Export Faktur Pajak", "frmExportFP");

    b.bar("mnuPemeliharaan", "Pe&meliharaan", true);
    b.add("mnuPemakai", "Data &Pemakai", K::Nothing);
    b.add("mnuPassword", "&Ganti Password", K::Nothing);
    b.line("mnuLine_U1");
    b.add("mnuRecStock", "Rekalkulasi Saldo &Stock", K::Nothing);
    b.add("mnuRecVendor", "Rekalkulasi Saldo &Vendor", K::Nothing);
    b.add("mnuRecCustomer", "Rekalkulasi Saldo &Customer", K::Nothing);
    b.line("mnuLine_U2");

    b.bar("mnuMWindow", "&Window");
    // Close (Ctrl+F4) and Close All, as a multiple-document window has them.
    b.add("mnuCloseWindow", "Cl&ose", K::Builtin);
    b.add("mnuCloseAll", "Close &All", K::Builtin);
    b.line("mnuLine_W1");
    b.add("mnuCascade", "&Cascade", K::Builtin);
    b.add("mnuHorizontally", "Tile &Horizontally", K::Builtin);
    b.add("mnuVertically", "Tile &Vertically", K::Builtin);
    b.add("mnuArrange", "&Arrange Icon", K::Builtin);
    return b.out;
}

}  // namespace

const QVector<MenuItemDef>& items()
{
    // Built on the first call and constant from then on, so references and pointers into it stay
    // valid while the program runs.
    static const QVector<MenuItemDef> all = build();
    return all;
}

// Null for an unknown key, so the answer must be tested before use. The match is case-sensitive,
// and some keys are not capitalised like the rest, such as mnuhasilservice.
const MenuItemDef* find(const QString& key)
{
    // Maps each key to its position in items(); the call in the loop also makes sure that the list
    // is built before the index.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        // insert replaces an earlier entry, so with a repeated key only the last item would be
        // found; keys must stay unique across all menus.
        for (int i = 0; i < items().size(); ++i)
            h.insert(items()[i].key, i);
        return h;
    }();
    const auto it = index.constFind(key);
    return it == index.constEnd() ? nullptr : &items()[*it];
}

}  // namespace MenuTree
