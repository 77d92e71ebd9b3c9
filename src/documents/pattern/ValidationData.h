#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentData.h"
#include "documents/pattern/SettledFlags.h"

#include <QDate>

// The data class of a validation: one partner's documents settled against each other in one currency, a header
// table with its lines (PayNo, SeqNo in insert order; Amount and PPN signed, TotalDPP_IDR and TotalPPN_IDR their
// home-currency amounts) that the finance side pays under the validation's number. The receivable and the
// payable validation differ only in their tables, partner and rules; this class lists, finds, deletes, posts
// and reports them, and tells whether the finance side has taken one over.
//
// Record sets (DataSource index): 0 the main set - the list of a period (OpenData) or the report rows
// (OpenReportData), whichever ran last; 1 the lines of one validation (OpenDataDtl); any other index a third set
// that nothing opens. FindData reads into a set of its own, so a list bound to the main set keeps its rows.
//
// The list's Jumlah is the net of the lines (Amount + PPN; empty for a validation without lines), JumlahIDR its
// home-currency net; Bayar the cash the finance side's notes booked against the validation's number
// (Σ |debet − kredit|, 0 without notes).
class ValidationData : public DocumentData {
public:
    // What tells one validation from the other.
    struct Names {
        const char* header;         // the header table
        const char* lines;          // its lines
        const char* partnerColumn;  // the partner's column in the header and in the partner and documents tables
        const char* partnerTable;   // the partner register (its name column is partnerName)
        const char* partnerName;
        const char* takenOver;      // the view of the lines the finance side has taken over (PayNo, Amount)
        const char* documents;      // the view of the settled documents the report reads (NoFaktur, Tipe, ...)
        const char* validations;    // the view of the lines the finance side holds, for the report (v_Validasi_..)
        // What else tells a validation the finance side has taken over (on alias a of `takenOver`; " and ..." or "").
        const char* takenOverCondition;
        // The lines' home-currency tax base and VAT: their captions and their kind ("" shown, "2" hidden).
        const char* homeDpp;
        const char* homePpn;
        const char* homeKind;
        // The documents whose settled flag the validations keep (settledflag; none when `documents` is empty).
        settledflag::Tables settles{};
    };

    explicit ValidationData(const Names& names);
    ~ValidationData() override;

    // List filter: validation dates (both included) and partner (empty: every partner).
    QDate Periode1, Periode2;
    QString ID;
    // Posting range: validation dates and numbers (compared as text).
    QDate Post_Date1, Post_Date2;
    QString Post_Faktur1, Post_Faktur2;
    // Report filters: R_Tipe "1" by invoice date, "2" by validation date.
    QDate R_Date1, R_Date2;
    QString R_Tipe, R_Currency;

    // The validation held.
    QString NoFaktur, Uraian, CurrencyId;
    QDate Tanggal;
    double Kurs = 1, JUMLAH = 0;
    bool Posted = false;
    // Held for callers only; no query fills them.
    QString Alamat, KOTA, PROPINSI, NEGARA, Tipe, D_NOFAKTUR;
    int D_Nourut = 0, Bulan = 0, Tahun = 0;
    double D_JUMLAH = 0;

    ui::ColumnLayout ListFields() const { return m_lines; }
    ui::ColumnLayout ListFieldss() const { return {}; }

    // The lines of validation `number`, in the order they were written, into set 1.
    void OpenDataDtl(const QString& number);
    void GetData() override;
    // The validation `number` into the members; not found: texts empty, Tanggal today, Kurs 1, Posted false
    // (JUMLAH keeps its value).
    bool FindData(const QString& number);
    // Deletes validation NoFaktur with its lines (and what deleteSteps adds) in one transaction, unless it is
    // posted or the finance side has taken it over meanwhile (held and re-read inside the transaction): then
    // nothing changes, the operator is told why and the answer is false. A database failure is shown
    // (SayAlert); nothing changes then either.
    bool DeleteData();
    // Sets (true) or clears the posted flag of the validations of the posting range that postCondition lets
    // through, and writes or removes what postJournals books for them; nothing else changes. The validations are
    // selected again under their lock. A failure is shown and leaves every flag and journal as it was.
    costing::PostResult Post(bool xPost);
    // Posted documents of R_Currency and the partner range (partnerRange; an empty bound leaves that side open)
    // with the validated amounts the finance side holds and the cash notes of each validation, into the main set.
    void OpenReportData();

    QString rowCode() const override { return NoFaktur; }

protected:
    // True when the finance side has taken validation `number` over: a line of it in the taken-over view
    // settles a non-zero amount, and the names' takenOverCondition holds. A failed read is left in the shared
    // error state and answers false.
    static bool takenOverBy(const Names& names, const QString& number);
    bool isTakenOver(const QString& number) const { return takenOverBy(m_names, number); }
    // What the operator is told of a validation the finance side has taken over.
    virtual QString takenOverText() const = 0;
    // The members the partner's column and name are read into (bindPartner, in the constructor); readPartner
    // reads them of the current row, clearPartner empties them for a row not found.
    void bindPartner(QString& id, QString& name)
    {
        m_partnerId = &id;
        m_partnerName = &name;
    }
    virtual void readPartner(const db::Recordset& rs);
    virtual void clearPartner();
    // What the posting run selects beyond the range and the state (alias a; " and ..."), by direction.
    virtual QString postCondition(bool xPost) const
    {
        Q_UNUSED(xPost);
        return QString();
    }
    // The journals of the validations `part` as the posting (xPost) or the unposting leaves them, inside its
    // transaction: an unposted validation books nothing, a posted one what its save books. Throws on a failure
    // (costing::DatabaseError or a journal builder's error). Nothing by default: the side books no journal.
    virtual void postJournals(const QStringList& part, bool xPost)
    {
        Q_UNUSED(part);
        Q_UNUSED(xPost);
    }
    // Steps of the delete inside its transaction after the lines and header went; false after a failure.
    virtual bool deleteSteps() { return true; }
    // The report's partner range (low, high) and its name column (alias a of the documents view).
    virtual std::pair<QString, QString> partnerRange() const = 0;
    virtual QString reportPartnerName() const;

    int slotOf(int index) const override { return index == 0 ? 0 : index == 1 ? 1 : 2; }
    Sql selectSql() const override;
    QStringList keyFields() const override { return {QStringLiteral("PayNo")}; }

    // The list's columns: number, date, the partner (under `partnerCaption`), currency, rate, net and cash paid,
    // `more`, then posted, remark, operator and last change, and `last`.
    ui::ColumnLayout listLayout(const char* partnerCaption, std::initializer_list<Column> more = {},
                                std::initializer_list<Column> last = {}) const;
    // The line layout: number, kind, document, its picker button, tax base, VAT, remark, and the home-currency
    // tax base and VAT under the validation's own captions and kind.
    static ui::ColumnLayout lineLayout(const char* homeDpp, const char* homePpn, const char* homeKind);

    const Names m_names;
    ui::ColumnLayout m_lines;  // the line layout (lineLayout of the names' home-currency captions)

private:
    QString* m_partnerId = nullptr;
    QString* m_partnerName = nullptr;
    QString tableName(const char* name) const { return QString::fromLatin1(name); }
    QString netColumns() const;
    void readHeader(const db::Recordset& rs);
    void clearHeader();
};
