/*
 * Reads and rewrites the tax headers (Inv_Tax) and lines (Inv_Tax_Detail) that belong to a returns
 * note. A header does not carry the note's number; only its lines do, in DocNo with DocTipe 'R',
 * so each lookup of a note's record goes through the lines. ownRecord yields the source document
 * that sourceRecord then takes to find the goods' tax invoice. readOwn fills the Own that a window
 * edits, and replaceOwn deletes and reinserts from it, keeping its autono where there is one.
 */
#include "documents/pattern/NoteTaxRecord.h"

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/MasterData.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace notetax {

bool ownRecord(const QString& number, const char* documents, const char* lines, const char* sourceColumn, Record& own, QString& source)
{
    // The defaults are set before the query, so a false return still leaves usable values in both
    // outputs.
    own = Record{QString(), oSystem->today(), 1};
    source.clear();
    const QString column = QString::fromLatin1(sourceColumn);
    // Only the first row is read, so the order decides the result: the lowest GRNNO, and within it
    // the lowest source that is not null. The case term puts nulls last explicitly, because
    // databases differ in where they sort them. The left joins keep the note's tax record even
    // when the returned document or its lines are not found.
    auto rs = oCnn->query(QStringLiteral(" select a.TaxNo, a.TaxDate, a.TaxRate, d.") + column + QStringLiteral(" as Source from Inv_Tax a"
                          " inner join Inv_Tax_Detail b on (a.PTID=b.PTID and a.LOID=b.LOID and a.Autono=b.Autono) left join ")
                              + QString::fromLatin1(documents)
                              + QStringLiteral(" c on (c.PTID=b.PTID and c.LOID=b.LOID and c.NoFaktur=b.GRNNO and c.Tipe=b.GRNTipe) left join ")
                              + QString::fromLatin1(lines)
                              + QStringLiteral(" d on (d.PTID=c.PTID and d.LOID=c.LOID and d.NoFaktur=c.NoFaktur and d.Tipe=c.Tipe)"
                                               " where a.PTID=? and a.LOID=? and b.DocNo=? and b.DocTipe='R' order by b.GRNNO, case when d.")
                              + column + QStringLiteral(" is null then 1 else 0 end, d.") + column,
                          {sPTID, sLOID, number});
    // A failed query and a note without a record give the same answer here; readOwn is the one
    // that tells them apart.
    if (!rs || !rs->isOpen() || rs->Eof())
        return false;
    own.taxNo = rs->value(QStringLiteral("TaxNo")).toString();
    const QVariant date = rs->value(QStringLiteral("TaxDate"));
    if (!date.isNull())
        own.taxDate = db::dateOf(date);
    const QVariant rate = rs->value(QStringLiteral("TaxRate"));
    if (!rate.isNull())
        own.rate = rate.toDouble();
    source = rs->value(QStringLiteral("Source")).toString();
    return true;
}

Record sourceRecord(const QString& source, const char* sourceKind)
{
    Record r{QString(), oSystem->today(), 1};
    // With exists, a header having several lines for the source still appears once, and the lowest
    // Autono wins. TaxRate is not read, so the returned rate stays 1.
    auto rs = oCnn->query(QStringLiteral(" select a.TaxNo, a.TaxDate from Inv_Tax a where a.PTID=? and a.LOID=? and exists (select 1 from "
                                         "Inv_Tax_Detail b where b.PTID=a.PTID and b.LOID=a.LOID and b.Autono=a.Autono and b.GRNNO=? "
                                         "and b.GRNTipe=?) order by a.Autono"),
                          {sPTID, sLOID, source, QString::fromLatin1(sourceKind)});
    if (rs && rs->isOpen() && !rs->Eof()) {
        r.taxNo = rs->value(QStringLiteral("TaxNo")).toString();
        const QVariant date = rs->value(QStringLiteral("TaxDate"));
        if (!date.isNull())
            r.taxDate = db::dateOf(date);
    }
    return r;
}

}  // namespace notetax

#include "documents/pattern/SaveSteps.h"

#include <QComboBox>

