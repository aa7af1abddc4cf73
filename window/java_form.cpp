// The dialog of a JAR entry's Java: its layout, the choice between the environment page's Java
// and one of the JAR's own, browsing for a javaw.exe, and the checks of OK.
#include "window/java_form.h"

#include <algorithm>
#include <utility>

#include "platform/ansi_text.h"
#include "window/Unit1.h"

namespace marbloom {
namespace {

using ui::Bounds;

void Lay(ui::TControl& control, Bounds bounds, int help_context, int tab_order, const char* caption = nullptr,
         const char* hint = nullptr) {
  control.SetBounds(bounds);
  control.SetHelpContext(help_context);
  control.SetTabOrder(tab_order);
  if (caption) control.SetCaption(UiText::Fixed(caption));
  if (hint) control.SetHint(UiText::Fixed(hint));
}

// As on the settings window: a field that can be used shows the window colour, one that cannot
// the button face.
void SetFieldUsable(ui::TControl& field, bool usable) {
  field.SetEnabled(usable);
  field.SetColor(usable ? ui::clWindow : ui::clBtnFace);
}

}  // namespace

TJavaForm::TJavaForm(ui::FormServices services, TJavaFormEnvironment environment, const JarJava& current)
    : TForm(services, "FormJava"), environment_(std::move(environment)) {
  const CodePage& code_page = environment_.code_page;
  UiText caption = UiText::Fixed("Java の設定");
  if (!environment_.jar_name.empty()) caption += UiText::Fixed(" - ") + UiText::Data(environment_.jar_name);
  SetCaption(caption);
  SetBorderStyle(ui::TFormBorderStyle::kDialog);
  // Wide enough that a runtime's name, to its bitness, shows whole in the closed list
  // ("Eclipse Adoptium 21.0.1.12 (64ビット)" takes about 210 pixels).
  SetClientSize(321, 217);
  SetFont({UiText::Fixed("ＭＳ Ｐゴシック"), -12, /*charset=*/128});
  SetHelpContext(37);

  Lay(CheckBoxUseJavaOption, {8, 8, 305, 17}, 36, 0, "Java オプションを指定する",
      "Java に渡すオプションを指定します（例: -Xmx2g -Dfile.encoding=COMPAT）");
  Lay(EditJavaOption, {8, 25, 305, 20}, 36, 1);
  SetFieldUsable(EditJavaOption, false);
  Lay(GroupBoxJava, {8, 56, 305, 117}, 37, 2, "実行する Java");
  Lay(RB_EnvironmentJava, {8, 20, 289, 17}, 37, 0, "環境設定の Java を使用する",
      "「環境設定」のページで指定した Java で実行します");
  Lay(RB_OwnJava, {8, 42, 289, 17}, 37, 1, "次の Java を使用する", "この JAR だけを、次に選ぶ Java で実行します");
  Lay(ComboBoxJava, {24, 62, 265, 20}, 37, 2);
  ComboBoxJava.SetStyle(ui::TComboBoxStyle::kDropDownList);
  Lay(EditJavaPath, {24, 88, 209, 20}, 37, 3, nullptr, "実行する Java の場所です");
  EditJavaPath.SetReadOnly(true);
  EditJavaPath.SetColor(ui::clBtnFace);
  Lay(ButtonRefJava, {240, 88, 49, 17}, 0, 4, "参照...");
  Lay(ButtonOK, {160, 184, 73, 25}, 0, 3, "OK");
  ButtonOK.SetDefault(true);
  Lay(ButtonCancel, {240, 184, 73, 25}, 0, 4, "キャンセル");
  ButtonCancel.SetCancel(true);
  Timer1.SetEnabled(false);
  Timer1.SetInterval(1000);

  const auto handler = [this](void (TJavaForm::*method)(ui::TObject*)) {
    return [this, method](ui::TObject* sender) { (this->*method)(sender); };
  };
  CheckBoxUseJavaOption.OnClick = handler(&TJavaForm::CheckBoxUseJavaOptionClick);
  RB_EnvironmentJava.OnClick = handler(&TJavaForm::RB_JavaClick);
  RB_OwnJava.OnClick = handler(&TJavaForm::RB_JavaClick);
  ComboBoxJava.OnChange = handler(&TJavaForm::ComboBoxJavaChange);
  ButtonRefJava.OnClick = handler(&TJavaForm::ButtonRefJavaClick);
  ButtonOK.OnClick = handler(&TJavaForm::ButtonOKClick);
  ButtonCancel.OnClick = handler(&TJavaForm::ButtonCancelClick);
  Timer1.OnTimer = handler(&TJavaForm::Timer1Timer);

  // The entry's settings, set through the handlers so that the dependent controls follow.
  EditJavaOption.SetText(current.option);
  CheckBoxUseJavaOption.SetChecked(current.use_option);

  // A launcher of its own that is gone gives way to the runtime that replaces it, offered first;
  // with none, it stays, for the check of OK to show.
  std::vector<JavaRuntime>& runtimes = environment_.runtimes;
  const bool own = !current.path.empty();
  const bool listed = FindRuntimeByJavaw(runtimes, current.path, code_page) != nullptr;
  std::string chosen = current.path;
  if (own && !listed && !environment_.accepts_launcher(current.path)) {
    if (const JavaRuntime* replacement = ReplacementRuntime(runtimes, current.path, code_page)) {
      std::rotate(runtimes.begin(), runtimes.begin() + (replacement - runtimes.data()),
                  runtimes.begin() + (replacement - runtimes.data()) + 1);
      chosen = runtimes.front().javaw;
    }
  }
  std::vector<std::string> names;
  for (const JavaRuntime& runtime : runtimes) {
    names.push_back(RuntimeDisplayName(runtime, code_page));
    item_paths_.push_back(runtime.javaw);
  }
  ComboBoxJava.SetItems(std::move(names));
  if (own) {
    ChooseLauncher(chosen);
  } else if (!item_paths_.empty()) {
    ComboBoxJava.SetItemIndex(0);  // what choosing a Java of its own starts from
  }
  (own ? RB_OwnJava : RB_EnvironmentJava).SetChecked(true);
}

JarJava TJavaForm::Result() const {
  return {CheckBoxUseJavaOption.Checked(), EditJavaOption.Text(), RB_OwnJava.Checked() ? SelectedPath() : ""};
}

void TJavaForm::ChooseLauncher(const std::string& path) {
  const std::vector<JavaRuntime>& runtimes = environment_.runtimes;
  if (const JavaRuntime* runtime = FindRuntimeByJavaw(runtimes, path, environment_.code_page)) {
    ComboBoxJava.SetItemIndex(static_cast<int>(runtime - runtimes.data()));
    return;
  }
  if (has_chosen_file_) {
    ComboBoxJava.DeleteItem(ComboBoxJava.ItemCount() - 1);
    item_paths_.pop_back();
  }
  item_paths_.push_back(path);
  has_chosen_file_ = true;
  ComboBoxJava.SetItemIndex(ComboBoxJava.AddItem(path));
}

std::string TJavaForm::SelectedPath() const {
  const int selected = ComboBoxJava.ItemIndex();
  return selected >= 0 && static_cast<size_t>(selected) < item_paths_.size() ? item_paths_[static_cast<size_t>(selected)]
                                                                              : std::string();
}

void TJavaForm::ShowChosenPath() {
  EditJavaPath.SetText(RB_OwnJava.Checked() ? SelectedPath() : environment_.environment_launcher);
}

bool TJavaForm::ValidateJava() {
  bool valid = true;
  const auto mark = [&valid](ui::TControl& field) {
    field.SetFocus();
    field.SetColor(ui::clGreen);
    valid = false;
  };
  EditJavaOption.SetText(Trim(EditJavaOption.Text()));
  if (CheckBoxUseJavaOption.Checked() && EditJavaOption.Text().empty()) mark(EditJavaOption);
  if (RB_OwnJava.Checked() && !environment_.accepts_launcher(SelectedPath())) {
    // Themed, a drop-down list shows no colour of its own: the path below it shows the mark too.
    mark(ComboBoxJava);
    EditJavaPath.SetColor(ui::clGreen);
  }
  return valid;
}

void TJavaForm::CheckBoxUseJavaOptionClick(ui::TObject*) {
  SetFieldUsable(EditJavaOption, CheckBoxUseJavaOption.Checked());
}

// Runs when either choice becomes selected; the runtimes and the browse button serve the JAR's
// own Java only.
void TJavaForm::RB_JavaClick(ui::TObject*) {
  const bool own = RB_OwnJava.Checked();
  SetFieldUsable(ComboBoxJava, own);
  ButtonRefJava.SetEnabled(own);
  ShowChosenPath();
}

void TJavaForm::ComboBoxJavaChange(ui::TObject*) { ShowChosenPath(); }

// The chosen file becomes the choice; a runtime of the list that it names is chosen as that
// runtime. Whether it is a launcher is checked by OK.
void TJavaForm::ButtonRefJavaClick(ui::TObject*) {
  OpenJava.Filter = UiText::Fixed("JAVAW.EXE|javaw.exe|JAVA.EXE|java.exe");
  OpenJava.InitialDir = ExtractDirectory(EditJavaPath.Text(), environment_.code_page);
  if (!OpenJava.Execute()) return;
  ChooseLauncher(OpenJava.FileName());
  ShowChosenPath();
}

// A refused choice keeps the dialog open, its field green for a second, as the settings
// window's checks do.
void TJavaForm::ButtonOKClick(ui::TObject*) {
  if (!ValidateJava()) {
    Timer1.SetEnabled(true);
    return;
  }
  SetModalResult(ui::mrOk);
}

void TJavaForm::ButtonCancelClick(ui::TObject*) { SetModalResult(ui::mrCancel); }

void TJavaForm::Timer1Timer(ui::TObject*) {
  Timer1.SetEnabled(false);
  if (CheckBoxUseJavaOption.Checked()) EditJavaOption.SetColor(ui::clWindow);
  if (RB_OwnJava.Checked()) ComboBoxJava.SetColor(ui::clWindow);
  EditJavaPath.SetColor(ui::clBtnFace);
}

}  // namespace marbloom
