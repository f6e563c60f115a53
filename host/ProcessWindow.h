#pragma once

#include <cstdint>

// The window of another process of this program on the same desktop.
namespace host {

// Brings the top-level window of that process forward, as a taskbar would
// (un-minimised and given the focus where the window manager allows). False
// when there is no desktop, no such window, or the process is 0.
bool fRaiseWindowOf(int64_t process);

}  // namespace host
