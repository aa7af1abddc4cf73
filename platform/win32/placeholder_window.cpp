// The stand-in settings window: a captioned frame that quits the loop when destroyed.
#include "platform/win32/placeholder_window.h"

#include "platform/win32/wide_text.h"

namespace marbloom::win32 {
namespace {

constexpr wchar_t kClassName[] = L"MarbloomPlaceholder";

LRESULT CALLBACK PlaceholderProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Closing the frame destroys it through DefWindowProcW. The quit message posted here ends the
  // GetMessageW loop in Win32Application::Run, which then returns.
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

HWND CreatePlaceholderWindow(const std::string& utf8_caption) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = PlaceholderProc;
  window_class.hInstance = instance;
  window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // A system colour is given as a brush by its colour index plus one, so the background follows
  // the dialog face colour.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kClassName;
  window_class.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
  ::RegisterClassExW(&window_class);
  HWND window = ::CreateWindowExW(0, kClassName, WideFromUtf8(utf8_caption).c_str(),
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 306, 420, nullptr, nullptr,
                                  instance, nullptr);
  if (window) ::ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

}  // namespace marbloom::win32
