// The headless controls and their event rules.
#include "platform/ui/controls.h"

#include <algorithm>
#include <utility>

namespace marbloom::ui {
namespace {

// Finds the form a new control belongs to: the parent itself when it is a form, otherwise the
// parent's owner. A control without a parent gets no form, so it registers nowhere and its changes
// reach no observer.
TForm* FormOf(TWinControl* parent) {
  if (!parent) return nullptr;
  if (parent->Kind() == ControlKind::kForm) return static_cast<TForm*>(parent);
  return parent->Owner();
}

// An event from outside the model, through its form's guard (TForm::HandleEvent).
void FromOutside(const TComponent& component, EventCall event) {
  // Runs the event under the owner form's HandleEvent, so an Exception raised by a handler is
  // shown through the application instead of reaching the caller. A component without an owner
  // runs the event directly, and whatever it throws propagates.
  if (TForm* form = component.Owner()) {
    form->HandleEvent(event);
  } else {
    event();
  }
}

}  // namespace

// --- TComponent ---------------------------------------------------------------------------

TComponent::TComponent(TForm* owner, const char* name, int member_position, ComponentKind kind)
    : owner_(owner), name_(name), member_position_(member_position),
      component_kind_(kind) {
  // Only a component with an owner and a positive member position joins the owner's list, which
  // FindComponent, CurrentDefaultButton and UserCancel walk. The form passes 0, so it is not in
  // its own list.
  if (owner_ && member_position_ > 0) owner_->Register(this);
}

// A checked downcast by the kind tag fixed at construction: nullptr for any other kind, such as a
// timer or an open dialog.
TControl* TComponent::AsControl() {
  return component_kind_ == ComponentKind::kControl ? static_cast<TControl*>(this) : nullptr;
}

const TControl* TComponent::AsControl() const {
  return component_kind_ == ComponentKind::kControl ? static_cast<const TControl*>(this) : nullptr;
}

// The same checked downcast for timers: nullptr for every other kind.
TTimer* TComponent::AsTimer() {
  return component_kind_ == ComponentKind::kTimer ? static_cast<TTimer*>(this) : nullptr;
}

const TTimer* TComponent::AsTimer() const {
  return component_kind_ == ComponentKind::kTimer ? static_cast<const TTimer*>(this) : nullptr;
}

// Changes go to the owner form's observer; with no owner or no observer set, nothing happens.
void TComponent::Notify(Change change, int index) {
  if (owner_ && owner_->observer_) owner_->observer_->Changed(*this, change, index);
}

// --- TControl ---------------------------------------------------------------------------

TControl::TControl(TWinControl* parent, const char* name, int member_position, ControlKind kind)
    : TComponent(FormOf(parent), name, member_position, ComponentKind::kControl),
      kind_(kind),
      parent_(parent) {
  // Joins the parent's controls in construction order. Pages, PageIndex and the radio-button group
  // read that order.
  if (parent_) parent_->controls_.push_back(this);
}

// Like the other setters here, this notifies only on a real change, so setting the same bounds
// twice reports once.
void TControl::SetBounds(Bounds bounds) {
  if (bounds == bounds_) return;
  bounds_ = bounds;
  Notify(Change::kBounds);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify(Change::kVisible);
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify(Change::kEnabled);
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Notify(Change::kColor);
}

// Caption and hint notify even when unchanged, unlike the other setters.
void TControl::SetCaption(UiText caption) {
  caption_ = std::move(caption);
  Notify(Change::kCaption);
}

void TControl::SetHint(UiText hint) {
  hint_ = std::move(hint);
  Notify(Change::kHint);
}

// Focus moves without checking that the control is enabled or visible. A control with no owner
// form keeps no focus and reports nothing.
void TControl::SetFocus() {
  if (TForm* form = Owner()) {
    form->focused_ = this;
    Notify(Change::kFocus);
  }
}

// True only when the owner form's focused control is this one; a control without a form is never
// focused.
bool TControl::Focused() const { return Owner() && Owner()->FocusedControl() == this; }

TWinControl::TWinControl(TWinControl* parent, const char* name, int member_position,
                         ControlKind kind)
    : TControl(parent, name, member_position, kind) {}

// --- Simple controls --------------------------------------------------------------------

TLabel::TLabel(TWinControl* parent, const char* name, int member_position)
    : TControl(parent, name, member_position, ControlKind::kLabel) {}

// AutoSize affects the label's size, so it is reported as a bounds change.
void TLabel::SetAutoSize(bool auto_size) {
  if (auto_size_ == auto_size) return;
  auto_size_ = auto_size;
  Notify(Change::kBounds);
}

TBevel::TBevel(TWinControl* parent, const char* name, int member_position)
    : TControl(parent, name, member_position, ControlKind::kBevel) {}

TImage::TImage(TWinControl* parent, const char* name, int member_position, int icon_resource)
    : TControl(parent, name, member_position, ControlKind::kImage),
      icon_resource_(icon_resource) {}

TGroupBox::TGroupBox(TWinControl* parent, const char* name, int member_position)
    : TWinControl(parent, name, member_position, ControlKind::kGroupBox) {}

// --- TButton ----------------------------------------------------------------------------

TButton::TButton(TWinControl* parent, const char* name, int member_position)
    : TControl(parent, name, member_position, ControlKind::kButton) {
  // Buttons take part in tab order from construction.
  SetTabStop(true);
}

void TButton::SetDefault(bool is_default) {
  if (is_default == default_) return;
  default_ = is_default;
  Notify(Change::kDefault);
}

// A click on a disabled or hidden button is ignored; otherwise OnClick runs under the form's
// guard.
void TButton::UserClick() {
  if (!Enabled() || !Visible()) return;
  FromOutside(*this, [this] {
    if (OnClick) OnClick(this);
  });
}

// --- TCheckBox --------------------------------------------------------------------------

TCheckBox::TCheckBox(TWinControl* parent, const char* name, int member_position)
    : TControl(parent, name, member_position, ControlKind::kCheckBox) {
  SetTabStop(true);
}

// A change made from code also runs OnClick, as a user click does, but only when the state really
// changes.
void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Notify(Change::kChecked);
  if (OnClick) OnClick(this);
}

