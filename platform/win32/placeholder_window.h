// A bare top-level window captioned with the application's title, standing in for the settings
// window: closing it ends the message loop.
#pragma once

#include <windows.h>

#include <string>

namespace marbloom::win32 {

HWND CreatePlaceholderWindow(const std::string& utf8_caption);

}  // namespace marbloom::win32
