// FormWindow: shows a ui::TForm as a real top-level window with one real control per model
// control, mirrors every change of the model onto them, and feeds the user's actions back
// through the model's User... methods, so that a real click and a test click run the same code.
//
// Its parts, one job each:
//   form_window.cpp     making the frame and the control windows; control <-> window lookups
//   form_messages.cpp   the window procedures; the user's actions handed to the model
//   form_focus.cpp      focus, keyboard (F1, Ctrl+Tab, arrow keys) and the default button
//   form_mirror.cpp     the model's changes mirrored onto the windows; the controls' colours
//   form_layout.cpp     where the windows go: DPI scaling, the frame's size, scroll bars
//   list_view_window.*  the one owner of a list view's window (rows, texts, rename, columns)
//
// What callers may rely on:
//  * Every window carries its control's ControlId() (tab sheets too), so automation finds
//    controls by number. The frame itself has no ID.
//  * Texts of the model's data (edits, combo box, list rows) travel as ANSI bytes (the A
//    functions); captions and hints are UiText, shown with the W functions.
//  * Errors of the Exception family raised by the model's handlers are shown by the model
//    (ui::TForm::HandleEvent); the window stays usable. Any other exception ends the program: it
//    must not unwind through the system's window procedure.
//  * The close box, Alt+F4 and a WM_CLOSE go to the form (TForm::UserClose): the main window's
//    end the message loop (ApplicationControl::Terminate), a modal form's cancel it; Esc goes to
//    the form's cancel button (TForm::UserCancel). The window lives until the FormWindow is
//    destroyed.
//  * A form with the dialog border (TFormBorderStyle::kDialog) is made as a dialog frame owned
//    by `owner`, and shown centred over it (Win32ModalForms, modal_forms.h, shows it modally).
//  * Nothing here runs before a FormWindow is made: the GUI libraries stay unmapped until then.
//
// The entry point uses it so:
//   Win32MessageBoxes boxes(application);
//   Win32FileDialogs dialogs(application);
//   TForm1 form({boxes, dialogs, application}, ...);   // loads itself
//   FormWindow window(form);                          // the windows, still hidden
//   application.SetMainWindow(window.handle());       // owner of boxes, dialog keys
//   window.Show();                                    // OnShow, then visible
//   application.Run(&window);
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/window_plan.h"
#include "platform/win32/application.h"
#include "platform/win32/ui/list_view_window.h"
#include "platform/win32/unique_handle.h"

namespace marbloom::win32 {

class FormWindow final : public ui::ControlObserver, public MessageFilter {
 public:
  // Makes the frame and every control (hidden) and starts observing `form`. `owner`: the window
  // a dialog belongs to (none for the main window).
  explicit FormWindow(ui::TForm& form, HWND owner = nullptr);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND handle() const { return frame_; }
  // The window of a control, or null for components without one.
  HWND WindowOf(const ui::TComponent& component) const;
  int dpi() const { return dpi_; }

  // The first show: the frame is sized and centred on its screen, the form's OnShow runs (before
  // the window appears, as the toolkit does), then the window is shown and activated.
  void Show();
  // Takes the window off the screen; it lives on until the FormWindow goes.
  void Hide();

  // The message loop's step before the dialog keys: F1 asks for help on the focused control,
  // Ctrl+Tab turns pages, the arrow keys select radio buttons.
  bool PreTranslate(MSG& message) override;

  void Changed(ui::TComponent& component, ui::Change change, int index) override;

 private:
  struct ControlWindow {
    ui::TControl* control = nullptr;
    HWND window = nullptr;
    HWND host = nullptr;
    // For a list view: the owner of its window.
    std::unique_ptr<ListViewWindow> list;
  };
  class UpdateGuard;

  // Making the windows (form_window.cpp).
  void CreateFrame();
  void CreateControl(const ui::WindowSlot& slot, bool starts_group, bool is_default);
  ControlWindow* Find(const ui::TComponent& component);
  // The control whose window `window` is (IDs are not unique among all windows).
  ControlWindow* FindByWindow(HWND window);
  // The control a window belongs to, inner windows (a combo box's edit) included; the form for
  // the frame.
  ui::TControl* ControlFromWindow(HWND window);

  // The window procedures and the user's actions (form_messages.cpp).
  static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wparam,
                                    LPARAM lparam) noexcept;
  static LRESULT CALLBACK SheetProc(HWND window, UINT message, WPARAM wparam,
                                    LPARAM lparam) noexcept;
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void OnCommand(int id, int code, HWND control);
  LRESULT OnNotify(NMHDR& header);
  // The user switched `entry`'s pages to page `index` (a click on a tab, Ctrl+Tab).
  void UserSelectsPage(ControlWindow& entry, int index);
  void OnTimer(int id);