// The user's click toggles the box through SetChecked, so OnClick runs once, under the form's
// guard.
void TCheckBox::UserClick() {
  if (!Enabled() || !Visible()) return;
  FromOutside(*this, [this] { SetChecked(!checked_); });
}

// --- TRadioButton -----------------------------------------------------------------------

TRadioButton::TRadioButton(TWinControl* parent, const char* name, int member_position)
    : TControl(parent, name, member_position, ControlKind::kRadioButton) {}

// Checking a button unchecks every other radio button among the same parent's direct controls.
// Each inner call with false returns before it touches any siblings or runs OnClick. Only this
// button's OnClick runs, after the others are cleared, and unchecking runs no handler.
void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Notify(Change::kChecked);
  if (!checked) return;
  if (TWinControl* parent = Parent()) {
    for (TControl* sibling : parent->Controls()) {
      if (sibling != this && sibling->Kind() == ControlKind::kRadioButton) {
        static_cast<TRadioButton*>(sibling)->SetChecked(false);
      }
    }
  }
  if (OnClick) OnClick(this);
}

void TRadioButton::UserClick() {
  if (!Enabled() || !Visible()) return;
  FromOutside(*this, [this] { SetChecked(true); });  // clicking the selected button runs nothing
}

// --- TEdit ------------------------------------------------------------------------------

TEdit::TEdit(TWinControl* parent, const char* name, int member_position)
    : TControl(parent, name, member_position, ControlKind::kEdit) {
  SetColor(clWindow);
  SetTabStop(true);
}

// Text set from code clears the modified flag. It runs OnChange directly, not through the guard,
// so an exception from the handler reaches the caller.
void TEdit::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  modified_ = false;
  Notify(Change::kText);
  if (OnChange) OnChange(this);
}

// A read-only edit or unchanged text runs nothing. The text is stored and marked modified before
// OnChange, so the handler sees the new text.
void TEdit::UserEdit(std::string text) {
  if (read_only_ || text == text_) return;
  text_ = std::move(text);
  modified_ = true;
  FromOutside(*this, [this] {
    if (OnChange) OnChange(this);
  });
}

// --- TComboBox --------------------------------------------------------------------------

