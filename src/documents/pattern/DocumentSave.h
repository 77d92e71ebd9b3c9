#pragma once

#include "core/clsSystem.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <span>

// One save of a document: its lines deleted, its header inserted or updated, its lines inserted, all in one
// transaction (WriteTransaction, failures in the shared error state for the window's IsError). Every value is
// bound; only column names and the program's own expressions ("getdate()") stand in the text.
//
// A new document takes its number from clsSystem::SaveWithNewNumber: drawn inside the transaction under the
// numbering lock, and drawn again when the key still refuses it; the number the window showed before is only
// a preview. A changed document is saved once under its own number.
//
// The header update of a changed document may carry a guard (a condition the stored row must still meet,
// such as "not approved"). The save then first holds the header row (Dialect::forUpdate) and tests the guard
// under that lock, before it deletes a line; when the row fails the guard then or after the update (someone
// posted or approved it since the window loaded it), nothing is written: the transaction is rolled back and
// save() answers Stale.
//
// Every statement names the login company and location and the document's number; PTID, LOID and the number
// column are added to every insert. Where the header and line tables hold several kinds of document told apart
// by a kind column (receipts and purchase returns in Inv_Pembelian by Tipe), setKind names it: the header
// update, its guard read, the line deletes and every insert then carry the kind too, so a save never touches
// another kind's document of the same number.
class DocumentSave {
public:
    struct Field {
        QString column;
        QVariant value;
        QString expression;  // program text written in place of a bound value (server time), when not empty

        Field(const QString& c, const QVariant& v) : column(c), value(v) {}
        static Field expr(const QString& c, const QString& text)
        {
            Field f(c, QVariant());
            f.expression = text;
            return f;
        }
    };
    using Row = QList<Field>;

    enum class Result { Saved, Failed, Stale };

    // The header table, its number column and the prefix its numbers are drawn with.
    DocumentSave(const QString& headerTable, const QString& numberField, const QString& prefix);

    // The kind column and this document's value in it, shared by the header and every line table.
    void setKind(const QString& column, const QString& value)
    {
        m_kindColumn = column;
        m_kindValue = value;
    }
    // A table of lines: deleted before the header is written (in the order added) and refilled after it.
    void addLineTable(const QString& table, const QString& numberField);
    void setHeaderInsert(const Row& columns) { m_insert = columns; }
    // `guard`: program text over the header's columns that a changed header must still meet.
    void setHeaderUpdate(const Row& columns, const QString& guard = QString())
    {
        m_update = columns;
        m_guard = guard;
    }
    // A priced goods line's columns: product, unit, quantity, price, the cascaded percents (PctDisc, PctDisc2 ..)
    // and the discount amount; a document adds its own columns after them.
    static Row pricedLine(const QString& stockId, const QVariant& unit, double qty, double price,
                          std::span<const double> pct, double jlhDisc);
    // A line of a table added with addLineTable, inserted in the order given.
    void addLine(const QString& table, const Row& values);
    // A line of a table added with addLineTable inserted at once, for a step inside the save's transaction
    // whose lines are known only there (priced under a hold the step takes); false after a failure, recorded in
    // the shared error state.
    bool insertLine(const QString& table, const QString& number, const Row& values) const;
    // A first step inside the save's transaction, after the guard and before the lines are deleted (counters
    // that the stored lines keep on the lines they name are backed out here); false fails the save. It gets
    // the number saved under.
    void setFirstStep(std::function<bool(const QString& number)> step) { m_firstStep = std::move(step); }
    // A last step inside the save's transaction, after the lines (the state recompute of the documents the
    // lines name); false fails the save, which is then rolled back whole. It gets the number saved under.
    void setFinalStep(std::function<bool(const QString& number)> step) { m_finalStep = std::move(step); }
    // The number of a new document is a preview "G" or F5 drew with GenAuto for `prefix`: kept while free,
    // drawn again under the numbering lock when another workstation took it (clsSystem::SaveWithPreviewNumber).
    void setPreviewPrefix(const QString& prefix) { m_previewPrefix = prefix; }
    // The number series of a new document spans these tables (the header table among them): the number is
    // drawn free in all of them, under the series' one lock (clsSystem::SaveWithNewNumber over tables).
    void setNumberTables(const QList<clsSystem::NumberTable>& tables) { m_numberTables = tables; }
    // Where else a number typed for a new document must be free besides its header table: the other documents
    // whose journals share the key of this one's (ledger::journalNumberHolders).
    void setNumberHolders(const QList<clsSystem::NumberTable>& tables) { m_holders = tables; }
    // The refusal of a number in use, `%1` standing for the number; "No Faktur %1 sudah ada...!!!" unless set.
    void setNumberInUseText(const QString& text) { m_inUseText = text; }