  // Focus, keyboard and default button (form_focus.cpp).
  // Tells the model where the user moved the focus, and draws the default button for it.
  void SyncFocus();
  // Gives a window the focus the model asked for, or keeps it for the next activation.
  void RequestFocus(HWND window);
  void OnActivate(bool active);
  // The window that takes the focus when the frame is activated: the one that had it, else the
  // model's focused control, else the first in tab order, else the frame itself.
  HWND ActivationTarget();
  void ShowHelpForFocus();
  // Ctrl+Tab (forward) or Ctrl+Shift+Tab: the page control that holds the focus, or is focused,
  // turns to its next or previous page. False when the focus is in no page control.
  bool TurnPage(bool forward);
  // The model's choice of the button Enter presses, for the window that has the focus now.
  const ui::TButton* ButtonForEnter();
  LRESULT DefaultButtonAnswer();
  void RefreshDefaultButtons();

  // The model's changes mirrored onto the windows (form_mirror.cpp).
  // What a control's window is not made with: items, rows, tabs, check marks, the icon, the hint.
  void MirrorContents(ControlWindow& entry);
  void MirrorControl(ControlWindow& entry, ui::Change change, int index);
  void MirrorFrame(ui::Change change);
  void MirrorText(ControlWindow& entry);
  void MirrorChecked(ControlWindow& entry);
  void MirrorComboItems(ControlWindow& entry, int index);
  void MirrorComboItemDeleted(ControlWindow& entry, int index);
  void AddComboItems(ControlWindow& entry);
  void MirrorItemIndex(ControlWindow& entry);
  void MirrorPages(const ui::TPageControl& pages);
  void MirrorShownAndEnabled(const ui::TControl& control);
  void MirrorHint(ControlWindow& entry);
  void MirrorCaption(ControlWindow& entry);
  void MirrorTimer(ui::TTimer& timer);
  LRESULT OnCtlColor(HDC dc, HWND control);
  HBRUSH BrushFor(COLORREF color);
  // The text a control's window shows: its caption, or an edit's data.
  static std::wstring InitialText(const ui::TControl& control);
  // A window's text as bytes of the ANSI code page (GetWindowTextA).
  static std::string WindowTextAnsi(HWND window);

  // Where the windows go (form_layout.cpp).
  // Where a control's window lies in `host`, in the host's client pixels.
  RECT PlaceFor(const ui::TControl& control, HWND host);
  void PlaceControl(ControlWindow& entry);
  void PlaceSheets(const ui::TPageControl& pages);
  void PlaceAll();
  void ApplyFont();
  // The frame's outer size for the model's client size and width, at the current DPI.
  SIZE FrameSize(DWORD style, DWORD ex_style) const;
  // The far right and bottom edges of the frame's visible controls, in pixels.
  POINT ContentExtent() const;
  // The scroll bars a frame of outer size `outer` needs for content up to `extent`.
  ui::ScrollPlan PlanScrollBars(POINT extent, SIZE outer, DWORD style, DWORD ex_style) const;
  void ApplyFrameSize();
  void UpdateScrollBars();
  void OnSize();
  void OnScroll(int bar, int request);
  void ScrollTo(int x, int y);
  void ScrollIntoView(const ui::TControl& control);
  void OnDpiChanged(int dpi, const RECT& suggested);
  int Scale(int layout_pixels) const;
  // A label that fits its caption: its window takes the size of the text, not the layout's.
  static bool IsAutoSizeLabel(const ui::TControl& control);

  ui::TForm& form_;
  HWND owner_ = nullptr;
  HWND frame_ = nullptr;
  HWND tooltip_ = nullptr;
  int dpi_ = 96;
  UniqueFont font_;
  UniqueIcon image_;
  std::map<const ui::TComponent*, ControlWindow> windows_;
  std::vector<std::pair<COLORREF, UniqueBrush>> brushes_;
  int updating_ = 0;
  bool sizing_ = false;
  bool destroying_ = false;
  int scroll_x_ = 0;
  int scroll_y_ = 0;
  // The frame's outer size when the scroll bars were last fitted to it.
  SIZE bars_sized_for_{-1, -1};
  HWND last_focus_ = nullptr;
  HWND saved_focus_ = nullptr;
  // Last, so that it goes first: the frame and every control with it, before the font, the
  // brushes and the image they use.
  UniqueWindow frame_owner_;
};

}  // namespace marbloom::win32
