#pragma once

namespace ui {

// The busy mouse pointer. busy() and normal() are the hooks of the service object's Busy and Normal
// (busy twice needs one normal, as the original's pointer setting did); a BusyCursor object shows the
// busy pointer for its lifetime.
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
