// ProbeForm: layout (positions as the settings window has them) and the handlers that log.
#include "tests/wine/probe_form.h"

#include <cstdio>
#include <cstdlib>

#include "platform/exception.h"

namespace marbloom::testing {
namespace {

// Every caption, hint and log entry goes through this wrapper as fixed UTF-8 text; strings read
// back from controls are wrapped with UiText::Data instead.
UiText Fixed(const char* utf8) { return UiText::Fixed(utf8); }
// Decimal text of an int, as used for page indexes, combo indexes, message box answers and row
// counts: 7 becomes "7", -1 becomes "-1".
UiText Number(int n) { return UiText::Fixed(std::to_string(n)); }

// The image and the log area are placed without a tab order, so they keep the default of -1; every
// other control passes its own.
void Place(ui::TControl& control, int left, int top, int width, int height, int tab_order = -1) {
  control.SetBounds({left, top, width, height});
  control.SetTabOrder(tab_order);
}

}  // namespace

// Each byte becomes two uppercase hex digits, with one space between bytes, so "Ab" gives "41 62"
// and an empty string gives an empty string. Reading through unsigned char keeps bytes above 0x7F
// as two digits, such as "E3", instead of a sign-extended value.
std::string HexBytes(const std::string& bytes) {
  std::string hex;
  for (unsigned char byte : bytes) {
    char two[4];
    std::snprintf(two, sizeof two, "%02X", byte);
    if (!hex.empty()) hex += ' ';
    hex += two;
  }
  return hex;
}

// Lay runs before Wire because Wire ends by setting checked states, and the handlers those run
// enable, colour and log controls that Lay has already captioned and placed.
ProbeForm::ProbeForm(ui::FormServices services) : ui::TForm(services) {
  Lay();
  Wire();
  SetWidth(306);
  Image1.SetHint(Fixed("Marbloom Ver.1.08"));
}

// Entries build up in LabelLog's caption, separated by single spaces: after "reject" and then
// "timer" the caption reads "reject timer".
void ProbeForm::Log(const UiText& event) {
  UiText log = LabelLog.Caption();
  if (!log.empty()) log += Fixed(" ");
  LabelLog.SetCaption(log + event);
}

void ProbeForm::Lay() {
  SetCaption(Fixed("Marbloom"));
  SetClientSize(564, 385);
  SetFont({Fixed("ＭＳ Ｐゴシック"), -12, 128});
  SetIconResource(1);
  SetHelpContext(1);

  Place(PageControl1, 8, 8, 281, 329, 2);
  TabSheet1.SetCaption(Fixed("アプリケーション登録"));
  TabSheet2.SetCaption(Fixed("環境設定"));
  PageControl1.SetActivePage(&TabSheet1);
  Place(ButtonOK, 56, 344, 73, 25, 0);
  ButtonOK.SetCaption(Fixed("OK"));
  ButtonOK.SetHint(Fixed("更新して終了します"));
  Place(ButtonCancel, 136, 344, 75, 25, 1);
  ButtonCancel.SetCaption(Fixed("キャンセル"));
  Place(Image1, 8, 344, 32, 32);
  Place(ListRows, 304, 64, 249, 73, 3);
  Place(LabelLog, 304, 150, 249, 120);
  LabelLog.SetAutoSize(false);  // an area the events are written into

  using AutoSize = ui::TListColumn::AutoSize;
  // The option column starts at width 12 and is the only one sized to its content; every other
  // column sizes to its caption.
  const std::pair<const char*, int> columns[] = {
      {"JarName", 58}, {"useclspath", 67}, {"classpath", 61}, {"usepkg", 48},     {"pkg", 30},
      {"cls", 27},     {"useoption", 61},  {"option", 12},    {"useManifest", 74}};
  for (const auto& [caption, width] : columns) {
    const bool content = std::string(caption) == "option";
    ListRows.AddColumn(
        {Fixed(caption), width, content ? AutoSize::kToContent : AutoSize::kToCaption});
  }

  // Page 1.
  Place(Label3, 16, 8, 193, 12);
  Label3.SetAutoSize(false);  // fixed, as in the settings window; LabelJDK12 fits its caption
  Label3.SetCaption(Fixed("実行JARリスト"));
  Label3.SetHint(Fixed("JARファイル名を、拡張子も含めて記述してください"));
  Place(ComboBoxJarFile, 16, 24, 193, 20, 0);
  ComboBoxJarFile.SetHelpContext(31);
  Place(EditClassName, 16, 88, 193, 20, 1);
  EditClassName.SetHelpContext(32);
  Place(CheckBoxUsePackage, 16, 120, 193, 17, 2);
  CheckBoxUsePackage.SetCaption(Fixed("パッケージ名を指定する"));
  CheckBoxUsePackage.SetHelpContext(33);
  Place(EditPackageName, 16, 136, 193, 20, 3);
  Place(Bevel1, 8, 256, 257, 9);
  Place(ButtonSetConfig, 8, 269, 121, 25, 4);
  ButtonSetConfig.SetCaption(Fixed("リストに追加"));
  // Page 1 starts with ButtonSetConfig as the default button; PageControl1's OnChange moves the
  // default to ButtonOK on any other page.
  ButtonSetConfig.SetDefault(true);
  Place(ButtonReject, 142, 269, 123, 25, 5);
  ButtonReject.SetCaption(Fixed("リストから削除"));
  Place(ButtonAsk, 142, 232, 123, 20, 6);
  ButtonAsk.SetCaption(Fixed("確認"));

  // Page 2.
  Place(GroupBoxJDK, 8, 8, 257, 209, 0);
  GroupBoxJDK.SetCaption(Fixed("JDK/JRE の設定"));
  Place(RB_JDK11, 8, 24, 177, 17, 0);
  RB_JDK11.SetCaption(Fixed("JDK/JRE1.1 を使用する"));
  RB_JDK11.SetHelpContext(28);
  Place(RB_JDK12, 8, 112, 177, 17, 1);
  RB_JDK12.SetCaption(Fixed("JDK/JRE1.2 を使用する"));
  RB_JDK12.SetHelpContext(29);
  Place(LabelJDK12, 24, 136, 155, 12);
  LabelJDK12.SetCaption(Fixed("JAVAW.EXEを指定してください"));
  Place(EditWhereJavaw, 24, 152, 161, 20, 2);
  EditWhereJavaw.SetHelpContext(29);
  Place(ButtonRefJavaw, 192, 152, 49, 17, 3);
  ButtonRefJavaw.SetCaption(Fixed("参照..."));
  Place(CheckBoxRelation, 24, 224, 225, 17, 1);
  CheckBoxRelation.SetCaption(Fixed("JARファイルをMarbloomに関連付けする"));
  Place(ButtonRefClasspath, 8, 264, 60, 25, 2);
  ButtonRefClasspath.SetCaption(Fixed("CP..."));
  Place(ButtonFill, 72, 264, 60, 25, 3);
  ButtonFill.SetCaption(Fixed("1000"));
  Place(ButtonFail, 136, 264, 60, 25, 4);
  ButtonFail.SetCaption(Fixed("失敗"));

  // ButtonReject enables the timer, and OnTimer disables it again, so each reject gives one timer
  // event after 300.
  Timer1.SetInterval(300);
}

void ProbeForm::Wire() {
  ButtonOK.OnClick = [this](ui::TObject*) { Log(Fixed("OK")); };
  ButtonCancel.OnClick = [this](ui::TObject*) { Services().application.Terminate(); };
  // The default button follows the page, focus goes to OK, and the index of the newly active page
  // is logged.
  PageControl1.OnChange = [this](ui::TObject*) {
    const bool first = PageControl1.ActivePage() == &TabSheet1;
    ButtonOK.SetDefault(!first);
    ButtonSetConfig.SetDefault(first);
    ButtonOK.SetFocus();
    Log(Fixed("page:") + Number(PageControl1.ActivePage()->PageIndex()));
  };
  ComboBoxJarFile.OnChange = [this](ui::TObject*) {
    Log(Fixed("combo:") + UiText::Data(ComboBoxJarFile.Text()) + Fixed("#") +
        Number(ComboBoxJarFile.ItemIndex()));
  };
  EditClassName.OnChange = [this](ui::TObject*) {
    // Changes made while Modified() is false are not logged. Otherwise the text and its bytes are
    // both logged, so typing "Ab" gives "edit:Ab=41 62".
    if (!EditClassName.Modified()) return;
    Log(Fixed("edit:") + UiText::Data(EditClassName.Text()) + Fixed("=") +
        Fixed(HexBytes(EditClassName.Text()).c_str()));
  };
  CheckBoxUsePackage.OnClick = [this](ui::TObject*) {
    const bool on = CheckBoxUsePackage.Checked();
    EditPackageName.SetEnabled(on);
    EditPackageName.SetColor(on ? ui::clWindow : ui::clBtnFace);
    Log(Fixed(on ? "pkg+" : "pkg-"));
  };
  // The combo's text is added to its own items and becomes a new list row whose first sub-item is
  // the class name. The combo text is then cleared for the next entry.
  ButtonSetConfig.OnClick = [this](ui::TObject*) {
    const std::string name = ComboBoxJarFile.Text();
    ComboBoxJarFile.AddItem(name);
    const int row = ListRows.AddItem();
    ListRows.SetItemCaption(row, name);
    ListRows.AddSubItem(row, EditClassName.Text());
    ComboBoxJarFile.SetText("");
    Log(Fixed("add:") + UiText::Data(name));
  };
  ButtonReject.OnClick = [this](ui::TObject*) {
    // The green colour and the focus stay until Timer1 fires and restores clWindow.
    EditClassName.SetColor(ui::clGreen);
    EditClassName.SetFocus();
    Timer1.SetEnabled(true);
    Log(Fixed("reject"));
  };
  Timer1.OnTimer = [this](ui::TObject*) {
    Timer1.SetEnabled(false);
    EditClassName.SetColor(ui::clWindow);
    Log(Fixed("timer"));
  };
  ButtonAsk.OnClick = [this](ui::TObject*) {
    const int answer = ShowMessageBox(Fixed("各項目をクリアします"), Fixed("アプリケーション登録"),
                                      ui::kMbOkCancel);
    Log(Fixed("box:") + Number(answer));
  };
  // Both radio buttons share this handler. It reads RB_JDK12's state rather than the sender's, so
  // the JAVAW label, edit box and reference button are enabled only while 1.2 is selected. The
  // sender only chooses the log tag.
  const auto runtime_click = [this](ui::TObject* sender) {
    const bool jdk12 = RB_JDK12.Checked();
    LabelJDK12.SetEnabled(jdk12);
    EditWhereJavaw.SetEnabled(jdk12);
    EditWhereJavaw.SetColor(jdk12 ? ui::clWindow : ui::clBtnFace);
    ButtonRefJavaw.SetEnabled(jdk12);
    Log(Fixed(sender == &RB_JDK12 ? "rb:12" : "rb:11"));
  };
  RB_JDK11.OnClick = runtime_click;
  RB_JDK12.OnClick = runtime_click;
  ButtonRefJavaw.OnClick = [this](ui::TObject*) {
    OpenJavaw.Filter = Fixed("JAVAW.EXE|javaw.exe|JAVA.EXE|java.exe");
    if (OpenJavaw.Execute()) {
      EditWhereJavaw.SetText(OpenJavaw.FileName());
      Log(Fixed("file:") + UiText::Data(OpenJavaw.FileName()));
    } else {
      Log(Fixed("file:cancel"));
    }
  };
  CheckBoxRelation.OnClick = [this](ui::TObject*) {
    Log(Fixed(CheckBoxRelation.Checked() ? "relation+" : "relation-"));
  };
  ButtonRefClasspath.OnClick = [this](ui::TObject*) {
    OpenClasspath.Filter = Fixed("JAR/ZIPファイル|*.zip;*.jar");
    OpenClasspath.MultiSelect = true;
    // The dialog starts in MARBLOOM_PROBE_DIR only when that variable is set.
    if (const char* folder = std::getenv("MARBLOOM_PROBE_DIR")) OpenClasspath.InitialDir = folder;
    if (!OpenClasspath.Execute()) {
      Log(Fixed("files:cancel"));
      return;
    }
    UiText files = Fixed("files:");
    // Selected files are joined with ';', so picking a.jar and b.zip logs "files:a.jar;b.zip".
    for (size_t i = 0; i < OpenClasspath.Files().size(); ++i) {
      if (i) files += Fixed(";");
      files += UiText::Data(OpenClasspath.Files()[i]);
    }
    Log(files);
  };
  ButtonFill.OnClick = [this](ui::TObject*) {
    // Rows are rebuilt from empty, so repeated clicks always end with kFillRows rows. Each row
    // gets eight sub-items after its caption: six fixed values, the option and "0". Only the last
    // row's long option tests the column sized to its content.
    ListRows.ClearItems();
    for (int i = 0; i < kFillRows; ++i) {
      const int row = ListRows.AddItem();
      ListRows.SetItemCaption(row, "ROW" + std::to_string(i) + ".JAR");
      for (const char* value : {"1", "C:\\lib\\x.jar", "1", "com.example", "Main", "1"}) {
        ListRows.AddSubItem(row, value);
      }
      ListRows.AddSubItem(row, i == kFillRows - 1 ? "-verbose --a-rather-long-argument" : "-v");
      ListRows.AddSubItem(row, "0");
    }
    Log(Fixed("rows:") + Number(ListRows.ItemCount()));
  };
  // The exception is thrown from inside a click handler rather than logged, so whatever handles it
  // decides what the user sees.
  ButtonFail.OnClick = [](ui::TObject*) {
    throw Exception(UiText::Fixed("'PermitJDK12' の設定に失敗しました"));
  };

  // The initial states, through the handlers as the toolkit's rules run them.
  CheckBoxUsePackage.SetChecked(true);
  RB_JDK11.SetChecked(true);
  // Clearing comes after the initial SetChecked calls, so the entries their handlers wrote, such
  // as "pkg+" and "rb:11", are dropped and the log starts empty.
  LabelLog.SetCaption(UiText());
}

}  // namespace marbloom::testing
