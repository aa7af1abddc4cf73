// The window plan: sibling order that keeps the model's tab cycle while group boxes and page
// controls lie below what they hold, the first focus, what shows on screen, DPI scaling and the
// automatic scroll bars.
#include "platform/ui/window_plan.h"

#include <gtest/gtest.h>

#include "tests/native/ui_fakes.h"

namespace marbloom::ui {
namespace {

// A form shaped like the settings window: bottom buttons, a page control with a group of radio
// buttons on one page, a label without a tab place.
struct Shaped {
  testing::FakeUi fakes;
  TForm form{fakes.services()};
  TButton ok{&form, "OK", 1};
  TPageControl pages{&form, "Pages", 2};
  TTabSheet first{&pages, "First", 3};
  TTabSheet second{&pages, "Second", 4};
  TLabel caption{&first, "Caption", 5};
  TEdit name{&first, "Name", 6};
  TGroupBox group{&second, "Group", 7};
  TRadioButton one{&group, "One", 8};
  TRadioButton two{&group, "Two", 9};
  TEdit path{&group, "Path", 10};
  TCheckBox relation{&second, "Relation", 11};
  TButton cancel{&form, "Cancel", 12};
  TListView list{&form, "List", 13};

  Shaped() {
    ok.SetTabOrder(0);
    cancel.SetTabOrder(1);
    pages.SetTabOrder(2);
    list.SetTabOrder(3);
    name.SetTabOrder(0);
    group.SetTabOrder(0);
    relation.SetTabOrder(1);
    two.SetTabOrder(0);  // tab order, not member order, decides
    one.SetTabOrder(1);
    path.SetTabOrder(2);
    pages.SetActivePage(&first);
  }
};

std::vector<std::string> Names(const std::vector<WindowSlot>& plan) {
  std::vector<std::string> names;
  for (const WindowSlot& slot : plan)
    names.push_back(slot.control->Name() + "@" + slot.host->Name());
  return names;
}

TEST(WindowPlan, SiblingsKeepTheTabCycleWithContainersBelowWhatTheyHold) {
  Shaped f;
  EXPECT_EQ(Names(PlanWindows(f.form)),
            (std::vector<std::string>{
                // Form: the page control comes last, so its sheets lie above it; the cycle
                // OK, Cancel, Pages, (sheet), List is unchanged.
                "First@Form1", "Second@Form1", "List@Form1", "OK@Form1", "Cancel@Form1",
                "Pages@Form1", "Name@First", "Caption@First",
                // The group's controls are siblings on the sheet, the group below them.
                "Two@Second", "One@Second", "Path@Second", "Group@Second", "Relation@Second"}));
}

TEST(WindowPlan, ControlsInGroupBoxesLieOffsetByTheirGroups) {
  Shaped f;
  f.group.SetBounds({8, 8, 257, 209});
  f.path.SetBounds({24, 64, 161, 20});
  EXPECT_EQ(BoundsInHost(f.path), (Bounds{32, 72, 161, 20}));
  EXPECT_EQ(BoundsInHost(f.group), (Bounds{8, 8, 257, 209}));
}

TEST(WindowPlan, FirstFocusIsTheFirstUsableTabStopOnTheShownPage) {
  Shaped f;
  EXPECT_EQ(FirstInTabOrder(f.form), &f.ok);
  f.ok.SetEnabled(false);
  f.cancel.SetVisible(false);
  f.pages.SetTabStop(false);
  EXPECT_EQ(FirstInTabOrder(f.form), &f.name);
  f.pages.SetActivePage(&f.second);
  EXPECT_EQ(FirstInTabOrder(f.form), &f.path);  // no radio button is selected: no tab stop
  f.one.SetChecked(true);
  EXPECT_EQ(FirstInTabOrder(f.form), &f.one);
  f.second.SetEnabled(false);
  EXPECT_EQ(FirstInTabOrder(f.form), nullptr);
}

TEST(WindowPlan, WhatShowsOnScreenFollowsEveryContainer) {
  Shaped f;
  EXPECT_TRUE(ShownOnScreen(f.name));
  EXPECT_FALSE(ShownOnScreen(f.path));  // its page is not the one shown
  f.pages.SetActivePage(&f.second);
  EXPECT_TRUE(ShownOnScreen(f.path));
  f.group.SetVisible(false);
  EXPECT_FALSE(ShownOnScreen(f.path));
  EXPECT_TRUE(ShownOnScreen(f.relation));
  f.group.SetEnabled(false);
  EXPECT_FALSE(EnabledOnScreen(f.one));
  EXPECT_TRUE(EnabledOnScreen(f.relation));
  EXPECT_TRUE(EnabledOnScreen(f.form));
}

TEST(WindowPlan, ScalingRoundsToTheNearestPixel) {
  const struct {
    int layout, dpi, pixels;
  } cases[] = {{12, 96, 12},  {-12, 144, -18},  {306, 144, 459}, {7, 120, 9},
               {-7, 120, -9}, {553, 192, 1106}, {0, 144, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleToDpi(c.layout, c.dpi), c.pixels) << c.layout << " at " << c.dpi;
  }
}

TEST(WindowPlan, ScrollBarsTakeTheirRoomFromTheClientArea) {
  const struct {
    int right, bottom, width, height;
    bool horizontal, vertical;
    int page_width, page_height;
  } cases[] = {
      // The settings window narrowed to 306: the list view beyond the right edge needs the
      // horizontal bar, which leaves less height than the icon needs.
      {553, 376, 300, 385, true, true, 283, 368},
      {200, 200, 300, 385, false, false, 300, 385},
      {553, 300, 300, 385, true, false, 300, 368},
      // A vertical bar alone narrows the client area so that the horizontal one is needed.
      {290, 400, 300, 385, true, true, 283, 368},
      {300, 385, 300, 385, false, false, 300, 385},
  };
  for (const auto& c : cases) {
    const ScrollPlan plan = PlanAutoScroll(c.right, c.bottom, c.width, c.height, 17, 17);
    EXPECT_EQ(plan.horizontal, c.horizontal) << c.right << "x" << c.bottom;
    EXPECT_EQ(plan.vertical, c.vertical) << c.right << "x" << c.bottom;
    EXPECT_EQ(plan.page_width, c.page_width) << c.right << "x" << c.bottom;
    EXPECT_EQ(plan.page_height, c.page_height) << c.right << "x" << c.bottom;
  }
}

}  // namespace
}  // namespace marbloom::ui
