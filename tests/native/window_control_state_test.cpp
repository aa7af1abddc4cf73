// The window's control state: the check boxes and their fields, the two runtime states,
// manifest mode, the highlight timer, the default button per page, and the modified mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/window_fixture.h"

namespace marbloom {
namespace {

using testing::WindowWorld;

// A window that is set up, shows no JARs, and runs the 1.1 runtime.
TForm1& PlainWindow(WindowWorld& w) {
  w.SetUp();
  return w.Open();
}

// Each box is clicked twice so that both transitions are checked. CheckBoxUsePackage starts
// checked, so its first click unchecks it; the other two start unchecked, so their first click
// checks them.
TEST(WindowControlState, CheckBoxesEnableAndColourTheirFieldsAndKeepTheirTexts) {
  WindowWorld w;
  TForm1& form = PlainWindow(w);
  struct Case {
    ui::TCheckBox& box;
    // Every control listed here must have the box's checked state as its enabled state, but only
    // edits change colour.
    std::vector<ui::TControl*> fields;  // follow the box's state
    // The one edit that is typed into while the box is checked.
    ui::TEdit& text_field;
  };
  const Case cases[] = {
      {form.CheckBoxUsePackage, {&form.EditPackageName}, form.EditPackageName},
      {form.CheckBoxOtherClasspath, {&form.EditClasspath, &form.ButtonRefClasspath}, form.EditClasspath},
      {form.CheckBoxUseOption, {&form.EditPath}, form.EditPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.Name());
    for (int click = 0; click < 2; ++click) {
      c.box.UserClick();
      // Text is typed only while the box is checked, when its field is enabled. The check after
      // the loop shows the text survives the opposite transition.
      if (c.box.Checked()) c.text_field.UserEdit("kept text");
      for (const ui::TControl* field : c.fields) {
        EXPECT_EQ(field->Enabled(), c.box.Checked()) << field->Name();
        // ButtonRefClasspath is not an edit, so only its enabled state is compared.
        if (field->Kind() == ui::ControlKind::kEdit) {
          EXPECT_EQ(field->Color(), c.box.Checked() ? ui::clWindow : ui::clBtnFace) << field->Name();
        }
      }
    }
    EXPECT_EQ(c.text_field.Text(), "kept text");
  }
  // Toggling these entry boxes neither marks the window modified nor enables the apply button,
  // unlike the runtime radio buttons.
  EXPECT_FALSE(form.FModified);
  EXPECT_FALSE(form.ButtonApp.Enabled());
}

// Switching runtime swaps which of each label, path field and browse button pair is usable, and
// counts as a settings change.
TEST(WindowControlState, RadioButtonsSwitchTheRuntimeGroupAndMarkTheWindowModified) {
  WindowWorld w;
  TForm1& form = PlainWindow(w);
  form.EditWhereJrew.SetText("C:\\jdk\\bin\\jrew.exe");
  const auto expect_state = [&](bool runtime12) {
    EXPECT_EQ(form.RB_JDK12.Checked(), runtime12);
    EXPECT_EQ(form.RB_JDK11.Checked(), !runtime12);
    EXPECT_EQ(form.LabelJDK11.Enabled(), !runtime12);
    EXPECT_EQ(form.EditWhereJrew.Enabled(), !runtime12);
    EXPECT_EQ(form.EditWhereJrew.Color(), runtime12 ? ui::clBtnFace : ui::clWindow);
    EXPECT_EQ(form.ButtonRefJrew.Enabled(), !runtime12);
    EXPECT_EQ(form.LabelJDK12.Enabled(), runtime12);
    EXPECT_EQ(form.EditWhereJavaw.Enabled(), runtime12);
    EXPECT_EQ(form.EditWhereJavaw.Color(), runtime12 ? ui::clWindow : ui::clBtnFace);
    EXPECT_EQ(form.ButtonRefJavaw.Enabled(), runtime12);
    EXPECT_EQ(form.CBUseManifest.Visible(), runtime12);
  };
  form.RB_JDK11.UserClick();  // already selected: runs nothing
  EXPECT_FALSE(form.FModified);
  EXPECT_FALSE(form.ButtonApp.Enabled());

  // Under 1.2 the javaw controls are usable and the jrew controls are greyed. The manifest box is
  // visible only in this state.
  form.RB_JDK12.UserClick();
  expect_state(true);
  // A real switch of runtime marks the window modified and enables the apply button, which the
  // click on the already selected button did not.
  EXPECT_TRUE(form.FModified);
  EXPECT_TRUE(form.ButtonApp.Enabled());
  // Switching back to 1.1 reverses every control in expect_state but leaves both path texts as
  // they were.
  form.RB_JDK11.UserClick();
  expect_state(false);
  EXPECT_EQ(form.EditWhereJrew.Text(), "C:\\jdk\\bin\\jrew.exe");  // the paths are not touched
}

// Every class-related control hides only while the manifest box is checked and the 1.2 runtime is
// selected. The JAR and arguments controls stay visible throughout.
TEST(WindowControlState, ManifestModeHidesTheClassFieldsOnlyUnderRuntime12) {
  WindowWorld w;
  TForm1& form = PlainWindow(w);
  const std::vector<ui::TControl*> class_controls = {
      &form.Label5,           &form.EditClassName, &form.CheckBoxUsePackage, &form.EditPackageName,
      &form.CheckBoxOtherClasspath, &form.EditClasspath, &form.ButtonRefClasspath};
  const std::vector<ui::TControl*> always_shown = {&form.Label3, &form.ComboBoxJarFile, &form.CheckBoxUseOption,
                                                   &form.EditPath};
  const auto expect_class_fields = [&](bool shown) {
    for (const ui::TControl* control : class_controls) EXPECT_EQ(control->Visible(), shown) << control->Name();
    for (const ui::TControl* control : always_shown) EXPECT_TRUE(control->Visible()) << control->Name();
  };
  // Selecting 1.2 makes the manifest box visible, so it can be clicked.
  form.RB_JDK12.UserClick();
  // The apply state and modified mark that the 1.2 click set are reset here, so the checks below
  // see only the manifest box's own effect.
  form.ButtonApp.SetEnabled(false);
  form.FModified = false;
  form.CBUseManifest.UserClick();
  expect_class_fields(false);
  EXPECT_FALSE(form.FModified);  // the box belongs to the entry, not to the runtime settings
  EXPECT_FALSE(form.ButtonApp.Enabled());
  // Going back to 1.1 hides the box but keeps it checked; the class fields return because manifest
  // mode counts only under 1.2.
  form.RB_JDK11.UserClick();
  EXPECT_FALSE(form.CBUseManifest.Visible());
  EXPECT_TRUE(form.CBUseManifest.Checked());
  expect_class_fields(true);
  // Returning to 1.2 makes the still-checked box hide the class fields again, without another
  // click.
  form.RB_JDK12.UserClick();
  expect_class_fields(false);
  form.CBUseManifest.UserClick();
  expect_class_fields(true);
}

// ClearEntryFields resets each box through its click handler, and only for boxes whose state
// really changes.
TEST(WindowControlState, ClearEntryFieldsRestoresTheDefaultsThroughTheCheckBoxHandlers) {
  WindowWorld w;
  TForm1& form = PlainWindow(w);
  // Each box's OnClick is wrapped so that the test counts its runs and still calls the window's
  // own handler.
  int handler_runs = 0;
  for (ui::TCheckBox* box : {&form.CheckBoxUsePackage, &form.CheckBoxOtherClasspath, &form.CheckBoxUseOption,
                             &form.CBUseManifest}) {
    // The original handler is captured by value, so the wrapper calls the window's handler and not
    // itself.
    box->OnClick = [&handler_runs, handler = box->OnClick](ui::TObject* sender) {
      ++handler_runs;
      handler(sender);
    };
  }
  form.ClearEntryFields();  // every box is at its default already
  EXPECT_EQ(handler_runs, 0);

  // 1.2 is selected first so the manifest box is visible and can be checked along with the others.
  form.RB_JDK12.UserClick();
  form.ComboBoxJarFile.UserEdit("app.jar");
  form.EditClassName.UserEdit("Main");
  // CheckBoxUsePackage starts checked, so this click moves it away from its default.
  form.CheckBoxUsePackage.UserClick();
  form.CheckBoxOtherClasspath.UserClick();
  form.EditClasspath.UserEdit("C:\\lib");
  form.CheckBoxUseOption.UserClick();
  form.EditPath.UserEdit("-v");
  form.CBUseManifest.UserClick();
  handler_runs = 0;
  form.ClearEntryFields();
  // All four boxes were moved from their defaults above, so each handler runs once: four runs.
  EXPECT_EQ(handler_runs, 4);
  for (const ui::TEdit* edit : {&form.EditClassName, &form.EditPackageName, &form.EditClasspath, &form.EditPath}) {
    EXPECT_EQ(edit->Text(), "") << edit->Name();
  }
  EXPECT_EQ(form.ComboBoxJarFile.Text(), "");
  // The package box returns to checked, its default, and its field is enabled again.
  EXPECT_TRUE(form.CheckBoxUsePackage.Checked());
  EXPECT_TRUE(form.EditPackageName.Enabled());
  EXPECT_FALSE(form.CheckBoxOtherClasspath.Checked());
  EXPECT_FALSE(form.ButtonRefClasspath.Enabled());
  EXPECT_EQ(form.EditClasspath.Color(), ui::clBtnFace);
  EXPECT_FALSE(form.CheckBoxUseOption.Checked());
  EXPECT_EQ(form.EditPath.Color(), ui::clBtnFace);
  EXPECT_FALSE(form.CBUseManifest.Checked());
  // With the manifest box cleared, the class field shows even under 1.2.
  EXPECT_TRUE(form.EditClassName.Visible());
}

// When the timer elapses, only the fields that are usable in the current state go back to
// clWindow. A field that is disabled keeps whatever colour it had, here the green highlight.
TEST(WindowControlState, TimerGivesRejectedFieldsTheColourOfTheirState) {
  struct Case {
    const char* label;
    bool runtime12;
    bool use_package;
    bool other_classpath;
    bool use_option;
  };
  const Case cases[] = {
      {"1.1, defaults", false, true, false, false},
      {"1.2, every box checked", true, true, true, true},
      {"1.1, package unchecked, classpath checked", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WindowWorld w;
    TForm1& form = PlainWindow(w);
    if (c.runtime12) form.RB_JDK12.UserClick();
    if (!c.use_package) form.CheckBoxUsePackage.UserClick();
    if (c.other_classpath) form.CheckBoxOtherClasspath.UserClick();
    if (c.use_option) form.CheckBoxUseOption.UserClick();
    std::vector<ui::TControl*> fields = {&form.EditWhereJrew,   &form.EditWhereJavaw, &form.ComboBoxJarFile,
                                         &form.EditClassName,   &form.EditPackageName, &form.EditClasspath,
                                         &form.EditPath};
    for (ui::TControl* field : fields) field->SetColor(ui::clGreen);
    // The timer is one-shot: elapsing ends the highlight and disables it.
    form.Timer1.SetEnabled(true);
    form.Timer1.Elapse();
    EXPECT_FALSE(form.Timer1.Enabled());
    // These flags are in the same order as fields. The jrew path is usable only under 1.1 and the
    // javaw path only under 1.2; the JAR name and the class are always usable here because no case
    // checks the manifest box. For example, in the third case EditPackageName stays green because
    // its box is unchecked.
    const bool back_to_window[] = {!c.runtime12, c.runtime12,      true,        true,
                                   c.use_package, c.other_classpath, c.use_option};
    for (size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(fields[i]->Color(), back_to_window[i] ? ui::clWindow : ui::clGreen) << fields[i]->Name();
    }
  }
}

// Unchecking a box greys its field at once, even when the field was highlighted. The timer then
// leaves that grey alone because the field is disabled.
TEST(WindowControlState, UncheckingAGreenFieldGreysItAndTheTimerLeavesItGrey) {
  WindowWorld w;
  TForm1& form = PlainWindow(w);
  form.CheckBoxUseOption.UserClick();
  form.EditPath.SetColor(ui::clGreen);
  form.Timer1.SetEnabled(true);
  form.CheckBoxUseOption.UserClick();
  EXPECT_EQ(form.EditPath.Color(), ui::clBtnFace);
  form.Timer1.SetEnabled(true);  // a second rejection does not restart the timer
  form.Timer1.Elapse();
  EXPECT_EQ(form.EditPath.Color(), ui::clBtnFace);
  EXPECT_FALSE(form.Timer1.Enabled());
}

// The registration page makes ButtonSetConfig take Enter; every other page makes ButtonOK take it.
TEST(WindowControlState, EnterAddsOnTheRegistrationPageAndConfirmsElsewhere) {
  WindowWorld w;
  TForm1& form = w.Open();  // a first run shows the environment page
  ASSERT_EQ(form.PageControl1.ActivePage(), &form.TabSheet2);
  // ButtonSetConfig is already marked default while the environment page shows, yet
  // CurrentDefaultButton reports none.
  EXPECT_TRUE(form.ButtonSetConfig.Default());
  EXPECT_EQ(form.CurrentDefaultButton(), nullptr);  // its page is not shown

  // Page 0 is the registration page.
  form.PageControl1.UserSelectPage(0);
  EXPECT_TRUE(form.ButtonSetConfig.Default());
  EXPECT_FALSE(form.ButtonOK.Default());
  EXPECT_TRUE(form.ButtonOK.Focused());  // so the first Enter presses OK
  // Once an edit has the focus, Enter goes to ButtonSetConfig, the page's default.
  form.UserFocused(&form.EditClassName);
  EXPECT_EQ(form.CurrentDefaultButton(), &form.ButtonSetConfig);

  // Leaving the registration page moves the default to ButtonOK and focuses it.
  form.PageControl1.UserSelectPage(1);
  EXPECT_FALSE(form.ButtonSetConfig.Default());
  EXPECT_TRUE(form.ButtonOK.Default());
  EXPECT_TRUE(form.ButtonOK.Focused());
  EXPECT_EQ(form.CurrentDefaultButton(), &form.ButtonOK);
}

// Unlike the entry check boxes, the association box is a setting of the window, so checking and
// unchecking it both mark the window modified.
TEST(WindowControlState, TheAssociationBoxMarksTheWindowModifiedBothWays) {
  WindowWorld w;
  TForm1& form = PlainWindow(w);
  form.CheckBoxRelation.UserClick();
  EXPECT_TRUE(form.FModified);
  EXPECT_TRUE(form.ButtonApp.Enabled());
  // The mark is cleared in between, so the second click proves that unchecking also sets it.
  form.FModified = false;
  form.CheckBoxRelation.UserClick();
  EXPECT_TRUE(form.FModified);
}

}  // namespace
}  // namespace marbloom
