// The headless model of the window's controls, with the toolkit's event rules.
//
// The window's logic (window/) works on these objects only; it never sees a window handle. The
// Win32 binding (platform/win32/ui/) mirrors each control onto a real one through
// ControlObserver and feeds the user's actions back through the User... methods. Tests drive the
// same User... methods, so a test click and a real click run the same code.
//
// Event rules (the toolkit's, which the window relies on):
//  * TCheckBox::SetChecked from code runs OnClick when the state changes; a user click toggles
//    the box and runs OnClick.
//  * TRadioButton::SetChecked(true) from code, when the button was not selected, deselects its
//    siblings (same parent), selects it and runs OnClick; SetChecked(false) runs nothing. A
//    radio button is a tab stop only while it is selected.
//  * TEdit::SetText from code runs OnChange with Modified() false; the user's edit runs it with
//    Modified() true. Setting the text an edit or a combo box already has changes nothing and
//    tells nobody (neither OnChange nor the binding).
//  * TComboBox::SetText and SetItemIndex from code run nothing; the user's typing and picking
//    run OnChange. Selecting an item shows its text; selecting none (-1) empties the text. Typing
//    does not change the selected index.
//  * TPageControl::SetActivePage from code runs nothing; the user's switch runs OnChange.
//  * A form shown with ShowModal stays until a handler gives it a modal result; closing it
//    answers mrCancel, and Esc clicks its cancel button (TButton::SetCancel), if it has one.
//  * TTimer::SetEnabled(true) on a running timer does not restart it.
//  * What comes from outside the model (the User... methods, a timer's Elapse, the form's
//    creation, first show and F1) runs through TForm::HandleEvent: an error of the Exception
//    family raised on the way ends that event and is shown in the error box, once. Handlers that
//    code runs (SetChecked, SetText, ...) are not guarded by themselves: their errors end the
//    event around them.
// Texts: captions and hints are fixed texts (UiText); the contents of edits, combos and list
// items are data in the ANSI code page (std::string).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/services.h"
#include "platform/ui_text.h"

namespace marbloom::ui {

// Colours as the toolkit encodes them: system colours have the high byte 0x80 and the
// GetSysColor index below; others are 0x00BBGGRR.
using TColor = unsigned;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clGreen = 0x008000;

// Modal results: the answer a modal form closes with (the same numbers as the message boxes').
inline constexpr int mrNone = 0;
inline constexpr int mrOk = kIdOk;
inline constexpr int mrCancel = kIdCancel;

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Bounds&) const = default;
};

class TObject {
 public:
  virtual ~TObject() = default;
};
using TNotifyEvent = std::function<void(TObject* sender)>;

// A callable borrowed for the length of one call (TForm::HandleEvent): it calls the lambda it was
// made from in place, and must not outlive that call. Unlike std::function it neither copies the
// lambda nor brings management code for each lambda's type.
class EventCall {
 public:
  // Implicit, so that a lambda is passed as it is.
  template <class Callable>
  EventCall(const Callable& callable)
      : callable_(&callable), call_([](const void* c) { (*static_cast<const Callable*>(c))(); }) {}
  void operator()() const { call_(callable_); }

 private:
  const void* callable_;
  void (*call_)(const void*);
};

enum class ControlKind {
  kForm, kPageControl, kTabSheet, kGroupBox, kLabel, kEdit, kComboBox, kCheckBox, kRadioButton,
  kButton, kBevel, kImage, kListView,
};

// What changed on a control, for the binding to mirror.
enum class Change {
  kCaption, kText, kChecked, kEnabled, kVisible, kColor, kFocus, kHint, kItems, kItemIndex,
  kDefault, kActivePage, kListItems, kBounds, kTimer,
  kItemDeleted,  // one combo box item, `index`, deleted; the items after it moved up
};

class TComponent;
class TControl;
class TForm;
class TTimer;
class TWinControl;

class ControlObserver {
 public:
  virtual ~ControlObserver() = default;
  // `index` names the item or row concerned for kItems, kItemDeleted and kListItems (-1: all
  // of them; for kItems an index is an item appended).
  virtual void Changed(TComponent& component, Change change, int index) = 0;
};

// What a form's member is: a control (TControl::Kind tells which), or a component without a
// window. Code that holds members by their common base asks this instead of the C++ run-time's
// type information, which the program is built without.
enum class ComponentKind { kControl, kTimer, kOpenDialog };