TComboBox::TComboBox(TWinControl* parent, const char* name, int member_position)
    : TControl(parent, name, member_position, ControlKind::kComboBox) {
  SetColor(clWindow);
  SetTabStop(true);
}

// Text set from code runs no OnChange and leaves the selected index as it is.
void TComboBox::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Notify(Change::kText);
}

// Replacing the list clears the selection but keeps the current text.
void TComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  item_index_ = -1;
  Notify(Change::kItems);
}

// Returns the new item's position: with 3 items, the added one is index 3, and that index is
// passed with the change.
int TComboBox::AddItem(std::string item) {
  items_.push_back(std::move(item));
  const int index = ItemCount() - 1;
  Notify(Change::kItems, index);
  return index;
}

// An index out of range is ignored. For example, with item 4 selected, deleting item 2 leaves item
// 3 selected, which is the same entry.
void TComboBox::DeleteItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  items_.erase(items_.begin() + index);
  // As the platform's list does: deleting the selected item leaves none selected, deleting one
  // before it moves the selection with it.
  if (item_index_ == index) {
    item_index_ = -1;
  } else if (item_index_ > index) {
    --item_index_;
  }
  Notify(Change::kItemDeleted, index);
}

// Any index out of range, such as -2 or 7 in a list of 5, becomes -1 and clears the text. No
// OnChange runs.
void TComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= ItemCount()) index = -1;
  item_index_ = index;
  text_ = index >= 0 ? items_[static_cast<size_t>(index)] : std::string();
  Notify(Change::kItemIndex);
}

// Typing is ignored in the drop-down-list style. Otherwise the text changes without a change
// report, and OnChange runs even when the text is the same.
void TComboBox::UserEdit(std::string text) {
  if (style_ == TComboBoxStyle::kDropDownList) return;
  text_ = std::move(text);
  FromOutside(*this, [this] {
    if (OnChange) OnChange(this);
  });
}

// An index out of range is ignored. Selecting sets the index and the text with no change report,
// and OnChange runs even when the same item is chosen again.
void TComboBox::UserSelect(int index) {
  if (index < 0 || index >= ItemCount()) return;
  item_index_ = index;
  text_ = items_[static_cast<size_t>(index)];
  FromOutside(*this, [this] {
    if (OnChange) OnChange(this);
  });
}

// --- Pages ------------------------------------------------------------------------------

TTabSheet::TTabSheet(TWinControl* page_control, const char* name, int member_position)
    : TWinControl(page_control, name, member_position, ControlKind::kTabSheet) {}

// Counts the page's position among all of the parent's direct controls, of every kind, not among
// tab sheets alone.
int TTabSheet::PageIndex() const {
  const auto& siblings = Parent()->Controls();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

TPageControl::TPageControl(TWinControl* parent, const char* name, int member_position)
    : TWinControl(parent, name, member_position, ControlKind::kPageControl) {
  SetTabStop(true);
}

// Only the tab sheets, in construction order; this is the indexing UserSelectPage uses.
std::vector<TTabSheet*> TPageControl::Pages() const {
  std::vector<TTabSheet*> pages;
  for (TControl* control : Controls()) {
    if (control->Kind() == ControlKind::kTabSheet) pages.push_back(static_cast<TTabSheet*>(control));
  }
  return pages;
}

// Setting the page from code reports the change but runs no OnChange.
void TPageControl::SetActivePage(TTabSheet* page) {
  if (page == active_page_) return;
  active_page_ = page;
  Notify(Change::kActivePage);
}

// Indexes into Pages(). An index out of range, or the page already active, runs nothing. The
// active page is set and reported before OnChange runs under the guard.
void TPageControl::UserSelectPage(int page_index) {
  const std::vector<TTabSheet*> pages = Pages();
  if (page_index < 0 || page_index >= static_cast<int>(pages.size())) return;
  if (pages[static_cast<size_t>(page_index)] == active_page_) return;
  SetActivePage(pages[static_cast<size_t>(page_index)]);
  FromOutside(*this, [this] {
    if (OnChange) OnChange(this);
  });
}

// --- TListView --------------------------------------------------------------------------

TListView::TListView(TWinControl* parent, const char* name, int member_position)
    : TControl(parent, name, member_position, ControlKind::kListView) {
  SetColor(clWindow);
}

// A new column is reported with index -1, meaning the whole list.
void TListView::AddColumn(TListColumn column) {
  columns_.push_back(std::move(column));
  Notify(Change::kListItems, -1);
}

int TListView::AddItem() {
  items_.emplace_back();
  const int index = ItemCount() - 1;
  Notify(Change::kListItems, index);
  return index;
}

void TListView::SetItemCaption(int index, std::string caption) {
  Mutable(index).caption = std::move(caption);
  Notify(Change::kListItems, index);
}

void TListView::AddSubItem(int index, std::string text) {
  Mutable(index).sub_items.push_back(std::move(text));
  Notify(Change::kListItems, index);
}

// A negative position is ignored. A position past the end pads with empty strings: with 1
// sub-item, position 3 grows the list to 4, leaving positions 1 and 2 empty.
void TListView::SetSubItem(int index, int sub_item, std::string text) {
  std::vector<std::string>& sub_items = Mutable(index).sub_items;
  if (sub_item < 0) return;
  if (static_cast<size_t>(sub_item) >= sub_items.size()) sub_items.resize(static_cast<size_t>(sub_item) + 1);
  sub_items[static_cast<size_t>(sub_item)] = std::move(text);
  Notify(Change::kListItems, index);
}

// Reported with index -1, since every later item moves up one place.
void TListView::DeleteItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  items_.erase(items_.begin() + index);
  Notify(Change::kListItems, -1);
}

