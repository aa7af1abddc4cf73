// FormWindow: the model's changes mirrored onto the windows (texts, check marks, states, combo
// items, pages, hints, captions, timers; a list view's rows through its ListViewWindow), and the
// model's colours given to the controls when they paint.
#include <windows.h>

#include <memory>
// After windows.h, which it needs.
#include <commctrl.h>

#include "platform/ui/window_plan.h"
#include "platform/win32/ui/form_window.h"
#include "platform/win32/ui/icon_image.h"
#include "platform/win32/ui/list_view_window.h"
#include "platform/win32/wide_text.h"

namespace marbloom::win32 {

// While the binding changes a window itself, what the window reports is not the user's doing.
class FormWindow::UpdateGuard {
 public:
  explicit UpdateGuard(FormWindow& owner) : owner_(owner) { ++owner_.updating_; }
  ~UpdateGuard() { --owner_.updating_; }
  UpdateGuard(const UpdateGuard&) = delete;
  UpdateGuard& operator=(const UpdateGuard&) = delete;

 private:
  FormWindow& owner_;
};

std::string FormWindow::WindowTextAnsi(HWND window) {
  const int length = ::GetWindowTextLengthA(window);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = ::GetWindowTextA(window, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

namespace {

// Edits, combo boxes, list views, images and bevels have no caption of their own (an edit's
// text is data).
bool HasCaption(const ui::TControl& control) {
  switch (control.Kind()) {
    case ui::ControlKind::kEdit:
    case ui::ControlKind::kComboBox:
    case ui::ControlKind::kListView:
    case ui::ControlKind::kImage:
    case ui::ControlKind::kBevel:
      return false;
    default:
      return true;
  }
}

bool IsChecked(const ui::TControl& control) {
  if (control.Kind() == ui::ControlKind::kCheckBox) {
    return static_cast<const ui::TCheckBox&>(control).Checked();
  }
  if (control.Kind() == ui::ControlKind::kRadioButton) {
    return static_cast<const ui::TRadioButton&>(control).Checked();
  }
  return false;
}

// The model's colour as a COLORREF; system colours are looked up now.
COLORREF ToColorRef(ui::TColor color) {
  if ((color & 0xFF000000u) == 0x80000000u) return ::GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0x00FFFFFFu;
}

}  // namespace

void FormWindow::Changed(ui::TComponent& component, ui::Change change, int index) {
  if (!frame_ || destroying_) return;
  if (&component == &form_) {
    MirrorFrame(change);
  } else if (change == ui::Change::kTimer) {
    if (ui::TTimer* timer = component.AsTimer()) MirrorTimer(*timer);
  } else if (ControlWindow* entry = Find(component)) {
    MirrorControl(*entry, change, index);
  }
}

void FormWindow::MirrorContents(ControlWindow& entry) {
  ui::TControl& control = *entry.control;
  MirrorHint(entry);
  switch (control.Kind()) {
    case ui::ControlKind::kComboBox: {
      UpdateGuard guard(*this);
      const auto& combo = static_cast<const ui::TComboBox&>(control);
      // Room for every item at once, rather than the list growing item by item.
      size_t bytes = 0;
      for (const std::string& item : combo.Items()) bytes += item.size() + 1;
      ::SendMessageA(entry.window, CB_INITSTORAGE, combo.Items().size(), bytes);
      AddComboItems(entry);
      break;
    }
    case ui::ControlKind::kCheckBox:
    case ui::ControlKind::kRadioButton:
      // Made unchecked, and as a tab stop or not as the model has it.
      if (IsChecked(control)) {
        UpdateGuard guard(*this);
        ::SendMessageW(entry.window, BM_SETCHECK, BST_CHECKED, 0);
      }
      break;
    case ui::ControlKind::kPageControl: {
      UpdateGuard guard(*this);
      const auto& pages = static_cast<const ui::TPageControl&>(control);
      const auto sheets = pages.Pages();
      for (size_t i = 0; i < sheets.size(); ++i) {
        std::wstring caption = WideFromUiText(sheets[i]->Caption());
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        ::SendMessageW(entry.window, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
      }
      const ui::TTabSheet* active = pages.ActivePage();
      ::SendMessageW(entry.window, TCM_SETCURSEL, active ? active->PageIndex() : -1, 0);
      // The sheets, made before their page control so that they lie above it, go over its page
      // area now that its tabs are known.
      PlaceSheets(pages);
      break;
    }
    case ui::ControlKind::kImage:
      image_ = LoadIconImage(::GetModuleHandleW(nullptr),
                             static_cast<ui::TImage&>(control).IconResource(), 32, 4);
      ::SendMessageW(entry.window, STM_SETICON, reinterpret_cast<WPARAM>(image_.get()), 0);
      break;
    case ui::ControlKind::kListView:
      entry.list = std::make_unique<ListViewWindow>(static_cast<ui::TListView&>(control),
                                                    entry.window, frame_, font_, dpi_);
      break;
    default:
      break;
  }
}

void FormWindow::MirrorControl(ControlWindow& entry, ui::Change change, int index) {
  const ui::TControl& control = *entry.control;
  const bool on_frame = control.Parent() == &form_;
  switch (change) {
    case ui::Change::kCaption:
      MirrorCaption(entry);
      if (IsAutoSizeLabel(control)) PlaceControl(entry);
      break;
    case ui::Change::kText:
      MirrorText(entry);
      break;
    case ui::Change::kChecked:
      MirrorChecked(entry);
      break;
    case ui::Change::kEnabled:
    case ui::Change::kVisible:
      MirrorShownAndEnabled(control);
      RefreshDefaultButtons();
      if (on_frame && change == ui::Change::kVisible) UpdateScrollBars();
      break;
    case ui::Change::kColor:
      ::RedrawWindow(entry.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    case ui::Change::kFocus:
      RequestFocus(entry.window);
      break;
    case ui::Change::kHint:
      MirrorHint(entry);
      break;
    case ui::Change::kItems:
      MirrorComboItems(entry, index);
      break;
    case ui::Change::kItemDeleted:
      MirrorComboItemDeleted(entry, index);
      break;
    case ui::Change::kItemIndex:
      MirrorItemIndex(entry);
      break;
    case ui::Change::kDefault:
      RefreshDefaultButtons();
      break;
    case ui::Change::kActivePage:
      MirrorPages(static_cast<const ui::TPageControl&>(control));
      RefreshDefaultButtons();
      break;
    case ui::Change::kListItems:
      if (entry.list) entry.list->Changed(index);
      break;
    case ui::Change::kBounds:
      PlaceControl(entry);
      if (control.Kind() == ui::ControlKind::kGroupBox) PlaceAll();
      if (on_frame) UpdateScrollBars();
      break;
    case ui::Change::kTimer:
      break;
  }
}

void FormWindow::MirrorFrame(ui::Change change) {
  switch (change) {
    case ui::Change::kCaption:
      ::SetWindowTextW(frame_, WideFromUiText(form_.Caption()).c_str());
      break;
    case ui::Change::kBounds:
      ApplyFrameSize();
      break;
    case ui::Change::kVisible:
      ::ShowWindow(frame_, form_.Visible() ? SW_SHOW : SW_HIDE);
      break;
    case ui::Change::kEnabled:
      ::EnableWindow(frame_, form_.Enabled());
      break;
    case ui::Change::kFocus:
      RequestFocus(frame_);
      break;
    default:
      break;
  }
}

std::wstring FormWindow::InitialText(const ui::TControl& control) {
  if (control.Kind() == ui::ControlKind::kEdit) {
    return WideFromAnsi(static_cast<const ui::TEdit&>(control).Text());
  }
  // A combo box's text is set with its items: selecting one shows its text.
  return HasCaption(control) ? WideFromUiText(control.Caption()) : std::wstring();
}

void FormWindow::MirrorCaption(ControlWindow& entry) {
  const ui::TControl& control = *entry.control;
  if (!HasCaption(control)) return;
  switch (control.Kind()) {
    case ui::ControlKind::kTabSheet: {
      const auto& sheet = static_cast<const ui::TTabSheet&>(control);
      if (const HWND tabs = WindowOf(*sheet.Parent())) {
        std::wstring caption = WideFromUiText(sheet.Caption());
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        ::SendMessageW(tabs, TCM_SETITEMW, sheet.PageIndex(), reinterpret_cast<LPARAM>(&item));
      }
      break;
    }
    default:
      break;
  }
  ::SetWindowTextW(entry.window, WideFromUiText(control.Caption()).c_str());
}

void FormWindow::MirrorText(ControlWindow& entry) {
  UpdateGuard guard(*this);
  const ui::TControl& control = *entry.control;
  if (control.Kind() == ui::ControlKind::kEdit) {
    ::SetWindowTextA(entry.window, static_cast<const ui::TEdit&>(control).Text().c_str());
  } else if (control.Kind() == ui::ControlKind::kComboBox) {
    ::SetWindowTextA(entry.window, static_cast<const ui::TComboBox&>(control).Text().c_str());
  }
}

void FormWindow::MirrorChecked(ControlWindow& entry) {
  const ui::TControl& control = *entry.control;
  if (control.Kind() != ui::ControlKind::kCheckBox &&
      control.Kind() != ui::ControlKind::kRadioButton) {
    return;
  }
  UpdateGuard guard(*this);
  ::SendMessageW(entry.window, BM_SETCHECK, IsChecked(control) ? BST_CHECKED : BST_UNCHECKED, 0);
  // A radio button is a tab stop only while it is selected.
  LONG_PTR style = ::GetWindowLongPtrW(entry.window, GWL_STYLE);
  const LONG_PTR wanted = control.TabStop() ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
  if (wanted != style) ::SetWindowLongPtrW(entry.window, GWL_STYLE, wanted);
}

void FormWindow::MirrorComboItems(ControlWindow& entry, int index) {
  const auto& combo = static_cast<const ui::TComboBox&>(*entry.control);
  UpdateGuard guard(*this);
  const int shown = static_cast<int>(::SendMessageA(entry.window, CB_GETCOUNT, 0, 0));
  if (index >= 0 && index == shown && index < combo.ItemCount()) {
    // One item appended: the list is unsorted, so it goes to the end as in the model.
    ::SendMessageA(entry.window, CB_INSERTSTRING, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(combo.Items()[static_cast<size_t>(index)].c_str()));
    return;
  }
  ::SendMessageA(entry.window, CB_RESETCONTENT, 0, 0);
  AddComboItems(entry);
}

// One item deleted: only it leaves the window's list (rebuilding the list would cost a round trip
// per item). The selection and the text then follow the model, which loses its selection with a
// deleted selected item and keeps its text.
void FormWindow::MirrorComboItemDeleted(ControlWindow& entry, int index) {
  const auto& combo = static_cast<const ui::TComboBox&>(*entry.control);
  UpdateGuard guard(*this);
  const int shown = static_cast<int>(::SendMessageA(entry.window, CB_GETCOUNT, 0, 0));
  if (index < 0 || index >= shown || shown != combo.ItemCount() + 1) {
    ::SendMessageA(entry.window, CB_RESETCONTENT, 0, 0);
    AddComboItems(entry);
    return;
  }
  ::SendMessageA(entry.window, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
  if (::SendMessageA(entry.window, CB_GETCURSEL, 0, 0) != combo.ItemIndex()) {
    ::SendMessageA(entry.window, CB_SETCURSEL, static_cast<WPARAM>(combo.ItemIndex()), 0);
  }
  if (WindowTextAnsi(entry.window) != combo.Text()) {
    ::SetWindowTextA(entry.window, combo.Text().c_str());
  }
}

// Fills an empty combo box. Emptying the list empties the edit too; the selection and the text
// come back as the model has them.
void FormWindow::AddComboItems(ControlWindow& entry) {
  const auto& combo = static_cast<const ui::TComboBox&>(*entry.control);
  for (const std::string& item : combo.Items()) {
    ::SendMessageA(entry.window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  ::SendMessageA(entry.window, CB_SETCURSEL, static_cast<WPARAM>(combo.ItemIndex()), 0);
  ::SetWindowTextA(entry.window, combo.Text().c_str());
}

void FormWindow::MirrorItemIndex(ControlWindow& entry) {
  const auto& combo = static_cast<const ui::TComboBox&>(*entry.control);
  UpdateGuard guard(*this);
  ::SendMessageA(entry.window, CB_SETCURSEL, static_cast<WPARAM>(combo.ItemIndex()), 0);
}

void FormWindow::MirrorPages(const ui::TPageControl& pages) {
  if (ControlWindow* entry = Find(pages)) {
    UpdateGuard guard(*this);
    const ui::TTabSheet* active = pages.ActivePage();
    ::SendMessageW(entry->window, TCM_SETCURSEL, active ? active->PageIndex() : -1, 0);
  }
  MirrorShownAndEnabled(pages);
}

void FormWindow::MirrorShownAndEnabled(const ui::TControl& control) {
  if (&control != &form_) {
    if (ControlWindow* entry = Find(control)) {
      const bool shown = ui::ShownOnScreen(control);
      if (((::GetWindowLongPtrW(entry->window, GWL_STYLE) & WS_VISIBLE) != 0) != shown) {
        ::ShowWindow(entry->window, shown ? SW_SHOWNA : SW_HIDE);
      }
      ::EnableWindow(entry->window, ui::EnabledOnScreen(control));
    }
  }
  if (control.Kind() == ui::ControlKind::kForm || control.Kind() == ui::ControlKind::kGroupBox ||
      control.Kind() == ui::ControlKind::kPageControl ||
      control.Kind() == ui::ControlKind::kTabSheet) {
    for (const ui::TControl* child : static_cast<const ui::TWinControl&>(control).Controls()) {
      MirrorShownAndEnabled(*child);
    }
  }
}

void FormWindow::MirrorHint(ControlWindow& entry) {
  if (!tooltip_) return;
  // A combo box's edit takes the mouse, so it carries the hint too.
  HWND windows[2] = {entry.window, nullptr};
  if (entry.control->Kind() == ui::ControlKind::kComboBox) {
    windows[1] = ::GetWindow(entry.window, GW_CHILD);
  }
  std::wstring text = WideFromUiText(entry.control->Hint());
  for (HWND window : windows) {
    if (!window) continue;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = frame_;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    ::SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (text.empty()) continue;
    tool.lpszText = text.data();
    ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void FormWindow::MirrorTimer(ui::TTimer& timer) {
  const UINT_PTR id = static_cast<UINT_PTR>(timer.ControlId());
  if (timer.Enabled()) {
    ::SetTimer(frame_, id, timer.Interval(), nullptr);
  } else {
    ::KillTimer(frame_, id);
  }
}

// --- Colours ------------------------------------------------------------------------------

LRESULT FormWindow::OnCtlColor(HDC dc, HWND window) {
  const ui::TControl* control = ControlFromWindow(window);
  if (!control || control == &form_ || control->Kind() == ui::ControlKind::kButton) return 0;
  const COLORREF back = ToColorRef(control->Color());
  ::SetBkColor(dc, back);
  ::SetTextColor(dc,
                 ::GetSysColor(ui::EnabledOnScreen(*control) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  return reinterpret_cast<LRESULT>(BrushFor(back));
}

HBRUSH FormWindow::BrushFor(COLORREF color) {
  for (const auto& [known, brush] : brushes_) {
    if (known == color) return brush.get();
  }
  brushes_.emplace_back(color, UniqueBrush(::CreateSolidBrush(color)));
  return brushes_.back().second.get();
}

}  // namespace marbloom::win32