// A named member of a form. Its control ID is 1000 plus its position in the form's member list
// (1-based), so automation and tests find a control by a number that never changes. The name
// (not null) is copied; members are named by literals, which are cheaper to pass than strings.
class TComponent : public TObject {
 public:
  TComponent(TForm* owner, const char* name, int member_position, ComponentKind kind);
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  const std::string& Name() const { return name_; }
  int MemberPosition() const { return member_position_; }
  int ControlId() const { return 1000 + member_position_; }
  TForm* Owner() const { return owner_; }
  // This member as a control or as a timer; null when it is something else.
  TControl* AsControl();
  const TControl* AsControl() const;
  TTimer* AsTimer();
  const TTimer* AsTimer() const;

 protected:
  void Notify(Change change, int index = -1);
  void AdoptOwner(TForm* owner) { owner_ = owner; }

 private:
  TForm* owner_;
  std::string name_;
  int member_position_;
  ComponentKind component_kind_;
};

class TControl : public TComponent {
 public:
  TControl(TWinControl* parent, const char* name, int member_position, ControlKind kind);
  ControlKind Kind() const { return kind_; }
  TWinControl* Parent() const { return parent_; }

  const Bounds& GetBounds() const { return bounds_; }
  void SetBounds(Bounds bounds);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const UiText& Caption() const { return caption_; }
  void SetCaption(UiText caption);
  const UiText& Hint() const { return hint_; }
  void SetHint(UiText hint);
  int HelpContext() const { return help_context_; }
  void SetHelpContext(int help_context) { help_context_ = help_context; }
  // Position among the siblings for the Tab key; -1 for controls that take no focus.
  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int tab_order) { tab_order_ = tab_order; }
  virtual bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool tab_stop) { tab_stop_ = tab_stop; }

  // Gives this control the keyboard focus (the form remembers it).
  void SetFocus();
  bool Focused() const;

 private:
  ControlKind kind_;
  TWinControl* parent_;
  Bounds bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clBtnFace;
  UiText caption_;
  UiText hint_;
  int help_context_ = 0;
  int tab_order_ = -1;
  bool tab_stop_ = false;
};

// A control that holds others.
class TWinControl : public TControl {
 public:
  TWinControl(TWinControl* parent, const char* name, int member_position, ControlKind kind);
  const std::vector<TControl*>& Controls() const { return controls_; }

 private:
  friend class TControl;
  std::vector<TControl*> controls_;
};

class TLabel final : public TControl {
 public:
  TLabel(TWinControl* parent, const char* name, int member_position);
  // Whether the label fits its caption, as the toolkit's labels do unless laid out with a fixed
  // size: the binding sizes its window to the caption drawn in the window's font, from the
  // layout's position. The bounds keep the layout's size, measured where the layout was made.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool auto_size);

 private:
  bool auto_size_ = true;
};

class TBevel final : public TControl {
 public:
  TBevel(TWinControl* parent, const char* name, int member_position);
};

// Shows the 32x32 16-colour image of an icon resource of the program.
class TImage final : public TControl {
 public:
  TImage(TWinControl* parent, const char* name, int member_position, int icon_resource);
  int IconResource() const { return icon_resource_; }

 private:
  int icon_resource_;
};

class TGroupBox final : public TWinControl {
 public:
  TGroupBox(TWinControl* parent, const char* name, int member_position);
};

class TButton final : public TControl {
 public:
  TButton(TWinControl* parent, const char* name, int member_position);
  bool Default() const { return default_; }
  void SetDefault(bool is_default);
  // The button that Esc clicks (TForm::UserCancel).
  bool Cancel() const { return cancel_; }
  void SetCancel(bool is_cancel) { cancel_ = is_cancel; }
  void UserClick();
  TNotifyEvent OnClick;

 private:
  bool default_ = false;
  bool cancel_ = false;
};

class TCheckBox final : public TControl {
 public:
  TCheckBox(TWinControl* parent, const char* name, int member_position);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  void UserClick();
  TNotifyEvent OnClick;

 private:
  bool checked_ = false;
};

class TRadioButton final : public TControl {
 public:
  TRadioButton(TWinControl* parent, const char* name, int member_position);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  void UserClick();
  bool TabStop() const override { return checked_; }
  TNotifyEvent OnClick;

