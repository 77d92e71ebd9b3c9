#include "documents/pattern/ReturnNoteSave.h"

#include "core/Globals.h"
#include "documents/pattern/DrawnDocuments.h"
#include "documents/pattern/InvoicedDates.h"
#include "documents/pattern/SaveSteps.h"
#include "ledger/JournalNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace returnnote {

QList<clsSystem::NumberTable> series(const char* table, const char* goodsTable)
{
    return {{QLatin1String(table), QStringLiteral("NoFaktur"), QStringLiteral("Tipe"), QStringLiteral("R")},
            {QLatin1String(goodsTable), QStringLiteral("NoFaktur"), QStringLiteral("Tipe"), QStringLiteral("R")}};
}

std::optional<QString> coveringNote(const char* lineTable, const char* coveringLines, const QString& grnNo, const QString& exceptNote)
{
    const auto v = savesteps::value(QStringLiteral("select NoFaktur from %1 where PTID=? and LOID=?%2 and GRNNO=? and GRNTipe='R'"
                                                   " and NoFaktur<>? order by NoFaktur LIMIT 1")
                                        .arg(QLatin1String(lineTable), QLatin1String(coveringLines)),
                                    {sPTID, sLOID, grnNo, savesteps::text(exceptNote)});
    if (!v)
        return std::nullopt;
    return v->toString();
}

namespace {

// Every return of the lines held (in the order of their numbers, as every save holds rows) and checked: a posted
// return of the note's partner and currency that no other note names.
bool holdCoveredReturns(const NoteTables& t, const notetax::Note& note, const QString& number)
{
    const QString sql = QStringLiteral("select NoFaktur from %1 where PTID=? and LOID=? and Tipe='R' and NoFaktur=?"
                                       " and Posted=1 and isnull(%2,'0')='0' and %3=? and Currency_Id=?")
                            .arg(QLatin1String(t.goodsTable), QLatin1String(t.moduleFlag), QLatin1String(t.partnerColumn));
    for (const notetax::Line& l : savesteps::inKeyOrder(note.lines, [](const notetax::Line& l) { return l.grnNo; })) {
        auto held = savesteps::hold(sql, {sPTID, sLOID, l.grnNo, note.partner, note.currency});
        if (!held)
            return false;
        if (held->Eof())
            return savesteps::refuse(QStringLiteral("Retur ") + l.grnNo + QStringLiteral(" tidak ditemukan atau belum diposting...!!!"));
        const std::optional<QString> other = t.coveredBy(l.grnNo, number);
        if (!other)
            return false;  // not known whether another note covers it
        if (!other->isEmpty())
            return savesteps::refuse(QStringLiteral("Retur ") + l.grnNo + QStringLiteral(" sudah dipakai ") + QLatin1String(t.noteWord)
                                     + QLatin1Char(' ') + *other + QStringLiteral("...!!!"));
    }
    oCnn->pause("returns-held");
    return true;
}

}  // namespace

DocumentSave::Result saveNote(const NoteTables& t, NoteToSave& n, bool isNew)
{
    using F = DocumentSave::Field;
    DocumentSave save(QLatin1String(t.table), QStringLiteral("NoFaktur"), QLatin1String(t.prefix));
    save.setKind(QStringLiteral("Tipe"), QStringLiteral("R"));  // the invoices of the side share the tables
    save.setNumberTables(t.series());
    save.setNumberHolders(ledger::journalNumberHolders());  // its journal is keyed by the number alone
    save.addLineTable(QLatin1String(t.lineTable), QStringLiteral("NoFaktur"));
    DocumentSave::Row insert = n.header;
    insert << n.insertOnly << F(QStringLiteral("Posted"), 0);
    save.setHeaderInsert(insert);
    // A changed note is rewritten only while it is unposted.
    save.setHeaderUpdate(n.header, QStringLiteral("Posted=0"));
    for (const notetax::Line& l : n.note.lines)
        save.addLine(QLatin1String(t.lineTable), {F(QStringLiteral("GRNNO"), l.grnNo), F(QStringLiteral("GRNTipe"), QStringLiteral("R")),
                                                  F(QStringLiteral("DPP"), l.dpp), F(QStringLiteral("PPN"), l.ppn),
                                                  F(QStringLiteral("Rate"), l.rate)});
    // The returns its stored lines cover are given the ledger dates of the other notes before the lines go, and
    // those its lines cover now the dates of all, this one's included, once they are written.
    const invoiced::Side billing =
        QLatin1String(t.table) == QLatin1String("Inv_AR") ? invoiced::Side::Receivable : invoiced::Side::Payable;
    save.setFirstStep([&t, isNew, billing](const QString& no) {
        if (!isNew && t.heldAs && !drawn::notHeld(t.heldAs, no))
            return false;
        const invoiced::Statement before = invoiced::leaving(billing, QStringLiteral("R"), no);
        return savesteps::run(before.sql, before.params);
    });
    notetax::Own tax;
    save.setFinalStep([&](const QString& no) {
        tax = n.tax;  // a try drawn again starts from the window's autono
        if (!holdCoveredReturns(t, n.note, no))
            return false;
        bool written = false;
        if (n.refigure) {
            NoteToSave again = n;  // a try drawn again starts from the window's figures
            if (!n.refigure(no, again))
                return false;
            tax.taxRate = again.tax.taxRate;
            written = notetax::replaceOwn(no, tax, again.note);
        } else
            written = notetax::replaceOwn(no, tax, n.note);
        if (!written)
            return false;
        return invoiced::afterSave(billing, QStringLiteral("R"), no);
    });
    QString number = n.number.trimmed();
    if (isNew)
        save.setPreviewPrefix(n.previewPrefix);
    const DocumentSave::Result r = save.save(number, isNew);
    if (r == DocumentSave::Result::Saved) {
        n.number = number;
        n.tax.autono = tax.autono;
    }
    return r;
}

}  // namespace returnnote
