// Small helpers shared by the parts of FormWindow (not for use elsewhere).
#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/controls.h"

namespace marbloom::win32 {

// Posted to the frame once per batch of list changes: the rows are mirrored then, in one go.
inline constexpr UINT kFlushListsMessage = WM_APP + 1;

// A window's text as bytes of the ANSI code page (GetWindowTextA).
std::string WindowTextAnsi(HWND window);

// The model's colour as a COLORREF; system colours are looked up now.
COLORREF ToColorRef(ui::TColor color);

}  // namespace marbloom::win32
