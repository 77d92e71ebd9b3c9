#include "documents/pattern/DocumentSave.h"

#include "core/Clash.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/SaveSteps.h"
#include "ledger/JournalNumbers.h"
#include "masters/pattern/MasterData.h"
#include "masters/pattern/WriteTransaction.h"
#include "platform/db/Connection.h"

DocumentSave::DocumentSave(const QString& headerTable, const QString& numberField, const QString& prefix)
    : m_header(headerTable), m_numberField(numberField), m_prefix(prefix)
{
}

void DocumentSave::addLineTable(const QString& table, const QString& numberField)
{
    m_lines.append({table, numberField, {}});
}

void DocumentSave::addLine(const QString& table, const Row& values)
{
    for (LineTable& t : m_lines)
        if (t.table.compare(table, Qt::CaseInsensitive) == 0) {
            t.rows.append(values);
            return;
        }
    Q_ASSERT_X(false, "DocumentSave::addLine", "line table not declared");
}

namespace {

// PTID, LOID and the number, and the kind when the tables hold several.
struct Key {
    QString numberField, kindColumn, kindValue;

    QString condition() const
    {
        QString c = QStringLiteral(" where PTID=? and LOID=? and ") + numberField + QStringLiteral("=?");
        if (!kindColumn.isEmpty())
            c += QStringLiteral(" and ") + kindColumn + QStringLiteral("=?");
        return c;
    }
    QVariantList params(const QString& number) const
    {
        QVariantList p{sPTID, sLOID, number};
        if (!kindColumn.isEmpty())
            p << kindValue;
        return p;
    }
    QStringList columns() const
    {
        QStringList c{QStringLiteral("PTID"), QStringLiteral("LOID"), numberField};
        if (!kindColumn.isEmpty())
            c << kindColumn;
        return c;
    }
};

// "insert into T (PTID, LOID, <no>[, <kind>], c1, ...) values (?, ?, ?, ...)" with the values in order.
void insertStatement(const QString& table, const Key& key, const QString& number, const DocumentSave::Row& row,
                     QString* text, QVariantList* params)
{
    QStringList cols = key.columns();
    *params = key.params(number);
    QStringList marks;
    for (qsizetype i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    for (const DocumentSave::Field& f : row) {
        cols << f.column;
        if (f.expression.isEmpty()) {
            marks << QStringLiteral("?");
            *params << MasterData::value(f.value);
        } else {
            marks << f.expression;
        }
    }
    *text = QStringLiteral("insert into ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
            + QStringLiteral(") values (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

}  // namespace

QString DocumentSave::numberInUseText(const QString& number) const
{
    return (m_inUseText.isEmpty() ? ledger::numberInUseText(QStringLiteral("%1")) : m_inUseText).arg(number);
}

bool DocumentSave::numberFree(const QString& number)
{
    QList<clsSystem::NumberTable> tables{{m_header, m_numberField, m_kindColumn, m_kindValue}};
    tables += m_numberTables;
    // A number the program drew from the kind's own series is the kind's; one the operator typed or completed
    // may be any other document's.
    if (m_typedNumber)
        tables += m_holders;
    for (const clsSystem::NumberTable& t : tables) {
        const auto [text, params] = t.countHolding(number);
        sSQL = text;
        const QVariant n = oCnn->scalar(sSQL, params);
        if (!n.isValid()) {
            // A failed look is no free number.
            oSystem->SetError(*oCnn);
            return false;
        }
        if (n.toLongLong() > 0)
            return savesteps::refuse(numberInUseText(number));
    }
    return true;
}

bool DocumentSave::write(const QString& number, bool isNew, bool* stale)
{
    WriteTransaction wt(WriteTransaction::Report::SharedError);
    m_numberRefused = false;
    if (isNew && !numberFree(number))
        return false;
    // A test of two workstations takes the number here, between the look and the insert.
    oCnn->pause("number-checked");
    const auto keyOf = [this](const QString& numberField) { return Key{numberField, m_kindColumn, m_kindValue}; };
    const Key header = keyOf(m_numberField);
    if (!isNew && !m_guard.isEmpty()) {
        // The header held from here to the commit, and its guard tested under that lock before anything changes:
        // a posting or approval that holds it first finishes before this save looks, and one that comes later
        // sees what this save wrote.
        sSQL = QStringLiteral("select ") + m_numberField + QStringLiteral(" from ") + m_header + header.condition()
               + QStringLiteral(" and ") + m_guard + oCnn->dialect().forUpdate();
        const auto held = oCnn->query(sSQL, header.params(number));
        if (!held || !held->isOpen()) {
            oSystem->SetError(*oCnn);
            return false;
        }
        if (held->Eof()) {
            *stale = true;
            return false;  // rolled back when wt goes
        }
    }
    if (m_firstStep && !m_firstStep(number))
        return false;
    for (const LineTable& t : m_lines) {
        const Key k = keyOf(t.numberField);
        if (!wt.run(QStringLiteral("delete from ") + t.table + k.condition(), k.params(number)))
            return false;
    }

    QString text;
    QVariantList params;
    if (isNew) {
        insertStatement(m_header, header, number, m_insert, &text, &params);
        if (!wt.run(text, params)) {
            m_numberRefused = nErrNo == 6248;  // the header's key: the number was taken meanwhile
            return false;
        }
    } else {
        QStringList sets;
        for (const Field& f : m_update) {
            if (f.expression.isEmpty()) {
                sets << f.column + QStringLiteral("=?");
                params << MasterData::value(f.value);
            } else {
                sets << f.column + QStringLiteral("=") + f.expression;
            }
        }
        QString where = header.condition();
        if (!m_guard.isEmpty())
            where += QStringLiteral(" and ") + m_guard;
        params += header.params(number);
        if (!wt.run(QStringLiteral("update ") + m_header + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) + where,
                    params))
            return false;
        if (!m_guard.isEmpty()) {
            // Read after the update: a row that another save has just changed is seen as it now is, and one
            // this update changed keeps meeting the guard.
            sSQL = QStringLiteral("select count(*) from ") + m_header + where;
            const QVariant held = oCnn->scalar(sSQL, header.params(number));
            if (!held.isValid()) {
                oSystem->SetError(*oCnn);
                return false;
            }
            if (held.toInt() == 0) {
                *stale = true;
                return false;  // rolled back when wt goes
            }
        }
    }
    for (const LineTable& t : m_lines) {
        const Key k = keyOf(t.numberField);
        for (const Row& row : t.rows) {
            insertStatement(t.table, k, number, row, &text, &params);
            if (!wt.run(text, params))
                return false;
        }
    }
    if (m_finalStep && !m_finalStep(number))
        return false;
    return wt.commit();
}

bool DocumentSave::insertLine(const QString& table, const QString& number, const Row& values) const
{
    for (const LineTable& t : m_lines)
        if (t.table.compare(table, Qt::CaseInsensitive) == 0) {
            QString text;
            QVariantList params;
            insertStatement(t.table, Key{t.numberField, m_kindColumn, m_kindValue}, number, values, &text, &params);
            return savesteps::run(text, params);
        }
    Q_ASSERT_X(false, "DocumentSave::insertLine", "line table not declared");
    return false;
}

DocumentSave::Row DocumentSave::pricedLine(const QString& stockId, const QVariant& unit, double qty, double price,
                                           std::span<const double> pct, double jlhDisc)
{
    Row r{Field(QStringLiteral("StockId"), stockId), Field(QStringLiteral("Unit"), unit),
          Field(QStringLiteral("Qty"), qty), Field(QStringLiteral("Harga"), price)};
    for (std::size_t i = 0; i < pct.size(); ++i)
        r << Field(QStringLiteral("PctDisc") + (i == 0 ? QString() : QString::number(i + 1)), pct[i]);
    r << Field(QStringLiteral("JlhDisc"), jlhDisc);
    return r;
}

DocumentSave::Result DocumentSave::saveDraft(QString& number, bool isNew)
{
    QString saved = isNew ? QString() : number;
    const Result r = save(saved, isNew);
    if (r == Result::Saved)
        number = saved;
    return r;
}

DocumentSave::Result DocumentSave::save(QString& number, bool isNew)
{
    // A deadlock or a serialization failure means the server gave this save up so that another workstation's
    // could go on: the whole save is tried once more from its beginning (numbering, holds and checks again), and
    // when it meets one again the operator reads it in the system's words, the database's text going to the log.
    // A save inside a caller's transaction leaves that to the caller, whose transaction is given up already.
    const bool ownsTransaction = oCnn->transactionDepth() == 0;
    for (int attempt = 1;; ++attempt) {
        QString tried = number;
        const Result r = saveOnce(tried, isNew);
        const bool retryable = r == Result::Failed && ownsTransaction && oCnn->transactionMetRetryable();
        if (!retryable) {
            if (r == Result::Saved)
                number = tried;
            return r;
        }
        if (attempt == kTries) {
            const QString name = number.trimmed().isEmpty() ? QStringLiteral("Dokumen ini") : QStringLiteral("Dokumen ") + number.trimmed();
            sErrMsg = clash::operatorText(name, sErrMsg.isEmpty() ? oCnn->errorText() : sErrMsg, true);
            if (nErrNo == 0)
                nErrNo = 1;
            return r;
        }
        oCnn->pause("save-retry");
    }
}

DocumentSave::Result DocumentSave::saveOnce(QString& number, bool isNew)
{
    bool stale = false;
    bool ok;
    if (isNew) {
        QString drawn = number.trimmed();  // a number the operator typed is kept; empty draws one
        // Inside an outer numbering (a delivery's preview) a key refusal is that numbering's to draw again on.
        const bool typed = !drawn.isEmpty() && m_previewPrefix.isEmpty() && oCnn->transactionDepth() == 0;
        m_typedNumber = !drawn.isEmpty();
        if (!m_previewPrefix.isEmpty() && !drawn.isEmpty())
            ok = oSystem->SaveWithPreviewNumber(m_header, m_numberField, m_previewPrefix, drawn,
                                                [&](const QString& no) { return write(no, true, &stale); });
        else if (!m_numberTables.isEmpty())
            ok = oSystem->SaveWithNewNumber(m_numberTables, m_prefix, drawn,
                                            [&](const QString& no) { return write(no, true, &stale); });
        else
            ok = oSystem->SaveWithNewNumber(m_header, m_numberField, m_prefix, drawn,
                                            [&](const QString& no) { return write(no, true, &stale); });
        if (ok)
            number = drawn;
        else if (typed && m_numberRefused && nErrNo == 6248)
            savesteps::refuse(numberInUseText(drawn));  // taken meanwhile: told as a number in use
    } else {
        nErrNo = 0;
        ok = write(number, false, &stale);
    }
    if (stale)
        return Result::Stale;
    return ok ? Result::Saved : Result::Failed;
}

DocumentSave::Row GoodsHeader::row(const DocumentSave::Row& more) const
{
    using F = DocumentSave::Field;
    DocumentSave::Row r{F(QStringLiteral("TglFaktur"), date), F(partnerColumn, partner), F(QStringLiteral("Currency_Id"), currency),
                        F(QStringLiteral("Rate"), rate), F(QStringLiteral("SendTo"), sendTo), F(QStringLiteral("Terms"), terms),
                        F(QStringLiteral("DueDate"), dueDate.isValid() ? QVariant(dueDate) : QVariant()),
                        F(QStringLiteral("JlhFaktur"), amount), F(QStringLiteral("PCTPPN"), pctPPN),
                        F(QStringLiteral("PCTDISC"), pctDisc), F(QStringLiteral("JlhDisc"), jlhDisc),
                        F(QStringLiteral("Keterangan"), keterangan)};
    r << more << F(QStringLiteral("Operator"), oSystem->userid) << F::expr(QStringLiteral("Last_Mod_Date"), stamp);
    return r;
}

DocumentSave GoodsHeader::saver(const QString& table, const QString& kind, const QString& prefix, const QStringList& lineTables)
{
    DocumentSave save(table, QStringLiteral("NoFaktur"), prefix);
    save.setKind(QStringLiteral("Tipe"), kind);
    save.setNumberHolders(ledger::journalNumberHolders());
    for (const QString& lines : lineTables)
        save.addLineTable(lines, QStringLiteral("NoFaktur"));
    return save;
}
