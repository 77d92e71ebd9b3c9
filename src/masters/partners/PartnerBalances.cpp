// The balance reports and the credit check of the suppliers and customers.
#include "masters/partners/BalanceBuilder.h"
#include "masters/partners/PartnerRelation.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"

// Lets the supplier and customer classes run their balance reports through one shared builder, and
// decides whether a sale would push a customer past the credit limit. Each report method picks a
// side and a form, passes its own code range, and leaves the rows in m_rs and the work table's
// name in sTempTable. That name is what RemoveTempTable later drops, so it must stay unchanged
// until then. The credit check uses no work table.
void PartnerRelation::RemoveTempTable() { BalanceBuilder::remove(sTempTable); }

namespace {

BalanceFilters filtersOf(const PartnerRelation& p, const QString& low, const QString& high)
{
    // Filled by position: the last four members are all QString, so a swapped pair would still
    // compile and filter on the wrong value.
    return {p.R_Date1, p.R_Date2, low, high, p.R_Currency, p.R_Print_Address};
}

}  // namespace

bool clsSupplier::OpenReportRekap()
{
    return BalanceBuilder::build(BalanceSide::payables(), BalanceBuilder::Form::Summary,
                                 filtersOf(*this, R_Supplier, R_Supplier2), sTempTable, *m_rs);
}

bool clsSupplier::OpenReportDetail()
{
    return BalanceBuilder::build(BalanceSide::payables(), BalanceBuilder::Form::Card,
                                 filtersOf(*this, R_Supplier, R_Supplier2), sTempTable, *m_rs);
}

bool clsCustomer::OpenReportRekap()
{
    return BalanceBuilder::build(BalanceSide::receivables(), BalanceBuilder::Form::Summary,
                                 filtersOf(*this, R_Customer, R_Customer2), sTempTable, *m_rs);
}

bool clsCustomer::OpenReportDetail()
{
    return BalanceBuilder::build(BalanceSide::receivables(), BalanceBuilder::Form::Card,
                                 filtersOf(*this, R_Customer, R_Customer2), sTempTable, *m_rs);
}

// True means refuse: either the exposure exceeds the limit, with Limit and Hutang set for the
// caller, or the read failed, with nErrNo set and those two left as they were.
bool clsCustomer::IsLimit(const QString& xCustId, double nTotalJual)
{
    // The five sums in one round trip: the limit is the register's (every company), the documents those of
    // the login company and location, whatever their posting.
    Sql sql("SELECT (SELECT COALESCE(MAX(\"Limit\"), 0) FROM Inv_BP WHERE BP_Id = ");
    // MAX without GROUP BY yields a row even for an unknown customer, whose limit is then 0.
    sql.bind(xCustId) << "), (SELECT COALESCE(SUM(COALESCE(TotalDPP_IDR, 0) + COALESCE(TotalPPN_IDR, 0)), 0) FROM Inv_AR"
                      << " WHERE" << scopeCondition() << " AND Tipe = 'S' AND CUST_ID = ";
    // COALESCE keeps rows whose IsARModul is null; a bare <> would drop them.
    sql.bind(xCustId) << " AND COALESCE(IsARModul, '') <> '3'), (SELECT COALESCE(SUM(COALESCE(a.TotalDPP_IDR, 0) +"
                      << " COALESCE(a.TotalPPN_IDR, 0)), 0) FROM Inv_Validasi_Piutang_Detail a INNER JOIN"
                      << " Inv_Validasi_Piutang b ON (b.PTID = a.PTID AND b.LOID = a.LOID AND b.PayNo = a.PayNo) WHERE"
                      << scopeCondition(QStringLiteral("a.")) << " AND a.Tipe <> 'R' AND b.Cust_Id = ";
    sql.bind(xCustId) << "), (SELECT COALESCE(SUM(COALESCE(TotalDPP_IDR, 0) + COALESCE(TotalPPN_IDR, 0)), 0) FROM Inv_AR"
                      << " WHERE" << scopeCondition() << " AND Tipe = 'R' AND CUST_ID = ";
    sql.bind(xCustId) << "), (SELECT COALESCE(SUM(COALESCE(a.TotalIDR_DPP, 0) + COALESCE(a.TotalIDR_PPN, 0)), 0) FROM"
                      << " Inv_AR_DP a INNER JOIN Inv_AR c ON (c.PTID = a.PTID AND c.LOID = a.LOID AND c.NoFaktur ="
                      << " a.NoFaktur AND c.Tipe = a.Tipe) WHERE" << scopeCondition(QStringLiteral("a."))
                      << " AND c.CUST_ID = ";
    sql.bind(xCustId) << ")";
    auto rs = oSystem->OpenRst(*oCnn, sql.text, sql.params);
    if (!rs->isOpen() || rs->RecordCount() == 0) {
        if (nErrNo == 0) {
            nErrNo = 101;
            sErrMsg = QStringLiteral("The credit check could not be read");
        }
        return true;  // no delivery goes out on a check that could not be made
    }
    const double limit = rs->value(0).toDouble();
    // The indexes follow the order of the subselects. With invoices 900, a sale of 200, column 4
    // at 50, validations 100 and 'R' documents 30, the exposure is 1020.
    const double exposure = rs->value(1).toDouble() + nTotalJual + rs->value(4).toDouble() - rs->value(2).toDouble()
                            - rs->value(3).toDouble();
    oSystem->CloseRst(rs.get());
    // Strictly greater: an exposure equal to the limit still passes.
    if (exposure > limit) {
        Limit = limit;
        Hutang = exposure;
        return true;
    }
    Limit = 0;
    Hutang = 0;
    return false;
}