namespace notetax {

bool readOwn(const QString& number, Own& own, bool* failed)
{
    // Cleared first, so after a false return it is true only for a failed read and false for a
    // note without a record.
    if (failed)
        *failed = false;
    auto rs = oCnn->query(QStringLiteral("select a.Autono, a.TaxNo, a.TaxDate, a.TaxRate, a.TaxJenis, a.TaxTipe, a.TaxForm from Inv_Tax a"
                                         " where a.PTID=? and a.LOID=? and exists (select 1 from Inv_Tax_Detail b where b.PTID=a.PTID"
                                         " and b.LOID=a.LOID and b.Autono=a.Autono and b.DocNo=? and b.DocTipe='R') order by a.Autono"),
                          {sPTID, sLOID, number});
    if (!rs || !rs->isOpen()) {
        if (failed)
            *failed = true;
        return false;
    }
    if (rs->Eof())
        return false;
    own.autono = rs->text(QStringLiteral("Autono"));
    own.taxNo = rs->text(QStringLiteral("TaxNo"));
    // A null date or rate leaves what the caller had in `own`, while the text fields are
    // overwritten in any case.
    const QVariant date = rs->value(QStringLiteral("TaxDate"));
    if (!date.isNull())
        own.taxDate = db::dateOf(date);
    const QVariant rate = rs->value(QStringLiteral("TaxRate"));
    if (!rate.isNull())
        own.taxRate = rate.toDouble();
    own.taxJenis = rs->text(QStringLiteral("TaxJenis"));
    own.taxTipe = rs->text(QStringLiteral("TaxTipe"));
    // Every stored value other than STD, an empty one included, is read as SDH.
    own.taxForm = rs->text(QStringLiteral("TaxForm")) == QLatin1String("STD") ? QStringLiteral("STD") : QStringLiteral("SDH");
    return true;
}

namespace {

// A statement of the save, every text left empty stored as '' (the columns' default), never as NULL.
bool runTax(const QString& sql, const QVariantList& params) { return savesteps::run(sql, savesteps::texts(params)); }

}  // namespace

bool replaceOwn(const QString& number, Own& own, const Note& note)
{
    db::Recordset held;
    // The header numbers must be collected before the lines are deleted, because the lines are the
    // only link from the note to its headers.
    if (!oCnn->fill(QStringLiteral("select distinct Autono from Inv_Tax_Detail where PTID=? and LOID=? and DocTipe='R' and DocNo=?"), held,
                    {sPTID, sLOID, number})) {
        oSystem->SetError(*oCnn);
        return false;
    }
    QStringList autonos;
    for (held.MoveFirst(); !held.Eof(); held.MoveNext())
        autonos << held.value(0).toString();
    // Covers a header that the window knows but no line of the note names any more.
    if (!own.autono.isEmpty() && !autonos.contains(own.autono))
        autonos << own.autono;
    if (!runTax(QStringLiteral("delete from Inv_Tax_Detail where PTID=? and LOID=? and DocTipe='R' and DocNo=?"), {sPTID, sLOID, number}))
        return false;
    // This has to follow the deletion of the lines: a header goes only when no line is left, so
    // one that still has lines of another document survives.
    for (const QString& a : autonos)
        if (!runTax(QStringLiteral("delete from Inv_Tax where PTID=? and LOID=? and Autono=? and Type='R' and not exists"
                                   " (select 1 from Inv_Tax_Detail b where b.PTID=Inv_Tax.PTID and b.LOID=Inv_Tax.LOID"
                                   " and b.Autono=Inv_Tax.Autono)"),
                    {sPTID, sLOID, a}))
            return false;
    // Without VAT the removal above is the whole job, and clearing the autono makes a later save
    // with VAT look for a number afresh.
    if (note.vat <= 0) {
        own.autono.clear();
        return true;
    }
    // The number is kept where possible: first the window's, then the first one the note's lines
    // named, and only then a newly drawn one.
    QString autono = own.autono.isEmpty() && !autonos.isEmpty() ? autonos.first() : own.autono;
    if (autono.isEmpty()) {
        autono = oSystem->GenNoInSave(QStringLiteral("Inv_Tax"), QStringLiteral("Autono"), QString::fromLatin1(note.autonoPrefix));
        if (autono.isEmpty())
            return false;
    }
    if (!runTax(QStringLiteral("insert into Inv_Tax (PTID, LOID, Autono, TaxNo, Type, BP_Id, CurrencyId, GLDate, TaxDate,"
                               " TaxJenis, TaxTipe, TaxRate, TaxForm, CreatedBy, CreatedAt, ModifiedBy, ModifiedAt)"
                               " values (?, ?, ?, ?, 'R', ?, ?, ?, ?, ?, ?, ?, ?, ?, getdate(), ?, getdate())"),
                {sPTID, sLOID, autono, MasterData::value(own.taxNo), note.partner, note.currency, note.glDate, own.taxDate, own.taxJenis, own.taxTipe,
                 own.taxRate, own.taxForm, oSystem->userid, oSystem->userid}))
        return false;
    const QString line = QStringLiteral("insert into Inv_Tax_Detail (PTID, LOID, Autono, GRNNO, GRNTipe, DPP, PPN, Rate, DocNo,"
                                        " DocTipe) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'R')");
    // A note without lines gets one tax line with its own totals and an empty GRNNO and GRNTipe.
    if (note.lines.isEmpty()) {
        if (!runTax(line, {sPTID, sLOID, autono, QString(), QString(), note.amount, note.vat, note.rate, number}))
            return false;
    } else {
        for (const Line& l : note.lines)
            if (!runTax(line, {sPTID, sLOID, autono, l.grnNo, QStringLiteral("R"), l.dpp, l.ppn, l.rate, number}))
                return false;
    }
    // Set only after every insert has succeeded, so a failed one leaves the caller's autono as it
    // was.
    own.autono = autono;
    return true;
}

// "01-Normal" gives "01"; an entry without a "-" is returned whole, trimmed.
QString codeOf(const QString& entry) { return entry.section(QLatin1Char('-'), 0, 0).trimmed(); }

void selectByCode(QComboBox* box, const QString& code, bool keepUnknown)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(code)) {
            box->setCurrentIndex(i);
            return;
        }
    if (keepUnknown)
        box->addItem(code);
    // The added entry is last, so this selects it too. An empty box without `keepUnknown` gets
    // index -1, which means no selection.
    box->setCurrentIndex(box->count() - 1);
}

}  // namespace notetax
