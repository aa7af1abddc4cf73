// CheckSingleInstance: one settings window at a time.
#pragma once

#include <string>

namespace marbloom {

inline constexpr char kSingleInstanceMutexName[] = "MarbloomSingleCheck";

// Returns only when no other settings window holds the named mutex; otherwise (or when the
// mutex cannot be created at all) ends the process silently with exit status -1, through the
// run-time library's normal exit.
void CheckSingleInstance(const std::string& mutex_name);

}  // namespace marbloom
