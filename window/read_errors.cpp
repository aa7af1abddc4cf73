// ReadErrors: a value that fails to read counts as missing; the first failure is kept.
#include "window/read_errors.h"

namespace marbloom {

std::optional<std::string> ReadErrors::Read(TRegistry& registry, const std::string& name) {
  try {
    return registry.ReadString(name);
  } catch (const ERegistryException& error) {
    Keep(error);
    return std::nullopt;
  }
}

std::optional<std::string> ReadErrors::ReadExisting(TRegistry& registry, const std::string& name) {
  try {
    return registry.ReadStringIfExists(name);
  } catch (const ERegistryException& error) {
    Keep(error);
    return std::nullopt;
  }
}

void ReadErrors::Keep(const ERegistryException& error) {
  if (!first_) first_.emplace(error);
}

void ReadErrors::RaiseFirst() const {
  if (first_) throw *first_;
}

}  // namespace marbloom
