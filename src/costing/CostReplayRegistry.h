#pragma once

#include "core/Registry.h"

#include <QDate>

#include <functional>
#include <memory>

// The document members that the monthly cost replay calls, by the replay's kind letter:
//   A adjustment (positive lines)      B goods receipt          C sales return       D cancellation of a sale
//   G production output                H production use (positive lines)             M transfer
//   P adjustment (negative lines)      R purchase return        S sale               U production use (negative)
// The library of each document registers its letters at start-up.
//
// A member costs one posted document, given its number, inside the replay's transaction, as posting it would:
// it makes the document's layers or issues its lines and writes its line costs. It shows nothing and never
// begins, commits or rolls back a transaction. It answers false, with the short products in sFIFOErrStock,
// when the document cannot be costed (a batch holds too little up to the document's date); a database failure
// throws costing::DatabaseError (mdlSysFlow.h).
//
// A letter may also have a month form (CostReplayMonthMember): the same costing for a replay that holds the
// month's layers in memory (costing::LayerCache). The replay takes that way when every letter it meets has a
// month form, and goes document by document through the members otherwise. Posting always uses the member.

// The month form of a member. The replay costs its range in parts of whole days (costing::setReplayPartSize):
// for each part it makes one for each letter the part holds, calls load once with the part's days and then cost
// for each document of the letter in the part, in replay order. The part's line costs are written before the
// next part loads, so a load reads the costs earlier parts gave; a document's lines lie within its own date
// (a cancellation's within its cancel date), which is how the work table dates it.
class CostReplayMonthMember {
public:
    virtual ~CostReplayMonthMember() = default;
    // Reads the lines of every document of the letter dated after `after` (and up to `upTo` when valid: the
    // replay's range), in one query or a few.
    virtual void load(const QDate& after, const QDate& upTo) = 0;
    // Costs one document of those, with the result the member would give: layers, issues and give-backs
    // through the engine (which the active costing::LayerCache serves), line costs through
    // LayerCache::updateLine. Line costs that another document of the replay wrote earlier are read through
    // LayerCache::pendingLine first.
    virtual bool cost(const QString& number) = 0;
};

class CostReplayRegistry : public Registry<std::function<bool(const QString& number)>> {
public:
    using Member = std::function<bool(const QString& number)>;
    using MonthForm = std::function<std::unique_ptr<CostReplayMonthMember>()>;

    static CostReplayRegistry& instance();

    // Every letter the replay knows, in the order it replays the kinds of one date.
    static QStringList letters();

    // Registers or replaces the member of a letter; a month form registered before for the letter is dropped,
    // as it would cost the documents of another member.
    void add(const QString& letter, Member member);
    // Removes the member and the month form of a letter.
    void remove(const QString& letter);

    // Registers or replaces the month form of a letter that has its member.
    void addMonthForm(const QString& letter, MonthForm form);
    bool hasMonthForm(const QString& letter) const { return m_monthForms.contains(letter); }
    // A new month form of the letter, or nullptr.
    std::unique_ptr<CostReplayMonthMember> monthMember(const QString& letter) const;

private:
    CostReplayRegistry() = default;
    QHash<QString, MonthForm> m_monthForms;
};
