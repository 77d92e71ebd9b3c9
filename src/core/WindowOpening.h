#pragma once

#include "core/FailureReport.h"

#include <QString>

namespace failure {

// While it lives, a window is being opened (`title`: its caption, "Edit Surat Jalan"): the opening is the work under
// way (a Doing of that name), and a read that fails meanwhile, whichever step of the opening read it, is told as
// the window not opened ("Edit Surat Jalan: data tidak dapat dibaca dari database, jendela tidak dibuka...!!!"),
// for the window stays closed. A lost connection and a server away keep their own words.
class WindowOpening {
public:
    explicit WindowOpening(const QString& title);
    ~WindowOpening();
    WindowOpening(const WindowOpening&) = delete;
    WindowOpening& operator=(const WindowOpening&) = delete;

    // The caption of the window being opened (empty: none), for the wording step.
    static QString current();
    // Whether the failure `shown` (a message in the system's words, with its log reference) is one more of the
    // opening under way: the first failure of an opening is shown, a later one only stays in the log under its
    // reference, for the window stays closed whatever else its reads met. False outside an opening, and for a
    // message that tells no failure.
    static bool toldAlready(const QString& shown);

private:
    QString m_previous;
    bool m_previousTold = false;
    Doing m_doing;
};

}  // namespace failure
