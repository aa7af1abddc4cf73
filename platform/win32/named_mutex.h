// The named mutex that lets only one settings window run at a time.
#pragma once

#include <string>

namespace marbloom::win32 {

enum class MutexOutcome {
  kCreated,        // this process made it; it is held until the process ends
  kAlreadyExists,  // another process holds it; this process's handle was closed again
  kFailed,         // no handle could be had at all
};

// CreateMutexA with default security, not owned, in the default namespace. A created mutex's
// handle is never closed: the mutex lives exactly as long as this process.
MutexOutcome CreateProcessWideMutex(const std::string& name);

}  // namespace marbloom::win32
