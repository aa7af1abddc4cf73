// The Java of a JAR entry: its dialog on its own (what it shows for an entry, the choice of a
// runtime or a file, the checks of OK, help), and on the registration page (the button that opens
// it, the manifest box that a Java of its own brings, the preview, the table, the save that the
// launcher reads back, and the window that opens after a launcher that did not start).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "launcher/launch.h"
#include "tests/native/entry_support.h"
#include "tests/native/recording_starter.h"

namespace marbloom {
namespace {

using testing::Enter;
using testing::Entry;
using testing::ReadyWorld;
using testing::Row;
using Strings = std::vector<std::string>;

constexpr char kJdk21[] = "C:\\Program Files\\Java\\jdk-21\\bin\\javaw.exe";
constexpr char kJdk17[] = "C:\\jdk-17.0.10\\bin\\javaw.exe";
constexpr char kEnvironment[] = "C:\\jdk12\\bin\\javaw.exe";
// kJdk17 as a hand-edited registry or another tool may write it.
constexpr char kJdk17OtherwiseWritten[] = "c:/JDK-17.0.10\\\\bin/javaw.exe";

JavaRuntime Runtime(const std::string& javaw, const std::string& version, int bits) {
  JavaRuntime runtime;
  runtime.javaw = javaw;
  runtime.vendor = "Eclipse Adoptium";
  runtime.version_text = version;
  runtime.version = ParseJavaVersion(version);
  runtime.feature = runtime.version.empty() ? 0 : runtime.version.front();
  runtime.bits = bits;
  return runtime;
}

// The dialog alone, on the seams of a test: launchers that exist, and the runtimes found.
struct DialogWorld {
  TJavaForm& Open(const JarJava& current, std::vector<JavaRuntime> runtimes = DefaultRuntimes(),
                  std::string jar_name = "FOO.JAR") {
    const auto accepts = [this](const std::string& path) { return launchers.count(path) != 0; };
    dialog = std::make_unique<TJavaForm>(
        ui.services(), TJavaFormEnvironment{Cp932Model(), accepts, kEnvironment, std::move(runtimes), jar_name},
        current);
    return *dialog;
  }
  static std::vector<JavaRuntime> DefaultRuntimes() {
    return {Runtime(kJdk21, "21.0.1", 64), Runtime(kJdk17, "17.0.10", 32)};
  }
  static std::string Name(const std::string& javaw, const std::string& version, int bits) {
    return RuntimeDisplayName(Runtime(javaw, version, bits), Cp932Model());
  }

