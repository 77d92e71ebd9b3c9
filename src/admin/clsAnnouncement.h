#pragma once

#include "masters/pattern/MasterData.h"

#include <optional>

#include <QDate>

// The announcements of Inv_Announcement: the maintenance list of the login company and location between
// Periode1 and Periode2 (both included), or the after-login list of every company and location dated at
// most 30 days before today, later dates included. Both newest first. A row is edited and deleted by its
// SeqNo, held as a 64-bit number so that it always names the row shown.
class clsAnnouncement : public MasterData {
public:
    clsAnnouncement();

    QDate Periode1, Periode2;
    QDate Tanggal;
    QString Keterangan;
    qint64 SEQNO = 0;

    // The maintenance list (Periode1 .. Periode2, login company and location).
    void OpenData() override;
    // The after-login list as of `today`.
    void OpenDataLookUp(const QDate& today);
    // Whether that list holds an announcement; none when the read failed (the failure counted on the connection).
    static std::optional<bool> AnyLookUp(const QDate& today);
    void GetData() override;
    // Writes Tanggal and Keterangan (as typed) with the operator and the server's time: a new row of the
    // login company and location, or the row SEQNO. Failures stay in the shared error state.
    void UpdateData(bool bNew);
    // Deletes the row SEQNO; a failure is shown at once (an alert with the database's description).
    void DeleteData();

protected:
    Sql selectSql() const override { return m_query; }
    QStringList keyFields() const override { return {QStringLiteral("SeqNo")}; }
    void InitListField() override;

private:
    Sql m_query;
};
