// Bringing JarList to the window's table in place, so that a save cut off at any moment (a
// crash, the power, a forced log-off, Task Manager) loses no entry.
//
// The save never removes the list to write it anew. Each row's key is opened (made when new) and
// only the values whose stored bytes differ from the row are written; keys that no row names go
// last. What the registry can hold at any moment of a save, and so after any interruption:
//  * every JAR of the old list and of the new one is there, as its old or its new version;
//  * at most one entry, the one being rewritten, is between the two. It lacks ClassName, which
//    the launcher requires, so opening that JAR opens the settings window; its other values are
//    each its old or its new text. It never starts Java with a command line nobody saved;
//  * an entry that only gains values it lacked, each as the launcher reads it when missing (an
//    entry saved before the Java values existed, left unchanged), launches as before throughout.
// The decisions (which values to write, in which order; which keys go) are plain functions, so
// that they can be checked without a registry; WriteJarListInPlace makes the registry calls.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "platform/registry.h"

namespace marbloom::settings {

// One entry as the window saves it.
struct JarListRow {
  std::string name;                // the key's name, as the window stores it (upper-cased)
  std::vector<std::string> texts;  // one text per value of kJarEntryValues, in its order;
                                   // any missing at the end are written as empty texts
};

// What the launcher reads in place of the value at `value` (a position in kJarEntryValues) when
// the entry lacks it: "0" for UseManifest and UseJavaOption, "" for the texts. nullopt for the
// values whose absence makes the entry incomplete (UseClasspath, UsePackage, UseOption and
// ClassName).
std::optional<std::string_view> LaunchReadingOfMissing(size_t value);

// One step of an entry's rewrite: the value at `value` (a position in kJarEntryValues) deleted,
// or written with the row's text.
struct EntryStep {
  enum class Kind { kDelete, kWrite };
  Kind kind;
  size_t value;
  bool operator==(const EntryStep&) const = default;
};

// Whether `stored` is exactly what writing `text` stores: REG_SZ, the text's bytes and one
// terminating NUL. A missing value, another type (REG_EXPAND_SZ and REG_DWORD alike) or other
// bytes (a text stored without its NUL by another program, for one) differ and are written.
bool StoredAsWritten(const std::optional<RegistryValue>& stored, std::string_view text);

// The steps that take one entry from what its key holds (`stored`, nullopt = missing) to the
// row's `texts`, both in kJarEntryValues order and of its size. Values stored as written are
// not touched. When at most one differing value changes a launch, each is written alone, in
// table order: a single write replaces a value whole. A missing value whose text is what the
// launcher reads in its place (LaunchReadingOfMissing) changes none, so an entry an earlier
// version saved, unchanged, gains the values it lacks without a moment of being incomplete.
// When two or more change a launch: ClassName is deleted first (when stored) and written last,
// the others in table order between, so that every state in between is an incomplete entry
// rather than a mix.
std::vector<EntryStep> PlanEntryRewrite(const std::vector<std::optional<RegistryValue>>& stored,
                                        const std::vector<std::string>& texts);

// The names among `stored_names` (JarList's subkeys as listed) that no row names, compared as
// the registry compares names: both upper-cased by the code page (CharUpperBuffA). A key
// stored as Hello.jar is the row HELLO.JAR, never an entry that left the table.
std::vector<std::string> NamesNotInTable(const std::vector<std::string>& stored_names,
                                         const std::vector<JarListRow>& rows, const CodePage& code_page);

// What becomes of the entries that no row names.
enum class Unlisted {
  kRemove,  // they left the table: removed
  kKeep,    // the table may lack them (the list was not read whole): kept
};

// Brings JarList (below the registry object's root, HKEY_CURRENT_USER) to `rows`: every row in
// table order, then, with Unlisted::kRemove, the keys that no row names; an empty table removes
// JarList itself (RemoveKeyTree); with Unlisted::kKeep only the rows are written. Afterwards
// JarList holds one key per row with exactly the row's texts (and, with kRemove, no other),
// also when the registry was changed behind the window's back. Values the program does not know (a
// later version's) and subkeys of kept entries stay. A key that already exists keeps the case
// it was stored in: the registry matches names without regard to case, so the launcher finds it
// all the same, and renaming it would mean a moment without the entry (copy and delete) or an
// operation the program uses nowhere else.
// A refused write, value delete, listing or key removal raises ERegistryException (a refused
// read, kReadFailed) and stops there; nothing written before is undone, and the next save that
// the registry accepts completes the rest. On success, leaves the registry object without a
// current key; after a raise, the key it stopped in may still be the current key.
void WriteJarListInPlace(TRegistry& registry, const std::vector<JarListRow>& rows, const CodePage& code_page,
                         Unlisted unlisted = Unlisted::kRemove);

}  // namespace marbloom::settings