 private:
  bool checked_ = false;
};

class TEdit final : public TControl {
 public:
  TEdit(TWinControl* parent, const char* name, int member_position);
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // Whether the last change of the text was the user's.
  bool Modified() const { return modified_; }
  // A read-only edit shows a text the user can select and scroll but not change. Set before the
  // form's window is made.
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only) { read_only_ = read_only; }
  // The user changed the text (a read-only edit takes no such change).
  void UserEdit(std::string text);
  TNotifyEvent OnChange;

 private:
  std::string text_;
  bool modified_ = false;
  bool read_only_ = false;
};

// A combo box with an unsorted drop-down list: editable text, or (kDropDownList) a choice among
// the items alone, whose text is the selected item's.
enum class TComboBoxStyle { kDropDown, kDropDownList };
class TComboBox final : public TControl {
 public:
  TComboBox(TWinControl* parent, const char* name, int member_position);
  // Set before the form's window is made.
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style) { style_ = style; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  const std::vector<std::string>& Items() const { return items_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  void SetItems(std::vector<std::string> items);
  // Appends at the end; returns the new item's index.
  int AddItem(std::string item);
  void DeleteItem(int index);
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);
  // The user typed (a drop-down list takes no typing) or picked an item.
  void UserEdit(std::string text);
  void UserSelect(int index);
  TNotifyEvent OnChange;

 private:
  TComboBoxStyle style_ = TComboBoxStyle::kDropDown;
  std::string text_;
  std::vector<std::string> items_;
  int item_index_ = -1;
};

class TTabSheet final : public TWinControl {
 public:
  TTabSheet(TWinControl* page_control, const char* name, int member_position);
  int PageIndex() const;
};

class TPageControl final : public TWinControl {
 public:
  TPageControl(TWinControl* parent, const char* name, int member_position);
  std::vector<TTabSheet*> Pages() const;
  TTabSheet* ActivePage() const { return active_page_; }
  void SetActivePage(TTabSheet* page);
  void UserSelectPage(int page_index);
  TNotifyEvent OnChange;

 private:
  TTabSheet* active_page_ = nullptr;
};

struct TListColumn {
  UiText caption;
  int width = 0;  // in layout pixels
  // How the column sizes itself: to its caption, or to its widest text.
  enum class AutoSize { kNone, kToCaption, kToContent } auto_size = AutoSize::kNone;
};

struct TListItem {
  std::string caption;
  std::vector<std::string> sub_items;
};

// A report-style list view; the first column's text can be edited in place by the user.
class TListView final : public TControl {
 public:
  TListView(TWinControl* parent, const char* name, int member_position);
  const std::vector<TListColumn>& Columns() const { return columns_; }
  void AddColumn(TListColumn column);
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const TListItem& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
  // Appends an empty row and returns its index.
  int AddItem();
  void SetItemCaption(int index, std::string caption);
  void AddSubItem(int index, std::string text);
  void SetSubItem(int index, int sub_item, std::string text);
  void DeleteItem(int index);
  void ClearItems();
  // The user renamed a row in place: true when the new caption was taken. A caption that
  // AcceptsCaption refuses is not taken, and the row keeps its name.
  bool UserEditCaption(int index, std::string caption);
  std::function<bool(const std::string& caption)> AcceptsCaption;

 private:
  TListItem& Mutable(int index) { return items_.at(static_cast<size_t>(index)); }
  std::vector<TListColumn> columns_;
  std::vector<TListItem> items_;
};

class TTimer final : public TComponent {
 public:
  TTimer(TForm* owner, const char* name, int member_position);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_ms_; }
  void SetInterval(unsigned interval_ms) { interval_ms_ = interval_ms; }
  // The interval has passed (the binding's timer, or a test): runs OnTimer if still enabled.
  void Elapse();
  TNotifyEvent OnTimer;

 private:
  bool enabled_ = false;
  unsigned interval_ms_ = 1000;
};

class TOpenDialog final : public TComponent {
 public:
  TOpenDialog(TForm* owner, const char* name, int member_position);
  UiText Filter;
  std::string InitialDir;
  bool MultiSelect = false;
  // After a confirmed Execute: the first chosen file, and all of them.
  const std::string& FileName() const { return file_name_; }
  const std::vector<std::string>& Files() const { return files_; }
  // Runs the dialog through the form's FileDialogs; true when the user confirmed.
  bool Execute();

