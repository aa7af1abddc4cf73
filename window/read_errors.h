// ReadErrors: reading on past a registry value that cannot be read, for loading the window.
//
// Loading must not stop half way: a window opened with part of the JAR list would, at the next
// OK or Apply, rewrite JarList from that part and delete every entry it had not loaded. So each
// value that fails to read counts as missing (its default, or "not found" while searching for a
// runtime), loading goes on to the end, and only then is the first error raised, to be shown in
// the usual error box.
#pragma once

#include <optional>
#include <string>

#include "platform/exception.h"
#include "platform/registry.h"

namespace marbloom {

class ReadErrors {
 public:
  // The text of the value `name` of the registry object's current key; a missing value reads as
  // "". nullopt when the value cannot be read (the error is kept).
  std::optional<std::string> Read(TRegistry& registry, const std::string& name);
  // The text of the value `name` of the registry object's current key, when the value exists
  // and reads as text; nullopt when it is missing or cannot be read (the error is kept).
  std::optional<std::string> ReadExisting(TRegistry& registry, const std::string& name);
  // Keeps `error` unless an earlier one is kept already.
  void Keep(const ERegistryException& error);
  // Raises the first kept error; returns when there is none.
  void RaiseFirst() const;

 private:
  std::optional<ERegistryException> first_;
};

}  // namespace marbloom
