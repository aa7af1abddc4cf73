// How a form's tree of controls becomes real windows, decided without any window: which window
// holds each control, where it lies in it, in which order siblings are made, which control takes
// the focus first, and when the form needs scroll bars. The Win32 binding follows the plan.
//
// Why the order is not simply the tab order: the platform's dialog keys walk siblings in
// creation order, and overlapping siblings paint in that order too. Group boxes are not windows
// that hold others here (their controls become siblings on the group's host, offset by the
// group's position), and tab sheets are siblings of their page control, laid over its page area.
// A group box is placed after its controls, so that it never paints over them; a page control is
// placed after everything else on its host, its sheets first, so the sheets lie above it. Both
// keep the model's tab order as a cycle, which is what Tab and Shift+Tab follow.
#pragma once

#include <vector>

#include "platform/ui/controls.h"

namespace marbloom::ui {

struct WindowSlot {
  TControl* control = nullptr;
  // The control whose window holds this one: the form, or a tab sheet.
  TWinControl* host = nullptr;
};

// Where a control lies within its host's window, in layout pixels: its bounds, moved by the
// group boxes around it.
Bounds BoundsInHost(const TControl& control);

// Every control of the form (not the form itself) in the order its window is to be made: the
// siblings of each host in their window order, and each tab sheet before the controls it holds.
std::vector<WindowSlot> PlanWindows(const TForm& form);

// The control that takes the focus when the form is first shown without a focused control: the
// first visible, enabled tab stop in the model's tab order, looking into containers (only into
// the shown page of a page control). Null when there is none.
TControl* FirstInTabOrder(const TForm& form);

// Whether `control` and every container around it is visible (and, for a tab sheet, shown by its
// page control), and whether all of them are enabled: what the control's window shows.
bool ShownOnScreen(const TControl& control);
bool EnabledOnScreen(const TControl& control);

// Layout pixels are pixels at 96 dots per inch; a window at `dpi` scales them, rounding to the
// nearest pixel as MulDiv does.
int ScaleToDpi(int layout_pixels, int dpi);

// The form's automatic scroll bars. `content_right` and `content_bottom` are the far edges of
// the visible controls, `client_width` and `client_height` the client area without any scroll
// bar, `bar_width` the width of a vertical bar and `bar_height` the height of a horizontal one.
// A bar appears when the content extends beyond the room left for it, and takes its room from
// the client area, which can make the other bar necessary too.
struct ScrollPlan {
  bool horizontal = false;
  bool vertical = false;
  // The room that is left for the content.
  int page_width = 0;
  int page_height = 0;
};
ScrollPlan PlanAutoScroll(int content_right, int content_bottom, int client_width,
                          int client_height, int bar_width, int bar_height);

}  // namespace marbloom::ui