  testing::FakeUi ui;
  std::set<std::string> launchers = {kJdk21, kJdk17, kEnvironment, "D:\\tools\\java\\bin\\java.exe",
                                     kJdk17OtherwiseWritten};
  std::unique_ptr<TJavaForm> dialog;
};

TEST(JavaDialog, ShowsTheEntrysJava) {
  const std::string jdk21 = DialogWorld::Name(kJdk21, "21.0.1", 64);
  const std::string jdk17 = DialogWorld::Name(kJdk17, "17.0.10", 32);
  struct Case {
    const char* label;
    JarJava current;
    Strings items;
    int selected;
    bool own;
    std::string path_shown;
  };
  const Case cases[] = {
      {"the environment page's Java; the highest runtime stands ready", {}, {jdk21, jdk17}, 0, false, kEnvironment},
      {"options kept while off", {false, "-Xmx2g", ""}, {jdk21, jdk17}, 0, false, kEnvironment},
      {"a runtime of the list, found in another letter case", {true, "-Xmx2g", "c:\\JDK-17.0.10\\bin\\javaw.exe"},
       {jdk21, jdk17}, 1, true, kJdk17},
      {"a runtime of the list, written with / and a doubled \\", {false, "", kJdk17OtherwiseWritten}, {jdk21, jdk17},
       1, true, kJdk17},
      {"a launcher of its own elsewhere", {false, "", "D:\\tools\\java\\bin\\java.exe"},
       {jdk21, jdk17, "D:\\tools\\java\\bin\\java.exe"}, 2, true, "D:\\tools\\java\\bin\\java.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DialogWorld w;
    TJavaForm& dialog = w.Open(c.current);
    EXPECT_EQ(dialog.CheckBoxUseJavaOption.Checked(), c.current.use_option);
    EXPECT_EQ(dialog.EditJavaOption.Text(), c.current.option);
    EXPECT_EQ(dialog.EditJavaOption.Enabled(), c.current.use_option);
    EXPECT_EQ(dialog.EditJavaOption.Color(), c.current.use_option ? ui::clWindow : ui::clBtnFace);
    EXPECT_EQ(dialog.ComboBoxJava.Items(), c.items);
    EXPECT_EQ(dialog.ComboBoxJava.ItemIndex(), c.selected);
    EXPECT_EQ(dialog.RB_OwnJava.Checked(), c.own);
    EXPECT_EQ(dialog.RB_EnvironmentJava.Checked(), !c.own);
    EXPECT_EQ(dialog.ComboBoxJava.Enabled(), c.own);
    EXPECT_EQ(dialog.ButtonRefJava.Enabled(), c.own);
    EXPECT_EQ(dialog.EditJavaPath.Text(), c.path_shown);
    EXPECT_EQ(dialog.Caption(), UiText::Fixed("Java の設定 - ") + UiText::Data("FOO.JAR"));
    // Unchanged, the dialog gives back what it was given.
    EXPECT_EQ(dialog.Result(), (JarJava{c.current.use_option, c.current.option,
                                        c.own ? dialog.ItemPaths()[static_cast<size_t>(c.selected)] : ""}));
  }
}

// After a Java update the entry's own launcher is gone: the runtime that replaces it is offered
// first and chosen, so that OK takes it; with no runtime at all the old path stays, for OK to
// refuse.
TEST(JavaDialog, ALauncherOfItsOwnThatIsGoneGivesWayToItsReplacement) {
  const std::string gone = "C:\\jdk-17.0.9\\bin\\javaw.exe";
  {
    DialogWorld w;
    const std::vector<JavaRuntime> runtimes = DialogWorld::DefaultRuntimes();
    const JavaRuntime* replacement = ReplacementRuntime(runtimes, gone, Cp932Model());
    ASSERT_NE(replacement, nullptr);
    TJavaForm& dialog = w.Open({false, "", gone}, runtimes);
    EXPECT_EQ(dialog.ItemPaths().front(), replacement->javaw);
    EXPECT_EQ(dialog.ComboBoxJava.ItemIndex(), 0);
    EXPECT_EQ(dialog.ComboBoxJava.ItemCount(), 2);  // every runtime, the gone path not among them
    EXPECT_TRUE(dialog.RB_OwnJava.Checked());
    EXPECT_EQ(dialog.EditJavaPath.Text(), replacement->javaw);
    dialog.ButtonOK.UserClick();
    EXPECT_EQ(dialog.ModalResult(), ui::mrOk);
    EXPECT_EQ(dialog.Result().path, replacement->javaw);
  }
  DialogWorld w;
  TJavaForm& dialog = w.Open({false, "", gone}, {});
  EXPECT_EQ(dialog.ComboBoxJava.Items(), Strings{gone});
  EXPECT_EQ(dialog.EditJavaPath.Text(), gone);
  dialog.ButtonOK.UserClick();
  EXPECT_EQ(dialog.ModalResult(), ui::mrNone);
  EXPECT_EQ(dialog.ComboBoxJava.Color(), ui::clGreen);
  EXPECT_EQ(dialog.EditJavaPath.Color(), ui::clGreen);
}

TEST(JavaDialog, TheChoiceOfJavaDecidesWhatCanBePickedAndWhichPathShows) {
  DialogWorld w;
  TJavaForm& dialog = w.Open({});
  dialog.RB_OwnJava.UserClick();
  EXPECT_TRUE(dialog.ComboBoxJava.Enabled());
  EXPECT_EQ(dialog.ComboBoxJava.Color(), ui::clWindow);
  EXPECT_TRUE(dialog.ButtonRefJava.Enabled());
  EXPECT_EQ(dialog.EditJavaPath.Text(), kJdk21);
  dialog.ComboBoxJava.UserSelect(1);
  EXPECT_EQ(dialog.EditJavaPath.Text(), kJdk17);
  EXPECT_EQ(dialog.Result().path, kJdk17);
  dialog.RB_EnvironmentJava.UserClick();
  EXPECT_FALSE(dialog.ComboBoxJava.Enabled());
  EXPECT_EQ(dialog.ComboBoxJava.Color(), ui::clBtnFace);
  EXPECT_EQ(dialog.EditJavaPath.Text(), kEnvironment);
  EXPECT_EQ(dialog.Result().path, "");
  dialog.CheckBoxUseJavaOption.UserClick();
  EXPECT_TRUE(dialog.EditJavaOption.Enabled());
  EXPECT_EQ(dialog.EditJavaOption.Color(), ui::clWindow);
  // The path is shown, not typed.
  EXPECT_TRUE(dialog.EditJavaPath.ReadOnly());
  EXPECT_EQ(dialog.ComboBoxJava.Style(), ui::TComboBoxStyle::kDropDownList);
}

TEST(JavaDialog, AChosenFileBecomesTheChoiceOrNamesARuntimeOfTheList) {
  struct Case {
    Strings chosen;  // empty: cancelled
    Strings items_after;
    int selected;
  };
  const std::string jdk21 = DialogWorld::Name(kJdk21, "21.0.1", 64);
  const std::string jdk17 = DialogWorld::Name(kJdk17, "17.0.10", 32);
  const Case cases[] = {
      {{"E:\\java\\bin\\javaw.exe"}, {jdk21, jdk17, "E:\\java\\bin\\javaw.exe"}, 2},
      {{"C:\\JDK-17.0.10\\BIN\\JAVAW.EXE"}, {jdk21, jdk17}, 1},
      {{kJdk17OtherwiseWritten}, {jdk21, jdk17}, 1},
      {{}, {jdk21, jdk17}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.empty() ? "cancelled" : c.chosen[0]);
    DialogWorld w;
    TJavaForm& dialog = w.Open({false, "", kJdk21});
    w.ui.file_dialogs.Choose(c.chosen);
    dialog.ButtonRefJava.UserClick();
    ASSERT_EQ(w.ui.file_dialogs.requests.size(), 1u);
    EXPECT_EQ(w.ui.file_dialogs.requests[0].filter, UiText::Fixed("JAVAW.EXE|javaw.exe|JAVA.EXE|java.exe"));
    EXPECT_EQ(w.ui.file_dialogs.requests[0].initial_dir, "C:\\Program Files\\Java\\jdk-21\\bin");
    EXPECT_FALSE(w.ui.file_dialogs.requests[0].multi_select);
    EXPECT_EQ(dialog.ComboBoxJava.Items(), c.items_after);
    EXPECT_EQ(dialog.ComboBoxJava.ItemIndex(), c.selected);
  }
  // A second file replaces the first one chosen.
  DialogWorld w;
  TJavaForm& dialog = w.Open({false, "", "D:\\tools\\java\\bin\\java.exe"});
  w.ui.file_dialogs.Choose({"E:\\java\\bin\\javaw.exe"});
  dialog.ButtonRefJava.UserClick();
  EXPECT_EQ(dialog.ComboBoxJava.Items(), (Strings{jdk21, jdk17, "E:\\java\\bin\\javaw.exe"}));
  EXPECT_EQ(dialog.ItemPaths(), (Strings{kJdk21, kJdk17, "E:\\java\\bin\\javaw.exe"}));
  EXPECT_EQ(dialog.EditJavaPath.Text(), "E:\\java\\bin\\javaw.exe");
}

TEST(JavaDialog, OKChecksTheOptionsAndTheLauncherAndMarksWhatFails) {
  struct Case {
    const char* label;
    JarJava current;
    std::set<std::string> marked;
    const char* focused;  // nullptr: none marked
    JarJava result;       // after an accepted OK
  };
  const Case cases[] = {
      {"the environment page's Java, options off", {false, " -x ", ""}, {}, nullptr, {false, "-x", ""}},
      {"options trimmed", {true, "  -Xmx2g  ", kJdk21}, {}, nullptr, {true, "-Xmx2g", kJdk21}},
      {"options asked for but blank", {true, " \t", ""}, {"EditJavaOption"}, "EditJavaOption", {}},
      // A themed drop-down list shows no colour: the path field below it carries the mark too.
      {"a launcher that does not open", {false, "", "D:\\gone\\javaw.exe"}, {"ComboBoxJava", "EditJavaPath"},
       "ComboBoxJava", {}},
      {"a file that is no Java launcher", {false, "", "D:\\tools\\java\\bin\\javac.exe"},
       {"ComboBoxJava", "EditJavaPath"}, "ComboBoxJava", {}},
      {"both: the launcher is checked last", {true, "", "D:\\tools\\java\\bin\\javac.exe"},
       {"EditJavaOption", "ComboBoxJava", "EditJavaPath"}, "ComboBoxJava", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DialogWorld w;
    TJavaForm& dialog = w.Open(c.current, {});
    dialog.ButtonOK.UserClick();
    EXPECT_EQ(dialog.ModalResult(), c.marked.empty() ? ui::mrOk : ui::mrNone);
    for (const ui::TControl* field :
         std::vector<const ui::TControl*>{&dialog.EditJavaOption, &dialog.ComboBoxJava, &dialog.EditJavaPath}) {
      EXPECT_EQ(field->Color() == ui::clGreen, c.marked.count(field->Name()) == 1) << field->Name();
    }
    if (c.marked.empty()) {
      EXPECT_EQ(dialog.Result(), c.result);
      continue;
    }
    EXPECT_EQ(dialog.FocusedControl()->Name(), c.focused);
    EXPECT_TRUE(dialog.Timer1.Enabled());
    dialog.Timer1.Elapse();
    EXPECT_EQ(dialog.EditJavaOption.Color(), c.current.use_option ? ui::clWindow : ui::clBtnFace);
    EXPECT_EQ(dialog.ComboBoxJava.Color(), c.current.path.empty() ? ui::clBtnFace : ui::clWindow);
    EXPECT_EQ(dialog.EditJavaPath.Color(), ui::clBtnFace);
    // Back to the environment page's Java with the options off, OK goes through.
    dialog.RB_EnvironmentJava.UserClick();
    if (dialog.CheckBoxUseJavaOption.Checked()) dialog.CheckBoxUseJavaOption.UserClick();
    dialog.ButtonOK.UserClick();
    EXPECT_EQ(dialog.ModalResult(), ui::mrOk);
  }
}

TEST(JavaDialog, LayoutHelpAndKeys) {
  DialogWorld w;
  TJavaForm& dialog = w.Open({}, DialogWorld::DefaultRuntimes(), "");
  EXPECT_EQ(dialog.Caption(), UiText::Fixed("Java の設定"));
  EXPECT_EQ(dialog.BorderStyle(), ui::TFormBorderStyle::kDialog);
  EXPECT_TRUE(dialog.ButtonOK.Default());
  EXPECT_TRUE(dialog.ButtonCancel.Cancel());
  const std::pair<ui::TControl*, int> topics[] = {
      {&dialog.CheckBoxUseJavaOption, 36}, {&dialog.EditJavaOption, 36}, {&dialog.RB_EnvironmentJava, 37},
      {&dialog.RB_OwnJava, 37},           {&dialog.ComboBoxJava, 37},   {&dialog.ButtonRefJava, 37},
      {&dialog.EditJavaPath, 37},         {&dialog.ButtonOK, 37},       {&dialog.ButtonCancel, 37},
  };
  for (const auto& [control, topic] : topics) {
    dialog.UserFocused(control);
    dialog.ShowHelpForFocus();
    EXPECT_EQ(w.ui.application.help.back(), topic) << control->Name();
  }
  // Every control lies inside the dialog (group members inside their group), and no two of one
  // parent overlap.
  for (const ui::TComponent* a : dialog.Components()) {
    const auto* control = dynamic_cast<const ui::TControl*>(a);
    if (!control) continue;
    const ui::Bounds box = control->GetBounds();
    const ui::TWinControl* parent = control->Parent();
    const int width = parent == &dialog ? dialog.ClientWidth() : parent->GetBounds().width;
    const int height = parent == &dialog ? dialog.ClientHeight() : parent->GetBounds().height;
    EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.left + box.width <= width && box.top + box.height <= height)
        << control->Name();
    for (const ui::TControl* other : parent->Controls()) {
      if (other == control) continue;
      const ui::Bounds b = other->GetBounds();
      const bool apart = box.left + box.width <= b.left || b.left + b.width <= box.left ||
                         box.top + box.height <= b.top || b.top + b.height <= box.top;
      EXPECT_TRUE(apart) << control->Name() << " overlaps " << other->Name();
    }
  }
  // The list spans the group's inside, as the path row below it does, so that a runtime's name
  // shows to its bitness; the browse button sits beside the path it fills.
  const ui::Bounds group = dialog.GroupBoxJava.GetBounds();
  const ui::Bounds list = dialog.ComboBoxJava.GetBounds();
  const ui::Bounds path = dialog.EditJavaPath.GetBounds();
  const ui::Bounds browse = dialog.ButtonRefJava.GetBounds();
  EXPECT_EQ(list.left, path.left);
  EXPECT_EQ(list.left + list.width, group.width - 16);  // the group's inner margin
  EXPECT_EQ(browse.top, path.top);
  EXPECT_EQ(browse.left + browse.width, list.left + list.width);
  EXPECT_EQ(browse.left - (path.left + path.width), 7);
  EXPECT_LT(dialog.EditJavaPath.TabOrder(), dialog.ButtonRefJava.TabOrder());
  dialog.UserCancel();  // Esc
  EXPECT_EQ(dialog.ModalResult(), ui::mrCancel);
}

// --- On the registration page ----------------------------------------------------------------

// A world with the settings of ReadyWorld and two runtimes registered by their installers.
struct JavaWorld : ReadyWorld {
  JavaWorld() {
    registry.SetText(RootKey::kLocalMachine, "Software\\JavaSoft\\JDK\\21.0.1", "JavaHome",
                     "C:\\Program Files\\Java\\jdk-21");
    registry.SetText(RootKey::kLocalMachine, "Software\\JavaSoft\\JDK\\17.0.10", "JavaHome", "C:\\jdk-17.0.10");
    File(kJdk21);
    File(kJdk17);
  }
  // The next dialog: `user` acts in it.
  void InDialog(std::function<void(TJavaForm&)> user) { ui.modal_forms.In<TJavaForm>(std::move(user)); }
};

TEST(ButtonJava, OpensTheDialogOfTheEntryOnScreenAndTakesWhatItSaysOnOK) {
  JavaWorld w;
  TForm1& form = w.Open();
  // The button sits beside the arguments, in every mode, and follows the page's tab order.
  EXPECT_EQ(form.ButtonJava.GetBounds(), (ui::Bounds{216, 232, 49, 17}));
  EXPECT_EQ(form.ButtonJava.TabOrder(), 12);
  EXPECT_EQ(form.ButtonJava.Caption(), UiText::Fixed("Java..."));
  form.ComboBoxJarFile.UserEdit(" foo.jar ");
  w.InDialog([&](TJavaForm& dialog) {
    EXPECT_EQ(dialog.Caption(), UiText::Fixed("Java の設定 - ") + UiText::Data("FOO.JAR"));
    EXPECT_EQ(dialog.ItemPaths(), (Strings{kJdk21, kJdk17}));
    EXPECT_EQ(dialog.EditJavaPath.Text(), testing::kJrew);  // the environment page's, runtime 1.1
    dialog.CheckBoxUseJavaOption.UserClick();
    dialog.EditJavaOption.UserEdit("-Dfile.encoding=COMPAT");
    dialog.RB_OwnJava.UserClick();
    dialog.ComboBoxJava.UserSelect(1);
    dialog.ButtonOK.UserClick();
  });
  form.ButtonJava.UserClick();
  EXPECT_EQ(form.FEntryJava, (JarJava{true, "-Dfile.encoding=COMPAT", kJdk17}));
  EXPECT_FALSE(form.ButtonApp.Enabled());  // nothing reaches the table before リストに追加

  // Cancel changes nothing; the dialog opens with the entry's Java as it is now.
  w.InDialog([&](TJavaForm& dialog) {
    EXPECT_EQ(dialog.Result(), form.FEntryJava);
    dialog.RB_EnvironmentJava.UserClick();
    dialog.ButtonCancel.UserClick();
  });
  form.ButtonJava.UserClick();
  EXPECT_EQ(form.FEntryJava, (JarJava{true, "-Dfile.encoding=COMPAT", kJdk17}));
  EXPECT_TRUE(w.ui.modal_forms.AllDone());
}

// A Java of its own is always one of today: the manifest box shows under runtime 1.1 too, and
// checked it hides the class fields; without one, runtime 1.1 hides the box again.
TEST(ButtonJava, AJavaOfItsOwnShowsTheManifestBoxWhateverTheRuntime) {
  JavaWorld w;
  TForm1& form = w.Open();
  ASSERT_TRUE(form.RB_JDK11.Checked());
  EXPECT_FALSE(form.CBUseManifest.Visible());
  form.SetEntryJava({false, "", kJdk21});
  EXPECT_TRUE(form.CBUseManifest.Visible());
  form.CBUseManifest.UserClick();
  EXPECT_FALSE(form.EditClassName.Visible());
  // Switching the runtime keeps it.
  form.RB_JDK12.UserClick();
  form.RB_JDK11.UserClick();
  EXPECT_TRUE(form.CBUseManifest.Visible());
  EXPECT_FALSE(form.EditClassName.Visible());
  // Back to the environment page's Java: hidden under 1.1, still checked, the class fields back.
  form.SetEntryJava({});
  EXPECT_FALSE(form.CBUseManifest.Visible());
  EXPECT_TRUE(form.CBUseManifest.Checked());
  EXPECT_TRUE(form.EditClassName.Visible());
  form.SetEntryJava({false, "", kJdk21});
  form.ClearEntryFields();
  EXPECT_FALSE(form.CBUseManifest.Visible());
  EXPECT_EQ(form.FEntryJava, JarJava{});
  EXPECT_TRUE(form.EditClassName.Visible());
}

TEST(ButtonJava, TheTableCarriesTheJavaThroughAddUpdateShowAndRemove) {
  JavaWorld w;
  w.Jar("OLD.JAR", {{"ClassName", "Old"}, {"UseJavaOption", "1 "}, {"JavaOption", "-x"}, {"JavaPath", kJdk17}});
  TForm1& form = w.Open();
  Enter(form, {"new.jar", "Main", false});
  form.SetEntryJava({false, "-Xmx2g", kJdk21});  // options kept in the dialog, off
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonSetConfig.UserClick();
  EXPECT_EQ(Row(form, 1), (Strings{"NEW.JAR", "0", "", "0", "", "Main", "0", "", "0", "0", "", kJdk21}));
  EXPECT_EQ(form.FEntryJava, JarJava{});  // the fields were cleared

  // Picking an entry shows its Java; only an exact "1" turns the options on.
  form.ComboBoxJarFile.UserSelect(0);
  EXPECT_EQ(form.FEntryJava, (JarJava{false, "", kJdk17}));
  EXPECT_TRUE(form.CBUseManifest.Visible());
  form.SetEntryJava({true, "-Xmx2g", kJdk17});
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonSetConfig.UserClick();
  EXPECT_EQ(Row(form, 0), (Strings{"OLD.JAR", "0", "", "0", "", "Old", "0", "", "0", "1", "-Xmx2g", kJdk17}));

  form.ComboBoxJarFile.UserSelect(1);
  EXPECT_EQ(form.FEntryJava, (JarJava{false, "", kJdk21}));
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonClearConfig.UserClick();
  EXPECT_EQ(testing::Rows(form), Strings{"OLD.JAR"});
  EXPECT_EQ(form.FEntryJava, JarJava{});

  // Renamed in place and saved, the entry keeps its Java under its new name.
  ASSERT_TRUE(form.JarListView.UserEditCaption(0, "Renamed.jar"));
  form.ButtonApp.UserClick();
  const std::string renamed = std::string(settings::kJarListKey).substr(1) + "\\RENAMED.JAR";
  for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
           {"UseJavaOption", "1"}, {"JavaOption", "-Xmx2g"}, {"JavaPath", kJdk17}}) {
    const RegistryValue* value = w.registry.FindValue(RootKey::kCurrentUser, renamed, name);
    ASSERT_NE(value, nullptr) << name;
    EXPECT_EQ(value->data, text + std::string(1, '\0')) << name;
  }
}

TEST(ButtonJava, ThePreviewNamesTheJarsOwnJavaAndPutsTheOptionsWhereTheLaunchDoes) {
  struct Case {
    const char* label;
    Entry entry;
    JarJava java;
    bool runtime12;
    std::string expected;
  };
  const Case cases[] = {
      {"options, 1.1", {"", "Main", false}, {true, "-Xmx2g", ""}, false,
       "jrew.exe -Xmx2g -cp \"(fullpath)\\Foo.jar\" Main"},
      {"options off", {"", "Main", false}, {false, "-Xmx2g", ""}, false, "jrew.exe -cp \"(fullpath)\\Foo.jar\" Main"},
      {"own Java with blanks, quoted as the launch quotes it", {"", "Main", true, "p", false, "", true, "-v"},
       {true, "-Dfile.encoding=COMPAT", kJdk21}, false,
       "\"C:\\Program Files\\Java\\jdk-21\\bin\\javaw.exe\" -Dfile.encoding=COMPAT -cp \"(fullpath)\\Foo.jar\" p.Main -v"},
      {"own Java: the manifest form under 1.1", {"", "", false, "", false, "", true, "-v", true}, {false, "", kJdk17},
       false, "C:\\jdk-17.0.10\\bin\\javaw.exe -jar \"(fullpath)\\Foo.jar\" -v"},
      {"own Java, manifest form, options, under 1.2", {"", "", false, "", false, "", false, "", true},
       {true, "-Xmx2g", kJdk17}, true, "C:\\jdk-17.0.10\\bin\\javaw.exe -Xmx2g -jar \"(fullpath)\\Foo.jar\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    JavaWorld w;
    w.Jar("Foo.jar", {{"ClassName", "Stored"}});
    TForm1& form = w.Open();
    if (c.runtime12) form.RB_JDK12.UserClick();
    Enter(form, c.entry);
    form.SetEntryJava(c.java);
    EXPECT_EQ(form.BuildCommandPreview(0), c.expected);
  }
}

// What the window saves is what the launcher starts, the JAR's own Java and options included;
// an entry saved before they existed gains them with their defaults and launches as before.
TEST(ButtonJava, TheLauncherStartsWhatTheWindowSavedWithTheJarsJava) {
  JavaWorld w;
  w.Jar("OLD.JAR", {{"UseClasspath", "0"}, {"UsePackage", "0"}, {"ClassName", "Old"}, {"UseOption", "0"}});
  TForm1& form = w.Open();
  Enter(form, {"tool.jar", "", false, "", false, "", true, "a b", true});
  w.InDialog([](TJavaForm& dialog) {
    dialog.CheckBoxUseJavaOption.UserClick();
    dialog.EditJavaOption.UserEdit("-Xmx2g -Dsun.java2d.uiScale=2");
    dialog.RB_OwnJava.UserClick();
    dialog.ButtonOK.UserClick();
  });
  form.ButtonJava.UserClick();
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonSetConfig.UserClick();
  EXPECT_EQ(w.ui.message_boxes.shown.back().text,
            UiText::Data("TOOL.JAR") + UiText::Fixed("をリストに追加します\n\n") +
                UiText::Data("\"C:\\Program Files\\Java\\jdk-21\\bin\\javaw.exe\" -Xmx2g -Dsun.java2d.uiScale=2 -jar "
                             "\"(fullpath)\\TOOL.JAR\" a b"));
  form.ButtonApp.UserClick();

  const std::string old_key = std::string(settings::kJarListKey) + "\\OLD.JAR";
  for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
           {"UseJavaOption", "0"}, {"JavaOption", ""}, {"JavaPath", ""}}) {
    const RegistryValue* value = w.registry.FindValue(RootKey::kCurrentUser, old_key.substr(1), name);
    ASSERT_NE(value, nullptr) << name;
    EXPECT_EQ(value->data, text + std::string(1, '\0')) << name;
  }
  const auto launch = [&](const char* command_line) {
    testing::RecordingStarter starter;
    EXPECT_EQ(LaunchRegisteredJar(CommandLineArgs(command_line), w.registry, Cp932Model(), starter), lrStarted);
    return starter.lines.empty() ? std::string() : starter.lines[0];
  };
  EXPECT_EQ(launch("Marbloom.exe C:\\apps\\tool.jar"),
            "\"C:\\Program Files\\Java\\jdk-21\\bin\\javaw.exe\" -Xmx2g -Dsun.java2d.uiScale=2 -jar "
            "\"C:\\apps\\tool.jar\" a b");
  EXPECT_EQ(launch("Marbloom.exe C:\\apps\\old.jar"), std::string(testing::kJrew) + " -cp \"C:\\apps\\old.jar\" Old");
}

