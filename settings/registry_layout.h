// Where the program keeps its state: every registry key path and value name, once.
//
// HKEY_CURRENT_USER (read by the launcher, written by the settings window):
//   \Software\Ostrivel\Marbloom            PermitJDK12 "1" = runtime 1.2 (javaw.exe/java.exe),
//                                            "0" = runtime 1.1 (jrew.exe/jre.exe); JrewPath,
//                                            JavawPath: full launcher paths, stored unquoted.
//                                            The key's existence means "set up before".
//   \...\Marbloom\JarList\<JAR NAME>       one entry per registered JAR, named by its file name
//                                            with extension (upper-cased by the window); the
//                                            eleven text values of kJarEntryValues. Entries
//                                            saved before the last three existed lack them;
//                                            they read as their defaults. A save brings JarList
//                                            to the window's table in place
//                                            (settings/jar_list_update.h): only values that
//                                            differ are written, a key keeps the case it was
//                                            stored in, entries no longer in the table go last;
//                                            JarList is absent when the list is empty.
// HKEY_CLASSES_ROOT (the .jar association, written on save and removed by uninstall). Windows
// shows it as the per-user half HKEY_CURRENT_USER\Software\Classes over the machine-wide half
// HKEY_LOCAL_MACHINE\Software\Classes; the program writes through HKEY_CLASSES_ROOT, or into the
// per-user half when the machine-wide one is refused it (association/classes_tree.h):
//   \.jar                                  default "Marbloom.jarfile" while the program is the
//                                            handler; Backup = the previous default, written once
//                                            (in either half)
//   \.jar\OpenWithProgids                  Marbloom.jarfile = "" while the box is on: offers
//                                            the program in the shell's Open-with list
//   \Marbloom.jarfile                      default "JARファイル"
//   \Marbloom.jarfile\DefaultIcon          default "<program path>",0 (quoted path)
//   \Marbloom.jarfile\shell\open\command   default "<program path>" "%1"
// HKEY_LOCAL_MACHINE (the Java runtime's own keys, only ever read):
//   \Software\JavaSoft\Java Development Kit   CurrentVersion; subkey <version> with JavaHome
//   \Software\JavaSoft\Java Runtime Environment  the same
// HKEY_LOCAL_MACHINE (both views) and HKEY_CURRENT_USER: the keys of today's Java installers,
//   only ever read, are listed with their values in window/modern_runtimes.cpp.
// HKEY_CURRENT_USER, the user's own choice of default app, which Windows (8 and later) prefers
// over HKEY_CLASSES_ROOT; only ever read, Windows protects it against programs:
//   \Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.jar\UserChoice  ProgId
//   \...\FileExts\.jar\UserChoiceLatest    where recent Windows 11 builds keep the choice:
//                                            ProgId, as a value or in the subkey ProgId
// The registered application, which lists the program in Windows's Default apps settings; in
// the hive (HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE) where the .jar association went, while the
// association box is on:
//   \Software\RegisteredApplications       Marbloom = "Software\Ostrivel\Marbloom\Capabilities"
//   \Software\Ostrivel\Marbloom\Capabilities  ApplicationName "Marbloom", ApplicationDescription,
//                                            ApplicationIcon "<program path>",0 (quoted path)
//   \...\Capabilities\FileAssociations      .jar = "Marbloom.jarfile"
//   (Per user, Capabilities lies inside the program's own settings key.)
//
// Every value is text (REG_SZ), bytes in the ANSI code page. Flags are exactly "1" or "0"; only
// "1" counts as on. Paths start with a backslash: they are taken from the registry object's root.
#pragma once

#include <array>
#include <string_view>

