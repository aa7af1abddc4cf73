// Key paths with code page 932 names: random names (heavy with double-byte characters whose
// second byte is 0x5C, the backslash's code, or 0x7C) are created, written, read, listed and
// deleted through the registry object on the in-memory registry, next to a model of what the
// list must hold. Every name comes back byte for byte, its value is its own, and no operation
// touches another key or the list itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <map>
#include <string>
#include <vector>

#include "platform/code_page_models.h"
#include "platform/memory_registry.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace marbloom;

constexpr char kListPath[] = "Software\\Ostrivel\\Marbloom\\JarList";

// One character of a name: mostly double-byte ones with awkward second bytes, some letters in
// either case (names match without regard to case), dots and half-width katakana.
std::string NextCharacter(FuzzedDataProvider& data) {
  static const unsigned char kAwkwardTrail[] = {0x5C, 0x7C, 0x40, 0x61, 0x80, 0xFC};
  switch (data.ConsumeIntegralInRange(0, 5)) {
    case 0:
    case 1: {
      const unsigned char lead = data.ConsumeBool() ? data.ConsumeIntegralInRange(0x81, 0x9F)
                                                    : data.ConsumeIntegralInRange(0xE0, 0xFC);
      const unsigned char trail = data.ConsumeBool() ? data.PickValueInArray(kAwkwardTrail)
                                                     : data.ConsumeIntegralInRange(0x40, 0xFC);
      return {static_cast<char>(lead), static_cast<char>(trail)};
    }
    case 2: return std::string(1, static_cast<char>(data.ConsumeIntegralInRange('a', 'z')));
    case 3: return std::string(1, static_cast<char>(data.ConsumeIntegralInRange('A', 'Z')));
    case 4: return ".";
    default: return std::string(1, static_cast<char>(data.ConsumeIntegralInRange(0xA1, 0xDF)));
  }
}

// A name of whole characters, with no backslash of its own: the kind of name a JAR entry has.
std::string NextName(FuzzedDataProvider& data) {
  std::string name;
  const int length = data.ConsumeIntegralInRange(1, 6);
  for (int i = 0; i < length; ++i) name += NextCharacter(data);
  // Now and then a long name, so that the path is opened in stretches.
  if (data.ConsumeIntegralInRange(0, 7) == 0) {
    while (name.size() < 230) name += NextCharacter(data);
  }
  return name;
}

struct Entry {
  std::string name;   // as first created
  std::string value;  // the entry's one value
  bool inner = false; // whether it has a subkey of its own
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const CodePage& code_page = Cp932Model();
  MemoryRegistry registry(code_page);
  std::map<std::string, Entry> model;  // by upper-cased name: the registry's order
  const std::string list = std::string("\\") + kListPath;
  // A set of names, so that later steps meet names already used, in other letter cases too.
  std::vector<std::string> names;
  for (int i = data.ConsumeIntegralInRange(1, 6); i > 0; --i) names.push_back(NextName(data));

  while (data.remaining_bytes() > 0) {
    std::string name = names[data.ConsumeIntegralInRange<size_t>(0, names.size() - 1)];
    if (data.ConsumeBool()) name = code_page.Upper(name);
    const std::string upper = code_page.Upper(name);
    const auto found = model.find(upper);
    TRegistry reg(registry);
    switch (data.ConsumeIntegralInRange(0, 3)) {
      case 0: {  // create and write
        // A text value ends at its first NUL.
        std::string value = data.ConsumeRandomLengthString(16);
        value = value.substr(0, value.find('\0'));
        FUZZ_CHECK(reg.OpenKey(list + "\\" + name, true));
        reg.WriteString("ClassName", value);
        Entry& entry = model[upper];
        if (entry.name.empty()) entry.name = name;
        entry.value = value;
        if (data.ConsumeBool()) {
          FUZZ_CHECK(reg.OpenKey("Inner", true));  // relative to the entry
          reg.WriteString("Depth", "2");
          entry.inner = true;
        }
        break;
      }
      case 1: {  // read, from the list's key or from the root
        const bool relative = data.ConsumeBool();
        if (relative && !reg.OpenKeyReadOnly(list)) {
          FUZZ_CHECK(model.empty());
          break;
        }
        const bool opened = reg.OpenKeyReadOnly(relative ? name : list + "\\" + name);
        FUZZ_CHECK(opened == (found != model.end()));
        if (opened) FUZZ_CHECK(reg.ReadString("ClassName") == found->second.value);
        break;
      }
      case 2: {  // delete
        FUZZ_CHECK(reg.DeleteKey(list + "\\" + name) == (found != model.end()));
        if (found != model.end()) model.erase(found);
        break;
      }
      default: {  // list
        std::vector<std::string> listed;
        if (reg.OpenKeyReadOnly(list)) reg.GetKeyNames(&listed);
        std::vector<std::string> expected;
        for (const auto& [key, entry] : model) expected.push_back(entry.name);
        FUZZ_CHECK(listed == expected);
        break;
      }
    }
    // Nothing lands beside the entries: the list holds no values, no key has appeared or gone
    // but the ones the model knows, and each entry holds exactly what was written to it.
    FUZZ_CHECK(registry.ValueNames(RootKey::kCurrentUser, kListPath).empty());
    const std::vector<std::string> keys = registry.SubkeyNames(RootKey::kCurrentUser, kListPath);
    FUZZ_CHECK(keys.size() == model.size());
    for (const auto& [key, entry] : model) {
      const std::string path = std::string(kListPath) + "\\" + entry.name;
      const RegistryValue* value = registry.FindValue(RootKey::kCurrentUser, path, "ClassName");
      FUZZ_CHECK(value && value->data == entry.value + std::string(1, '\0'));
      FUZZ_CHECK(registry.ValueNames(RootKey::kCurrentUser, path).size() == 1);
      const std::vector<std::string> inner = registry.SubkeyNames(RootKey::kCurrentUser, path);
      FUZZ_CHECK(inner == (entry.inner ? std::vector<std::string>{"Inner"} : std::vector<std::string>{}));
    }
  }
  return 0;
}
