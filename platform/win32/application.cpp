// Win32Application: MessageBoxW for the error box, GetMessageW for the loop, WinHelpA.
#include "platform/win32/application.h"

#include "platform/win32/wide_text.h"

namespace marbloom::win32 {

void Win32Application::ShowException(const Exception& error) {
  ::MessageBoxW(main_window_, WideFromUiText(ErrorBoxText(error)).c_str(),
                WideFromUtf8(title_).c_str(), MB_OK | MB_ICONSTOP);
}

void Win32Application::ShowHelp(int help_context) {
  ::WinHelpA(main_window_, help_file_.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(help_context));
}

void Win32Application::Run(MessageFilter* filter, const std::function<bool()>& done) {
  MSG message;
  while (!(done && done())) {
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      // A loop inside another passes the quit message on, so that the one below ends as well.
      if (got == 0 && done) ::PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (filter && filter->PreTranslate(message)) continue;
    if (main_window_ && ::IsDialogMessageW(main_window_, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

void Win32Application::Terminate() { ::PostQuitMessage(0); }

void Win32Application::QuitHelp() const {
  ::WinHelpA(main_window_, help_file_.c_str(), HELP_QUIT, 0);
}

}  // namespace marbloom::win32
