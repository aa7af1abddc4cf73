// FormWindow: where the windows go. The model is laid out in pixels at 96 dots per inch; the
// frame scales that by its own DPI (and again when it moves to a screen of another DPI), sizes
// itself to the model's client size and outer width, and shows scroll bars when the controls
// extend beyond the client area, scrolling the controls with them.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/ui/window_plan.h"
#include "platform/win32/ui/form_window.h"
#include "platform/win32/ui/list_view_window.h"
#include "platform/win32/wide_text.h"

namespace marbloom::win32 {
namespace {

// The drop-down part of a combo box: a window's height includes it. About eight items.
constexpr int kDropDownHeight = 120;
// How far a click on a scroll bar's arrow scrolls, in layout pixels.
constexpr int kScrollLine = 8;

// The size of a static control's text drawn in `font`, as the control draws it: one line for
// each line break, "&" marking the next character. Measured in a device context of `window`,
// which need not be the control's own: one of the same screen measures the same.
SIZE TextExtent(HWND window, HFONT font, const std::wstring& text) {
  const WindowDcWithFont dc(window, font);
  RECT extent{0, 0, 0, 0};
  ::DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent,
              DT_CALCRECT | DT_EXPANDTABS);
  return {extent.right - extent.left, extent.bottom - extent.top};
}

DWORD FrameStyle(HWND frame) {
  return static_cast<DWORD>(::GetWindowLongPtrW(frame, GWL_STYLE)) & ~(WS_HSCROLL | WS_VSCROLL);
}
DWORD FrameExStyle(HWND frame) {
  return static_cast<DWORD>(::GetWindowLongPtrW(frame, GWL_EXSTYLE));
}

}  // namespace

bool FormWindow::IsAutoSizeLabel(const ui::TControl& control) {
  return control.Kind() == ui::ControlKind::kLabel &&
         static_cast<const ui::TLabel&>(control).AutoSize();
}

int FormWindow::Scale(int layout_pixels) const { return ui::ScaleToDpi(layout_pixels, dpi_); }