    // Saves. `number`: the document's own for a changed document. For a new one, empty to draw the next number
    // (it then holds the number drawn), or a number the operator typed, saved as it is.
    //
    // A new document's number is looked for first, inside the save's transaction and before anything is
    // written, in its header table (its kind) and its series' tables, and a number typed or completed (not
    // drawn here from the kind's own series) in the declared holders too: one in use fails the save with the
    // number-in-use text in the shared error state (nErrNo -1), nothing written. A typed number that the key
    // refuses at the header insert (another kind of the table holds it, or another workstation took it between
    // that look and the insert: the pause point "number-checked") is told with the same text, unless an outer
    // numbering that draws again on it (SaveWithPreviewNumber) runs the save.
    //
    // A try the server gave up over a deadlock or a serialization failure with another workstation is tried once
    // more; the second such failure is told as a clash (core/Clash.h) naming the document, in sErrMsg.
    Result save(QString& number, bool isNew);
    // Saves a draft carrying `number`: a new document under a number drawn (the draft's ignored), a changed one
    // under its own; once saved, `number` holds the number saved under.
    Result saveDraft(QString& number, bool isNew);
    static constexpr int kTries = 2;

    // The number-in-use text for `number`.
    QString numberInUseText(const QString& number) const;

private:
    Result saveOnce(QString& number, bool isNew);
    bool write(const QString& number, bool isNew, bool* stale);
    // True when `number` is free in the header table and the holders; false with the refusal or the failed
    // read in the shared error state.
    bool numberFree(const QString& number);

    struct LineTable {
        QString table, numberField;
        QList<Row> rows;
    };
    QString m_header, m_numberField, m_prefix;
    QString m_kindColumn, m_kindValue;
    QList<LineTable> m_lines;
    Row m_insert, m_update;
    QString m_guard;
    QString m_previewPrefix;
    QList<clsSystem::NumberTable> m_numberTables;
    QList<clsSystem::NumberTable> m_holders;
    QString m_inUseText;
    bool m_numberRefused = false;  // the last write's header insert was refused by its key
    bool m_typedNumber = false;    // the new document's number was typed or completed, not drawn here
    std::function<bool(const QString&)> m_firstStep;
    std::function<bool(const QString&)> m_finalStep;
};

// The header columns every document of the goods tables (receipts and purchase returns in Inv_Pembelian,
// deliveries and sales returns in Inv_Penjualan) writes alike at its save.
struct GoodsHeader {
    QDate date;
    QString partnerColumn, partner, currency;
    double rate = 1;
    QString sendTo;
    int terms = 0;
    QDate dueDate;  // invalid: NULL
    double amount = 0, pctPPN = 0, pctDisc = 0, jlhDisc = 0;
    QString keterangan;
    QString stamp = QStringLiteral("getdate()");  // the server's clock as the time of change
    // The columns: date, partner, currency, rate, send-to, terms, due date, amount (JlhFaktur), VAT percent,
    // discount percent and amount, remark, then `more`, the operator and the time of change.
    DocumentSave::Row row(const DocumentSave::Row& more) const;

    // The save of a goods document of kind `kind` in `table`, whose other kinds share it and its `lineTables`
    // (keyed by NoFaktur), numbered with `prefix`; its journal is keyed by the number alone, so a typed number
    // must be free among the journals' holders too.
    static DocumentSave saver(const QString& table, const QString& kind, const QString& prefix, const QStringList& lineTables);
};

