// The main class a JAR's manifest names, read as the Java runtime reads a manifest, so that the
// window offers manifest mode only for a JAR that `javaw -jar` can start.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_reader.h"

namespace marbloom {

// At most this much of a manifest is read: its main section, where Main-Class stands, comes
// first; what signed JARs add after it (a digest per entry) can run to megabytes.
inline constexpr size_t kMaxManifestBytes = size_t{64} << 10;

// The Main-Class of a manifest's main section (the lines up to the first empty one), by the
// rules of java.util.jar.Manifest: lines end in CR LF, LF or CR; a line that starts with a blank
// continues the one before; a header is a name of letters, digits, "-" and "_" (at most 70),
// ": " and the value; names are compared ignoring case, and the last Main-Class counts; a last
// line without its line end is not read. A manifest Java refuses (a malformed header, a
// continuation with nothing to continue, a line over Java's 512 bytes, a byte-order mark, which
// makes the first name malformed) names none. nullopt also when the value is empty or blank.
// `manifest` may be the beginning of a longer one: a line cut off at its end is not read.
std::optional<std::string> ManifestMainClass(std::string_view manifest);

// The Main-Class that the manifest (META-INF/MANIFEST.MF) of the JAR at `jar_path` names.
// nullopt when the file does not read, is no zip archive or has no such manifest (bounded
// reads: platform/zip_reader.h).
std::optional<std::string> JarMainClass(FileReader& files, const std::string& jar_path);

}  // namespace marbloom
