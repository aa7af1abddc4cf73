// Win32Application: MessageBoxW for the error box and the help's notice, GetMessageW for the
// loop, HTML Help for F1.
#include "platform/win32/application.h"

#include "platform/win32/program_info.h"
#include "platform/win32/wide_text.h"

namespace marbloom::win32 {
namespace {

// Why the help is not shown, as the notice says it.
const char* HelpFailure(HtmlHelpViewer::Outcome outcome) {
  switch (outcome) {
    case HtmlHelpViewer::Outcome::kNoHelpFile: return "ヘルプ ファイルが見つかりません。";
    case HtmlHelpViewer::Outcome::kNoViewer:
      return "ヘルプを表示する Windows の HTML ヘルプ (hhctrl.ocx) を読み込めませんでした。";
    default: return "ヘルプ ファイルを開けませんでした。";
  }
}

}  // namespace

void Win32Application::ShowException(const Exception& error) {
  ::MessageBoxW(main_window_, WideFromUiText(ErrorBoxText(error)).c_str(),
                WideFromUtf8(title_).c_str(), MB_OK | MB_ICONSTOP);
}

std::wstring Win32Application::HelpFilePath() const { return ProgramFolder() + L"\\" + WideFromUtf8(help_file_); }

void Win32Application::ShowHelp(int help_context) {
  const std::wstring path = HelpFilePath();
  const HtmlHelpViewer::Outcome outcome = help_viewer_.ShowTopic(main_window_, path, help_context);
  if (outcome == HtmlHelpViewer::Outcome::kShown) return;
  const std::wstring text = WideFromUtf8(HelpFailure(outcome)) + L"\n\n" + path + L"\n\n" +
                            WideFromUtf8("使い方は、Marbloom.exe と同じフォルダーにある 使い方.txt をご覧ください。");
  ::MessageBoxW(main_window_, text.c_str(), WideFromUtf8(title_).c_str(), MB_OK | MB_ICONWARNING);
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

void Win32Application::QuitHelp() { help_viewer_.CloseAll(); }

}  // namespace marbloom::win32
