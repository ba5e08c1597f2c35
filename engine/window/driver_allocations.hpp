#pragma once
// The display's libraries keep some of what they allocate until the process
// ends: the window system's records of a window made, the software
// renderer's compiled shader variants made at a draw call. The leak checker's
// quick stack walk cannot follow them into those libraries to match them to a
// suppression, so while one of these lives it is told to look away. It wraps
// calls into those libraries only, never our own bookkeeping.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

class DriverAllocations {
public:
    DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace engine