void TListView::ClearItems() {
  items_.clear();
  Notify(Change::kListItems, -1);
}

// AcceptsCaption is asked under the form's guard; when it is not set, every caption is accepted.
// If it throws, accepted stays false and the edit is refused. An accepted caption is stored
// without a change report.
bool TListView::UserEditCaption(int index, std::string caption) {
  if (index < 0 || index >= ItemCount()) return false;
  bool accepted = false;
  FromOutside(*this, [&] { accepted = !AcceptsCaption || AcceptsCaption(caption); });
  if (!accepted) return false;
  Mutable(index).caption = std::move(caption);
  return true;
}

// --- TTimer -----------------------------------------------------------------------------

TTimer::TTimer(TForm* owner, const char* name, int member_position)
    : TComponent(owner, name, member_position, ComponentKind::kTimer) {}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;  // enabling a running timer does not restart it
  enabled_ = enabled;
  Notify(Change::kTimer);
}

// An elapse while the timer is disabled runs nothing; OnTimer runs under the form's guard.
void TTimer::Elapse() {
  if (!enabled_) return;
  FromOutside(*this, [this] {
    if (OnTimer) OnTimer(this);
  });
}

// --- TOpenDialog ------------------------------------------------------------------------

TOpenDialog::TOpenDialog(TForm* owner, const char* name, int member_position)
    : TComponent(owner, name, member_position, ComponentKind::kOpenDialog) {}

// The owner form must exist, because its file-dialog service is used. A cancelled dialog or an
// empty selection returns false and keeps the earlier files. Otherwise the file name is the first
// file chosen.
bool TOpenDialog::Execute() {
  OpenFileRequest request{Filter, InitialDir, MultiSelect};
  std::vector<std::string> files;
  if (!Owner()->Services().file_dialogs.RunOpen(request, &files) || files.empty()) return false;
  files_ = std::move(files);
  file_name_ = files_.front();
  return true;
}

// --- TForm ------------------------------------------------------------------------------

TForm::TForm(FormServices services, const char* name)
    : TWinControl(nullptr, name, 0, ControlKind::kForm), services_(services) {
  AdoptOwner(this);  // the form is its own owner, so its own changes reach the observer
}

TForm::~TForm() = default;

// Appends in construction order, without checking for duplicates.
void TForm::Register(TComponent* component) { components_.push_back(component); }

// Returns the first registered component with that control id, or nullptr when none has it.
TComponent* TForm::FindComponent(int control_id) const {
  for (TComponent* component : components_) {
    if (component->ControlId() == control_id) return component;
  }
  return nullptr;
}

void TForm::SetWidth(int width) {
  if (width == width_) return;
  width_ = width;
  Notify(Change::kBounds);
}

