// The inventory of this machine's Java runtimes. This first version lists what the registry's
// installer keys name, ranked by version; vendor, bitness and the other sources follow.
#include "window/java_runtimes.h"

#include <utility>

namespace marbloom {

std::vector<JavaRuntime> FindJavaRuntimes(const RuntimeInventorySearch& search) {
  std::vector<RuntimeCandidate> registered = RegisteredJavaRuntimes(search.registry, search.code_page);
  RankRuntimes(&registered);
  std::vector<JavaRuntime> runtimes;
  for (RuntimeCandidate& candidate : registered) {
    if (!search.accepts(candidate.javaw)) continue;
    JavaRuntime runtime;
    runtime.javaw = std::move(candidate.javaw);
    runtime.feature = candidate.version.empty() ? 0 : candidate.version.front();
    runtime.version = std::move(candidate.version);
    runtimes.push_back(std::move(runtime));
  }
  return runtimes;
}

const JavaRuntime* ReplacementRuntime(const std::vector<JavaRuntime>& runtimes, std::string_view,
                                      const CodePage&) {
  return runtimes.empty() ? nullptr : &runtimes.front();
}

std::string RuntimeDisplayName(const JavaRuntime& runtime, const CodePage& code_page) {
  std::string name = runtime.vendor;
  const auto add = [&name](const std::string& part) {
    if (part.empty()) return;
    if (!name.empty()) name += " ";
    name += part;
  };
  add(runtime.version_text.empty() && runtime.feature ? std::to_string(runtime.feature) : runtime.version_text);
  if (runtime.bits) add(code_page.FromUtf8("(" + std::to_string(runtime.bits) + "ビット)"));
  return name.empty() ? runtime.javaw : name;
}

}  // namespace marbloom