// After a launcher that did not start, the window opens where its box sent the user.
TEST(FormShow, AfterALauncherThatDidNotStartOpensWhereTheBoxSentTheUser) {
  const std::string gone = "C:\\jdk-17.0.9\\bin\\javaw.exe";
  {
    JavaWorld w;
    w.Own(settings::kPermitJdk12, "1");
    w.Create();
    w.form->FInitialView = TForm1::TInitialView::ivEnvironment;
    w.form->NotifyShown();
    EXPECT_EQ(w.form->PageControl1.ActivePage(), &w.form->TabSheet2);
    EXPECT_TRUE(w.form->EditWhereJavaw.Focused());
    EXPECT_EQ(w.form->ComboBoxJarFile.Text(), "");
  }
  for (const char* name : {"tool.JAR", "MISSING.JAR"}) {
    SCOPED_TRACE(name);
    JavaWorld w;
    w.Jar("A.JAR", {{"ClassName", "A"}});
    w.Jar("TOOL.JAR", {{"ClassName", "Tool"}, {"UseJavaOption", "1"}, {"JavaOption", "-Xmx2g"}, {"JavaPath", gone}});
    w.Create();
    w.form->FInitialJarName = name;
    w.form->FInitialView = TForm1::TInitialView::ivJarEntry;
    w.form->NotifyShown();
    TForm1& form = *w.form;
    EXPECT_EQ(form.PageControl1.ActivePage(), &form.TabSheet1);
    if (std::string(name) == "MISSING.JAR") {  // gone from the list meanwhile: offered as a new one
      EXPECT_EQ(form.ComboBoxJarFile.ItemIndex(), -1);
      EXPECT_EQ(form.ComboBoxJarFile.Text(), "MISSING.JAR");
      continue;
    }
    EXPECT_EQ(form.ComboBoxJarFile.ItemIndex(), 1);
    EXPECT_EQ(form.EditClassName.Text(), "Tool");
    EXPECT_EQ(form.FEntryJava, (JarJava{true, "-Xmx2g", gone}));
    EXPECT_TRUE(form.ButtonJava.Focused());
    // The Java that replaces the gone one is chosen in the dialog; the entry takes it on OK and
    // keeps it through リストに追加.
    std::string chosen;
    w.InDialog([&](TJavaForm& dialog) {
      chosen = dialog.ItemPaths().front();
      EXPECT_EQ(dialog.ComboBoxJava.ItemIndex(), 0);
      dialog.ButtonOK.UserClick();
    });
    form.ButtonJava.UserClick();
    EXPECT_EQ(form.FEntryJava.path, chosen);
    w.ui.message_boxes.Answer(ui::kIdOk);
    form.ButtonSetConfig.UserClick();
    EXPECT_EQ(Row(form, 1).back(), chosen);
  }
}

}  // namespace
}  // namespace marbloom
