// LaunchRegisteredJar: starting the Java program registered for the JAR on the command line.
//
// Reads (never writes) HKEY_CURRENT_USER: PermitJDK12 and the chosen launcher path under the
// program's key, then the JAR's entry under JarList (with the JAR's own Java and JVM options,
// when it has them); composes the launcher's command line; asks the platform to start it. Shows
// nothing: the entry point reacts to the result, and tells the user about a launcher that could
// not be started (LaunchFailureText).
#pragma once

#include <string>

#include "platform/code_page.h"
#include "platform/command_line.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/ui_text.h"

namespace marbloom {

// The entry point opens the settings window for every result but lrStarted, and hands it the
// JAR's name only for lrNotRegistered.
enum LaunchResult : int {
  lrStarted = 0,        // the command line was built and the launcher's process was created
  lrNoArgument = 1,     // no command-line argument
  lrIncomplete = 2,     // the program's key, PermitJDK12, the chosen launcher path or one of
                        // UseClasspath, UseOption, UsePackage, ClassName is missing
  lrNotRegistered = 3,  // runtime settings complete, but the JAR has no entry
  lrStartFailed = 4,    // everything was in place, but the platform could not start the
                        // launcher (a stored path whose file is gone, say); LaunchFailure says why
};

// Why the launcher of a complete entry was not started (lrStartFailed).
struct LaunchFailure {
  std::string launcher_path;  // the JAR's own JavaPath, or JavawPath or JrewPath, as stored
  long error = 0;             // the system's error code
  UiText reason;              // the system's text for it; empty when it has none
  // The launcher was the JAR's own Java (JavaPath), which is chosen again on the registration
  // page, not the environment page's.
  bool own_launcher = false;
};

// The pieces of one launch, as read from the registry.
struct LaunchPlan {
  std::string launcher_path;    // the JAR's own JavaPath when set, else JavawPath or JrewPath
  std::string jar_path;         // argument 1, exactly as given
  bool manifest = false;        // runtime 1.2 or the JAR's own Java, and UseManifest "1": -jar
  std::string extra_classpath;  // Classpath when UseClasspath is "1"
  std::string argument_part;    // " " + Option when UseOption is "1"
  std::string class_part;       // [" " + PackageName + "."] + ClassName
  std::string java_options = {};  // JavaOption when UseJavaOption is "1"; "" for none
};

// The launcher's command line for `plan`:
//   manifest form: <launcher>[ <java options>] -jar "<jar path>"<argument part>
//   class form:    <launcher>[ <java options>] -cp "<jar path>[;<extra classpath>]" <class part>
//                  <argument part>
// The JVM options go in as stored, after one blank, when there are any; a line without them is
// the line of an entry that has none, byte for byte.
// Three mends keep the command line's meaning whole, so that the launcher receives exactly the
// paths, class and arguments stored: a launcher path with a blank or another character of code
// 32 or below is quoted (otherwise CreateProcessA first tries the path's prefix up to the blank
// as a program, and the launcher splits its own name); a run of backslashes right before a
// closing double quote is doubled, since by the Microsoft C run-time rule "\"" escapes the quote
// (a classpath "C:\classes\" would swallow the class name), double-byte aware; and double quotes
// inside the extra classpath (the classpath dialog quotes paths with blanks) are dropped, as they
// would end the quoted stretch early. Paths without blanks, stretches not ending in a backslash
// and classpaths without quotes come out byte for byte as before. A fourth keeps the JVM options
// from taking the rest of the line: options that leave a quoted stretch open (a stray double
// quote) get it closed after them, so that Java still receives -jar or -cp, the JAR and the
// class as they are, and the options as they read on their own.
std::string ComposeLaunchCommandLine(const LaunchPlan& plan, const CodePage& code_page);

// The launcher's path as it stands first on the command line: quoted when it holds a blank or
// another character of code 32 or below (and not quoted already), otherwise as it is.
std::string LauncherPiece(const std::string& launcher_path);
// The JVM options as they follow the launcher: "" for none, else a blank and the options, with a
// quoted stretch they leave open closed.
std::string JavaOptionsPiece(const std::string& options, const CodePage& code_page);

// The launch attempt of every start of the program. `args` is the program's command line. On
// lrStartFailed, `failure` (when given) receives the launcher path and the platform's reason; it
// is not touched otherwise.
LaunchResult LaunchRegisteredJar(const CommandLineArgs& args, RegistryStore& registry,
                                 const CodePage& code_page, ProcessStarter& processes,
                                 LaunchFailure* failure = nullptr);

// The text of the error box that tells the user the launcher could not be started: the
// launcher's path and the system's reason (or its error code, when the system has no text) on
// lines of their own, and where to set the Java location right: the environment page for its
// launcher, the registration page for a JAR's own Java.
UiText LaunchFailureText(const LaunchFailure& failure);

}  // namespace marbloom
