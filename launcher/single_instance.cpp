// CheckSingleInstance on the platform's named mutex.
#include "launcher/single_instance.h"

#include <cstdlib>

#include "platform/win32/named_mutex.h"

namespace marbloom {

void CheckSingleInstance(const std::string& mutex_name) {
  if (win32::CreateProcessWideMutex(mutex_name) != win32::MutexOutcome::kCreated) {
    std::exit(-1);
  }
}

}  // namespace marbloom
