// The settings window's layout: control IDs and parents, the initial state, the form's own
// settings, and which help topic F1 shows (and that the help file has it).
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "automation/settings_window_ids.h"
#include "tests/native/window_fixture.h"
#include "window/java_form.h"

namespace marbloom {
namespace {

using testing::WindowWorld;

TEST(WindowLayout, ControlIdsFollowTheMemberOrder) {
  struct Row {
    const char* name;
    int id;
    const char* parent;  // "" for the components without a place on screen
  };
  const Row expected[] = {
      {"JarListView", 1001, "Form1"},         {"ButtonOK", 1002, "Form1"},
      {"OpenJrew", 1003, ""},                 {"Timer1", 1004, ""},
      {"PageControl1", 1005, "Form1"},        {"TabSheet1", 1006, "PageControl1"},
      {"TabSheet2", 1007, "PageControl1"},    {"ComboBoxJarFile", 1008, "TabSheet1"},
      {"Label3", 1009, "TabSheet1"},          {"EditClassName", 1010, "TabSheet1"},
      {"Label5", 1011, "TabSheet1"},          {"CheckBoxUsePackage", 1012, "TabSheet1"},
      {"EditPackageName", 1013, "TabSheet1"}, {"CheckBoxOtherClasspath", 1014, "TabSheet1"},
      {"EditClasspath", 1015, "TabSheet1"},   {"ButtonRefClasspath", 1016, "TabSheet1"},
      {"CheckBoxUseOption", 1017, "TabSheet1"}, {"EditPath", 1018, "TabSheet1"},
      {"Bevel1", 1019, "TabSheet1"},          {"ButtonSetConfig", 1020, "TabSheet1"},
      {"ButtonClearConfig", 1021, "TabSheet1"}, {"CheckBoxRelation", 1022, "TabSheet2"},
      {"ButtonCancel", 1023, "Form1"},        {"ButtonApp", 1024, "Form1"},
      {"GroupBoxJDK", 1025, "TabSheet2"},     {"LabelJDK11", 1026, "GroupBoxJDK"},
      {"EditWhereJrew", 1027, "GroupBoxJDK"}, {"ButtonRefJrew", 1028, "GroupBoxJDK"},
      {"OpenJavaw", 1029, ""},                {"OpenClasspath", 1030, ""},
      {"ButtonUninstall", 1031, "TabSheet2"}, {"Bevel2", 1032, "TabSheet2"},
      {"Image1", 1033, "Form1"},              {"LabelJDK12", 1034, "GroupBoxJDK"},
      {"EditWhereJavaw", 1035, "GroupBoxJDK"}, {"ButtonRefJavaw", 1036, "GroupBoxJDK"},
      {"RB_JDK11", 1037, "GroupBoxJDK"},      {"RB_JDK12", 1038, "GroupBoxJDK"},
      {"CBUseManifest", 1039, "TabSheet1"},   {"ButtonJava", 1040, "TabSheet1"},
      {"LabelJavaRuntime", 1041, "GroupBoxJDK"},
      {"LabelDefaultApp", 1042, "TabSheet2"},   {"ButtonDefaultApps", 1043, "TabSheet2"},
  };
  WindowWorld w;
  const TForm1& form = w.Open();
  ASSERT_EQ(form.Components().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const ui::TComponent* component = form.Components()[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(component->Name(), expected[i].name);
    EXPECT_EQ(component->ControlId(), expected[i].id);
    EXPECT_EQ(form.FindComponent(expected[i].id), component);
    const auto* control = dynamic_cast<const ui::TControl*>(component);
    EXPECT_EQ(control && control->Parent() ? control->Parent()->Name() : std::string(), expected[i].parent);
    // The Windows build has no dynamic_cast: each member tells what it is itself.
    EXPECT_EQ(component->AsControl(), control);
    EXPECT_EQ(component->AsTimer(), dynamic_cast<const ui::TTimer*>(component));
  }
  EXPECT_EQ(form.TabSheet1.PageIndex(), 0);
  EXPECT_EQ(form.TabSheet2.PageIndex(), 1);
}

void ExpectControlIds(std::initializer_list<std::pair<const ui::TControl&, int>> named) {
  for (const auto& [control, id] : named) {
    SCOPED_TRACE(control.Name());
    EXPECT_EQ(control.ControlId(), id);
  }
}

// The names that the programs driving the window from outside use for control IDs mean the
// members they are named after, in the window and in the dialog of a JAR's Java.
TEST(WindowLayout, AutomationsControlIdsNameTheirMembers) {
  WindowWorld w;
  const TForm1& form = w.Create();
  using namespace automation;
  ExpectControlIds({
      {form.JarListView, kListView},
      {form.ButtonOK, kButtonOK},
      {form.PageControl1, kPageControl},
      {form.TabSheet1, kTabSheet1},
      {form.TabSheet2, kTabSheet2},
      {form.ComboBoxJarFile, kCombo},
      {form.Label3, kLabel3},
      {form.EditClassName, kEditClassName},
      {form.Label5, kLabel5},
      {form.CheckBoxUsePackage, kCheckUsePackage},
      {form.EditPackageName, kEditPackageName},
      {form.CheckBoxOtherClasspath, kCheckOtherClasspath},
      {form.EditClasspath, kEditClasspath},
      {form.ButtonRefClasspath, kButtonRefClasspath},
      {form.CheckBoxUseOption, kCheckUseOption},
      {form.EditPath, kEditPath},
      {form.Bevel1, kBevel1},
      {form.ButtonSetConfig, kButtonSetConfig},
      {form.ButtonClearConfig, kButtonClearConfig},
      {form.CheckBoxRelation, kCheckRelation},
      {form.ButtonCancel, kButtonCancel},
      {form.ButtonApp, kButtonApp},
      {form.GroupBoxJDK, kGroupBoxJdk},
      {form.LabelJDK11, kLabelJdk11},
      {form.EditWhereJrew, kEditWhereJrew},
      {form.ButtonRefJrew, kButtonRefJrew},
      {form.ButtonUninstall, kButtonUninstall},
      {form.Bevel2, kBevel2},
      {form.Image1, kImage1},
      {form.LabelJDK12, kLabelJdk12},
      {form.EditWhereJavaw, kEditWhereJavaw},
      {form.ButtonRefJavaw, kButtonRefJavaw},
      {form.RB_JDK11, kRbJdk11},
      {form.RB_JDK12, kRbJdk12},
      {form.CBUseManifest, kCheckUseManifest},
      {form.ButtonJava, kButtonJava},
      {form.LabelJavaRuntime, kLabelJavaRuntime},
      {form.LabelDefaultApp, kLabelDefaultApp},
      {form.ButtonDefaultApps, kButtonDefaultApps},
  });

  const TJavaForm dialog(w.ui.services(),
                         TJavaFormEnvironment{Cp932Model(), [](const std::string&) { return false; }, "", {}, ""}, {});
  ExpectControlIds({
      {dialog.CheckBoxUseJavaOption, kCheckUseJavaOption},
      {dialog.EditJavaOption, kEditJavaOption},
      {dialog.GroupBoxJava, kGroupBoxJava},
      {dialog.RB_EnvironmentJava, kRbEnvironmentJava},
      {dialog.RB_OwnJava, kRbOwnJava},
      {dialog.ComboBoxJava, kComboJava},
      {dialog.ButtonRefJava, kButtonRefJava},
      {dialog.EditJavaPath, kEditJavaPath},
      {dialog.ButtonOK, kButtonJavaOK},
      {dialog.ButtonCancel, kButtonJavaCancel},
  });
}

// Enabled, visible, colour and checked state of every control.
using ControlState = std::tuple<std::string, bool, bool, ui::TColor, bool>;
std::vector<ControlState> Snapshot(const TForm1& form) {
  std::vector<ControlState> states;
  for (const ui::TComponent* component : form.Components()) {
    const auto* control = dynamic_cast<const ui::TControl*>(component);
    if (!control) continue;
    bool checked = false;
    if (const auto* box = dynamic_cast<const ui::TCheckBox*>(control)) checked = box->Checked();
    if (const auto* radio = dynamic_cast<const ui::TRadioButton*>(control)) checked = radio->Checked();
    states.emplace_back(control->Name(), control->Enabled(), control->Visible(), control->Color(), checked);
  }
  return states;
}

// The layout starts as the 1.1 runtime state with cleared entry fields, so the routines that
// produce those states find nothing to change. Loading on this registry changes none of it.
TEST(WindowLayout, StartsInTheRuntime11StateWithClearedFields) {
  WindowWorld w;
  w.SetUp();
  TForm1& form = w.Open();
  const std::vector<ControlState> initial = Snapshot(form);
  form.EnableJdk11Controls();
  form.ClearEntryFields();
  form.UpdateManifestControls();
  EXPECT_EQ(Snapshot(form), initial);

  EXPECT_TRUE(form.RB_JDK11.Checked());
  EXPECT_FALSE(form.RB_JDK12.Checked());
  EXPECT_TRUE(form.CheckBoxUsePackage.Checked());
  EXPECT_FALSE(form.CBUseManifest.Visible());
  EXPECT_FALSE(form.EditClasspath.Enabled());
  EXPECT_EQ(form.EditClasspath.Color(), ui::clBtnFace);
  EXPECT_FALSE(form.ButtonRefClasspath.Enabled());
  EXPECT_EQ(form.EditPath.Color(), ui::clBtnFace);
  EXPECT_EQ(form.EditPackageName.Color(), ui::clWindow);
  EXPECT_FALSE(form.LabelJDK12.Enabled());
  EXPECT_EQ(form.EditWhereJavaw.Color(), ui::clBtnFace);
  EXPECT_FALSE(form.ButtonRefJavaw.Enabled());
  EXPECT_FALSE(form.ButtonApp.Enabled());
  EXPECT_TRUE(form.ButtonSetConfig.Default());
  EXPECT_FALSE(form.ButtonOK.Default());
  EXPECT_FALSE(form.JarListView.TabStop());
  EXPECT_FALSE(form.Timer1.Enabled());
  EXPECT_EQ(form.Timer1.Interval(), 1000u);
  EXPECT_FALSE(form.OpenJrew.MultiSelect);
  EXPECT_FALSE(form.OpenJavaw.MultiSelect);
  EXPECT_TRUE(form.OpenClasspath.MultiSelect);
}

// The registration page's two labels keep their laid-out size; the runtime labels fit their
// captions, so that a wider font does not cut them off. The label that names the runtime found
// keeps its two lines, where its text wraps.
TEST(WindowLayout, OnlyTheRuntimeLabelsFitTheirCaptions) {
  WindowWorld w;
  const TForm1& form = w.Open();
  const std::pair<const ui::TLabel*, bool> labels[] = {
      {&form.Label3, false}, {&form.Label5, false}, {&form.LabelJDK11, true}, {&form.LabelJDK12, true},
      {&form.LabelJavaRuntime, false}};
  for (const auto& [label, fits] : labels) {
    SCOPED_TRACE(label->Name());
    EXPECT_EQ(label->AutoSize(), fits);
  }
}

// The runtime's label lies in the group's free space below the 1.2 path, clear of every other
// control of the group (the group's frame takes its last four pixels); it takes no focus and has
// no help topic of its own.
TEST(WindowLayout, TheRuntimeLabelFitsBelowThe12PathWithoutOverlapping) {
  WindowWorld w;
  const TForm1& form = w.Open();
  const ui::Bounds label = form.LabelJavaRuntime.GetBounds();
  const ui::Bounds group = form.GroupBoxJDK.GetBounds();
  const ui::Bounds path = form.EditWhereJavaw.GetBounds();
  EXPECT_GE(label.top, path.top + path.height);
  EXPECT_LE(label.top + label.height, group.height - 4);
  EXPECT_GE(label.left, 0);
  EXPECT_LE(label.left + label.width, group.width - 8);
  EXPECT_GE(label.height, 24) << "two lines of the 12-pixel font";
  for (const ui::TControl* sibling : form.GroupBoxJDK.Controls()) {
    if (sibling == &form.LabelJavaRuntime) continue;
    const ui::Bounds other = sibling->GetBounds();
    const bool apart = other.left + other.width <= label.left || label.left + label.width <= other.left ||
                       other.top + other.height <= label.top || label.top + label.height <= other.top;
    EXPECT_TRUE(apart) << sibling->Name();
  }
  EXPECT_EQ(form.LabelJavaRuntime.TabOrder(), -1);
  EXPECT_FALSE(form.LabelJavaRuntime.TabStop());
  EXPECT_EQ(form.LabelJavaRuntime.HelpContext(), 0);
  EXPECT_FALSE(form.LabelJavaRuntime.Hint().empty());
}

TEST(WindowLayout, FormSettingsAndTheJarTableColumns) {
  WindowWorld w;
  const TForm1& form = w.Open();
  EXPECT_EQ(form.Caption(), UiText::Fixed("Marbloom"));
  EXPECT_EQ(form.ClientWidth(), 564);
  EXPECT_EQ(form.ClientHeight(), 385);
  EXPECT_EQ(form.Width(), 306);  // narrowed at creation
  EXPECT_EQ(form.Font().face, UiText::Fixed("ＭＳ Ｐゴシック"));
  EXPECT_EQ(form.Font().height, -12);
  EXPECT_EQ(form.Font().charset, 128);
  EXPECT_EQ(form.HelpContext(), 1);
  EXPECT_EQ(form.IconResource(), 1);
  EXPECT_EQ(form.Image1.IconResource(), 1);
  EXPECT_EQ(form.Image1.Hint().RawBytes(), "Marbloom Ver.1.08");

  // The columns line up with the sub-items in the order the registry values are kept; the free
  // texts (arguments, JVM options, the Java's path) size to their widest text.
  std::vector<std::string> captions;
  for (const ui::TListColumn& column : form.JarListView.Columns()) {
    captions.push_back(column.caption.RawBytes());
    const bool free_text = captions.back() == "option" || captions.back() == "javaoption" ||
                           captions.back() == "javapath";
    EXPECT_EQ(column.auto_size, free_text ? ui::TListColumn::AutoSize::kToContent
                                          : ui::TListColumn::AutoSize::kToCaption);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"JarName", "useclspath", "classpath", "usepkg", "pkg", "cls",
                                                "useoption", "option", "useManifest", "usejavaoption",
                                                "javaoption", "javapath"}));
}

TEST(WindowLayout, F1ShowsTheTopicOfTheFocusedControlOrOfTheNearestAroundIt) {
  WindowWorld w;
  TForm1& form = w.Open();
  const std::pair<ui::TControl*, int> cases[] = {
      {&form.ButtonRefJrew, 1},  // 0 on the button, the group, the page and the page control
      {&form.ButtonOK, 1},          {&form.ButtonUninstall, 10},     {&form.CBUseManifest, 13},
      {&form.RB_JDK11, 28},         {&form.EditWhereJrew, 28},       {&form.RB_JDK12, 29},
      {&form.EditWhereJavaw, 29},   {&form.CheckBoxRelation, 30},    {&form.ComboBoxJarFile, 31},
      {&form.EditClassName, 32},    {&form.CheckBoxUsePackage, 33},  {&form.EditPackageName, 33},
      {&form.CheckBoxOtherClasspath, 34}, {&form.EditClasspath, 34}, {&form.CheckBoxUseOption, 35},
      {&form.EditPath, 35},         {&form.ButtonJava, 37},          {&form.ButtonDefaultApps, 38},
  };
  for (const auto& [control, topic] : cases) {
    form.UserFocused(control);
    form.ShowHelpForFocus();
    EXPECT_EQ(w.ui.application.help.back(), topic) << control->Name();
  }
  EXPECT_EQ(w.ui.application.help.size(), std::size(cases));
}

// F1 opens "Marbloom.chm::/<help number>.htm": every help number the window uses has its topic
// among the help file's sources (the package step compiles each package/help/<number>.htm).
TEST(WindowLayout, EveryHelpNumberHasATopicInTheHelpFile) {
  WindowWorld w;
  TForm1& form = w.Open();
  std::set<int> numbers = {form.HelpContext()};
  for (ui::TComponent* component : form.Components()) {
    const auto* control = dynamic_cast<const ui::TControl*>(component);
    if (control && control->HelpContext() != 0) numbers.insert(control->HelpContext());
  }
  for (int number : numbers) {
    const std::string topic = std::string(MARBLOOM_SOURCE_DIR) + "/package/help/" + std::to_string(number) + ".htm";
    EXPECT_TRUE(std::ifstream(topic).good()) << "no topic " << topic;
  }
}

}  // namespace
}  // namespace marbloom
