// The settings window's layout: every control's place, texts, help number, tab order and
// initial state, the handlers wired to them, and the construction sequence.
#include <utility>

#include "window/Unit1.h"
#include "window/jar_entry_text.h"

namespace marbloom {
namespace {

using ui::Bounds;

// Places a control and gives it its help number, tab order (-1: takes no focus) and texts.
void Lay(ui::TControl& control, Bounds bounds, int help_context, int tab_order,
         const char* caption = nullptr, const char* hint = nullptr) {
  control.SetBounds(bounds);
  control.SetHelpContext(help_context);
  control.SetTabOrder(tab_order);
  if (caption) control.SetCaption(UiText::Fixed(caption));
  if (hint) control.SetHint(UiText::Fixed(hint));
}

// A field that starts disabled shows the button-face colour, as the check-box handlers leave it.
void StartDisabled(ui::TControl& control) {
  control.SetEnabled(false);
  if (control.Kind() == ui::ControlKind::kEdit) control.SetColor(ui::clBtnFace);
}

}  // namespace

TForm1::TForm1(TForm1Environment environment)
    : TForm(environment.ui), environment_(std::move(environment)) {
  // The form. Its outer width is narrowed at creation (FormCreate), after this layout.
  SetCaption(UiText::Fixed("Marbloom"));
  SetClientSize(564, 385);
  SetFont({UiText::Fixed("ＭＳ Ｐゴシック"), -12, /*charset=*/128});
  SetHelpContext(1);
  SetIconResource(1);

  // Window level.
  Lay(PageControl1, {8, 8, 281, 329}, 0, 3);
  Lay(ButtonOK, {56, 344, 73, 25}, 0, 0, "OK", "更新して終了します");
  Lay(ButtonCancel, {136, 344, 75, 25}, 0, 1, "キャンセル", "更新せずに終了します");
  Lay(ButtonApp, {216, 344, 75, 25}, 0, 2, "適用", "更新します");
  ButtonApp.SetEnabled(false);
  Lay(Image1, {8, 344, 32, 32}, 0, -1);  // its hint is set at creation
  Lay(JarListView, {304, 64, 249, 73}, 0, 4);
  JarListView.SetTabStop(false);
  // A row renamed in place names its registry key at the next save: the same names as in the
  // JAR field are refused (a backslash would nest keys, an empty name write into JarList itself).
  JarListView.AcceptsCaption = [this](const std::string& caption) {
    return IsAcceptableJarName(caption, environment_.code_page);
  };
  using AutoSize = ui::TListColumn::AutoSize;
  // The entry's Java follows the nine columns of its class, classpath, arguments and manifest.
  const std::pair<const char*, int> columns[] = {
      {"JarName", 58},      {"useclspath", 67},     {"classpath", 61},  {"usepkg", 48},
      {"pkg", 30},          {"cls", 27},            {"useoption", 61},  {"option", 12},
      {"useManifest", 74},  {"usejavaoption", 86},  {"javaoption", 12}, {"javapath", 12}};
  for (const auto& [caption, width] : columns) {
    // The columns of free text (the arguments, the JVM options, the Java's path) size themselves
    // to their widest text, the others to their captions.
    const std::string_view name = caption;
    const bool free_text = name == "option" || name == "javaoption" || name == "javapath";
    JarListView.AddColumn({UiText::Fixed(caption), width, free_text ? AutoSize::kToContent : AutoSize::kToCaption});
  }

  // Page 1: registering JARs.
  TabSheet1.SetCaption(UiText::Fixed("アプリケーション登録"));
  Lay(Label3, {16, 8, 193, 12}, 0, -1, "実行JARリスト", "JARファイル名を、拡張子も含めて記述してください");
  Label3.SetAutoSize(false);  // the two labels of this page keep their size; the others fit
  Lay(ComboBoxJarFile, {16, 24, 193, 20}, 31, 0);
  Lay(CBUseManifest, {16, 48, 193, 17}, 13, 1, "マニフェストファイルに従って起動",
      "\"MANIFEST.MF\"の記述に従ってJARを起動します");
  CBUseManifest.SetVisible(false);
  Lay(Label5, {16, 72, 193, 12}, 0, -1, "実行クラス名",
      "class名を大小文字の区別も含めて拡張子無しで正確に記述してください");
  Label5.SetAutoSize(false);
  Lay(EditClassName, {16, 88, 193, 20}, 32, 2);
  Lay(CheckBoxUsePackage, {16, 120, 193, 17}, 33, 3, "パッケージ名を指定する",
      "パッケージ化されている場合、パッケージ名を正確に記述してください");
  CheckBoxUsePackage.SetChecked(true);
  Lay(EditPackageName, {16, 136, 193, 20}, 33, 4);
  Lay(CheckBoxOtherClasspath, {16, 168, 193, 17}, 34, 5, "CLASSPATH に追加する",
      "他のクラスを参照する場合、JARファイル名またはディレクトリ名で指定します");
  Lay(EditClasspath, {16, 184, 193, 20}, 34, 6);
  StartDisabled(EditClasspath);
  Lay(ButtonRefClasspath, {216, 184, 49, 17}, 0, 7, "参照...");
  StartDisabled(ButtonRefClasspath);
  Lay(CheckBoxUseOption, {16, 216, 193, 17}, 35, 8, "引数を指定する", "実行するクラスへの引数を指定します");
  Lay(EditPath, {16, 232, 193, 20}, 35, 9);
  StartDisabled(EditPath);
  Lay(Bevel1, {8, 256, 257, 9}, 0, -1);
  Lay(ButtonSetConfig, {8, 269, 121, 25}, 0, 10, "リストに追加", "表示されている内容をリストに追加します");
  ButtonSetConfig.SetDefault(true);
  Lay(ButtonClearConfig, {142, 269, 123, 25}, 0, 11, "リストから削除",
      "表示されている内容をリストから削除またはクリアします");
  // Beside the arguments, in the narrow column the classpath's browse button also uses; shown in
  // every mode, manifest mode included.
  Lay(ButtonJava, {216, 232, 49, 17}, 37, 12, "Java...", "このJARを実行するJavaとJavaオプションを指定します");

  // Page 2: the runtime, the association, uninstall. The group starts in the 1.1 state.
  TabSheet2.SetCaption(UiText::Fixed("環境設定"));
  Lay(GroupBoxJDK, {8, 8, 257, 209}, 0, 0, "JDK/JRE の設定");
  Lay(RB_JDK11, {8, 24, 177, 17}, 28, 0, "JDK/JRE1.1 を使用する");
  RB_JDK11.SetChecked(true);
  Lay(LabelJDK11, {24, 48, 146, 12}, 0, -1, "JREW.EXEを指定してください", "JREW.EXEの場所をフルパスで記述してください");
  Lay(EditWhereJrew, {24, 64, 161, 20}, 28, 2);
  Lay(ButtonRefJrew, {192, 64, 49, 17}, 0, 3, "参照...");
  Lay(RB_JDK12, {8, 112, 177, 17}, 29, 1, "JDK/JRE1.2 を使用する");
  Lay(LabelJDK12, {24, 136, 155, 12}, 0, -1, "JAVAW.EXEを指定してください",
      "JAVAW.EXEの場所をフルパスで記述してください");
  StartDisabled(LabelJDK12);
  Lay(EditWhereJavaw, {24, 152, 161, 20}, 29, 4);
  StartDisabled(EditWhereJavaw);
  Lay(ButtonRefJavaw, {192, 152, 49, 17}, 0, 5, "参照...");
  StartDisabled(ButtonRefJavaw);
  // Which runtime the 1.2 path names: two lines below the path, wrapped at blanks; a label takes
  // no focus, and F1 there shows the group's topic.
  Lay(LabelJavaRuntime, {24, 176, 217, 28}, 0, -1, nullptr, "JAVAW.EXEのJavaの提供元とバージョンです");
  LabelJavaRuntime.SetAutoSize(false);
  StartDisabled(LabelJavaRuntime);
  Lay(CheckBoxRelation, {24, 224, 225, 17}, 30, 1, "JARファイルをMarbloomに関連付けする",
      "通常はチェックしておいてください");
  Lay(Bevel2, {8, 248, 257, 9}, 0, -1);
  Lay(ButtonUninstall, {152, 264, 99, 25}, 10, 2, "アンインストール", "Marbloomが作成したレジストリを削除します");
  // Left of the uninstall button: what opens JAR files now (loading fills it in, two lines that
  // the label fits) and the way to Windows's page where the user chooses it.
  Lay(LabelDefaultApp, {8, 252, 136, 26}, 38, -1, nullptr, "Windowsが今JARファイルを開くアプリです");
  Lay(ButtonDefaultApps, {8, 280, 104, 19}, 38, 3, "既定のアプリ...", "Windowsの「既定のアプリ」の設定を開きます");
  PageControl1.SetActivePage(&TabSheet2);  // loading chooses the page really shown

  // Components without a place on screen. The dialogs' filters are set before each use.
  Timer1.SetEnabled(false);
  Timer1.SetInterval(1000);
  OpenClasspath.MultiSelect = true;

  // Handlers, wired after the initial states so that setting those ran none.
  const auto handler = [this](void (TForm1::*method)(ui::TObject*)) {
    return [this, method](ui::TObject* sender) { (this->*method)(sender); };
  };
  PageControl1.OnChange = handler(&TForm1::PageControl1Change);
  CBUseManifest.OnClick = handler(&TForm1::CBUseManifestClick);
  CheckBoxUsePackage.OnClick = handler(&TForm1::CheckBoxUsePackageClick);
  CheckBoxOtherClasspath.OnClick = handler(&TForm1::CheckBoxOtherClasspathClick);
  CheckBoxUseOption.OnClick = handler(&TForm1::CheckBoxUseOptionClick);
  CheckBoxRelation.OnClick = handler(&TForm1::CheckBoxRelationClick);
  RB_JDK11.OnClick = handler(&TForm1::RB_JDKXXClick);
  RB_JDK12.OnClick = handler(&TForm1::RB_JDKXXClick);
  EditWhereJrew.OnChange = handler(&TForm1::EditWhereJrewChange);
  EditWhereJavaw.OnChange = handler(&TForm1::EditWhereJavawChange);
  ButtonRefJrew.OnClick = handler(&TForm1::ButtonRefJrewClick);
  ButtonRefJavaw.OnClick = handler(&TForm1::ButtonRefJavawClick);
  Timer1.OnTimer = handler(&TForm1::Timer1Timer);
  ComboBoxJarFile.OnChange = handler(&TForm1::ComboBoxJarFileChange);
  ButtonSetConfig.OnClick = handler(&TForm1::ButtonSetConfigClick);
  ButtonClearConfig.OnClick = handler(&TForm1::ButtonClearConfigClick);
  ButtonRefClasspath.OnClick = handler(&TForm1::ButtonRefClasspathClick);
  ButtonJava.OnClick = handler(&TForm1::ButtonJavaClick);
  ButtonOK.OnClick = handler(&TForm1::ButtonOKClick);
  ButtonApp.OnClick = handler(&TForm1::ButtonAppClick);
  ButtonCancel.OnClick = handler(&TForm1::ButtonCancelClick);
  ButtonUninstall.OnClick = handler(&TForm1::ButtonUninstallClick);
  ButtonDefaultApps.OnClick = handler(&TForm1::ButtonDefaultAppsClick);
  OnCreate = handler(&TForm1::FormCreate);
  OnShow = handler(&TForm1::FormShow);

  FInitialJarName = "";
  NotifyCreated();
}

TForm1::~TForm1() = default;

}  // namespace marbloom
