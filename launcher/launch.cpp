// LaunchRegisteredJar and the composition of the Java launcher's command line.
#include "launcher/launch.h"

#include <string>
#include <utility>

#include "launcher/jar_name.h"
#include "platform/ansi_text.h"
#include "settings/registry_layout.h"

namespace marbloom {
namespace {

using namespace settings;

bool NeedsQuotes(const std::string& path) {
  for (char c : path) {
    if (static_cast<unsigned char>(c) <= 0x20) return true;
  }
  return false;
}

// `text` made safe to stand right before a closing double quote: a trailing run of backslashes
// (real ones, not second bytes of double-byte characters) is doubled, so that the Microsoft C
// run-time rule reads it back as the same backslashes followed by the end of the stretch.
std::string BeforeClosingQuote(const std::string& text, const CodePage& code_page) {
  size_t run_start = text.size();
  while (run_start > 0 && text[run_start - 1] == '\\' &&
         !IsTrailByteAt(text, run_start - 1, code_page)) {
    --run_start;
  }
  return text + text.substr(run_start);
}

// Whether the run-time's split of `text`, standing as arguments of their own, ends inside a
// quoted stretch: 2n backslashes before a double quote leave it to open or close a stretch, 2n+1
// make it a literal quote, "" inside a stretch is a literal quote. Double-byte aware.
bool EndsInsideQuotes(const std::string& text, const CodePage& code_page) {
  bool quoted = false;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\\') {
      size_t backslashes = 0;
      while (i < text.size() && text[i] == '\\') {
        ++backslashes;
        ++i;
      }
      if (i < text.size() && text[i] == '"' && backslashes % 2 == 1) ++i;  // a literal quote
      continue;
    }
    if (c == '"') {
      if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    i += code_page.IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size() ? 2 : 1;
  }
  return quoted;
}

// `text` without a last byte that opens a double-byte character with nothing to close it (only
// data edited outside the window has one): the run-time's split would take the quote or blank
// that follows for its second byte and run the piece into the rest of the line.
std::string WithoutLoneLeadByte(std::string text, const CodePage& code_page) {
  if (!text.empty() && code_page.IsLeadByte(static_cast<unsigned char>(text.back())) &&
      !IsTrailByteAt(text, text.size() - 1, code_page)) {
    text.pop_back();
  }
  return text;
}

// The extra classpath as it goes into the quoted stretch. No Windows path contains a double
// quote; the classpath dialog puts paths with blanks between quotes, and inside the stretch those
// quotes would end it early and split the classpath (and the class name) into pieces. They only
// group characters, so they are dropped. A lone lead byte at the end would swallow the closing
// quote; it goes too.
std::string ClasspathPiece(const std::string& classpath, const CodePage& code_page) {
  std::string piece;
  for (char c : classpath) {
    if (c != '"') piece += c;
  }
  return WithoutLoneLeadByte(std::move(piece), code_page);
}

}  // namespace

// The program name is read without backslash escapes (CreateProcessA and the run-time both take
// it up to the closing quote), so its backslashes stay as they are.
std::string LauncherPiece(const std::string& path) {
  // A path that is already quoted (stored so by other means) is left as it stands.
  if (!NeedsQuotes(path) || (!path.empty() && path.front() == '"')) return path;
  return "\"" + path + "\"";
}

// A stretch the options leave open is closed with its trailing backslashes doubled, so that the
// closing quote is not taken for a literal one. A lone lead byte at the end is dropped.
std::string JavaOptionsPiece(const std::string& stored_options, const CodePage& code_page) {
  const std::string options = WithoutLoneLeadByte(stored_options, code_page);
  if (options.empty()) return std::string();
  if (!EndsInsideQuotes(options, code_page)) return " " + options;
  return " " + BeforeClosingQuote(options, code_page) + "\"";
}

std::string ComposeLaunchCommandLine(const LaunchPlan& plan, const CodePage& code_page) {
  std::string line = LauncherPiece(plan.launcher_path);
  line += JavaOptionsPiece(plan.java_options, code_page);
  if (plan.manifest) {
    line += " -jar \"";
    line += BeforeClosingQuote(plan.jar_path, code_page);
    line += "\"";
  } else {
    std::string stretch = plan.jar_path;
    if (!plan.extra_classpath.empty()) stretch += ";" + ClasspathPiece(plan.extra_classpath, code_page);
    line += " -cp \"";
    line += BeforeClosingQuote(stretch, code_page);
    line += "\" ";
    line += plan.class_part;
  }
  line += plan.argument_part;
  return line;
}

