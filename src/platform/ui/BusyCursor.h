#pragma once

namespace ui {

// The busy mouse pointer. busy() and normal() are the hooks of the service object's Busy and Normal; they
// set the pointer rather than count, so busy twice needs only one normal. A BusyCursor object shows the
// busy pointer for its lifetime (report::BusyCursor is the same for the report library, which has no
// windowing layer below it).
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    static void busy();
    static void normal();
    static bool isBusy();

private:
    bool m_on = false;
};

}  // namespace ui
