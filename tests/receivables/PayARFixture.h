#pragma once

#include "ARFixture.h"

#include "receivables/PayARSave.h"

// Receivable validations on the invoice fixture: documents of customer C1 in IDR (and one in USD, one of C2),
// validations written as rows, and the finance side's cash notes booked against validation numbers.
class PayARTest : public ARTest {
protected:
    // A cash (or bank) note line of `amount` booked against `voucher`; debit when positive.
    void addCashNote(const QString& nota, const QDate& date, const QString& voucher, double amount, int seq = 1)
    {
        if (count("select count(*) from Fin_CashNote where Nota=?", {nota}) == 0)
            exec("insert into Fin_CashNote (PTID, LOID, Nota, TGL, NoteType) values (?, ?, ?, ?, 'K')", {sPTID, sLOID, nota, date});
        exec("insert into Fin_CashNoteLine (PTID, LOID, Nota, SeqNo, Voucher, Debet, Kredit) values (?, ?, ?, ?, ?, ?, ?)",
             {sPTID, sLOID, nota, seq, voucher, amount > 0 ? amount : 0.0, amount < 0 ? -amount : 0.0});
    }
    // The documents the checks read: invoices INV1 (1000 + 110), INV2 (1000 + 110, 400 + 44 of it settled by VX),
    // INV3 (VAT not collected), INV4 (dated after the validation), INV5 (customer C2), INV6 (0.30, no VAT),
    // IUSD (USD 100 + 11, home 1,500,000 + 165,000) and the credit note NK1 (500 + 55).
    void addDocuments()
    {
        addInvoice({.no = "INV1", .posted = true});
        addInvoice({.no = "INV2", .posted = true});
        addValidation("VX", "INV2", 400, 44);
        addInvoice({.no = "INV3", .ppn = 110, .posted = true, .freePpn = true});
        addInvoice({.no = "INV4", .gl = QDate(2026, 3, 20), .posted = true});
        addInvoice({.no = "INV5", .posted = true, .cust = "C2"});
        addInvoice({.no = "INV6", .dpp = 0.3, .ppn = 0, .posted = true});
        addInvoice({.no = "IUSD", .dpp = 100, .ppn = 11, .posted = true, .cur = "USD"});
        exec("update Inv_AR set TotalDPP_IDR=1500000, TotalPPN_IDR=165000, Rate=15000 where NoFaktur='IUSD'");
        addInvoice({.no = "NK1", .dpp = 500, .ppn = 55, .posted = true, .tipe = "R"});
    }
    receivables::ValidationDraft draft(const QList<receivables::ValidationLine>& lines, const QString& number = QString())
    {
        receivables::ValidationDraft d;
        d.number = number;
        d.date = QDate(2026, 3, 10);
        d.custId = "C1";
        d.currency = "IDR";
        d.lines = lines;
        return d;
    }
    QStringList validationRows()
    {
        return testsupport::tableContents(cnn(), {"Inv_Validasi_Piutang", "Inv_Validasi_Piutang_Detail"});
    }
};