void FormWindow::ApplyFont() {
  const ui::TForm::FormFont& wanted = form_.Font();
  UniqueFont font(::CreateFontW(Scale(wanted.height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                static_cast<DWORD>(wanted.charset), OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                WideFromUiText(wanted.face).c_str()));
  // The controls move to the new font before the old one is deleted.
  for (auto& [component, entry] : windows_) {
    ::SendMessageW(entry.window, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  }
  font_ = std::move(font);
}

RECT FormWindow::PlaceFor(const ui::TControl& control, HWND host) {
  // Tab sheets are laid over their page control's page area (PlaceSheets).
  if (control.Kind() == ui::ControlKind::kTabSheet) return {0, 0, 0, 0};
  const ui::Bounds bounds = ui::BoundsInHost(control);
  int x = Scale(bounds.left);
  int y = Scale(bounds.top);
  int width = Scale(bounds.width);
  int height = Scale(bounds.height);
  if (host == frame_) {
    x -= scroll_x_;
    y -= scroll_y_;
  }
  if (control.Kind() == ui::ControlKind::kComboBox) height += Scale(kDropDownHeight);
  if (control.Kind() == ui::ControlKind::kBevel) height = 2;  // the etched top line only
  if (IsAutoSizeLabel(control)) {
    // The window's font may be wider than the layout's (another face standing in for it).
    const SIZE text = TextExtent(frame_, font_.get(), WideFromUiText(control.Caption()));
    width = text.cx;
    height = text.cy;
  }
  return {x, y, x + width, y + height};
}

void FormWindow::PlaceControl(ControlWindow& entry) {
  const ui::TControl& control = *entry.control;
  if (control.Kind() == ui::ControlKind::kTabSheet) return;  // laid over their page control
  const RECT place = PlaceFor(control, entry.host);
  ::SetWindowPos(entry.window, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (control.Kind() == ui::ControlKind::kPageControl) {
    PlaceSheets(static_cast<const ui::TPageControl&>(control));
  }
}

void FormWindow::PlaceSheets(const ui::TPageControl& pages) {
  const ControlWindow* tabs = Find(pages);
  if (!tabs) return;
  RECT area;
  ::GetWindowRect(tabs->window, &area);
  ::MapWindowPoints(HWND_DESKTOP, tabs->host, reinterpret_cast<POINT*>(&area), 2);
  // The page area: the tab control's rectangle less its tabs and border.
  ::SendMessageW(tabs->window, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  for (const ui::TTabSheet* sheet : pages.Pages()) {
    if (const HWND window = WindowOf(*sheet)) {
      ::SetWindowPos(window, nullptr, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

void FormWindow::PlaceAll() {
  for (auto& [component, entry] : windows_) PlaceControl(entry);
}

SIZE FormWindow::FrameSize(DWORD style, DWORD ex_style) const {
  RECT frame{0, 0, Scale(form_.ClientWidth()), Scale(form_.ClientHeight())};
  ::AdjustWindowRectExForDpi(&frame, style, FALSE, ex_style, static_cast<UINT>(dpi_));
  // The outer width, once the model sets it, wins over the client width; the height stays
  // that of the client size.
  const int width = form_.Width() > 0 ? Scale(form_.Width()) : frame.right - frame.left;
  return {width, frame.bottom - frame.top};
}

POINT FormWindow::ContentExtent() const {
  POINT extent{0, 0};
  for (const ui::TControl* control : form_.Controls()) {
    if (!control->Visible()) continue;
    const ui::Bounds& bounds = control->GetBounds();
    extent.x = std::max(extent.x, static_cast<LONG>(Scale(bounds.left + bounds.width)));
    extent.y = std::max(extent.y, static_cast<LONG>(Scale(bounds.top + bounds.height)));
  }
  return extent;
}

ui::ScrollPlan FormWindow::PlanScrollBars(POINT extent, SIZE outer, DWORD style,
                                          DWORD ex_style) const {
  RECT frame{0, 0, 0, 0};
  ::AdjustWindowRectExForDpi(&frame, style, FALSE, ex_style, static_cast<UINT>(dpi_));
  return ui::PlanAutoScroll(extent.x, extent.y, outer.cx - (frame.right - frame.left),
                            outer.cy - (frame.bottom - frame.top),
                            ::GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi_)),
                            ::GetSystemMetricsForDpi(SM_CYHSCROLL, static_cast<UINT>(dpi_)));
}

void FormWindow::ApplyFrameSize() {
  const SIZE size = FrameSize(FrameStyle(frame_), FrameExStyle(frame_));
  RECT now;
  ::GetWindowRect(frame_, &now);
  // Under Wine SetWindowPos is a round trip to the window server even when nothing changes.
  if (now.right - now.left != size.cx || now.bottom - now.top != size.cy) {
    ::SetWindowPos(frame_, nullptr, 0, 0, size.cx, size.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  UpdateScrollBars();
}

void FormWindow::UpdateScrollBars() {
  if (sizing_ || !frame_) return;
  sizing_ = true;  // showing a bar resizes the client area, which comes back here
  const POINT extent = ContentExtent();
  const int right = extent.x;
  const int bottom = extent.y;
  RECT window;
  ::GetWindowRect(frame_, &window);
  bars_sized_for_ = {window.right - window.left, window.bottom - window.top};
  const ui::ScrollPlan plan =
      PlanScrollBars(extent, bars_sized_for_, FrameStyle(frame_), FrameExStyle(frame_));
  const int x =
      plan.horizontal ? std::clamp(scroll_x_, 0, std::max(0, right - plan.page_width)) : 0;
  const int y =
      plan.vertical ? std::clamp(scroll_y_, 0, std::max(0, bottom - plan.page_height)) : 0;
  const auto set_bar = [&](int bar, bool shown, int range, int page, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = shown ? range - 1 : 0;
    info.nPage = shown ? static_cast<UINT>(page) : 0;
    info.nPos = position;
    ::SetScrollInfo(frame_, bar, &info, TRUE);
    ::ShowScrollBar(frame_, bar, shown);
  };
  set_bar(SB_HORZ, plan.horizontal, right, plan.page_width, scroll_x_);
  set_bar(SB_VERT, plan.vertical, bottom, plan.page_height, scroll_y_);
  sizing_ = false;
  if (x != scroll_x_ || y != scroll_y_) ScrollTo(x, y);
}

void FormWindow::OnSize() {
  // The scroll bars change with the frame's outer size; every other change they depend on
  // (controls shown, moved or resized, a new DPI) updates them where it happens. The first show
  // reports the size the frame already had: redrawing the bars then would cost a few
  // milliseconds for nothing.
  RECT window;
  ::GetWindowRect(frame_, &window);
  if (window.right - window.left != bars_sized_for_.cx ||
      window.bottom - window.top != bars_sized_for_.cy) {
    UpdateScrollBars();
  }
}

void FormWindow::ScrollTo(int x, int y) {
  const int dx = scroll_x_ - x;
  const int dy = scroll_y_ - y;
  scroll_x_ = x;
  scroll_y_ = y;
  if ((dx || dy) && ::IsWindowVisible(frame_) && !::IsIconic(frame_)) {
    ::ScrollWindowEx(frame_, dx, dy, nullptr, nullptr, nullptr, nullptr,
                     SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  } else if (dx || dy) {
    // A window that is not drawn (hidden, or minimised) scrolls nothing under Wine, not even
    // its children: the controls on the frame are put in their scrolled places one by one.
    for (auto& [component, entry] : windows_) {
      if (entry.host == frame_) PlaceControl(entry);
    }
  }
  ::SetScrollPos(frame_, SB_HORZ, x, TRUE);
  ::SetScrollPos(frame_, SB_VERT, y, TRUE);
}

void FormWindow::ScrollIntoView(const ui::TControl& control) {
  // The control that takes the focus is scrolled into view, as far as it fits.
  const HWND window = WindowOf(control);
  if (!window || window == frame_ ||
      (scroll_x_ == 0 && scroll_y_ == 0 &&
       !(::GetWindowLongPtrW(frame_, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)))) {
    return;
  }
  RECT place;
  ::GetWindowRect(window, &place);
  ::MapWindowPoints(HWND_DESKTOP, frame_, reinterpret_cast<POINT*>(&place), 2);
  RECT client;
  ::GetClientRect(frame_, &client);
  const auto shift = [](LONG low, LONG high, LONG size) -> int {
    if (low < 0) return low;
    if (high > size) return std::min(high - size, low);
    return 0;
  };
  const int x = std::max(0, scroll_x_ + shift(place.left, place.right, client.right));
  const int y = std::max(0, scroll_y_ + shift(place.top, place.bottom, client.bottom));
  if (x != scroll_x_ || y != scroll_y_) ScrollTo(x, y);
}

void FormWindow::OnScroll(int bar, int request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (!::GetScrollInfo(frame_, bar, &info)) return;
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP:
      position -= Scale(kScrollLine);
      break;
    case SB_LINEDOWN:
      position += Scale(kScrollLine);
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  position = std::clamp(position, 0, std::max(0, info.nMax - static_cast<int>(info.nPage) + 1));
  ScrollTo(bar == SB_HORZ ? position : scroll_x_, bar == SB_VERT ? position : scroll_y_);
}

void FormWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi > 0 ? dpi : 96;
  ApplyFont();
  ScrollTo(0, 0);
  PlaceAll();
  // The suggested place keeps the window under the mouse; the size is the model's, scaled.
  ::SetWindowPos(frame_, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ApplyFrameSize();
  for (auto& [component, entry] : windows_) {
    if (entry.list) entry.list->SizeColumns();
  }
}

}  // namespace marbloom::win32
