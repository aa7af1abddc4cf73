// What opens JAR files: the shell's answer, the user's choice keys, HKEY_CLASSES_ROOT.
#include "association/default_app.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "association/classes_tree.h"
#include "association/registration.h"
#include "platform/exception.h"
#include "settings/registry_layout.h"

namespace marbloom::association {
namespace {

// The places a user's choice of default app may be kept: key and value, HKEY_CURRENT_USER.
struct ChoiceKey {
  const char* key;
  const char* value;
};
// Where recent Windows 11 builds keep it (the value, or its ProgId subkey)...
constexpr ChoiceKey kLatestChoiceKeys[] = {
    {settings::kUserChoiceLatestKey, settings::kUserChoiceProgId},
    {settings::kUserChoiceLatestProgIdKey, settings::kUserChoiceProgId},
};
// ...and where every build before them kept it.
constexpr ChoiceKey kUserChoiceKeys[] = {{settings::kUserChoiceKey, settings::kUserChoiceProgId}};

// The programs `keys` name, without the empty ones.
template <std::size_t kCount>
std::vector<std::string> ChoicesIn(RegistryStore& store, const ChoiceKey (&keys)[kCount]) {
  std::vector<std::string> choices;
  for (const ChoiceKey& choice : keys) {
    TRegistry user(store);
    if (!user.OpenKeyReadOnly(choice.key)) continue;
    // An answer that cannot be read is no answer.
    if (std::optional<std::string> prog_id = user.ReadTextIfReadable(choice.value); prog_id && !prog_id->empty()) {
      choices.push_back(std::move(*prog_id));
    }
  }
  return choices;
}

// The user's choices. A build that keeps the choice in UserChoiceLatest leaves the older
// UserChoice as it was, so that one counts only when UserChoiceLatest names nothing.
std::vector<std::string> UserChoices(RegistryStore& store) {
  std::vector<std::string> latest = ChoicesIn(store, kLatestChoiceKeys);
  return latest.empty() ? ChoicesIn(store, kUserChoiceKeys) : latest;
}

}  // namespace

JarOpener WhatOpensJarFiles(RegistryStore& store, const CodePage& code_page, DefaultApps& shell) {
  const auto is_this_program = [&](const std::string& program) {
    const std::string upper = code_page.Upper(program);
    return upper == code_page.Upper(settings::kProgId) || upper == code_page.Upper(settings::kApplicationProgId);
  };
  const std::vector<std::string> choices = UserChoices(store);
  std::optional<std::string> answer = shell.CurrentDefault(settings::kJarExtension);
  if (answer && answer->empty()) answer.reset();
  if (answer && !is_this_program(*answer)) return JarOpener::kAnotherProgram;
  for (const std::string& choice : choices) {
    if (!is_this_program(choice)) return JarOpener::kAnotherProgram;
  }
  if (answer || !choices.empty()) return JarOpener::kThisProgram;
  std::optional<std::string> handler;
  try {
    handler = JarHandler(store);
  } catch (const ERegistryException&) {
    // a handler that cannot be read opens nothing the user could see
  }
  if (!handler || handler->empty()) return JarOpener::kNoProgram;
  return is_this_program(*handler) ? JarOpener::kThisProgram : JarOpener::kAnotherProgram;
}

std::string DefaultAppsPage(RegistryStore& store) {
  const std::optional<RootKey> hive = RegisteredIn(store);
  if (!hive) return kDefaultAppsPage;
  const char* const parameter = *hive == RootKey::kCurrentUser ? "registeredAppUser" : "registeredAppMachine";
  return std::string(kDefaultAppsPage) + "?" + parameter + "=" + settings::kRegisteredApplicationName;
}

}  // namespace marbloom::association
