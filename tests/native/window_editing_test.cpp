// Editing the JAR table on the registration page: the entry check, adding and updating with
// their confirmations, the command preview, showing a picked entry, removing and clearing, and
// the classpath dialog. The table (JarListView) and the combo's list must stay parallel.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/native/entry_support.h"

namespace marbloom {
namespace {

using testing::Enter;
using testing::Entry;
using testing::Row;
using testing::Rows;
using testing::ReadyWorld;
using testing::WindowWorld;

using Strings = std::vector<std::string>;

// This caption is expected on every confirmation the registration page shows, for adding,
// updating, removing and clearing.
const UiText kRegistration = UiText::Fixed("アプリケーション登録");

// The table's captions and the combo's items, which must always agree.
void ExpectTable(const TForm1& form, const Strings& names) {
  EXPECT_EQ(Rows(form), names);
  EXPECT_EQ(form.ComboBoxJarFile.Items(), names);
}

// ValidateEntry checks the arguments, classpath, package, class and JAR name in that order. It
// marks every field that fails and moves the focus to each failing field in turn, so the last
// failure checked ends up focused.
TEST(ValidateEntry, MarksEveryFailingFieldAndFocusesTheLastInCheckOrder) {
  struct Case {
    const char* label;
    Entry entry;
    bool runtime12;
    std::set<std::string> marked;  // the fields turned green
    const char* focused;           // the field with the focus; nullptr when none was marked
  };
  // As the cases use it, an Entry's positions are: name, class, package flag, package, classpath
  // flag, classpath, arguments flag, arguments, and manifest flag.
  const Entry good{"sample.jar", "Main", true, "com.example"};
  // Each case copies the good entry and applies one change to it.
  const auto with = [&](auto change) {
    Entry entry = good;
    change(entry);
    return entry;
  };
  const Case cases[] = {
      {"all good", good, false, {}, nullptr},
      {"no JAR name", with([](Entry& e) { e.name = ""; }), false, {"ComboBoxJarFile"}, "ComboBoxJarFile"},
      {"a JAR name of blanks", with([](Entry& e) { e.name = " \t "; }), false, {"ComboBoxJarFile"},
       "ComboBoxJarFile"},
      {"a folder in the name", with([](Entry& e) { e.name = "C:\\apps\\sample.jar"; }), false,
       {"ComboBoxJarFile"}, "ComboBoxJarFile"},
      {"arguments asked for but empty", with([](Entry& e) { e.option = true; }), false, {"EditPath"}, "EditPath"},
      {"classpath asked for but blank", with([](Entry& e) { e.classpath = true; e.classpath_text = "  "; }), false,
       {"EditClasspath"}, "EditClasspath"},
      {"package asked for but empty", with([](Entry& e) { e.package_name = ""; }), false, {"EditPackageName"},
       "EditPackageName"},
      {"no class", with([](Entry& e) { e.class_name = " "; }), false, {"EditClassName"}, "EditClassName"},
      {"all five: the JAR name is checked last",
       Entry{"a|b.jar", "", true, "", true, "", true, ""}, false,
       {"EditPath", "EditClasspath", "EditPackageName", "EditClassName", "ComboBoxJarFile"}, "ComboBoxJarFile"},
      {"arguments and class", with([](Entry& e) { e.option = true; e.class_name = ""; }), false,
       {"EditPath", "EditClassName"}, "EditClassName"},
      {"manifest mode spares the class fields", Entry{"sample.jar", "", true, "", true, "", false, "", true}, true,
       {}, nullptr},
      {"a checked manifest box spares them also when 1.1 hides it",
       Entry{"sample.jar", "", true, "", true, "", false, "", true}, false, {}, nullptr},
      {"manifest mode still checks the arguments and the name",
       Entry{"", "", true, "", false, "", true, "", true}, true, {"EditPath", "ComboBoxJarFile"}, "ComboBoxJarFile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadyWorld w;
    TForm1& form = w.Open();
    if (c.runtime12) form.RB_JDK12.UserClick();
    Enter(form, c.entry);
    // The focus is parked on ButtonOK so that an entry that passes leaves the focus there.
    form.ButtonOK.SetFocus();
    // The result is true exactly when no field was marked green.
    EXPECT_EQ(form.ValidateEntry(), c.marked.empty());
    for (const ui::TControl* field : std::vector<const ui::TControl*>{
             &form.EditPath, &form.EditClasspath, &form.EditPackageName, &form.EditClassName, &form.ComboBoxJarFile}) {
      EXPECT_EQ(field->Color() == ui::clGreen, c.marked.count(field->Name()) == 1) << field->Name();
    }
    EXPECT_EQ(form.FocusedControl()->Name(), c.focused ? c.focused : "ButtonOK");
  }
}

// Names are scanned for the delimiter characters by character rather than by byte, so a
// double-byte character whose second byte equals a delimiter's code is not refused.
TEST(ValidateEntry, RefusesTheTenDelimitersButNotTheSecondByteOfADoubleByteCharacter) {
  struct Case {
    std::string name;
    bool accepted;
  };
  std::vector<Case> cases;
  // The ten delimiters, each placed inside an otherwise valid name.
  for (const char delimiter : std::string("\\\"/<>?|*;:")) {
    cases.push_back({std::string("app") + delimiter + "x.jar", false});
  }
  cases.push_back({"\x95\x5C.jar", true});             // 表: second byte 0x5C
  cases.push_back({"\x83\x7C" "app.jar", true});       // ポ: second byte 0x7C
  cases.push_back({"\x95\x5C\\.jar", false});          // 表 then a real backslash
  cases.push_back({"app.jar|", false});                // found from the end
  cases.push_back({"\x81\x40" "app.jar", true});       // the ideographic space is no blank
  cases.push_back({"my app (2).JAR", true});
  // A registry key name holds at most 255 characters; a double-byte character is one.
  cases.push_back({std::string(251, 'a') + ".jar", true});
  // 252 letters plus ".jar" make 256 characters, one over the limit; 251 letters make exactly 255
  // and pass.
  cases.push_back({std::string(252, 'a') + ".jar", false});
  // 251 double-byte characters plus ".jar" make 255 characters, although the string is 506 bytes,
  // so the limit counts characters.
  std::string kanji;
  for (int i = 0; i < 251; ++i) kanji += "\x95\x5C";
  cases.push_back({kanji + ".jar", true});
  // One more double-byte character makes 256 characters, so the name is refused.
  cases.push_back({kanji + "\x95\x5C.jar", false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadyWorld w;
    TForm1& form = w.Open();
    // With no package, no classpath and no arguments asked for, only the JAR name can fail here.
    Enter(form, {c.name, "Main", false});
    EXPECT_EQ(form.ValidateEntry(), c.accepted);
    EXPECT_EQ(form.ComboBoxJarFile.Color() == ui::clGreen, !c.accepted);
  }
}

// Trimmed texts are written back, used or not; the manifest spares the class fields even that.
TEST(ValidateEntry, TrimsTheFieldsItChecks) {
  ReadyWorld w;
  TForm1& form = w.Open();
  // The arguments flag is off, yet its text is still written back trimmed.
  Enter(form, {" \tsample.jar \r\n", " Main ", true, " com.x ", true, " C:\\lib ", false, "  -v  "});
  EXPECT_TRUE(form.ValidateEntry());
  EXPECT_EQ(form.ComboBoxJarFile.Text(), "sample.jar");
  EXPECT_EQ(form.EditClassName.Text(), "Main");
  EXPECT_EQ(form.EditPackageName.Text(), "com.x");
  EXPECT_EQ(form.EditClasspath.Text(), "C:\\lib");
  EXPECT_EQ(form.EditPath.Text(), "-v");

  // Under 1.2 with the manifest box checked, the JAR name and arguments are trimmed but the class
  // and package keep their blanks.
  form.RB_JDK12.UserClick();
  Enter(form, {" b.jar ", " Main ", true, " p ", false, "", true, " -v ", true});
  EXPECT_TRUE(form.ValidateEntry());
  EXPECT_EQ(form.ComboBoxJarFile.Text(), "b.jar");
  EXPECT_EQ(form.EditPath.Text(), "-v");
  EXPECT_EQ(form.EditClassName.Text(), " Main ");
  EXPECT_EQ(form.EditPackageName.Text(), " p ");
}

TEST(ButtonSetConfig, AddsANewEntryUpperCasedAtTheEndAfterConfirmation) {
  ReadyWorld w;
  // The existing entry is there so the new one can be seen to go after it.
  w.Jar("Hello.jar", {{"ClassName", "Hello"}});
  TForm1& form = w.Open();
  // The arguments flag is off, so " ignored " appears neither in the preview nor in the stored
  // row.
  Enter(form, {"  sample.jar ", "Main", true, "com.example", true, "C:\\lib\\x.jar", false, " ignored "});
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonSetConfig.UserClick();

  ASSERT_EQ(w.ui.message_boxes.shown.size(), 1u);
  const testing::ScriptedMessageBoxes::Shown& box = w.ui.message_boxes.shown[0];
  // The confirmation shows the trimmed, upper-cased name and a preview built for jrew, since 1.1
  // is selected. The extra classpath follows the JAR after a semicolon, and the class is qualified
  // by the package.
  EXPECT_EQ(box.text, UiText::Data("SAMPLE.JAR") + UiText::Fixed("をリストに追加します\n\n") +
                          UiText::Data("jrew.exe -cp \"(fullpath)\\SAMPLE.JAR;C:\\lib\\x.jar\" com.example.Main"));
  EXPECT_EQ(box.caption, kRegistration);
  EXPECT_EQ(box.style, ui::kMbOkCancel);

  // The table is appended to, not sorted.
  ExpectTable(form, {"Hello.jar", "SAMPLE.JAR"});
  // The unused arguments are stored empty beside their "0".
  EXPECT_EQ(Row(form, 1),
            (Strings{"SAMPLE.JAR", "1", "C:\\lib\\x.jar", "1", "com.example", "Main", "0", "", "0", "0", "", ""}));
  // After a confirmed add every entry field is cleared and nothing is selected.
  EXPECT_EQ(form.ComboBoxJarFile.ItemIndex(), -1);
  EXPECT_EQ(form.ComboBoxJarFile.Text(), "");
  EXPECT_EQ(form.EditClassName.Text(), "");
  EXPECT_FALSE(form.CheckBoxOtherClasspath.Checked());
  EXPECT_TRUE(form.ButtonApp.Enabled());
  EXPECT_FALSE(form.FModified);  // only the association waits for it
}

// In a stored row, the first nine columns are: name, classpath flag, classpath, package flag,
// package, class, arguments flag, arguments and manifest flag. A text is stored only when its flag
// is "1", and the class is stored in every case.
TEST(ButtonSetConfig, StoresTextsOnlyBesideFlagsThatAreOnAndTheClassNameAlways) {
  struct Case {
    const char* label;
    Entry entry;
    bool runtime12;
    Strings row;
  };
  const Case cases[] = {
      {"flags off drop their texts", {"a.jar", "Main", false, "com.x", false, "C:\\lib", false, "-v"}, false,
       {"A.JAR", "0", "", "0", "", "Main", "0", "", "0", "0", "", ""}},
      {"every flag on", {"a.jar", "Main", true, "p", true, "C:\\lib", true, "-v"}, false,
       {"A.JAR", "1", "C:\\lib", "1", "p", "Main", "1", "-v", "0", "0", "", ""}},
      {"manifest: class kept even when empty, texts untrimmed", {"a.jar", " M ", true, "", true, "", true, "-v", true},
       true, {"A.JAR", "1", "", "1", "", " M ", "1", "-v", "1", "0", "", ""}},
      {"manifest mark kept under 1.1", {"a.jar", "Main", false, "", false, "", false, "", true}, false,
       {"A.JAR", "0", "", "0", "", "Main", "0", "", "1", "0", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadyWorld w;
    TForm1& form = w.Open();
    if (c.runtime12) form.RB_JDK12.UserClick();
    Enter(form, c.entry);
    w.ui.message_boxes.Answer(ui::kIdOk);
    form.ButtonSetConfig.UserClick();
    ASSERT_EQ(form.JarListView.ItemCount(), 1);
    EXPECT_EQ(Row(form, 0), c.row);
  }
}

// The trimmed name stays in the combo because validation writes it back before the box appears;
// upper-casing happens only when the entry is stored.
TEST(ButtonSetConfig, CancellingAnAddLeavesTheTableAndTheInput) {
  ReadyWorld w;
  w.Jar("A.JAR", {{"ClassName", "A"}});
  TForm1& form = w.Open();
  Enter(form, {" new.jar ", "Main", false});
  w.ui.message_boxes.Answer(ui::kIdCancel);
  form.ButtonSetConfig.UserClick();
  ExpectTable(form, {"A.JAR"});
  EXPECT_EQ(form.ComboBoxJarFile.Text(), "new.jar");
  EXPECT_EQ(form.ComboBoxJarFile.ItemIndex(), -1);
  EXPECT_EQ(form.EditClassName.Text(), "Main");
  // Nothing was stored, so the apply button stays off.
  EXPECT_FALSE(form.ButtonApp.Enabled());
}

// A name typed in another case updates the entry; the row keeps its stored name.
TEST(ButtonSetConfig, UpdatesTheEntryOfTheSameNameInAnyCase) {
  ReadyWorld w;
  w.Jar("A.JAR", {{"ClassName", "A"}});
  w.Jar("Hello.jar", {{"UseClasspath", "1"}, {"Classpath", "old"}, {"ClassName", "Old"}, {"UseOption", "1"},
                      {"Option", "-old"}});
  TForm1& form = w.Open();
  // "hello.jar" matches the stored "Hello.jar" without regard to case.
  Enter(form, {"hello.jar", "Hello", false, "", false, "", true, "-new"});
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonSetConfig.UserClick();

  ASSERT_EQ(w.ui.message_boxes.shown.size(), 1u);
  // The message names the upper-cased typed name, but the preview uses the stored name.
  EXPECT_EQ(w.ui.message_boxes.shown[0].text,
            UiText::Data("HELLO.JAR") + UiText::Fixed("の内容を更新します\n\n") +
                UiText::Data("jrew.exe -cp \"(fullpath)\\Hello.jar\" Hello -new"));
  ExpectTable(form, {"A.JAR", "Hello.jar"});
  // The stored name stays as it was, and the old classpath is dropped because its flag is now off.
  EXPECT_EQ(Row(form, 1), (Strings{"Hello.jar", "0", "", "0", "", "Hello", "1", "-new", "0", "0", "", ""}));
  // A confirmed update clears the fields just as an add does.
  EXPECT_EQ(form.ComboBoxJarFile.ItemIndex(), -1);
  EXPECT_EQ(form.EditPath.Text(), "");
  EXPECT_TRUE(form.ButtonApp.Enabled());
}

// After a cancelled update the entry stays selected with the user's input, so the next press
// of the remove button offers to remove that entry.
TEST(ButtonSetConfig, CancellingAnUpdateLeavesTheEntrySelectedForRemoval) {
  ReadyWorld w;
  w.Jar("A.JAR", {{"ClassName", "A"}});
  w.Jar("Hello.jar", {{"ClassName", "Old"}});
  TForm1& form = w.Open();
  Enter(form, {"HELLO.JAR", "New", false});
  w.ui.message_boxes.Answer(ui::kIdCancel);
  form.ButtonSetConfig.UserClick();
  EXPECT_EQ(Row(form, 1), (Strings{"Hello.jar", "0", "", "0", "", "Old", "0", "", "0", "0", "", ""}));
  // A cancelled update selects the matched row, index 1, and shows its stored name, but keeps the
  // class the user typed.
  EXPECT_EQ(form.ComboBoxJarFile.ItemIndex(), 1);
  EXPECT_EQ(form.ComboBoxJarFile.Text(), "Hello.jar");
  EXPECT_EQ(form.EditClassName.Text(), "New");
  EXPECT_FALSE(form.ButtonApp.Enabled());

  // With the row still selected, the remove button asks about removing that stored entry.
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonClearConfig.UserClick();
  EXPECT_EQ(w.ui.message_boxes.shown.back().text, UiText::Data("Hello.jar") + UiText::Fixed("を削除します"));
  ExpectTable(form, {"A.JAR"});
}

TEST(ButtonSetConfig, ARefusedEntryShowsNoBoxAndChangesNoTableUntilTheTimerEndsTheHighlight) {
  ReadyWorld w;
  w.Jar("A.JAR", {{"ClassName", "A"}});
  TForm1& form = w.Open();
  // The name holds a folder and the class is empty, so two fields fail at once.
  Enter(form, {"C:\\apps\\sample.jar", "", false});
  form.ButtonSetConfig.UserClick();
  EXPECT_TRUE(w.ui.message_boxes.shown.empty());
  ExpectTable(form, {"A.JAR"});
  // A refusal starts the highlight timer and does not ask anything.
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_EQ(form.ComboBoxJarFile.Color(), ui::clGreen);
  EXPECT_EQ(form.EditClassName.Color(), ui::clGreen);
  // Both fields are enabled, so the timer returns each to clWindow.
  form.Timer1.Elapse();
  EXPECT_EQ(form.ComboBoxJarFile.Color(), ui::clWindow);
  EXPECT_EQ(form.EditClassName.Color(), ui::clWindow);
  EXPECT_FALSE(form.Timer1.Enabled());
}

// The preview takes the JAR name from the row at the given index and everything else from the
// controls.
TEST(BuildCommandPreview, FollowsTheScreenNotTheStoredEntry) {
  struct Case {
    const char* label;
    Entry entry;
    bool runtime12;
    std::string expected;
  };
  const Case cases[] = {
      {"class form, package, classpath, arguments", {"", "Main", true, "com.example", true, "C:\\lib\\x.jar", true, "-v"},
       false, "jrew.exe -cp \"(fullpath)\\Foo.jar;C:\\lib\\x.jar\" com.example.Main -v"},
      {"no package: one blank before the class", {"", "Main", false}, false, "jrew.exe -cp \"(fullpath)\\Foo.jar\" Main"},
      {"an empty classpath still adds its ;", {"", "Main", false, "", true, ""}, false,
       "jrew.exe -cp \"(fullpath)\\Foo.jar;\" Main"},
      {"empty arguments still add their blank", {"", "Main", false, "", false, "", true, ""}, false,
       "jrew.exe -cp \"(fullpath)\\Foo.jar\" Main "},
      {"manifest form under 1.2", {"", "Main", true, "p", true, "C:\\lib", true, "-v", true}, true,
       "javaw.exe -jar \"(fullpath)\\Foo.jar\" -v"},
      {"class form under 1.2", {"", "Main", true, "p"}, true, "javaw.exe -cp \"(fullpath)\\Foo.jar\" p.Main"},
      {"a checked manifest box hidden by 1.1 gives the class form", {"", "Main", false, "", false, "", false, "", true},
       false, "jrew.exe -cp \"(fullpath)\\Foo.jar\" Main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadyWorld w;
    // The stored class and arguments differ from every case, so reading the stored entry instead
    // of the screen would show up.
    w.Jar("Foo.jar", {{"ClassName", "Stored"}, {"UseOption", "1"}, {"Option", "stored"}});
    TForm1& form = w.Open();
    if (c.runtime12) form.RB_JDK12.UserClick();
    Enter(form, c.entry);
    // Row 0 is Foo.jar; the cases leave the name field empty, yet the preview still names Foo.jar.
    EXPECT_EQ(form.BuildCommandPreview(0), c.expected);
  }
}

TEST(ComboBoxJarFileChange, PickingAnEntryShowsItWithOnlyExactOnesAsFlags) {
  ReadyWorld w;
  w.Own(settings::kPermitJdk12, "1");  // 1.2, so the manifest box shows and hides the class fields
  // Every flag here is exactly "1", so every one reads as on.
  w.Jar("A.JAR", {{"UseClasspath", "1"}, {"Classpath", "C:\\lib"}, {"UsePackage", "1"}, {"PackageName", "p"},
                  {"ClassName", "Main"}, {"UseOption", "1"}, {"Option", "-v"}, {"UseManifest", "1"}});
  // The flags in B.JAR are near misses: "1 ", "yes", empty and "true". Each one reads as off.
  w.Jar("B.JAR", {{"UseClasspath", "1 "}, {"Classpath", "C:\\lib"}, {"UsePackage", "yes"}, {"PackageName", "p"},
                  {"ClassName", "Other"}, {"UseOption", ""}, {"Option", "-v"}, {"UseManifest", "true"}});
  TForm1& form = w.Open();
  ASSERT_TRUE(form.RB_JDK12.Checked());

  // Because A.JAR uses the manifest under 1.2, picking it hides the class field.
  form.ComboBoxJarFile.UserSelect(0);
  EXPECT_TRUE(form.CheckBoxOtherClasspath.Checked());
  EXPECT_EQ(form.EditClasspath.Text(), "C:\\lib");
  EXPECT_TRUE(form.EditClasspath.Enabled());
  EXPECT_TRUE(form.CheckBoxUsePackage.Checked());
  EXPECT_EQ(form.EditPackageName.Text(), "p");
  EXPECT_EQ(form.EditClassName.Text(), "Main");
  EXPECT_TRUE(form.CheckBoxUseOption.Checked());
  EXPECT_EQ(form.EditPath.Text(), "-v");
  EXPECT_TRUE(form.CBUseManifest.Checked());
  EXPECT_FALSE(form.EditClassName.Visible());

  // B.JAR's stored classpath, package and arguments are not shown, because their flags read as
  // off.
  form.ComboBoxJarFile.UserSelect(1);
  EXPECT_FALSE(form.CheckBoxOtherClasspath.Checked());
  EXPECT_EQ(form.EditClasspath.Text(), "");
  EXPECT_FALSE(form.EditClasspath.Enabled());
  EXPECT_FALSE(form.CheckBoxUsePackage.Checked());
  EXPECT_EQ(form.EditPackageName.Text(), "");
  EXPECT_EQ(form.EditClassName.Text(), "Other");
  EXPECT_FALSE(form.CheckBoxUseOption.Checked());
  EXPECT_EQ(form.EditPath.Text(), "");
  EXPECT_FALSE(form.CBUseManifest.Checked());
  EXPECT_TRUE(form.EditClassName.Visible());

  // Picking an entry changes neither the runtime nor the apply button.
  EXPECT_EQ(form.ComboBoxJarFile.Text(), "B.JAR");
  EXPECT_TRUE(form.RB_JDK12.Checked());
  EXPECT_FALSE(form.ButtonApp.Enabled());
}

// With an entry selected, the button removes that entry; with none selected, it only clears the
// fields. Either action waits for OK.
TEST(ButtonClearConfig, RemovesTheSelectedEntryOrClearsTheFieldsAfterConfirmation) {
  struct Case {
    const char* label;
    int select;  // -1: none
    int answer;
    Strings table;
    UiText message;
    bool fields_cleared;
    bool apply;
  };
  const Case cases[] = {
      {"remove the middle entry", 1, ui::kIdOk, {"A.JAR", "C.JAR"},
       UiText::Data("b.jar") + UiText::Fixed("を削除します"), true, true},
      {"keep it", 1, ui::kIdCancel, {"A.JAR", "b.jar", "C.JAR"},
       UiText::Data("b.jar") + UiText::Fixed("を削除します"), false, false},
      {"clear the fields", -1, ui::kIdOk, {"A.JAR", "b.jar", "C.JAR"}, UiText::Fixed("各項目をクリアします"), true, false},
      {"keep the fields", -1, ui::kIdCancel, {"A.JAR", "b.jar", "C.JAR"}, UiText::Fixed("各項目をクリアします"), false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ReadyWorld w;
    for (const char* name : {"A.JAR", "b.jar", "C.JAR"}) w.Jar(name, {{"ClassName", "Main"}});
    TForm1& form = w.Open();
    if (c.select >= 0) form.ComboBoxJarFile.UserSelect(c.select);
    // The box is set directly, so typing into its field below gives every case some input to
    // clear.
    form.CheckBoxUseOption.SetChecked(true);
    form.EditPath.UserEdit("-v");
    w.ui.message_boxes.Answer(c.answer);
    form.ButtonClearConfig.UserClick();
    ASSERT_EQ(w.ui.message_boxes.shown.size(), 1u);
    EXPECT_EQ(w.ui.message_boxes.shown[0].text, c.message);
    EXPECT_EQ(w.ui.message_boxes.shown[0].caption, kRegistration);
    EXPECT_EQ(w.ui.message_boxes.shown[0].style, ui::kMbOkCancel);
    ExpectTable(form, c.table);
    EXPECT_EQ(form.EditPath.Text(), c.fields_cleared ? "" : "-v");
    EXPECT_EQ(form.CheckBoxUseOption.Checked(), !c.fields_cleared);
    // A confirmed action clears the selection; a cancelled one keeps the one chosen.
    EXPECT_EQ(form.ComboBoxJarFile.ItemIndex(), c.fields_cleared ? -1 : c.select);
    // Only an actual removal changes the stored table, so only that enables apply.
    EXPECT_EQ(form.ButtonApp.Enabled(), c.apply);
  }
}

// Typing keeps the selection: the confirmation names the entry that would really go, not the
// text typed over it.
TEST(ButtonClearConfig, TheConfirmationNamesTheEntryThatIsRemoved) {
  ReadyWorld w;
  w.Jar("A.JAR", {{"ClassName", "A"}});
  w.Jar("B.JAR", {{"ClassName", "B"}});
  TForm1& form = w.Open();
  form.ComboBoxJarFile.UserSelect(0);
  // Typing over the selected item leaves its ItemIndex at 0.
  form.ComboBoxJarFile.UserEdit("B.JAR");
  w.ui.message_boxes.Answer(ui::kIdOk);
  form.ButtonClearConfig.UserClick();
  EXPECT_EQ(w.ui.message_boxes.shown[0].text, UiText::Data("A.JAR") + UiText::Fixed("を削除します"));
  ExpectTable(form, {"B.JAR"});
}

TEST(ButtonRefClasspath, TheChosenFilesReplaceTheClasspathSeparatedBySemicolons) {
  struct Case {
    Strings chosen;  // empty: cancelled
    std::string expected;
  };
  // Each chosen file is quoted when its name holds a blank or a comma, and the files are joined by
  // semicolons.
  const Case cases[] = {
      {{"C:\\lib\\a.jar", "C:\\lib\\my lib.jar"}, "C:\\lib\\a.jar;\"C:\\lib\\my lib.jar\""},
      {{"C:\\lib\\one.zip"}, "C:\\lib\\one.zip"},
      // A comma belongs to the file's name: quoted, and not turned into a separator.
      {{"C:\\lib\\a,b.jar", "C:\\x.jar"}, "\"C:\\lib\\a,b.jar\";C:\\x.jar"},
      {{}, "typed before"},
  };
  for (const Case& c : cases) {
    ReadyWorld w;
    TForm1& form = w.Open();
    form.CheckBoxOtherClasspath.UserClick();
    form.EditClasspath.UserEdit("typed before");
    w.ui.file_dialogs.Choose(c.chosen);
    form.ButtonRefClasspath.UserClick();
    ASSERT_EQ(w.ui.file_dialogs.requests.size(), 1u);
    // The dialog offers only ZIP and JAR files and allows picking more than one.
    EXPECT_EQ(w.ui.file_dialogs.requests[0].filter, UiText::Fixed("JAR/ZIPファイル|*.zip;*.jar"));
    EXPECT_TRUE(w.ui.file_dialogs.requests[0].multi_select);
    EXPECT_EQ(form.EditClasspath.Text(), c.expected);
    EXPECT_TRUE(form.CheckBoxOtherClasspath.Checked());
    // Choosing files edits the entry only, so apply stays off.
    EXPECT_FALSE(form.ButtonApp.Enabled());
  }
}

}  // namespace
}  // namespace marbloom