 private:
  std::string file_name_;
  std::vector<std::string> files_;
};

// What a form needs from outside: the seams of services.h.
struct FormServices {
  MessageBoxes& message_boxes;
  FileDialogs& file_dialogs;
  ApplicationControl& application;
  ModalForms& modal_forms;
};

// How the binding frames a form: the program's main window (a caption with the system menu and
// the minimize box), or a dialog (a caption with the system menu alone, over its owner).
enum class TFormBorderStyle { kSingle, kDialog };

// The form: a top-level window with its controls and components.
class TForm : public TWinControl {
 public:
  explicit TForm(FormServices services, const char* name = "Form1");
  ~TForm() override;

  FormServices& Services() { return services_; }
  // Every component in member order (the order their control IDs follow).
  const std::vector<TComponent*>& Components() const { return components_; }
  TComponent* FindComponent(int control_id) const;

  // Outer size, as the frame is laid out (layout pixels), and the layout's client size.
  int Width() const { return width_; }
  void SetWidth(int width);
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }
  void SetClientSize(int width, int height);

  struct FormFont {
    UiText face;
    int height = 0;   // negative: character height in pixels
    int charset = 0;  // Windows character set code
  };
  const FormFont& Font() const { return font_; }
  void SetFont(FormFont font) { font_ = std::move(font); }
  int IconResource() const { return icon_resource_; }
  void SetIconResource(int icon_resource) { icon_resource_ = icon_resource; }

  TControl* FocusedControl() const { return focused_; }
  // The default button that answers Enter now: the first visible, enabled default button whose
  // page (if it lies on one) is the one shown.
  TButton* CurrentDefaultButton() const;
  // The button Enter presses while `focused` has the keyboard focus, which is also the one drawn
  // as the default button: `focused` itself when it is a push button, else the current default
  // button. Null when there is none (Enter then presses nothing).
  const TButton* ButtonForEnter(const TControl* focused) const;
  // The help topic for F1: the focused control's number, else the first non-zero number going
  // outwards through its parents, ending at the form's own.
  int HelpContextForFocus() const;
  // The user pressed F1: opens the help file at HelpContextForFocus().
  void ShowHelpForFocus();

  int ShowMessageBox(const UiText& text, const UiText& caption, unsigned style);

  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle style) { border_style_ = style; }
  // Shows the form as a dialog over the active window (FormServices::modal_forms) and returns
  // its modal result once a handler has set one, mrCancel when the user closed it.
  int ShowModal();
  bool Modal() const { return modal_; }
  int ModalResult() const { return modal_result_; }
  // A result other than mrNone ends a modal show when the handler that set it returns.
  void SetModalResult(int result) { modal_result_ = result; }
  // The user closed the window (the close box, Alt+F4, the system menu): a modal form answers
  // mrCancel; the main window ends the application (ApplicationControl::Terminate).
  void UserClose();
  // The user pressed Esc: the visible, enabled cancel button is clicked; without one nothing
  // happens.
  void UserCancel();

  // Runs an event that comes from outside the model, where the toolkit's message loop would run
  // it: an error of the Exception family that it raises ends it and is shown in the error box
  // (ApplicationControl::ShowException); the window goes on. The one place where the errors of
  // event handlers are shown.
  void HandleEvent(EventCall event);

  // A derived form calls this at the end of its constructor: runs OnCreate.
  void NotifyCreated();
  // The binding calls this when the window first becomes visible; it runs OnShow once.
  void NotifyShown();
  // The binding calls this when the user moves the focus.
  void UserFocused(TControl* control) { focused_ = control; }
  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;

  void SetObserver(ControlObserver* observer) { observer_ = observer; }
  ControlObserver* Observer() const { return observer_; }

 private:
  friend class TComponent;
  friend class TControl;
  void Register(TComponent* component);

  FormServices services_;
  std::vector<TComponent*> components_;
  ControlObserver* observer_ = nullptr;
  TControl* focused_ = nullptr;
  int width_ = 0;
  int client_width_ = 0;
  int client_height_ = 0;
  FormFont font_;
  int icon_resource_ = 0;
  bool shown_ = false;
  TFormBorderStyle border_style_ = TFormBorderStyle::kSingle;
  bool modal_ = false;
  int modal_result_ = mrNone;
};

}  // namespace marbloom::ui
