#pragma once

#include "costing/PostResult.h"
#include "documents/pattern/DocumentData.h"
#include "masters/pattern/ApprovalGuard.h"
#include "service/ServiceKind.h"

#include <QDate>

// The record class of the service documents, one class set up per kind (ServiceKind): the intake receipt
// (clsServiceTT), the diagnosis (clsService), the work order (clsSPKS) and the service result (clsHS).
//
// Record sets (DataSource index): 0 the header list, 1 the lines of one document (OpenDataDtl).
//   OpenData        the documents of the kind dated Periode1..Periode2 of the customer ID (empty: all), newest
//                   number first
//   OpenDataLookUp  the picker: posted, open documents that the next document of the chain does not name yet
//                   (the diagnosis by LookTipe: "2" no work order, any other no sales quotation; and only of
//                   the customer VENDOR_ID when that is set), lowest number first
//   FindData        one document by number and kind, of the customer given (empty: any), in any state; read
//                   into the header set, which is closed afterwards (a list loaded before is gone)
// Every read reaches the customer and the item through the chain's inner joins (ServiceKind): a document whose
// intake receipt, earlier document or partner row is missing is read nowhere.
//
// Writing members, each one transaction, each failure shown (SayAlert) and nothing written:
//   DeleteData   lines and header, only while the document is unposted and no later document names it
//   Post         the range Post_Date1..2 / Post_Faktur1..2: posting takes the unposted (and, for the kinds
//                with approval, approved) documents; unposting the posted ones, passing over one a later
//                document of the chain names (an intake a diagnosis, a diagnosis a work order or a sales
//                quotation, a work order a result). A document's save holds the earlier one it draws on and
//                finds it posted, a diagnosis not cancelled (drawn::holdSources on ServiceKind::drawsOn); so do
//                a posting run (each document refused naming its earlier one), the print's posting and an
//                approval. A document a later one names is not saved again or deleted (drawn::notHeld)
//   UpdatePrint  posts the document after a real print, whatever its approval
//   Approve      writes or withdraws Approve_By while the document is still as the approver saw it
class ServiceRecord : public DocumentData {
public:
    explicit ServiceRecord(const ServiceKind& kind);

    const ServiceKind& kind() const { return m_kind; }

    // List filter
    QDate Periode1, Periode2;
    QString ID;
    // Posting range
    QString Post_Faktur1, Post_Faktur2;
    QDate Post_Date1, Post_Date2;

    // The current document
    QString NoFaktur;
    QDate Tanggal, EstDate;
    bool Posted = false;
    QString TandaTerima;  // the earlier document's number (ServiceNo)
    QString NamaBarang, Contact, TEKNISI, Vendor_Name, VENDOR_ID, Uraian, Tipe;
    QString ApproveBy;    // kinds with approval: empty while not approved

    // The line layout of the entry window's grid (none for the intake receipt).
    ui::ColumnLayout ListFields() const { return m_lines; }

    void OpenDataDtl(const QString& number);
    void GetData() override;
    // One document by number, kind and customer (empty: any); the properties cleared when there is none.
    bool FindData(const QVariant& xFind, const QString& xTipe, const QString& xId);
    void DeleteData();
    costing::PostResult Post(bool xPost);
    // True when the mark was written (false after a refusal or a failure, told).
    bool UpdatePrint();
    // Approves (true) or withdraws the approval of the document NoFaktur while it is still as `seen`
    // (approvalSeen of the row the approver looked at): its stamp of last change, approver, posted flag and
    // the quantity of its lines; one saved, posted or approved on another workstation since answers Stale.
    ApprovalGuard::Result Approve(bool approve, const QString& seen);
    QString approvalSeen() const { return m_seen; }
    static QString approvalState(const db::Recordset& rs);

    // Whether a later document of the chain names the document NoFaktur; *ok false when that could not be read
    // (the failure in the shared error state).
    bool namedByNext(bool* ok) const;
    // How the operator's messages name the document NoFaktur.
    QString documentName() const { return QString::fromLatin1(m_kind.name) + QLatin1Char(' ') + NoFaktur; }

    QString rowCode() const override { return NoFaktur; }

    // The picker kind the diagnosis's look-up reads ("2" work order, other: sales quotation).
    QString LookTipe;

protected:
    Sql selectSql() const override;
    QString documentKind() const override { return Tipe; }
    int slotOf(int index) const override { return index == 0 ? 0 : 1; }
    QStringList keyFields() const override { return {QString::fromLatin1(m_kind.numberField)}; }

    // " a.PTID=? and a.LOID=?" and, for a kind with Tipe, " and a.Tipe=?".
    Sql kindCondition(const QString& alias) const;
    // " not exists (...)" over a naming of the document aliased a.
    QString notNamed(const ServiceKind::Naming& n) const;
    // The line layout: the diagnosis's with its price and surcharge, a work order's and a result's without.
    static ui::ColumnLayout lineLayout(bool prices);
    // Clears the properties of a document that was not found.
    virtual void clearRecord();

    ui::ColumnLayout m_lines;

private:
    // " and Tipe='<kind>'" for a kind with Tipe, else empty.
    QString kindLiteral() const;
    // Inside `wt`, for a kind drawing on an earlier document: the earlier one its stored row names held and found
    // posted (a diagnosis not cancelled). True when it is, or the kind draws on nothing; else false with `wt`
    // given up, either with the refusal "<document>" + `refused` + the source's refusal or with the failed read.
    bool sourcesStillPosted(WriteTransaction& wt, const QString& refused) const;
    // The lines' quantity as a column JlhQty of a select over the kind's table aliased a (none without lines).
    QString lineQuantity() const;

    const ServiceKind& m_kind;
    QString m_seen;  // approvalState of the row GetData read
};
