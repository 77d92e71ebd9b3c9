#pragma once

#include "documents/pattern/DocumentData.h"

#include <QDate>

// The release note: lines only, in Inv_Cabut_DO, each repeating the note's number ("do"), date, customer and
// remark; each line hands over a quantity of one held-goods line (Inv_SeqNo = Inv_Titip_DO.Seq_No). A note
// writes no cost layer, no journal and no sale row, and is never posted.
//
// Counter invariant: a held line's QtyDeliver (NULL read as 0) equals the sum of Qty over the release lines
// naming it. The save backs the stored lines out and counts the new ones in inside its one transaction, the
// delete backs them out; a line taking more than its held line still holds is refused whole, with the held
// lines held while the save looks. The sales of the held lines are held too and found posted and not cancelled
// ("Surat Jalan X belum diposting...!!!", drawn::holdSources); while a note names a sale's held line, the sale is
// neither unposted, cancelled, changed nor deleted (drawn::pairs).
//
// Record sets: 0 the notes of month Bulan of year Tahun, one row per note (notes of a customer without a
// customer row are left out), by number; 1 the lines of one note (OpenDataDtl), by sale number and entry.
class clsCabutDO : public DocumentData {
public:
    clsCabutDO();

    int Bulan = 0, Tahun = 0;
    // The list's month as a period, for the list window's pattern (the first and last day of the month).
    QDate Periode1, Periode2;
    // Current note (GetData): number, customer, date and remark. Release notes are never posted.
    QString NoFaktur, CUST_ID, Uraian;
    QDate Tanggal;
    bool Posted = false;

    ui::ColumnLayout ListFields() const { return m_lines; }
    void OpenDataDtl(const QString& number);
    void GetData() override;
    // Gives the quantities of note NoFaktur back to its held lines and deletes its lines, in one transaction;
    // a failure is shown (SayAlert) and nothing changes.
    void DeleteData();
    QString rowCode() const override { return NoFaktur; }

    struct Line {
        QString noFaktur, stockId, unit, wareHouseId;
        qint64 invSeqNo = 0;
        double qty = 0;
    };
    struct Draft {
        QString number;  // empty for a new note: drawn at the save
        QDate date;
        QString custId, keterangan;
        QList<Line> lines;
    };
    // Saves the note in one transaction (see the counter invariant). A new note's number is drawn under the
    // numbering lock (SaveWithNewNumber), the table having no key that refuses a number taken; a stored note
    // keeps its own. False with the reason in the shared error state; "Qty yang mau dicabut Kelebihan...!!!"
    // when a line takes more than its held line holds or names none.
    static bool SaveNote(Draft& draft, bool isNew);
    static const QString kOverRelease;

protected:
    int slotOf(int index) const override { return index == 0 ? 0 : 1; }
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("DO")}; }

private:
    ui::ColumnLayout m_lines;
};

namespace sales {
// The print rows of "CabutDO".
void registerReleaseNoteServices();
}  // namespace sales
