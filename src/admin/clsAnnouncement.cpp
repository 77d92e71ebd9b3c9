/*
 * Lists, adds, changes and deletes rows of Inv_Announcement. Each opening method first builds
 * m_query, which selectSql hands out, and then calls the base class's OpenData. GetData copies the
 * current row into the fields, SEQNO among them; an update or a delete finds its row by SEQNO
 * alone, so that must be set first.
 */
#include "admin/clsAnnouncement.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

clsAnnouncement::clsAnnouncement() : MasterData(LayoutTime::AtCreation)
{
    InitListField();
}

void clsAnnouncement::InitListField()
{
    setLayout({{"Tanggal", "Tanggal", 1000, 0, "dd-MM-yyyy"},
               {"Keterangan", "Announcement", 4000, 0, ""},
               {"Operator", "Operator", 1500, 0, ""},
               {"Update Date", "last_mod_date", 1000, 0, "dd-MM-yyyy"}});
}

void clsAnnouncement::OpenData()
{
    m_query = Sql("SELECT * FROM Inv_Announcement WHERE") << scopeCondition() << " AND Tanggal >= ";
    m_query.bind(Periode1) << " AND Tanggal <= ";
    // SeqNo settles the order of announcements of the same day.
    m_query.bind(Periode2) << " ORDER BY Tanggal DESC, SeqNo DESC";
    MasterData::OpenData();
}

void clsAnnouncement::OpenDataLookUp(const QDate& today)
{
    // Dated no earlier than 30 days before today: the date is moved, not the column, so the index serves.
    m_query = Sql("SELECT * FROM Inv_Announcement WHERE Tanggal >= ");
    // For a today of 31 March the bound is 1 March, that day included.
    m_query.bind(today.addDays(-30)) << " ORDER BY Tanggal DESC, SeqNo DESC";
    MasterData::OpenData();
}

std::optional<bool> clsAnnouncement::AnyLookUp(const QDate& today)
{
    // One row is enough for the answer; the date bound has to stay the same as in OpenDataLookUp,
    // or the two disagree.
    const auto rs = oCnn->query(QStringLiteral("SELECT SeqNo FROM Inv_Announcement WHERE Tanggal >= ? ORDER BY Tanggal DESC LIMIT 1"),
                                {today.addDays(-30)});
    if (!rs || !rs->isOpen())
        return std::nullopt;
    return !rs->Eof();
}

void clsAnnouncement::GetData()
{
    QVariant v;
    // A missing or null field leaves the member as it was.
    if (fieldValue(*m_rs, "Tanggal", &v) && v.isValid() && !v.isNull())
        Tanggal = v.toDate();
    readText(*m_rs, "Announcement", Keterangan);
    if (fieldValue(*m_rs, "SeqNo", &v) && v.isValid() && !v.isNull())
        SEQNO = v.toLongLong();
}

void clsAnnouncement::UpdateData(bool bNew)
{
    // The text goes in as typed (only a half of a cut surrogate pair is dropped).
    const QString text = db::Dialect::validText(Keterangan);
    Sql s;
    if (bNew) {
        s << "INSERT INTO Inv_Announcement (PTID, LOID, Tanggal, Announcement, Operator, Last_Mod_Date) VALUES (";
        s.bindList({sPTID, sLOID, Tanggal});
        // The text's placeholder is written by hand, so its value must join params right here,
        // after the three of bindList and before the operator: values are matched to question
        // marks by position.
        s.text += QStringLiteral(",?,");
        s.params << text;
        s.bind(oSystem->userid) << ", getdate())";
    } else {
        s << "UPDATE Inv_Announcement SET Tanggal = ";
        s.bind(Tanggal) << ", Announcement = ?";
        s.params << text;
        s << ", Operator = ";
        s.bind(oSystem->userid) << ", Last_Mod_Date = getdate() WHERE SeqNo = ";
        s.bind(SEQNO);
    }
    execute(s);
}

void clsAnnouncement::DeleteData()
{
    Sql s("DELETE FROM Inv_Announcement WHERE SeqNo = ");
    s.bind(SEQNO);
    if (!oCnn->execute(s.text, s.params))
        oSystem->SayAlert(oCnn->errorText());
}
