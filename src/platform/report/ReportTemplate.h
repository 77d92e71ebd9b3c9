#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace report {

// A template of a banded report, as read from a ".rpt" file (the format is described in reports/README.md).
// Coordinates and sizes are in millimetres; fonts in points. A template is immutable once loaded and may be
// shared by several opened reports.

// One piece of a text: literal text or a placeholder that is replaced when the text is printed.
struct TextPart {
    enum class Kind {
        Literal,    // `text`
        Field,      // {Name} or {#n}: a field of the row; `slot` indexes the section's field table
        Param,      // {?NAME}: `text` is the parameter name as written
        Page,       // {@page}
        Pages,      // {@pages}
        PrintDate,  // {@date}
        PrintTime,  // {@time}
        Repeated,   // {@repeated}: "1" on a group header printed again at the top of a page, else ""
        Aggregate,  // {@sum(F)}, {@count}, ...
    };
    enum class Function { Sum, Count, Avg, Min, Max, RunSum, RunCount };
    enum class Scope { Default, Report, Page, Group };

    Kind kind = Kind::Literal;
    QString text;
    QString format;  // display format after '|', e.g. "#,##0.00" or "dd-MM-yyyy"
    int slot = -1;   // field slot (Field, and Aggregate with a field)
    Function function = Function::Sum;
    Scope scope = Scope::Default;
    int group = -1;  // group level for Scope::Group
};

struct TextExpr {
    std::vector<TextPart> parts;
    bool isEmpty() const { return parts.empty(); }
};

// A visibility condition: comparisons joined by "and" / "or" ("and" binds tighter). Empty means always.
struct Condition {
    enum class Op { None, Eq, Ne, Lt, Le, Gt, Ge };
    struct Comparison {
        TextExpr left;
        Op op = Op::None;  // None: true when the left side is neither empty nor "0"
        TextExpr right;
    };
    std::vector<std::vector<Comparison>> anyOf;  // or of (and of comparisons)
    bool isAlways() const { return anyOf.empty(); }
};

struct Element {
    enum class Kind { Text, Line, Box, Subreport };
    Kind kind = Kind::Text;
    double x = 0, y = 0, w = 0, h = 0;  // Line: from (x, y) to (x + w, y + h)
    Condition visible;

    // Text
    TextExpr text;
    QFont font;                 // pixel size in the report's internal unit (1/100 mm)
    int alignment = 0;          // Qt::Alignment flags
    bool grow = false;          // wraps within w and makes its band taller when needed

    // Line and Box
    double penWidth = 0.2;      // mm; 0 draws no outline (a box with a fill only)
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor color = Qt::black;   // text colour for texts
    QColor fill;                // invalid: no fill

    // Subreport
    QString subreport;                                   // name as written in the template
    std::vector<std::pair<int, int>> links;              // (slot in the subreport, slot in this section)
    bool printEmpty = false;                             // print headers and footers also without rows
};

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    int group = -1;  // group level of a group header or footer
    double height = 0;
    Condition visible;
    std::vector<Element> elements;
    int line = 0;    // line of the template where the band starts (for messages)
};

struct Group {
    QString name;
    int slot = -1;             // the field whose value change starts a new group
    bool repeatHeader = true;  // print the header again at the top of a page the group runs over onto
    bool newPage = false;      // start each group (but the first) on a new page
};

// The bands and groups of the report itself or of one subreport, with the fields they read.
struct Section {
    QString name;                   // "" for the report itself
    std::vector<Group> groups;      // outermost first
    std::vector<Band> bands;        // in the order of the file; bands of one kind print in that order
    QStringList fieldNames;         // field slots: a name, or "#n" for the n-th column (1-based)
    std::vector<int> fieldColumns;  // per slot: the column position (0-based) for "#n", else -1

    int slotOf(const QString& nameOrPosition);  // adds the slot when new
};

struct Parameter {
    QString name;
    QString defaultValue;
};

class ReportTemplate {
public:
    // Reads a template; on failure returns null and puts "line N: what is wrong" into *error.
    static std::shared_ptr<const ReportTemplate> load(const QString& path, QString* error);
    static std::shared_ptr<const ReportTemplate> parse(const QString& text, QString* error);

    QString title;
    QSizeF paperSize{210, 297};  // portrait width and height in mm
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    QString pageName = QStringLiteral("A4");
    QFont defaultFont;
    std::vector<Parameter> parameters;
    Section main;
    std::vector<Section> subreports;

    QSizeF pageSize() const;  // width and height as printed, orientation applied
    const Parameter* parameter(const QString& name) const;  // without regard to case
    int subreportIndex(const QString& name) const;            // without regard to case; -1 when absent
};

// Internal unit of layout and drawing: 1/100 mm.
constexpr double kUnitsPerMm = 100.0;

}  // namespace report
