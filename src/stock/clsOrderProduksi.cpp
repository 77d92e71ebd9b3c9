/*
 * Reads documents from one of two table pairs, Inv_OrderProduk or Inv_Transaksi with their
 * details, as isOrder() decides at each call. Both sources are given the same column names, so one
 * layout, GetData and FindData serve either. The list and the single search share headerSql, and
 * OpenDataDtl fetches the lines of one document. Nothing is written here.
 */
#include "stock/clsOrderProduksi.h"

#include "core/Globals.h"
#include "core/clsSystem.h"

clsOrderProduksi::clsOrderProduksi() : DocumentData(1, LayoutTime::AtCreation)
{
    InitListField();
    m_lines = makeLineLayout({{"Kode Stock", "StockId", 1500, 0, "", ""},
                              {"Nama Stock", "StockName", 4000, 0, "", ""},
                              {"Qty", "Qty", 1500, 1, "#,##0.00", ""},
                              {"Total", "Saldo", 1500, 1, "#,##0.00", ""},
                              {"SN", "SN", 1500, 0, "", ""}});
}

void clsOrderProduksi::InitListField()
{
    setLayout({{"Nota Order", "NoOrder", 1500, 0, ""},
               {"Tanggal", "TGL", 1000, 0, "dd-MM-yyyy"},
               {"Gudang", "Gudang_Id", 1500, 0, ""},
               {"Di Order", "DiOrder", 2000, 0, ""},
               {"Keterangan", "Ket", 3500, 0, ""},
               {"Operator", "Operator", 1500, 0, ""}});
}

// Ends inside an open where clause, so callers add their conditions with " and ". A column renamed
// in one branch must be renamed in the other, in the layout and in both readers.
MasterData::Sql clsOrderProduksi::headerSql() const
{
    Sql s;
    if (isOrder())
        s << "select a.NoOrder, a.TGL, a.Gudang_Id, a.DIORDER as DiOrder, a.KET as Ket, a.Operator from Inv_OrderProduk a";
    else
        s << "select a.Nota as NoOrder, a.Tgl as TGL, a.Gudang_Id, a.Batch as DiOrder, a.Keterangan as Ket, a.Operator"
             " from Inv_Transaksi a";
    s << " where" << scopeCondition(QStringLiteral("a."));
    return s;
}

// Only the list asks for Post=1 and Lock=0; FindData does not, so it can also load a document the
// list leaves out.
MasterData::Sql clsOrderProduksi::selectSql() const
{
    Sql s = headerSql();
    s << " and a.Post=1 and a.Lock=0 order by " << (isOrder() ? "a.NoOrder" : "a.Nota");
    return s;
}

void clsOrderProduksi::OpenDataDtl(const QString& number)
{
    Sql s;
    if (isOrder()) {
        // Qty is what remains of the order: 10 ordered with adjustment lines of -4 and -3 against
        // it gives 10 - 7 = 3. The abs makes the sign of those lines irrelevant, and coalesce
        // leaves the full 10 when there are none. The result is not held at 0: 12 used gives -2.
        // Saldo and SN are fillers for columns the layout expects.
        s << "select a.StockId, b.StockName, a.Qty - coalesce(c.QtyPakai, 0) as Qty, c.QtyPakai as qty_Order, 0 as Saldo,"
             " '' as SN from Inv_OrderProduk_Detail a inner join Inv_Stock b on (a.StockId=b.StockId) left join ("
             " select IP.PTID, IP.LOID, IP.NoOrder, IPD.StockId, sum(abs(IPD.Qty)) as QtyPakai from Inv_Adjust IP"
             " inner join Inv_Adjust_Detail IPD on (IP.PTID=IPD.PTID and IP.LOID=IPD.LOID and IP.NoFaktur=IPD.NoFaktur"
             " and IP.Tipe=IPD.Tipe) where IP.PTID=";
        s.bind(sPTID) << " and IP.LOID=";
        s.bind(sLOID) << " and IP.NoOrder=";
        s.bind(number) << " group by IP.PTID, IP.LOID, IP.NoOrder, IPD.StockId) c on (a.PTID=c.PTID and a.LOID=c.LOID"
                          " and a.NoOrder=c.NoOrder and a.StockId=c.StockId) where";
        s << documentCondition(QStringLiteral("a."), QStringLiteral("NoOrder"), number) << " order by a.StockId";
    } else {
        // Here Qty is shown as stored, with nothing deducted, and qty_Order is the filler.
        s << "select a.StockId, b.StockName, a.Qty, a.Saldo, a.SN, 0 as qty_Order from Inv_Transaksi_Detail a"
             " inner join Inv_Stock b on (a.StockId=b.StockId) where";
        s << documentCondition(QStringLiteral("a."), QStringLiteral("Nota"), number) << " order by a.StockId";
    }
    openSlot(1, s);
}

// Leaves Tanggal alone, so both callers set it to today themselves.
void clsOrderProduksi::clear()
{
    NoFaktur.clear();
    DeptId.clear();
    OrderOleh.clear();
    Uraian.clear();
    Posted = false;
}

void clsOrderProduksi::GetData()
{
    // With no set, a closed one or no rows, the properties are blanked instead of keeping the
    // previous document's values.
    if (!m_rs || !m_rs->isOpen() || m_rs->RecordCount() == 0) {
        clear();
        Tanggal = oSystem->today();
        return;
    }
    readTextOrEmpty(*m_rs, "NoOrder", NoFaktur);
    readTextOrEmpty(*m_rs, "Gudang_Id", DeptId);
    readTextOrEmpty(*m_rs, "DiOrder", OrderOleh);
    readTextOrEmpty(*m_rs, "Ket", Uraian);
    readDate(*m_rs, "TGL", Tanggal);
}

bool clsOrderProduksi::FindData(const QString& number)
{
    Sql s = headerSql();
    s << " and " << (isOrder() ? "a.NoOrder" : "a.Nota") << "=";
    s.bind(number);
    // The search uses a record set of its own, so the list in m_rs keeps its position. The
    // properties are reset only after the query has run, so NoFaktur itself may be passed as the
    // number, and a miss leaves them blank with today's date.
    auto rs = openNew(s);
    clear();
    Tanggal = oSystem->today();
    if (!rs || !rs->isOpen() || rs->RecordCount() == 0)
        return false;
    rs->MoveFirst();
    readTextOrEmpty(*rs, "NoOrder", NoFaktur);
    readTextOrEmpty(*rs, "Gudang_Id", DeptId);
    readTextOrEmpty(*rs, "DiOrder", OrderOleh);
    readTextOrEmpty(*rs, "Ket", Uraian);
    readDate(*rs, "TGL", Tanggal);
    return true;
}
