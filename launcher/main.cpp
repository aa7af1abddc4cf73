// The program's entry point: launch a registered JAR, or open the one settings window.
//
// The launch is tried first, before any window exists and before the single-instance guard, so
// that opening JARs works while a settings window is open. The launch path touches only kernel32
// and advapi32; the GUI libraries are delay-loaded and mapped only when a window or a message box
// is really needed.
#include <windows.h>

#include "launcher/jar_name.h"
#include "launcher/launch.h"
#include "launcher/single_instance.h"
#include "platform/command_line.h"
#include "platform/exception.h"
#include "platform/win32/application.h"
#include "platform/win32/program_info.h"
#include "platform/win32/ui/dialogs.h"
#include "platform/win32/ui/form_window.h"
#include "platform/win32/ui/modal_forms.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_default_apps.h"
#include "platform/win32/win32_environment.h"
#include "platform/win32/win32_file_reader.h"
#include "platform/win32/win32_process.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_shell_notifications.h"
#include "window/Unit1.h"

namespace {

constexpr char kApplicationTitle[] = "Marbloom";
constexpr char kHelpFile[] = "Marbloom.chm";

// The box that tells the user the launcher could not be started, and why.
void ShowNotStarted(marbloom::ui::MessageBoxes& message_boxes, const marbloom::LaunchFailure& failure) {
  using namespace marbloom;
  message_boxes.Show(LaunchFailureText(failure), UiText::Fixed(kApplicationTitle), ui::kMbOk | ui::kMbIconStop);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // First, before anything can map a DLL: every DLL loaded by name from here on, the
  // delay-loaded GUI libraries and all they load in turn, comes from the system folder only.
  // Marbloom is unpacked anywhere, often into a downloads folder where a web page can leave a
  // file of any name, and the default search takes a DLL from beside the program (or from the
  // current directory) before the system's own. Not SetDllDirectory: that would reach the Java
  // process too, which keeps its own search (the JAR's folder, for libraries shipped with it).
  ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  using namespace marbloom;
  win32::Win32Application application;
  application.SetTitle(kApplicationTitle);
  application.SetHelpFile(kHelpFile);
  try {
    const CommandLineArgs args(win32::RawCommandLine());
    const CodePage& code_page = win32::SystemCodePage();
    win32::Win32Registry registry;
    win32::Win32ProcessStarter processes(code_page);
    LaunchFailure failure;
    const LaunchResult result = LaunchRegisteredJar(args, registry, code_page, processes, &failure);
    if (result <= lrStarted) return 0;

    win32::Win32MessageBoxes message_boxes(application);
    // A launcher that did not start is reported first; then the window opens where the box
    // sends the user to set the Java location right: the environment page, or, for a JAR's own
    // Java, that JAR's entry.
    if (result == lrStartFailed) ShowNotStarted(message_boxes, failure);
    CheckSingleInstance(kSingleInstanceMutexName);
    win32::Win32FileDialogs file_dialogs(application);
    win32::Win32ModalForms modal_forms(application);
    win32::Win32FileProbe files;
    win32::Win32ShellNotifications shell;
    win32::Win32EnvironmentVariables variables;
    win32::Win32FileReader file_reader;
    win32::Win32DefaultApps default_apps;
    // Loads the settings; an error met while loading is shown before the window appears.
    TForm1 form(TForm1Environment{{message_boxes, file_dialogs, application, modal_forms}, registry,
                                  code_page, files, &win32::ProgramPath, shell, variables, file_reader,
                                  default_apps});
    // An unregistered JAR is handed to the window, to be preselected for registering, with its
    // path, for its manifest and for starting it once OK has saved it; so is a JAR whose own Java
    // did not start, to be shown with its entry.
    const bool own_java_failed = result == lrStartFailed && failure.own_launcher;
    form.FInitialJarName = result == lrNotRegistered || own_java_failed
                               ? ExtractJarName(args.Arg(1), code_page)
                               : std::string();
    form.FInitialJarPath = result == lrNotRegistered ? args.Arg(1) : std::string();
    if (result == lrStartFailed) {
      form.FInitialView = own_java_failed ? TForm1::TInitialView::ivJarEntry
                                          : TForm1::TInitialView::ivEnvironment;
    }
    win32::FormWindow window(form);
    application.SetMainWindow(window.handle());
    window.Show();
    application.Run(&window);
    application.QuitHelp();
    // OK saved the settings of a window opened for an unregistered JAR: the JAR starts as a
    // double-click would have started it, now that it may be registered (when the user saved it
    // under another name, the launch finds it unregistered and starts nothing). The window goes
    // from the screen first; a box about a launcher that did not start is then the last thing
    // the program shows.
    if (form.FClosedBySave && !form.FInitialJarPath.empty()) {
      window.Hide();
      application.SetMainWindow(nullptr);
      if (LaunchRegisteredJar(args, registry, code_page, processes, &failure) == lrStartFailed) {
        ShowNotStarted(message_boxes, failure);
      }
    }
  } catch (const Exception& error) {
    application.ShowException(error);
  }
  return 0;
}
