// A form of the UI model shown modally through the real binding: a dialog frame owned by the
// window under it, which is disabled until the dialog has its result; Enter, Esc, the close box
// and a quit message end it as a dialog's do; the owner is itself again afterwards. The user's
// actions are posted from the dialog's OnShow, before its loop runs, and reach it through that
// loop as real input would. (Under Wine without a window manager, each dialog takes two seconds
// to go: the X driver waits that long for a window manager to withdraw it.)
#include "platform/win32/ui/modal_forms.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/application.h"
#include "platform/win32/ui/form_window.h"
#include "tests/native/ui_fakes.h"

namespace marbloom::win32 {
namespace {

void Pump() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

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