// The client size always reports a bounds change, even when unchanged.
void TForm::SetClientSize(int width, int height) {
  client_width_ = width;
  client_height_ = height;
  Notify(Change::kBounds);
}

// Returns the first registered button that is default, visible and enabled, and whose every
// enclosing tab sheet is the active page of its parent. For example, a default button on page 2 is
// skipped while page 1 is shown. The visibility of enclosing containers is not checked.
TButton* TForm::CurrentDefaultButton() const {
  for (TComponent* component : components_) {
    TControl* control = component->AsControl();
    if (!control || control->Kind() != ControlKind::kButton) continue;
    auto* button = static_cast<TButton*>(control);
    if (!button->Default() || !button->Visible() || !button->Enabled()) continue;
    bool on_shown_page = true;
    for (TWinControl* up = button->Parent(); up; up = up->Parent()) {
      if (up->Kind() == ControlKind::kTabSheet) {
        auto* pages = static_cast<TPageControl*>(up->Parent());
        on_shown_page = on_shown_page && pages->ActivePage() == up;
      }
    }
    if (on_shown_page) return button;
  }
  return nullptr;
}

// A focused button answers Enter itself; otherwise the form's current default button does, or
// none.
const TButton* TForm::ButtonForEnter(const TControl* focused) const {
  if (focused && focused->Kind() == ControlKind::kButton) {
    return static_cast<const TButton*>(focused);
  }
  return CurrentDefaultButton();
}

// Walks from the focused control up through its parents and returns the first nonzero help
// context. It falls back to the form's own context.
int TForm::HelpContextForFocus() const {
  for (const TControl* control = focused_; control; control = control->Parent()) {
    if (control->HelpContext() != 0) return control->HelpContext();
  }
  return HelpContext();
}

// Help is shown under the guard, so a failure is shown instead of propagating.
void TForm::ShowHelpForFocus() {
  HandleEvent([this] { services_.application.ShowHelp(HelpContextForFocus()); });
}

// Not guarded: the service's result, and anything it throws, go straight to the caller.
int TForm::ShowMessageBox(const UiText& text, const UiText& caption, unsigned style) {
  return services_.message_boxes.Show(text, caption, style);
}

int TForm::ShowModal() {
  // Modal for as long as the show lasts, also when the binding fails to show it.
  struct ModalScope {
    explicit ModalScope(TForm& form) : form(form) { form.modal_ = true; }
    ~ModalScope() { form.modal_ = false; }
    TForm& form;
  } scope(*this);
  // Cleared so that a result from an earlier show does not carry over into this one.
  modal_result_ = mrNone;
  const int result = services_.modal_forms.ShowModal(*this);
  // A show that ends without a result counts as cancelled.
  return result == mrNone ? mrCancel : result;
}

// Closing a modal form cancels it; closing any other form ends the application.
void TForm::UserClose() {
  HandleEvent([this] {
    if (modal_) {
      SetModalResult(mrCancel);
    } else {
      services_.application.Terminate();
    }
  });
}

// Only the first registered cancel button that is visible and enabled is clicked. Its UserClick
// repeats those checks and guards OnClick. When no such button exists, nothing happens.
void TForm::UserCancel() {
  for (TComponent* component : components_) {
    TControl* control = component->AsControl();
    if (!control || control->Kind() != ControlKind::kButton) continue;
    auto* button = static_cast<TButton*>(control);
    if (button->Cancel() && button->Visible() && button->Enabled()) {
      button->UserClick();
      return;
    }
  }
}

// Only the program's Exception type is caught and shown; any other exception propagates to the
// caller.
void TForm::HandleEvent(EventCall event) {
  try {
    event();
  } catch (const Exception& error) {
    services_.application.ShowException(error);
  }
}

void TForm::NotifyCreated() {
  HandleEvent([this] {
    if (OnCreate) OnCreate(this);
  });
}

// Runs OnShow once per form. The flag is set first, so a handler that throws is not run again on
// the next show.
void TForm::NotifyShown() {
  if (shown_) return;
  shown_ = true;
  HandleEvent([this] {
    if (OnShow) OnShow(this);
  });
}

}  // namespace marbloom::ui
