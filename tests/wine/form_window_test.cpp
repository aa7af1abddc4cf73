// The Win32 binding seen from inside its process: geometry (the frame, scroll bars, tab sheets
// over their page control, scaling on a DPI change), colours, tooltips, the tab cycle, the list
// view's rows and in-place editing, and a form shown as a modal dialog. The end-to-end tests
// cover what a user does.
#include "platform/win32/ui/form_window.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/window_plan.h"
#include "platform/win32/ui/modal_forms.h"
#include "platform/win32/wide_text.h"
#include "tests/native/ui_fakes.h"
#include "tests/wine/probe_form.h"

namespace marbloom::win32 {
namespace {

void Pump() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// Where a window lies in its parent's client area.
RECT PlaceOf(HWND window) {
  RECT rect;
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

SCROLLINFO ScrollOf(HWND window, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ::GetScrollInfo(window, bar, &info);
  return info;
}

// The colours an icon shows when drawn on white.
std::set<COLORREF> ColoursOf(HICON icon) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = ::SelectObject(dc, bitmap);
  ::PatBlt(dc, 0, 0, 32, 32, WHITENESS);
  ::DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
  ::GdiFlush();
  std::set<COLORREF> colours;
  const auto* pixels = static_cast<const DWORD*>(bits);
  for (int i = 0; i < 32 * 32; ++i) {
    const DWORD pixel = pixels[i];  // 0x00RRGGBB
    colours.insert(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
  }
  ::SelectObject(dc, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  return colours;
}

bool AllOfTheSixteenColours(const std::set<COLORREF>& colours) {
  static const std::set<COLORREF> vga = {
      RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
      RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
      RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
      RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
  for (COLORREF colour : colours) {
    if (!vga.count(colour)) return false;
  }
  return true;
}

// Counts the messages a window receives while it lives, by message number.
class MessageCounter {
 public:
  explicit MessageCounter(HWND window) : window_(window) {
    ::SetWindowSubclass(window_, &Count, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  ~MessageCounter() { ::RemoveWindowSubclass(window_, &Count, 1); }
  MessageCounter(const MessageCounter&) = delete;
  MessageCounter& operator=(const MessageCounter&) = delete;
  int operator[](UINT message) const { return seen_.count(message) ? seen_.at(message) : 0; }

 private:
  static LRESULT CALLBACK Count(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                UINT_PTR, DWORD_PTR self) {
    ++reinterpret_cast<MessageCounter*>(self)->seen_[message];
    return ::DefSubclassProc(window, message, wparam, lparam);
  }
  HWND window_;
  std::map<UINT, int> seen_;
};

std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::string item(static_cast<size_t>(::SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
    item.resize(static_cast<size_t>(::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
    items.push_back(item);
  }
  return items;
}

std::string AnsiTextOf(HWND window) {
  char text[256] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

class FormWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.Show();
    Pump();
  }
  HWND Of(const ui::TComponent& component) const { return window_.WindowOf(component); }

  testing::FakeUi fakes_;
  testing::ProbeForm form_{fakes_.services()};
  FormWindow window_{form_};
};

// Each window is made as its control is: shown, enabled, a tab stop, checked, drawn as the
// default button, captioned and placed as the model says, before anything is mirrored or shown.
TEST(FormWindowStartTest, EveryWindowStartsAsItsControlIs) {
  testing::FakeUi fakes;
  testing::ProbeForm form(fakes.services());
  const FormWindow form_window(form);
  const ui::TControl* default_button = form.CurrentDefaultButton();
  ASSERT_NE(default_button, nullptr);
  for (ui::TComponent* component : form.Components()) {
    const ui::TControl* control = component->AsControl();
    if (!control) continue;
    SCOPED_TRACE(control->Name());
    const HWND window = form_window.WindowOf(*control);
    ASSERT_NE(window, nullptr);
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_EQ((style & WS_VISIBLE) != 0, ui::ShownOnScreen(*control));
    EXPECT_EQ(::IsWindowEnabled(window) != FALSE, ui::EnabledOnScreen(*control));
    EXPECT_EQ((style & WS_TABSTOP) != 0, control->TabStop());
    const ui::Bounds bounds = ui::BoundsInHost(*control);
    const RECT place = PlaceOf(window);
    switch (control->Kind()) {
      case ui::ControlKind::kButton:
        EXPECT_EQ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON, control == default_button);
        break;
      case ui::ControlKind::kCheckBox:
        EXPECT_EQ(::SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED,
                  static_cast<const ui::TCheckBox*>(control)->Checked());
        break;
      case ui::ControlKind::kRadioButton:
        EXPECT_EQ(::SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED,
                  static_cast<const ui::TRadioButton*>(control)->Checked());
        break;
      case ui::ControlKind::kEdit: {
        wchar_t text[256] = {};
        ::GetWindowTextW(window, text, 256);
        EXPECT_EQ(text, WideFromAnsi(static_cast<const ui::TEdit*>(control)->Text()));
        break;
      }
      default:
        break;
    }
    switch (control->Kind()) {
      case ui::ControlKind::kEdit:
      case ui::ControlKind::kComboBox:
      case ui::ControlKind::kListView:
      case ui::ControlKind::kImage:
      case ui::ControlKind::kBevel:
        break;
      default: {
        wchar_t text[256] = {};
        ::GetWindowTextW(window, text, 256);
        EXPECT_EQ(text, WideFromUiText(control->Caption()));
      }
    }
    const bool sized_otherwise = control->Kind() == ui::ControlKind::kTabSheet ||
                                 control->Kind() == ui::ControlKind::kComboBox ||
                                 control->Kind() == ui::ControlKind::kBevel ||
                                 (control->Kind() == ui::ControlKind::kLabel &&
                                  static_cast<const ui::TLabel*>(control)->AutoSize());
    if (!sized_otherwise) {
      EXPECT_EQ(place.left, bounds.left);
      EXPECT_EQ(place.top, bounds.top);
      EXPECT_EQ(place.right - place.left, bounds.width);
      EXPECT_EQ(place.bottom - place.top, bounds.height);
    }
  }
}

// Scrolling moves the controls on the frame by as much as the scroll bar moves, whether the
// frame is shown or not yet.
TEST(FormWindowStartTest, ScrollingBeforeTheFirstShowMovesTheControls) {
  testing::FakeUi fakes;
  testing::ProbeForm form(fakes.services());
  FormWindow window(form);
  const HWND frame = window.handle();
  const auto top_of = [&](const ui::TControl& control) {
    return PlaceOf(window.WindowOf(control)).top;
  };
  ::SendMessageW(frame, WM_VSCROLL, SB_BOTTOM, 0);
  const int scrolled = ScrollOf(frame, SB_VERT).nPos;
  ASSERT_GT(scrolled, 0);
  EXPECT_EQ(top_of(form.ButtonOK), form.ButtonOK.GetBounds().top - scrolled);
  EXPECT_EQ(top_of(form.PageControl1), form.PageControl1.GetBounds().top - scrolled);
  EXPECT_LT(top_of(form.TabSheet1), top_of(form.PageControl1) + 40);  // its sheets go with it
  EXPECT_GT(top_of(form.TabSheet1), top_of(form.PageControl1));
  window.Show();
  Pump();
  const int shown = ScrollOf(frame, SB_VERT).nPos;
  EXPECT_EQ(top_of(form.ButtonOK), form.ButtonOK.GetBounds().top - shown);
  EXPECT_EQ(top_of(form.PageControl1), form.PageControl1.GetBounds().top - shown);
}

TEST_F(FormWindowTest, NarrowedFrameScrollsToTheControlsBeyondItsEdge) {
  const HWND frame = window_.handle();
  RECT outer;
  ::GetWindowRect(frame, &outer);
  EXPECT_EQ(outer.right - outer.left, 306);
  EXPECT_NE(::SendMessageW(frame, WM_GETICON, ICON_BIG, 0), 0);  // the program's icon
  EXPECT_NE(::SendMessageW(frame, WM_GETICON, ICON_SMALL, 0), 0);
  RECT client;
  ::GetClientRect(frame, &client);
  const SCROLLINFO horizontal = ScrollOf(frame, SB_HORZ);
  EXPECT_EQ(horizontal.nMax + 1, 553);  // the list view's right edge
  EXPECT_EQ(static_cast<int>(horizontal.nPage), client.right);
  const SCROLLINFO vertical = ScrollOf(frame, SB_VERT);
  EXPECT_EQ(vertical.nMax + 1, 376);  // the icon's bottom edge
  EXPECT_EQ(static_cast<int>(vertical.nPage), client.bottom);

  ::SendMessageW(frame, WM_HSCROLL, SB_BOTTOM, 0);
  const int scrolled = 553 - client.right;
  EXPECT_EQ(ScrollOf(frame, SB_HORZ).nPos, scrolled);
  EXPECT_EQ(PlaceOf(Of(form_.ListRows)).left, 304 - scrolled);
  EXPECT_EQ(PlaceOf(Of(form_.PageControl1)).left, 8 - scrolled);

  // The focus scrolls its control into view, just far enough.
  form_.ButtonOK.SetFocus();
  EXPECT_EQ(ScrollOf(frame, SB_HORZ).nPos, 56);
  EXPECT_EQ(PlaceOf(Of(form_.ButtonOK)).left, 0);

  ::SendMessageW(frame, WM_HSCROLL, SB_BOTTOM, 0);
  // Without the controls beyond the edge no bar is needed, and everything moves back.
  form_.ListRows.SetVisible(false);
  form_.LabelLog.SetVisible(false);
  EXPECT_FALSE(::GetWindowLongPtrW(frame, GWL_STYLE) & WS_HSCROLL);
  EXPECT_FALSE(::GetWindowLongPtrW(frame, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(PlaceOf(Of(form_.PageControl1)).left, 8);
}

// A label that fits its caption takes the size of the text in the window's font, whatever the
// layout measured with the font it was made with; it keeps the layout's position. A label of
// fixed size keeps the layout's size.
TEST_F(FormWindowTest, LabelsThatFitTheirCaptionTakeItsSizeInTheWindowsFont) {
  const auto text_size = [](HWND label) {
    wchar_t text[256] = {};
    const int length = ::GetWindowTextW(label, text, 256);
    const HDC dc = ::GetDC(label);
    const HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text, length, &size);
    ::SelectObject(dc, previous);
    ::ReleaseDC(label, dc);
    return size;
  };
  const HWND fitted = Of(form_.LabelJDK12);
  for (const char* caption : {"JAVAW.EXEを指定してください", "JAVAW"}) {
    SCOPED_TRACE(caption);
    form_.LabelJDK12.SetCaption(UiText::Fixed(caption));
    const SIZE text = text_size(fitted);
    const RECT place = PlaceOf(fitted);
    EXPECT_EQ(place.right - place.left, text.cx);
    EXPECT_EQ(place.bottom - place.top, text.cy);
    EXPECT_EQ(place.left, PlaceOf(Of(form_.EditWhereJavaw)).left);  // both at 24 in the group
  }
  const RECT fixed = PlaceOf(Of(form_.Label3));
  EXPECT_EQ(fixed.right - fixed.left, 193);
  EXPECT_EQ(fixed.bottom - fixed.top, 12);
}

TEST_F(FormWindowTest, TabSheetsLieAboveTheirPageControlsPageArea) {
  const HWND tabs = Of(form_.PageControl1);
  const HWND sheet = Of(form_.TabSheet1);
  const RECT sheet_place = PlaceOf(sheet);
  const RECT tabs_place = PlaceOf(tabs);
  EXPECT_GT(sheet_place.top, tabs_place.top + 10);  // below the tabs
  EXPECT_GT(sheet_place.left, tabs_place.left);
  EXPECT_LT(sheet_place.right, tabs_place.right);
  EXPECT_LT(sheet_place.bottom, tabs_place.bottom);
  // Above it in the sibling order, so the page control never paints over the sheet's controls
  // and the mouse reaches them.
  bool sheet_above = false;
  for (HWND above = ::GetWindow(tabs, GW_HWNDPREV); above;
       above = ::GetWindow(above, GW_HWNDPREV)) {
    sheet_above = sheet_above || above == sheet;
  }
  EXPECT_TRUE(sheet_above);
  const RECT edit = PlaceOf(Of(form_.EditClassName));
  EXPECT_EQ(edit.left, 16);
  EXPECT_EQ(edit.top, 88);
}

TEST_F(FormWindowTest, TabCycleFollowsTheModelsTabOrderOnTheShownPage) {
  const HWND frame = window_.handle();
  const auto cycle = [&](const ui::TControl& start) {
    std::vector<std::string> names;
    HWND at = Of(start);
    for (int i = 0; i < 12; ++i) {
      at = ::GetNextDlgTabItem(frame, at, FALSE);
      const int id = ::GetDlgCtrlID(at);
      names.push_back(form_.FindComponent(id) ? form_.FindComponent(id)->Name() : "?");
      if (at == Of(start)) break;
    }
    return names;
  };
  EXPECT_EQ(cycle(form_.ButtonOK),
            (std::vector<std::string>{"ButtonCancel", "PageControl1", "ComboBoxJarFile",
                                      "EditClassName", "CheckBoxUsePackage", "EditPackageName",
                                      "ButtonSetConfig", "ButtonReject", "ButtonAsk", "ButtonOK"}));
  form_.PageControl1.SetActivePage(&form_.TabSheet2);
  // Only the selected radio button is a tab stop; the disabled path field is skipped.
  EXPECT_EQ(
      cycle(form_.ButtonOK),
      (std::vector<std::string>{"ButtonCancel", "PageControl1", "RB_JDK11", "CheckBoxRelation",
                                "ButtonRefClasspath", "ButtonFill", "ButtonFail", "ButtonOK"}));
}

TEST_F(FormWindowTest, FieldColoursComeFromTheModel) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  const auto paint = [&](UINT message, HWND control) {
    const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(::GetParent(control), message,
                                                               reinterpret_cast<WPARAM>(dc),
                                                               reinterpret_cast<LPARAM>(control)));
    LOGBRUSH info{};
    ::GetObjectW(brush, sizeof info, &info);
    EXPECT_EQ(::GetBkColor(dc), info.lbColor);
    return info.lbColor;
  };
  EXPECT_EQ(paint(WM_CTLCOLOREDIT, Of(form_.EditClassName)), ::GetSysColor(COLOR_WINDOW));
  form_.EditClassName.SetColor(ui::clGreen);
  EXPECT_EQ(paint(WM_CTLCOLOREDIT, Of(form_.EditClassName)), RGB(0, 128, 0));
  EXPECT_EQ(::GetTextColor(dc), ::GetSysColor(COLOR_WINDOWTEXT));
  // A disabled field: the model's button-face colour, greyed text.
  EXPECT_EQ(paint(WM_CTLCOLORSTATIC, Of(form_.EditWhereJavaw)), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(::GetTextColor(dc), ::GetSysColor(COLOR_GRAYTEXT));
  // The combo box's own edit paints in the combo box's colour.
  form_.ComboBoxJarFile.SetColor(ui::clGreen);
  const HWND combo_edit = ::GetWindow(Of(form_.ComboBoxJarFile), GW_CHILD);
  const auto brush = reinterpret_cast<HBRUSH>(
      ::SendMessageW(::GetParent(Of(form_.ComboBoxJarFile)), WM_CTLCOLOREDIT,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(combo_edit)));
  LOGBRUSH info{};
  ::GetObjectW(brush, sizeof info, &info);
  EXPECT_EQ(info.lbColor, RGB(0, 128, 0));
  ::DeleteDC(dc);
}

TEST_F(FormWindowTest, EveryHintIsATooltipOfItsControl) {
  std::pair<HWND, HWND> search(window_.handle(), nullptr);
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM param) -> BOOL {
        wchar_t name[64] = {};
        ::GetClassNameW(window, name, 64);
        auto* search = reinterpret_cast<std::pair<HWND, HWND>*>(param);
        if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 ||
            ::GetWindow(window, GW_OWNER) != search->first) {
          return TRUE;
        }
        search->second = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  const HWND tooltip = search.second;
  ASSERT_NE(tooltip, nullptr);
  const auto text_of = [&](const ui::TControl& control) {
    wchar_t text[256] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_.handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Of(control));
    tool.lpszText = text;
    ::SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return std::wstring(text);
  };
  // ButtonOK, Label3 and Image1 have hints.
  EXPECT_EQ(::SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 3);
  EXPECT_EQ(text_of(form_.Label3), WideFromUtf8("JARファイル名を、拡張子も含めて記述してください"));
  EXPECT_EQ(text_of(form_.Image1), L"Marbloom Ver.1.08");
  form_.ButtonOK.SetHint(UiText());
  EXPECT_EQ(::SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2);
  form_.Label3.SetHint(UiText::Fixed("X ") + UiText::Data("\x83\x65"));  // テ in code page 932
  EXPECT_EQ(text_of(form_.Label3), L"X " + WideFromAnsi("\x83\x65"));
}

TEST_F(FormWindowTest, ImageShowsTheIconsSixteenColourPicture) {
  const auto shown = reinterpret_cast<HICON>(::SendMessageW(Of(form_.Image1), STM_GETICON, 0, 0));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(AllOfTheSixteenColours(ColoursOf(shown)));
  // What LoadImageW picks by itself on this screen is the 256-colour picture.
  const auto picked = static_cast<HICON>(::LoadImageW(
      ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
  ASSERT_NE(picked, nullptr);
  EXPECT_FALSE(AllOfTheSixteenColours(ColoursOf(picked)));
  ::DestroyIcon(picked);
}

TEST_F(FormWindowTest, NewDpiScalesTheLayoutTheFrameAndTheFont) {
  const HWND frame = window_.handle();
  RECT suggested;
  ::GetWindowRect(frame, &suggested);
  ::SendMessageW(frame, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(window_.dpi(), 144);
  const RECT edit = PlaceOf(Of(form_.EditClassName));
  EXPECT_EQ(edit.left, 24);
  EXPECT_EQ(edit.top, 132);
  EXPECT_EQ(edit.right - edit.left, 290);
  RECT outer;
  ::GetWindowRect(frame, &outer);
  EXPECT_EQ(outer.right - outer.left, 459);
  EXPECT_EQ(ScrollOf(frame, SB_HORZ).nMax + 1, 830);
  LOGFONTW font{};
  ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(Of(form_.Label3), WM_GETFONT, 0, 0)),
               sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -18);
  EXPECT_EQ(font.lfCharSet, 128);
}

// Only what changed reaches the windows: a deleted combo item leaves the list alone, without the
// list being made again, and the selection and the text stay as the model has them; an edit
// set to the text it has is sent nothing.
TEST_F(FormWindowTest, OnlyWhatChangedReachesTheWindows) {
  ui::TComboBox& combo = form_.ComboBoxJarFile;
  const HWND combo_window = Of(combo);
  combo.SetItems({"A.JAR", "B.JAR", "C.JAR"});
  combo.SetItemIndex(2);
  const MessageCounter combo_messages(combo_window);
  combo.DeleteItem(0);
  EXPECT_EQ(ComboItems(combo_window), (std::vector<std::string>{"B.JAR", "C.JAR"}));
  EXPECT_EQ(::SendMessageA(combo_window, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(AnsiTextOf(combo_window), "C.JAR");
  combo.DeleteItem(1);  // the selected one: none is selected, the text stays
  ASSERT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(ComboItems(combo_window), std::vector<std::string>{"B.JAR"});
  EXPECT_EQ(::SendMessageA(combo_window, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(AnsiTextOf(combo_window), combo.Text());
  EXPECT_EQ(combo_messages[CB_DELETESTRING], 2);
  EXPECT_EQ(combo_messages[CB_RESETCONTENT], 0);
  EXPECT_EQ(combo_messages[CB_ADDSTRING], 0);

  const MessageCounter edit_messages(Of(form_.EditClassName));
  form_.EditClassName.SetText("Main");
  form_.EditClassName.SetText("Main");
  EXPECT_EQ(edit_messages[WM_SETTEXT], 1);
}

TEST_F(FormWindowTest, ListRowsFollowTheModelAndInPlaceEditsReachIt) {
  const HWND list = Of(form_.ListRows);
  const ULONGLONG start = ::GetTickCount64();
  form_.ButtonFill.UserClick();
  Pump();
  EXPECT_LT(::GetTickCount64() - start, 2000u);
  ASSERT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1000);
  form_.ListRows.DeleteItem(0);
  form_.ListRows.SetSubItem(0, 3, "org.example");
  Pump();
  ASSERT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 999);
  char text[64] = {};
  LVITEMA item{};
  item.iSubItem = 4;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  ::SendMessageA(list, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "org.example");

  // The user renames the first row in place.
  const auto edit = reinterpret_cast<HWND>(::SendMessageW(list, LVM_EDITLABELW, 0, 0));
  ASSERT_NE(edit, nullptr);
  ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("\x83\x65.JAR"));
  ::SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(form_.ListRows.Item(0).caption, AnsiFromWide(WideFromAnsi("\x83\x65.JAR")));
  EXPECT_EQ(form_.ListRows.Item(1).caption, "ROW2.JAR");
}

// What a list view does with the texts it shows, whoever keeps them: a reader gets as much of a
// cell as its buffer holds, in whole characters, and typing selects the next row whose first
// column starts with what was typed.
TEST_F(FormWindowTest, ListCellsReadAndSearchLikeAnyListViews) {
  const HWND list = Of(form_.ListRows);
  form_.ButtonFill.UserClick();
  // Four characters of code page 932 (テスト and a katakana middle dot), then ".JAR".
  const std::string katakana = "\x83\x65\x83\x58\x83\x67\x81\x45.JAR";
  form_.ListRows.SetItemCaption(500, katakana);
  form_.ListRows.SetSubItem(500, 6, std::string(300, 'v'));
  Pump();
  const std::wstring wide = WideFromAnsi(katakana);
  struct Case {
    int column;
    int buffer;  // characters, with the terminating null
    std::wstring expected;
  } cases[] = {
      {0, 64, wide},
      {0, 4, wide.substr(0, 3)},
      {0, 6, wide.substr(0, 5)},
      {7, 1024, std::wstring(300, L'v')},
      {7, 260, std::wstring(259, L'v')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column << ", buffer " << c.buffer);
    std::wstring text(static_cast<size_t>(c.buffer), L'#');
    LVITEMW item{};
    item.iSubItem = c.column;
    item.pszText = text.data();
    item.cchTextMax = c.buffer;
    ::SendMessageW(list, LVM_GETITEMTEXTW, 500, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(text.c_str()), c.expected);
  }
  char ansi[64] = {};
  LVITEMA item{};
  item.pszText = ansi;
  item.cchTextMax = sizeof ansi;
  ::SendMessageA(list, LVM_GETITEMTEXTA, 500, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(std::string(ansi), katakana);

  form_.ListRows.SetItemCaption(700, "QUIZ.JAR");
  Pump();
  ::SetFocus(list);
  ::SendMessageW(list, WM_CHAR, 'q', 1);
  EXPECT_EQ(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 700);
  ::SendMessageW(list, WM_CHAR, 'u', 1);
  EXPECT_EQ(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 700);
}

// A form of the UI model shown modally through the real binding (Win32ModalForms): a dialog frame
// owned by the window under it, which is disabled until the dialog has its result; Enter, Esc,
// the close box and a quit message end it as a dialog's do; the owner is itself again afterwards.
// The user's actions are posted from the dialog's OnShow, before its loop runs, and reach it
// through that loop as real input would. (Under Wine without a window manager, each dialog takes
// two seconds to go: the X driver waits that long for a window manager to withdraw it.)
// A dialog with a field, OK (the default button) and Cancel (the cancel button).
class ProbeDialog final : public ui::TForm {
 public:
  explicit ProbeDialog(ui::FormServices services) : TForm(services, "ProbeDialog") {
    SetCaption(UiText::Fixed("Probe dialog"));
    SetBorderStyle(ui::TFormBorderStyle::kDialog);
    SetClientSize(200, 80);
    SetFont({UiText::Fixed("ＭＳ Ｐゴシック"), -12, 128});
    Field.SetBounds({8, 8, 184, 20});
    Field.SetTabOrder(0);
    ButtonOK.SetBounds({40, 48, 73, 25});
    ButtonOK.SetTabOrder(1);
    ButtonOK.SetCaption(UiText::Fixed("OK"));
    ButtonOK.SetDefault(true);
    ButtonCancel.SetBounds({120, 48, 73, 25});
    ButtonCancel.SetTabOrder(2);
    ButtonCancel.SetCaption(UiText::Fixed("キャンセル"));
    ButtonCancel.SetCancel(true);
    ButtonOK.OnClick = [this](ui::TObject*) { SetModalResult(ui::mrOk); };
    ButtonCancel.OnClick = [this](ui::TObject*) { SetModalResult(ui::mrCancel); };
  }
  ui::TEdit Field{this, "Field", 1};
  ui::TButton ButtonOK{this, "ButtonOK", 2};
  ui::TButton ButtonCancel{this, "ButtonCancel", 3};
};

TEST(ModalForms, ADialogOwnsTheWindowUnderItUntilItHasItsResult) {
  struct Case {
    const char* label;
    // Posted while the dialog is shown, before its loop runs: the dialog's frame and field.
    std::function<void(HWND frame, HWND field)> user;
    int result;
    bool quit;  // a quit message is left for the loop below
  };
  const Case cases[] = {
      {"Enter in the field presses the default button",
       [](HWND, HWND field) { ::PostMessageW(field, WM_KEYDOWN, VK_RETURN, 0); }, ui::mrOk, false},
      {"Esc presses the cancel button", [](HWND, HWND field) { ::PostMessageW(field, WM_KEYDOWN, VK_ESCAPE, 0); },
       ui::mrCancel, false},
      {"the close box", [](HWND frame, HWND) { ::PostMessageW(frame, WM_CLOSE, 0, 0); }, ui::mrCancel, false},
      {"a quit message ends it, and is passed on", [](HWND, HWND) { ::PostQuitMessage(7); }, ui::mrCancel, true},
  };
  testing::FakeUi fakes;
  Win32Application application;
  Win32ModalForms modal_forms(application);
  const ui::FormServices services{fakes.message_boxes, fakes.file_dialogs, fakes.application, modal_forms};
  ui::TForm main(services);
  main.SetCaption(UiText::Fixed("Owner"));
  main.SetClientSize(400, 300);
  FormWindow owner(main);
  application.SetMainWindow(owner.handle());
  owner.Show();
  Pump();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ProbeDialog dialog(services);
    HWND frame = nullptr;
    bool owner_enabled_meanwhile = true;
    HWND boxes_owner = nullptr;
    dialog.OnShow = [&](ui::TObject*) {
      frame = ::FindWindowW(L"MarbloomForm", L"Probe dialog");
      ASSERT_NE(frame, nullptr);
      owner_enabled_meanwhile = ::IsWindowEnabled(owner.handle());
      boxes_owner = application.main_window();
      // Made as a dialog: owned by the window under it, a caption with the close box alone,
      // centred over its owner.
      EXPECT_EQ(::GetWindow(frame, GW_OWNER), owner.handle());
      const LONG_PTR style = ::GetWindowLongPtrW(frame, GWL_STYLE);
      EXPECT_TRUE((style & WS_POPUP) && (style & WS_SYSMENU) && !(style & WS_MINIMIZEBOX));
      EXPECT_TRUE(::GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
      RECT mine, under;
      ::GetWindowRect(frame, &mine);
      ::GetWindowRect(owner.handle(), &under);
      EXPECT_NEAR((mine.left + mine.right) / 2, (under.left + under.right) / 2, 1);
      EXPECT_NEAR((mine.top + mine.bottom) / 2, (under.top + under.bottom) / 2, 1);
      c.user(frame, ::GetDlgItem(frame, 1001));
    };

    EXPECT_EQ(dialog.ShowModal(), c.result);
    EXPECT_FALSE(owner_enabled_meanwhile);
    EXPECT_EQ(boxes_owner, frame);  // message boxes and file dialogs belong to the dialog
    EXPECT_TRUE(::IsWindowEnabled(owner.handle()));
    EXPECT_EQ(application.main_window(), owner.handle());
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_EQ(fakes.application.terminations, 0);
    MSG quit;
    const bool quit_left = ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    EXPECT_EQ(quit_left, c.quit);
    if (quit_left) {
      EXPECT_EQ(quit.wParam, 7u);
    }
  }
}

}  // namespace
}  // namespace marbloom::win32
