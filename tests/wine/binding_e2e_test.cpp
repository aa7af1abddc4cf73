// The Win32 binding driven from outside, as a user (or a screen reader) meets it: the probe
// form runs in binding_host.exe with the real seams and message loop; these tests find its
// controls by ID, read them, click, type, press keys and answer its boxes. Run once with code
// page 932 and once with 1252: fixed Japanese texts must read the same in both, data texts are
// bytes of whichever code page the process has.
#include <gtest/gtest.h>

#include <memory>

#include "platform/win32/wide_text.h"
#include "tests/wine/e2e_support.h"

namespace marbloom::e2e {
namespace {

// Control IDs: 1000 + the member position in ProbeForm.
// clang-format off
enum : int {
  kListRows = 1001, kButtonOK = 1002, kPageControl = 1004, kTabSheet1 = 1005, kTabSheet2 = 1006,
  kCombo = 1007, kLabel3 = 1008, kEditClassName = 1009, kCheckUsePackage = 1010,
  kEditPackageName = 1011, kSetConfig = 1012, kReject = 1013, kAsk = 1014, kGroup = 1015,
  kRb11 = 1016, kRb12 = 1017, kLabelJdk12 = 1018, kEditWhereJavaw = 1019, kRefJavaw = 1020,
  kRelation = 1021, kRefClasspath = 1022, kFill = 1023, kFail = 1024, kImage = 1025,
  kBevel = 1026, kCancel = 1027, kLog = 1028,
};
// clang-format on

class BindingE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host's classpath dialog opens here. (ASCII only: without the Unix locale installed,
    // Wine cannot map other file names.)
    probe_dir_ = Wide(sandbox_.folder()) + L"\\probe dir";
    ASSERT_TRUE(::CreateDirectoryW(probe_dir_.c_str(), nullptr)) << ::GetLastError();
    ::SetEnvironmentVariableW(L"MARBLOOM_PROBE_DIR", probe_dir_.c_str());
    host_ = std::make_unique<Process>(Process::Start("binding_host.exe", ""));
    frame_ = host_->WaitForWindow(L"Marbloom", L"MarbloomForm");
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    if (!host_) return;
    if (frame_ && ::IsWindow(frame_)) ::PostMessageW(frame_, WM_CLOSE, 0, 0);
    EXPECT_EQ(host_->Wait(), 0u);  // the close box ends the loop and the program
  }

