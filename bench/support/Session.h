#pragma once

#include "BenchSupport.h"

#include "core/clsSystem.h"

namespace bench {

// Logs the service object in as the administrator of the benchmark company (setupInfo()): company, location,
// group and user.
void logIn(clsSystem& sys);

// The service object of a benchmark run, installed as oSystem (and taken out again at the end) and logged in
// with logIn(); any message box fails the run (FailingPrompter). What a program sets beyond that (the close
// date, the report folder, the day) it sets itself after this.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    FailingPrompter prompter;
    clsSystem sys;
};

}  // namespace bench
