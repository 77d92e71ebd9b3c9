#include "service/clsHS.h"


clsHS::clsHS() : ServiceRecord(ServiceKind::result())
{
    setLayout({{"HS. No#", "NoFaktur", 1500, 0, ""},
               {"Tanggal", "TglFaktur", 1000, 0, "dd-MM-yyyy"},
               {"SPKS No#", "ServiceNo", 1200, 0, ""},
               {"Tanggal Est", "EstDate", 1000, 0, "dd-MM-yyyy"},
               {"Customer", "BP_Name", 3000, 0, ""},
               {"Teknisi", "Teknisi", 1500, 0, ""},
               {"Nama Barang", "StockName", 3000, 0, ""},
               {"Keterangan", "Keterangan", 5000, 0, ""},
               {"Approved By", "Approve_By", 1200, 0, ""},
               {"Post", "Posted", 600, 2, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update", "Last_mod_date", 1000, 0, "dd-MM-yyyy"}});
    m_lines = lineLayout(false);
}