LaunchResult LaunchRegisteredJar(const CommandLineArgs& args, RegistryStore& registry,
                                 const CodePage& code_page, ProcessStarter& processes,
                                 LaunchFailure* failure) {
  if (args.Count() < 1) return lrNoArgument;

  LaunchPlan plan;
  plan.jar_path = args.Arg(1);
  const std::string jar_name = ExtractJarName(plan.jar_path, code_page);

  // The launcher only reads: every key is opened for reading, so that it also works where the
  // user may not write.
  TRegistry reg(registry);
  if (!reg.OpenKeyReadOnly(kProgramKey)) return lrIncomplete;
  bool jdk12 = false;
  bool own = false;  // the JAR's own Java replaces the environment page's launcher
  LaunchResult result = lrStarted;
  if (const auto permit = reg.ReadStringIfExists(kPermitJdk12)) {
    jdk12 = IsFlagOn(*permit);
    if (auto launcher = reg.ReadStringIfExists(jdk12 ? kJavawPath : kJrewPath)) {
      plan.launcher_path = std::move(*launcher);
    } else {
      result = lrIncomplete;
    }
  } else {
    result = lrIncomplete;
  }
  reg.CloseKey();
  if (result != lrStarted) return result;

  // An argument whose file-name part is empty (a folder such as C:\dir\) names no JAR; opening
  // "JarList\" would open the list itself as if it were an entry.
  if (jar_name.empty() ||
      !reg.OpenKeyReadOnly(std::string(kJarListKey) + "\\" + jar_name)) {
    return lrNotRegistered;
  }
  // The JAR's own Java replaces the environment page's launcher. It is a Java of today, so the
  // manifest form follows UseManifest under either runtime; otherwise, under runtime 1.1,
  // UseManifest is not read at all. (The runtime settings above must be complete all the same.)
  if (std::string own_launcher = reg.ReadString(kJavaPath); !own_launcher.empty()) {
    plan.launcher_path = std::move(own_launcher);
    own = true;
  }
  plan.manifest = (jdk12 || own) && IsFlagOn(reg.ReadString(kUseManifest));
  // All four required values are looked at, even after one is found missing, so that a value of
  // the wrong type is reported wherever it stands.
  // A required flag: missing makes the entry incomplete; on, it reads its text (missing: "").
  const auto flag = [&](const char* name) {
    const auto text = reg.ReadStringIfExists(name);
    if (!text) result = lrIncomplete;
    return text && IsFlagOn(*text);
  };
  if (flag(kUseClasspath)) plan.extra_classpath = reg.ReadString(kClasspath);
  if (flag(kUseOption)) plan.argument_part = " " + reg.ReadString(kOption);
  if (flag(kUsePackage)) plan.class_part = " " + reg.ReadString(kPackageName) + ".";
  if (auto class_name = reg.ReadStringIfExists(kClassName)) {
    plan.class_part += *class_name;
  } else {
    result = lrIncomplete;
  }
  // The JVM options are optional: missing reads as off.
  if (IsFlagOn(reg.ReadString(kUseJavaOption))) plan.java_options = reg.ReadString(kJavaOption);
  reg.CloseKey();
  if (result != lrStarted) return result;

  StartResult started = processes.Start(ComposeLaunchCommandLine(plan, code_page));
  if (started.started) return lrStarted;
  if (failure) *failure = {std::move(plan.launcher_path), started.error, std::move(started.reason), own};
  return lrStartFailed;
}

UiText LaunchFailureText(const LaunchFailure& failure) {
  const UiText reason =
      failure.reason.empty() ? UiText::Fixed("エラー コード " + std::to_string(failure.error)) : failure.reason;
  const char* const where = failure.own_launcher
                                ? "\n\n設定画面の「アプリケーション登録」タブの「Java...」で、このJARを実行するJavaを選び直してください"
                                : "\n\n設定画面の「環境設定」タブでJavaの場所を確認してください";
  return UiText::Fixed("次のJava実行ファイルを起動できませんでした\n\n") + UiText::Data(failure.launcher_path) +
         UiText::Fixed("\n") + reason + UiText::Fixed(where);
}

}  // namespace marbloom
