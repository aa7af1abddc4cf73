// CreateMutexA and the last error it leaves behind.
#include "platform/win32/named_mutex.h"

#include <windows.h>

#include "platform/win32/unique_handle.h"

namespace marbloom::win32 {

MutexOutcome CreateProcessWideMutex(const std::string& name) {
  UniqueKernelHandle mutex(::CreateMutexA(nullptr, FALSE, name.c_str()));
  const DWORD error = ::GetLastError();  // read before anything else can change it
  if (!mutex) return MutexOutcome::kFailed;
  if (error == ERROR_ALREADY_EXISTS) return MutexOutcome::kAlreadyExists;  // closed on return
  mutex.release();  // held for the life of the process
  return MutexOutcome::kCreated;
}

}  // namespace marbloom::win32
