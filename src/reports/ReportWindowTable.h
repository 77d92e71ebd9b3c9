#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace reports {

// How the main window opens a report window: the instances it keeps (one per mode; the default instance alone
// for a window without modes) and where the window goes when it loads.
struct Opening {
    enum class Placement { Top, Centred, None };
    QString windowClass;
    QStringList modes;  // empty: the default instance only
    Placement placement = Placement::Top;
    int topTwips = 400;  // for Placement::Top
    bool placeEachShow = false;  // placed again whenever it is shown (not only when it loads)
};

// A parameter that tells the template what the operator may see: `yes` with the right, `no` without it; only in
// the modes listed (all when empty).
struct RightParameter {
    QString parameter;
    QString module;
    int right = 0;
    QString yes, no;
    QStringList modes;
};

// What the print routine sets beyond the window's own parameters: the title lines (TITLE1 the company, TITLE2
// the title; the statement sets neither), the currency line TITLE3 from the currency box (in the modes listed,
// all when empty) and the right parameters.
struct Printing {
    QString windowClass;
    bool titles = true;
    bool currencyTitle = false;
    QStringList currencyModes;
    std::vector<RightParameter> rights;
};

// The rows of both tables, by window class; nullptr for a class not in the table.
const Opening* openingOf(const QString& windowClass);
const Printing* printingOf(const QString& windowClass);
const std::vector<Opening>& openings();

}  // namespace reports