namespace marbloom::settings {

inline constexpr char kVendorKey[] = "\\Software\\Ostrivel";
inline constexpr char kProgramKey[] = "\\Software\\Ostrivel\\Marbloom";
inline constexpr char kJarListKey[] = "\\Software\\Ostrivel\\Marbloom\\JarList";

inline constexpr char kPermitJdk12[] = "PermitJDK12";
inline constexpr char kJrewPath[] = "JrewPath";
inline constexpr char kJavawPath[] = "JavawPath";

inline constexpr char kFlagOn[] = "1";
inline constexpr char kFlagOff[] = "0";

// The values of a JAR entry, in the order the window shows them (sub-items 0 to 10): the eight
// of its class, classpath, arguments and manifest, then the three of the Java that runs it. A
// save writes only those that differ from what is stored, in an order of its own
// (settings/jar_list_update.h). A missing value is never an error: loading shows its default, and the launch reads a
// missing Java value as off or empty, so that an entry saved before they existed launches as
// it always did.
inline constexpr char kUseClasspath[] = "UseClasspath";
inline constexpr char kClasspath[] = "Classpath";
inline constexpr char kUsePackage[] = "UsePackage";
inline constexpr char kPackageName[] = "PackageName";
inline constexpr char kClassName[] = "ClassName";
inline constexpr char kUseOption[] = "UseOption";
inline constexpr char kOption[] = "Option";
inline constexpr char kUseManifest[] = "UseManifest";
// The JVM options of this JAR ("1": JavaOption goes before the JAR on the command line), and
// the full path of the javaw.exe (or java.exe) that runs it; "" is the environment page's.
inline constexpr char kUseJavaOption[] = "UseJavaOption";
inline constexpr char kJavaOption[] = "JavaOption";
inline constexpr char kJavaPath[] = "JavaPath";

struct JarEntryValue {
  const char* name;
  const char* default_text;  // what loading shows when the value is missing
};
inline constexpr std::array<JarEntryValue, 11> kJarEntryValues = {{
    {kUseClasspath, kFlagOff},
    {kClasspath, ""},
    {kUsePackage, kFlagOff},
    {kPackageName, ""},
    {kClassName, ""},
    {kUseOption, kFlagOff},
    {kOption, ""},
    {kUseManifest, kFlagOff},
    {kUseJavaOption, kFlagOff},
    {kJavaOption, ""},
    {kJavaPath, ""},
}};
// Where the values stand among a row's sub-items.
inline constexpr size_t kUseJavaOptionItem = 8;
inline constexpr size_t kJavaOptionItem = 9;
inline constexpr size_t kJavaPathItem = 10;

// HKEY_CLASSES_ROOT, and the two halves it shows
inline constexpr char kClassesHalfKey[] = "\\Software\\Classes";  // below HKCU and HKLM
inline constexpr char kJarExtensionKey[] = "\\.jar";
inline constexpr char kBackup[] = "Backup";
inline constexpr char kOpenWithProgidsKey[] = "\\.jar\\OpenWithProgids";
inline constexpr char kOpenWithProgidsName[] = "OpenWithProgids";  // that key's name below \.jar
inline constexpr char kDefaultValue[] = "";
inline constexpr char kProgId[] = "Marbloom.jarfile";
inline constexpr char kProgIdKey[] = "\\Marbloom.jarfile";
inline constexpr char kDefaultIconKey[] = "\\Marbloom.jarfile\\DefaultIcon";
inline constexpr char kOpenCommandKey[] = "\\Marbloom.jarfile\\shell\\open\\command";
// Shown by the shell as the file type's name; a fixed text, kept as UTF-8 and stored in the
// ANSI code page by the window.
inline constexpr char kFileTypeNameUtf8[] = "JARファイル";

// HKEY_CURRENT_USER, the user's choice of default app for JAR files; either ProgID names the
// program itself.
inline constexpr char kUserChoiceKey[] =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.jar\\UserChoice";
inline constexpr char kUserChoiceProgId[] = "ProgId";
inline constexpr char kApplicationProgId[] = "Applications\\Marbloom.exe";
inline constexpr char kUserChoiceLatestKey[] =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.jar\\UserChoiceLatest";
inline constexpr char kUserChoiceLatestProgIdKey[] =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.jar\\UserChoiceLatest\\ProgId";

// HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE: the registered application
inline constexpr char kRegisteredApplicationsKey[] = "\\Software\\RegisteredApplications";
inline constexpr char kRegisteredApplicationName[] = "Marbloom";  // also the name Default apps is opened at
inline constexpr char kCapabilitiesKey[] = "\\Software\\Ostrivel\\Marbloom\\Capabilities";
inline constexpr char kCapabilitiesPath[] = "Software\\Ostrivel\\Marbloom\\Capabilities";  // as the value names it
inline constexpr char kFileAssociationsKey[] = "\\Software\\Ostrivel\\Marbloom\\Capabilities\\FileAssociations";
inline constexpr char kApplicationName[] = "ApplicationName";
inline constexpr char kApplicationDescription[] = "ApplicationDescription";
inline constexpr char kApplicationIcon[] = "ApplicationIcon";
inline constexpr char kJarExtension[] = ".jar";
// Shown by Windows beside the program's name; kept as UTF-8 and stored in the ANSI code page.
inline constexpr char kApplicationDescriptionUtf8[] = "JARファイルを、登録したとおりにJavaで起動します";

// HKEY_LOCAL_MACHINE
inline constexpr char kJdkKey[] = "\\Software\\JavaSoft\\Java Development Kit";
inline constexpr char kJreKey[] = "\\Software\\JavaSoft\\Java Runtime Environment";
inline constexpr char kCurrentVersion[] = "CurrentVersion";
inline constexpr char kJavaHome[] = "JavaHome";

// Whether a stored flag text is on: only the exact text "1".
inline bool IsFlagOn(const std::string_view text) { return text == kFlagOn; }

}  // namespace marbloom::settings