  HWND Control(int id) const {
    HWND control = FindControl(frame_, id);
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
  }
  std::wstring Log() const { return Text(Control(kLog)); }
  // Waits until the log's last events are `tail`.
  bool LogEndsWith(const std::wstring& tail) const {
    std::wstring log;
    const bool found = WaitUntil([&] {
      log = Log();
      return log.size() >= tail.size() &&
             log.compare(log.size() - tail.size(), tail.size(), tail) == 0;
    });
    if (!found) {
      ADD_FAILURE() << "log does not end with the expected events: " << win32::AnsiFromWide(log);
    }
    return found;
  }
  // Clicks a control with the mouse (button down and up at its corner), which focuses it.
  void MouseClick(HWND control) const {
    ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ::PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  }
  bool FocusIs(int id) const {
    return WaitUntil([&] {
      HWND focus = FocusedWindow(frame_);
      return focus && (focus == Control(id) || ::GetParent(focus) == Control(id));
    });
  }
  bool IsDefaultButton(int id) const {
    return (::GetWindowLongPtrW(Control(id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  }

  Sandbox sandbox_{"binding"};
  std::wstring probe_dir_;
  std::unique_ptr<Process> host_;
  HWND frame_ = nullptr;
};

TEST_F(BindingE2E, ControlsAppearWithTheirIdsTextsAndStates) {
  const struct {
    int id;
    const wchar_t* window_class;
    const char* text;  // UTF-8; null: not compared
  } expected[] = {
      {kListRows, L"SysListView32", nullptr},
      {kButtonOK, L"Button", "OK"},
      {kPageControl, L"SysTabControl32", nullptr},
      {kTabSheet1, L"MarbloomPage", "アプリケーション登録"},
      {kTabSheet2, L"MarbloomPage", "環境設定"},
      {kCombo, L"ComboBox", ""},
      {kLabel3, L"Static", "実行JARリスト"},
      {kEditClassName, L"Edit", ""},
      {kCheckUsePackage, L"Button", "パッケージ名を指定する"},
      {kGroup, L"Button", "JDK/JRE の設定"},
      {kRb11, L"Button", "JDK/JRE1.1 を使用する"},
      {kLabelJdk12, L"Static", "JAVAW.EXEを指定してください"},
      {kRefJavaw, L"Button", "参照..."},
      {kRelation, L"Button", "JARファイルをMarbloomに関連付けする"},
      {kImage, L"Static", nullptr},
      {kBevel, L"Static", nullptr},
      {kCancel, L"Button", "キャンセル"},
  };
  for (const auto& control : expected) {
    SCOPED_TRACE(control.id);
    HWND window = Control(control.id);
    ASSERT_NE(window, nullptr);
    wchar_t window_class[64] = {};
    ::GetClassNameW(window, window_class, 64);
    EXPECT_EQ(lstrcmpiW(window_class, control.window_class), 0)
        << win32::AnsiFromWide(window_class);
    if (control.text) {
      EXPECT_EQ(Text(window), Wide(control.text));
    }
  }
  EXPECT_TRUE(IsChecked(Control(kCheckUsePackage)));
  EXPECT_TRUE(IsChecked(Control(kRb11)));
  EXPECT_FALSE(IsChecked(Control(kRb12)));
  EXPECT_TRUE(HasStyle(Control(kRb11), WS_TABSTOP));   // a radio button is a tab stop only
  EXPECT_FALSE(HasStyle(Control(kRb12), WS_TABSTOP));  // while it is selected
  EXPECT_FALSE(IsEnabled(Control(kLabelJdk12)));
  EXPECT_FALSE(IsEnabled(Control(kEditWhereJavaw)));
  EXPECT_TRUE(IsShown(Control(kTabSheet1)));
  EXPECT_FALSE(IsShown(Control(kTabSheet2)));
  // The first tab stop takes the focus; a focused push button is the one Enter presses.
  EXPECT_TRUE(FocusIs(kButtonOK));
  EXPECT_TRUE(IsDefaultButton(kButtonOK));
  EXPECT_FALSE(IsDefaultButton(kSetConfig));
  MouseClick(Control(kEditClassName));
  ASSERT_TRUE(FocusIs(kEditClassName));
  EXPECT_TRUE(WaitUntil([&] { return IsDefaultButton(kSetConfig); }));
  EXPECT_FALSE(IsDefaultButton(kButtonOK));
  // The frame: 306 pixels wide (at 96 DPI), so the list view lies beyond the client area and
  // both scroll bars show.
  RECT frame;
  ::GetWindowRect(frame_, &frame);
  EXPECT_EQ(frame.right - frame.left, 306);
  EXPECT_TRUE(HasStyle(frame_, WS_HSCROLL));
  EXPECT_TRUE(HasStyle(frame_, WS_VSCROLL));
  EXPECT_EQ(Log(), L"");
}

TEST_F(BindingE2E, TypedTextReachesTheModelAsBytesOfTheCodePage) {
  const UINT code_page = ::GetACP();
  ASSERT_TRUE(code_page == 932 || code_page == 1252) << code_page;
  const std::wstring typed = code_page == 932 ? Wide("テスト") : Wide("café");
  const std::wstring bytes = code_page == 932 ? L"83 65 83 58 83 67" : L"63 61 66 E9";

  TypeText(Control(kEditClassName), typed);
  EXPECT_TRUE(LogEndsWith(L"edit:" + typed + L"=" + bytes));

  TypeText(Control(kCombo), typed + L".JAR");
  EXPECT_TRUE(LogEndsWith(L"combo:" + typed + L".JAR#-1"));
  Click(Control(kSetConfig));
  EXPECT_TRUE(LogEndsWith(L"add:" + typed + L".JAR"));
  // The model's changes come back: a new combo item and a new row, and an emptied combo text.
  EXPECT_EQ(ComboItems(Control(kCombo)), std::vector<std::wstring>{typed + L".JAR"});
  EXPECT_TRUE(WaitUntil([&] { return ListRowCount(Control(kListRows)) == 1; }));
  EXPECT_EQ(ListText(*host_, Control(kListRows), 0, 0), typed + L".JAR");
  EXPECT_EQ(ListText(*host_, Control(kListRows), 0, 1), typed);
  EXPECT_EQ(Text(Control(kCombo)), L"");

  // Picking the item from the list is the user's choice too.
  SelectComboItem(Control(kCombo), 0);
  EXPECT_TRUE(LogEndsWith(L"combo:" + typed + L".JAR#0"));
}

TEST_F(BindingE2E, ClicksRunTheModelsHandlersAndItsChangesReachTheControls) {
  Click(Control(kCheckUsePackage));
  EXPECT_TRUE(LogEndsWith(L"pkg-"));
  EXPECT_FALSE(IsChecked(Control(kCheckUsePackage)));
  EXPECT_FALSE(IsEnabled(Control(kEditPackageName)));
  Click(Control(kCheckUsePackage));
  EXPECT_TRUE(LogEndsWith(L"pkg- pkg+"));
  EXPECT_TRUE(IsEnabled(Control(kEditPackageName)));

  SelectPage(Control(kPageControl), 1);
  EXPECT_TRUE(LogEndsWith(L"page:1"));
  EXPECT_TRUE(IsShown(Control(kTabSheet2)));
  EXPECT_FALSE(IsShown(Control(kTabSheet1)));
  EXPECT_TRUE(FocusIs(kButtonOK));

  Click(Control(kRb12));
  EXPECT_TRUE(LogEndsWith(L"rb:12"));
  EXPECT_TRUE(IsChecked(Control(kRb12)));
  EXPECT_FALSE(IsChecked(Control(kRb11)));
  EXPECT_TRUE(IsEnabled(Control(kEditWhereJavaw)));
  EXPECT_TRUE(IsEnabled(Control(kLabelJdk12)));
  EXPECT_TRUE(HasStyle(Control(kRb12), WS_TABSTOP));
  EXPECT_FALSE(HasStyle(Control(kRb11), WS_TABSTOP));
  // Clicking the selected radio button runs nothing.
  Click(Control(kRb12));
  Click(Control(kRelation));
  EXPECT_TRUE(LogEndsWith(L"rb:12 relation+"));
  EXPECT_TRUE(IsChecked(Control(kRelation)));
  // The arrow keys move within the group and select the button they reach.
  MouseClick(Control(kRb12));
  ASSERT_TRUE(FocusIs(kRb12));
  PostKey(Control(kRb12), VK_UP);
  EXPECT_TRUE(LogEndsWith(L"relation+ rb:11"));
  EXPECT_TRUE(IsChecked(Control(kRb11)));
  EXPECT_FALSE(IsChecked(Control(kRb12)));
}

TEST_F(BindingE2E, EnterClicksTheFocusedOrTheShownPagesDefaultButton) {
  MouseClick(Control(kEditClassName));
  ASSERT_TRUE(FocusIs(kEditClassName));
  PostKey(Control(kEditClassName), VK_RETURN);
  EXPECT_TRUE(LogEndsWith(L"add:"));

  // The page switch makes ButtonOK the default and gives it the focus.
  SelectPage(Control(kPageControl), 1);
  ASSERT_TRUE(FocusIs(kButtonOK));
  EXPECT_TRUE(IsDefaultButton(kButtonOK));
  EXPECT_FALSE(IsDefaultButton(kSetConfig));
  PostKey(Control(kButtonOK), VK_RETURN);
  EXPECT_TRUE(LogEndsWith(L"page:1 OK"));
  MouseClick(Control(kRb11));  // selected already: only the focus moves
  ASSERT_TRUE(FocusIs(kRb11));
  PostKey(Control(kRb11), VK_RETURN);
  EXPECT_TRUE(LogEndsWith(L"page:1 OK OK"));
  // Esc is no cancel key: nothing happens.
  PostKey(Control(kRb11), VK_ESCAPE);
  PostKey(Control(kRb11), VK_RETURN);
  EXPECT_TRUE(LogEndsWith(L"page:1 OK OK OK"));
}

TEST_F(BindingE2E, TabAndShiftTabFollowTheModelsTabOrder) {
  MouseClick(Control(kEditClassName));
  ASSERT_TRUE(FocusIs(kEditClassName));
  SendKeys(frame_, {VK_TAB});
  EXPECT_TRUE(FocusIs(kCheckUsePackage));
  SendKeys(frame_, {VK_TAB, VK_TAB});
  EXPECT_TRUE(FocusIs(kSetConfig));
  SendKeys(frame_, {VK_TAB}, {VK_SHIFT});
  EXPECT_TRUE(FocusIs(kEditPackageName));
  // From the page control's last tab stop to the bottom buttons and round to the page control.
  SendKeys(frame_, {VK_TAB, VK_TAB, VK_TAB, VK_TAB});
  EXPECT_TRUE(FocusIs(kButtonOK));
  SendKeys(frame_, {VK_TAB, VK_TAB});
  EXPECT_TRUE(FocusIs(kPageControl));
  SendKeys(frame_, {VK_TAB});
  EXPECT_TRUE(FocusIs(kCombo));
  EXPECT_EQ(Log(), L"");
}

TEST_F(BindingE2E, RejectedFieldIsGreenUntilTheTimerFires) {
  const COLORREF green = RGB(0, 128, 0);
  HWND edit = Control(kEditClassName);
  const ULONGLONG start = ::GetTickCount64();
  Click(Control(kReject));
  EXPECT_TRUE(LogEndsWith(L"reject"));
  EXPECT_TRUE(FocusIs(kEditClassName));
  EXPECT_TRUE(WaitUntil([&] { return PixelAt(edit, 4, 4) == green; }, 250))
      << std::hex << PixelAt(edit, 4, 4);
  EXPECT_TRUE(LogEndsWith(L"reject timer"));
  EXPECT_GE(::GetTickCount64() - start, 250u);  // the interval is 300 ms
  EXPECT_TRUE(WaitUntil([&] { return PixelAt(edit, 4, 4) == ::GetSysColor(COLOR_WINDOW); }));
  ::Sleep(700);
  EXPECT_TRUE(LogEndsWith(L"reject timer"));  // disabled by its handler: fired once
}

TEST_F(BindingE2E, MessageBoxAnswersReachTheHandler) {
  for (const int answer : {IDCANCEL, IDOK}) {
    Click(Control(kAsk));
    const HWND box = host_->WaitForWindow(Wide("アプリケーション登録"), L"#32770");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), Wide("各項目をクリアします"));
    EXPECT_FALSE(MessageBoxHasIcon(box));
    EXPECT_FALSE(IsEnabled(frame_));  // modal to the form
    PressMessageBoxButton(box, answer);
    EXPECT_TRUE(LogEndsWith(L"box:" + std::to_wstring(answer)));
  }
}

TEST_F(BindingE2E, ErrorInAHandlerShowsTheErrorBoxAndTheWindowGoesOn) {
  SelectPage(Control(kPageControl), 1);
  ASSERT_TRUE(LogEndsWith(L"page:1"));
  Click(Control(kFail));
  const HWND box = host_->WaitForWindow(L"Marbloom", L"#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), Wide("'PermitJDK12' の設定に失敗しました."));
  EXPECT_TRUE(MessageBoxHasIcon(box));
  PressMessageBoxButton(box, IDOK);
  Click(Control(kRelation));
  EXPECT_TRUE(LogEndsWith(L"page:1 relation+"));
}

TEST_F(BindingE2E, OpenFileDialogsReturnFullPaths) {
  const std::wstring& folder = probe_dir_;
  for (const wchar_t* name : {L"javaw.exe", L"a.jar", L"my lib.jar"}) {
    const std::wstring path = folder + L"\\" + name;
    ::CloseHandle(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  }
  SelectPage(Control(kPageControl), 1);
  Click(Control(kRb12));
  ASSERT_TRUE(LogEndsWith(L"rb:12"));

  Click(Control(kRefJavaw));
  HWND dialog = host_->WaitForWindowOfClass(L"#32770");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(IsEnabled(frame_));  // modal to the form
  PressMessageBoxButton(dialog, IDCANCEL);
  EXPECT_TRUE(LogEndsWith(L"file:cancel"));

  Click(Control(kRefJavaw));
  dialog = host_->WaitForWindowOfClass(L"#32770");
  ASSERT_NE(dialog, nullptr);
  SetDialogFileName(dialog, folder + L"\\javaw.exe");
  PressMessageBoxButton(dialog, IDOK);
  EXPECT_TRUE(LogEndsWith(L"file:" + folder + L"\\javaw.exe"));
  EXPECT_EQ(Text(Control(kEditWhereJavaw)), folder + L"\\javaw.exe");

  // Several files, chosen in the folder the dialog starts in.
  Click(Control(kRefClasspath));
  dialog = host_->WaitForWindowOfClass(L"#32770");
  ASSERT_NE(dialog, nullptr);
  SetDialogFileName(dialog, L"\"a.jar\" \"my lib.jar\"");
  PressMessageBoxButton(dialog, IDOK);
  EXPECT_TRUE(LogEndsWith(L"files:" + folder + L"\\a.jar;" + folder + L"\\my lib.jar"));
}

TEST_F(BindingE2E, AThousandRowsAreMirroredQuickly) {
  SelectPage(Control(kPageControl), 1);
  ASSERT_TRUE(LogEndsWith(L"page:1"));
  HWND list = Control(kListRows);
  const int caption_sized = ListColumnWidth(list, 7);
  for (int round = 0; round < 2; ++round) {  // the second fill replaces the first
    const ULONGLONG start = ::GetTickCount64();
    Click(Control(kFill));
    ASSERT_TRUE(WaitUntil([&] { return ListRowCount(list) == 1000; }, 20000));
    EXPECT_TRUE(LogEndsWith(L"rows:1000"));
    const ULONGLONG elapsed = ::GetTickCount64() - start;
    EXPECT_LT(elapsed, 3000u) << "1,000 rows took " << elapsed << " ms";
  }
  EXPECT_EQ(ListText(*host_, list, 0, 0), L"ROW0.JAR");
  EXPECT_EQ(ListText(*host_, list, 999, 0), L"ROW999.JAR");
  EXPECT_EQ(ListText(*host_, list, 999, 2), L"C:\\lib\\x.jar");
  EXPECT_EQ(ListText(*host_, list, 999, 7), L"-verbose --a-rather-long-argument");
  // The option column sizes itself to its widest text, the others to their captions.
  EXPECT_GT(ListColumnWidth(list, 7), caption_sized + 50);
}

TEST_F(BindingE2E, F1AsksForTheTopicOfTheFocusedControl) {
  MouseClick(Control(kEditClassName));
  ASSERT_TRUE(FocusIs(kEditClassName));
  PostKey(Control(kEditClassName), VK_F1);
  EXPECT_TRUE(LogEndsWith(L"help:32"));
  SelectPage(Control(kPageControl), 1);
  ASSERT_TRUE(FocusIs(kButtonOK));
  PostKey(Control(kButtonOK), VK_F1);  // 0 on the button: the form's number
  EXPECT_TRUE(LogEndsWith(L"page:1 help:1"));
  MouseClick(Control(kRb11));
  ASSERT_TRUE(FocusIs(kRb11));
  PostKey(Control(kRb11), VK_F1);
  EXPECT_TRUE(LogEndsWith(L"help:1 help:28"));
}

// A real key press reaches the window twice: as the key, and as the help request the system
// makes of it. Each press asks for help once, on the control that has the focus.
TEST_F(BindingE2E, EachF1PressAsksForHelpOnce) {
  MouseClick(Control(kEditClassName));
  ASSERT_TRUE(FocusIs(kEditClassName));
  SendKeys(frame_, {VK_F1});
  EXPECT_TRUE(LogEndsWith(L"help:32"));
  SendKeys(frame_, {VK_TAB});
  ASSERT_TRUE(FocusIs(kCheckUsePackage));
  SendKeys(frame_, {VK_F1});
  EXPECT_TRUE(LogEndsWith(L"help:33"));
  // Whatever else the two presses set off has arrived by now.
  ::Sleep(500);
  Settle(frame_);
  EXPECT_EQ(Log(), L"help:32 help:33");
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages while the focus is on the page control or on one
// of its pages, round from the last page to the first; the switch is the user's, so the page
// control's change event runs (and here moves the focus to OK).
TEST_F(BindingE2E, CtrlTabTurnsThePagesWhileTheFocusIsInThePageControl) {
  MouseClick(Control(kEditClassName));
  ASSERT_TRUE(FocusIs(kEditClassName));
  SendKeys(frame_, {VK_TAB}, {VK_CONTROL});
  EXPECT_TRUE(LogEndsWith(L"page:1"));
  EXPECT_TRUE(IsShown(Control(kTabSheet2)));
  EXPECT_FALSE(IsShown(Control(kTabSheet1)));
  EXPECT_TRUE(FocusIs(kButtonOK));

  MouseClick(Control(kRb11));  // selected already: only the focus moves
  ASSERT_TRUE(FocusIs(kRb11));
  SendKeys(frame_, {VK_TAB}, {VK_CONTROL, VK_SHIFT});
  EXPECT_TRUE(LogEndsWith(L"page:1 page:0"));
  EXPECT_TRUE(IsShown(Control(kTabSheet1)));
  EXPECT_TRUE(FocusIs(kButtonOK));

  // On the tabs themselves, backwards from the first page to the last.
  SendKeys(frame_, {VK_TAB, VK_TAB});
  ASSERT_TRUE(FocusIs(kPageControl));
  SendKeys(frame_, {VK_TAB}, {VK_CONTROL, VK_SHIFT});
  EXPECT_TRUE(LogEndsWith(L"page:1 page:0 page:1"));
  EXPECT_TRUE(IsShown(Control(kTabSheet2)));
}

}  // namespace
}  // namespace marbloom::e2e
