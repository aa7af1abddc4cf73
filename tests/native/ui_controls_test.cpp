// The toolkit's event rules that the window relies on: which changes from code run handlers,
// which only the user's actions run, and what the form derives (default button, help topic).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/controls.h"
#include "tests/native/ui_fakes.h"

namespace marbloom::ui {
namespace {

// Collects the component name and change kind of each notification the form passes to its
// observer, and ignores the int argument.
class Recorder : public ControlObserver {
 public:
  void Changed(TComponent& component, Change change, int) override {
    changes.emplace_back(component.Name(), change);
  }
  std::vector<std::pair<std::string, Change>> changes;
};

// The form is built on the fake services, so tests can inspect the dialogs, the error boxes and
// the terminations it causes.
struct Fixture {
  testing::FakeUi fakes;
  TForm form{fakes.services()};
};

TEST(UiControls, CheckBoxRunsItsHandlerWheneverTheStateChanges) {
  Fixture f;
  TCheckBox box(&f.form, "Box", 1);
  int clicks = 0;
  box.OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, &box);
    ++clicks;
  };
  // Setting the state the box already has is no change, so the handler does not run.
  box.SetChecked(false);  // no change
  EXPECT_EQ(clicks, 0);
  // Unlike a combo box or page control, a check box runs its handler for a change made from code.
  box.SetChecked(true);
  EXPECT_EQ(clicks, 1);
  box.UserClick();
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(clicks, 2);
  box.SetEnabled(false);
  box.UserClick();  // a disabled box takes no clicks
  EXPECT_EQ(clicks, 2);
}

TEST(UiControls, RadioButtonsSelectFromCodeLikeAClickAndDeselectSilently) {
  Fixture f;
  TGroupBox group(&f.form, "Group", 1);
  TRadioButton one(&group, "One", 2);
  TRadioButton two(&group, "Two", 3);
  TRadioButton elsewhere(&f.form, "Elsewhere", 4);
  std::vector<std::string> clicks;
  for (TRadioButton* button : {&one, &two, &elsewhere}) {
    // Records the checked state as the handler sees it; "+" shows the state was already set when
    // the handler ran.
    button->OnClick = [&clicks, button](TObject*) {
      clicks.push_back(button->Name() + (button->Checked() ? "+" : "-"));
    };
  }
  elsewhere.SetChecked(true);
  one.SetChecked(true);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Elsewhere+", "One+"}));
  // This call runs Two's handler, giving the first "Two+".
  two.SetChecked(true);  // deselects One without running its handler
  EXPECT_FALSE(one.Checked());
  EXPECT_TRUE(elsewhere.Checked());  // another parent, another group
  // Unchecking from code runs nothing, so no "Two-" appears. The next click selects Two again and
  // gives the second "Two+".
  two.SetChecked(false);
  two.UserClick();
  two.UserClick();  // the selected button's click runs nothing
  EXPECT_EQ(clicks, (std::vector<std::string>{"Elsewhere+", "One+", "Two+", "Two+"}));
  // Only the checked button of a group is a tab stop.
  EXPECT_TRUE(two.TabStop());
  EXPECT_FALSE(one.TabStop());
}

TEST(UiControls, EditReportsWhetherTheUserMadeTheChange) {
  Fixture f;
  TEdit edit(&f.form, "Edit", 1);
  std::vector<bool> modified;
  edit.OnChange = [&](TObject*) { modified.push_back(edit.Modified()); };
  // A change from code runs OnChange with Modified false; the user's edit then gives true, and the
  // later SetText("") clears the mark back to false.
  edit.SetText("C:\\jdk\\bin\\jrew.exe");
  edit.UserEdit("C:\\jdk\\bin\\jre.exe");
  edit.UserEdit("C:\\jdk\\bin\\jre.exe");  // no change, no event
  edit.SetText("");
  EXPECT_EQ(modified, (std::vector<bool>{false, true, false}));
}

// As the toolkit's text property: the text a control already has, set again, changes nothing
// and tells nobody, neither the handler nor the binding; the user's mark stays.
TEST(UiControls, SettingTheTextAControlAlreadyHasChangesAndTellsNothing) {
  Fixture f;
  TEdit edit(&f.form, "Edit", 1);
  TComboBox combo(&f.form, "Combo", 2);
  Recorder recorder;
  f.form.SetObserver(&recorder);
  int changes = 0;
  edit.OnChange = [&](TObject*) { ++changes; };
  // Both controls start empty, so neither of these sets is a change.
  edit.SetText("");
  combo.SetText("");
  edit.UserEdit("typed");
  // Same text as the user typed: no event, and the user's Modified mark is not cleared.
  edit.SetText("typed");
  EXPECT_TRUE(edit.Modified());
  combo.SetText("A.JAR");
  combo.SetText("A.JAR");
  EXPECT_EQ(changes, 1);
  // Only the combo's code change reaches the observer. The skipped sets send nothing, and so does
  // the user's typing in the edit.
  EXPECT_EQ(recorder.changes, (std::vector<std::pair<std::string, Change>>{{"Combo", Change::kText}}));
}

TEST(UiControls, ComboBoxChangesFromCodeRunNothing) {
  Fixture f;
  TComboBox combo(&f.form, "Combo", 1);
  int changes = 0;
  combo.OnChange = [&](TObject*) { ++changes; };
  combo.SetItems({"A.JAR", "B.JAR"});
  combo.AddItem("C.JAR");
  // Selecting an index from code also sets the text to that item.
  combo.SetItemIndex(1);
  EXPECT_EQ(combo.Text(), "B.JAR");
  // Text set from code leaves the index where it was.
  combo.SetText("typed");
  EXPECT_EQ(combo.ItemIndex(), 1);
  combo.SetItemIndex(-1);
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(changes, 0);

  // User actions, picking here and typing below, each run OnChange once.
  combo.UserSelect(2);
  EXPECT_EQ(combo.Text(), "C.JAR");
  combo.UserEdit("other.jar");
  EXPECT_EQ(combo.ItemIndex(), 2);  // typing keeps the selection
  EXPECT_EQ(changes, 2);
  // Deleting an item before the selection shifts the index down, from 2 to 1.
  combo.DeleteItem(0);
  EXPECT_EQ(combo.ItemIndex(), 1);
  // Deleting the selected item itself clears the selection to -1.
  combo.DeleteItem(1);
  EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST(UiControls, PageChangesFromCodeRunNothing) {
  Fixture f;
  TPageControl pages(&f.form, "Pages", 1);
  TTabSheet first(&pages, "First", 2);
  TTabSheet second(&pages, "Second", 3);
  int changes = 0;
  pages.OnChange = [&](TObject*) { ++changes; };
  pages.SetActivePage(&second);
  EXPECT_EQ(changes, 0);
  pages.UserSelectPage(0);
  EXPECT_EQ(pages.ActivePage(), &first);
  // Picking the page that is already shown is no change and runs nothing.
  pages.UserSelectPage(0);
  EXPECT_EQ(changes, 1);
  // Page index follows the order in which the sheets were created under the page control.
  EXPECT_EQ(second.PageIndex(), 1);
}

TEST(UiControls, TimerIsNotRestartedAndFiresOnlyWhileEnabled) {
  Fixture f;
  TTimer timer(&f.form, "Timer", 1);
  Recorder recorder;
  f.form.SetObserver(&recorder);
  int fired = 0;
  // The handler turns its own timer off, so the second Elapse below must run nothing.
  timer.OnTimer = [&](TObject*) {
    ++fired;
    timer.SetEnabled(false);
  };
  timer.SetEnabled(true);
  timer.SetEnabled(true);
  EXPECT_EQ(recorder.changes.size(), 1u);  // the binding started it once
  timer.Elapse();
  timer.Elapse();
  EXPECT_EQ(fired, 1);
}

TEST(UiControls, ComponentsAreFoundByControlId) {
  Fixture f;
  TButton ok(&f.form, "ButtonOK", 2);
  TTimer timer(&f.form, "Timer1", 4);
  // The control id is 1000 plus the number given at construction, so 2 gives 1002 and 4 gives
  // 1004.
  EXPECT_EQ(ok.ControlId(), 1002);
  EXPECT_EQ(f.form.FindComponent(1004), &timer);
  EXPECT_EQ(f.form.FindComponent(1003), nullptr);
}

TEST(UiControls, DefaultButtonAnswersOnlyOnItsShownPage) {
  Fixture f;
  TPageControl pages(&f.form, "Pages", 1);
  TTabSheet first(&pages, "First", 2);
  TTabSheet second(&pages, "Second", 3);
  TButton on_first(&first, "OnFirst", 4);
  TButton ok(&f.form, "OK", 5);
  pages.SetActivePage(&first);
  on_first.SetDefault(true);
  EXPECT_EQ(f.form.CurrentDefaultButton(), &on_first);
  pages.SetActivePage(&second);
  // The only default sits on a hidden page and OK is not a default yet, so there is none.
  EXPECT_EQ(f.form.CurrentDefaultButton(), nullptr);
  ok.SetDefault(true);
  // A default owned by the form, outside the pages, answers whichever page is shown.
  EXPECT_EQ(f.form.CurrentDefaultButton(), &ok);
}

// Enter presses the focused push button; with the focus anywhere else (or nowhere), the default
// button of the page that is shown, or that of the form.
TEST(UiControls, EnterPressesTheFocusedPushButtonElseTheShownDefault) {
  Fixture f;
  TPageControl pages(&f.form, "Pages", 1);
  TTabSheet first(&pages, "First", 2);
  TTabSheet second(&pages, "Second", 3);
  TEdit field(&first, "Field", 4);
  TCheckBox box(&first, "Box", 5);
  TButton add(&first, "Add", 6);
  TButton remove(&first, "Remove", 7);
  TButton ok(&f.form, "OK", 8);
  add.SetDefault(true);
  const struct Case {
    const char* label;
    TTabSheet* page;
    const TControl* focused;
    const TButton* expected;
  } cases[] = {
      {"nothing focused", &first, nullptr, &add},
      {"an edit", &first, &field, &add},
      {"a check box", &first, &box, &add},
      {"another push button of the page", &first, &remove, &remove},
      {"a push button off the page", &first, &ok, &ok},
      {"the default's page not shown", &second, &field, nullptr},
      {"a push button, the default's page not shown", &second, &ok, &ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    pages.SetActivePage(c.page);
    EXPECT_EQ(f.form.ButtonForEnter(c.focused), c.expected);
  }
}

TEST(UiControls, HelpTopicGoesOutwardsToTheFirstNonZeroNumber) {
  Fixture f;
  f.form.SetHelpContext(1);
  TGroupBox group(&f.form, "Group", 1);
  TButton browse(&group, "Browse", 2);
  TEdit path(&group, "Path", 3);
  path.SetHelpContext(28);
  // With nothing focused, the form's own number is used.
  EXPECT_EQ(f.form.HelpContextForFocus(), 1);  // nothing focused
  browse.SetFocus();
  // Browse and its group both have 0, so the lookup goes out to the form's 1.
  EXPECT_EQ(f.form.HelpContextForFocus(), 1);
  group.SetHelpContext(7);
  EXPECT_EQ(f.form.HelpContextForFocus(), 7);
  path.SetFocus();
  EXPECT_EQ(f.form.HelpContextForFocus(), 28);
}

TEST(UiControls, OpenDialogGoesThroughTheFileDialogsSeam) {
  Fixture f;
  TOpenDialog dialog(&f.form, "Open", 1);
  dialog.Filter = UiText::Fixed("JREW.EXE|jrew.exe");
  dialog.InitialDir = "C:\\jdk";
  // An empty choice is a cancel, so Execute returns false.
  f.fakes.file_dialogs.Choose({});
  EXPECT_FALSE(dialog.Execute());
  f.fakes.file_dialogs.Choose({"C:\\jdk\\bin\\jrew.exe"});
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "C:\\jdk\\bin\\jrew.exe");
  // The dialog passes InitialDir along in the request it makes to the file dialog service.
  EXPECT_EQ(f.fakes.file_dialogs.requests.back().initial_dir, "C:\\jdk");
}

// Whatever comes from outside the model runs through one guard: an error its handler raises is
// shown in the error box once and ends that event only, and the form goes on taking events.
TEST(UiControls, ErrorsOfEventsFromOutsideAreShownOnceAndEndOnlyThatEvent) {
  Fixture f;
  TButton button(&f.form, "Button", 1);
  TCheckBox box(&f.form, "Box", 2);
  TRadioButton radio(&f.form, "Radio", 3);
  TEdit edit(&f.form, "Edit", 4);
  TComboBox combo(&f.form, "Combo", 5);
  TPageControl pages(&f.form, "Pages", 6);
  TTabSheet first(&pages, "First", 7);
  TTabSheet second(&pages, "Second", 8);
  TListView list(&f.form, "List", 9);
  TTimer timer(&f.form, "Timer", 10);
  combo.SetItems({"A.JAR"});
  list.AddItem();
  pages.SetActivePage(&first);
  const auto refuse = [](TObject*) { throw Exception(UiText::Fixed("refused")); };
  // Every user-facing handler throws, so each event below must be caught by the form's guard
  // rather than escape the test.
  button.OnClick = box.OnClick = radio.OnClick = refuse;
  edit.OnChange = combo.OnChange = pages.OnChange = timer.OnTimer = refuse;
  f.form.OnCreate = f.form.OnShow = refuse;
  list.AcceptsCaption = [](const std::string&) -> bool { throw Exception(UiText::Fixed("refused")); };
  // The timer must be running for Elapse to reach OnTimer.
  timer.SetEnabled(true);

  const std::pair<const char*, std::function<void()>> events[] = {
      {"button click", [&] { button.UserClick(); }},
      {"check box click", [&] { box.UserClick(); }},
      {"radio button click", [&] { radio.UserClick(); }},
      {"typing in an edit", [&] { edit.UserEdit("typed"); }},
      {"typing in a combo box", [&] { combo.UserEdit("typed"); }},
      {"picking a combo item", [&] { combo.UserSelect(0); }},
      {"switching pages", [&] { pages.UserSelectPage(1); }},
      {"renaming a row in place", [&] { EXPECT_FALSE(list.UserEditCaption(0, "NEW.JAR")); }},
      {"timer", [&] { timer.Elapse(); }},
      {"creation", [&] { f.form.NotifyCreated(); }},
      {"first show", [&] { f.form.NotifyShown(); }},
  };
  for (const auto& [label, event] : events) {
    SCOPED_TRACE(label);
    // Cleared for each event, so the count checks exactly one error box per event.
    f.fakes.application.errors.clear();
    event();
    ASSERT_EQ(f.fakes.application.errors.size(), 1u);
    // The error box text gets a trailing period: "refused" shows as "refused.".
    EXPECT_EQ(f.fakes.application.errors[0].RawBytes(), "refused.");
  }
  // The state changes that came before the handler stand; a refused rename changes nothing.
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(pages.ActivePage(), &second);
  EXPECT_EQ(list.Item(0).caption, "");
}

// A handler that code runs is not guarded by itself: its error ends the event around it, which
// shows it once.
TEST(UiControls, ErrorOfAHandlerThatCodeRunsEndsTheEventAroundIt) {
  Fixture f;
  TCheckBox box(&f.form, "Box", 1);
  TButton button(&f.form, "Button", 2);
  std::vector<std::string> steps;
  box.OnClick = [](TObject*) { throw Exception(UiText::Fixed("refused")); };
  button.OnClick = [&](TObject*) {
    steps.push_back("before");
    // This runs the box's throwing handler from code; the exception leaves this handler at once,
    // so "after" is never pushed.
    box.SetChecked(true);
    steps.push_back("after");
  };
  button.UserClick();
  EXPECT_EQ(steps, std::vector<std::string>{"before"});
  // Only the outer click's guard shows the error, once; the nested handler has no guard of its
  // own.
  EXPECT_EQ(f.fakes.application.errors.size(), 1u);
  // Outside any user event nothing guards a change from code, so the handler's exception reaches
  // the caller.
  EXPECT_THROW(box.SetChecked(false), Exception);
}

TEST(UiControls, FormRunsOnShowOnce) {
  Fixture f;
  int shown = 0;
  f.form.OnShow = [&](TObject*) { ++shown; };
  f.form.NotifyShown();
  // The second notification runs nothing, since OnShow is run only once per form.
  f.form.NotifyShown();
  EXPECT_EQ(shown, 1);
}

// Choices the user cannot type into: a read-only edit and a drop-down list take only what code
// and picking give them.
TEST(UiControls, ReadOnlyEditsAndDropDownListsTakeNoTyping) {
  Fixture f;
  TEdit edit(&f.form, "Edit", 1);
  TComboBox list(&f.form, "List", 2);
  edit.SetReadOnly(true);
  list.SetStyle(TComboBoxStyle::kDropDownList);
  int changes = 0;
  edit.OnChange = [&](TObject*) { ++changes; };
  list.OnChange = [&](TObject*) { ++changes; };
  edit.SetText("C:\\jdk\\bin\\javaw.exe");
  // A read-only edit ignores typing, and a drop-down list does the same below; only SetText counts
  // as a change.
  edit.UserEdit("typed");
  list.SetItems({"A", "B"});
  list.UserEdit("typed");
  EXPECT_EQ(edit.Text(), "C:\\jdk\\bin\\javaw.exe");
  EXPECT_EQ(list.Text(), "");
  EXPECT_EQ(changes, 1);  // the code's SetText
  // Picking an item still works in a drop-down list and runs OnChange.
  list.UserSelect(1);
  EXPECT_EQ(list.Text(), "B");
  EXPECT_EQ(changes, 2);
}

// A dialog shown modally stays until one of its handlers gives it a result; closing it and Esc
// (through its cancel button) cancel it. Closing the main window ends the program instead.
TEST(UiControls, AModalFormEndsWithTheResultItsHandlersGiveIt) {
  struct Case {
    const char* label;
    std::function<void(TForm&, TButton& ok, TButton& cancel)> user;
    int result;
    std::vector<std::string> clicks;
  };
  const Case cases[] = {
      {"OK", [](TForm&, TButton& ok, TButton&) { ok.UserClick(); }, mrOk, {"OK"}},
      {"Cancel", [](TForm&, TButton&, TButton& cancel) { cancel.UserClick(); }, mrCancel, {"Cancel"}},
      {"Esc clicks the cancel button", [](TForm& dialog, TButton&, TButton&) { dialog.UserCancel(); }, mrCancel,
       {"Cancel"}},
      {"Esc without an enabled cancel button does nothing; then OK",
       [](TForm& dialog, TButton& ok, TButton& cancel) {
         cancel.SetEnabled(false);
         // With the cancel button disabled, Esc leaves the result at mrNone and the dialog stays
         // open.
         dialog.UserCancel();
         EXPECT_EQ(dialog.ModalResult(), mrNone);
         ok.UserClick();
       },
       mrOk, {"OK"}},
      {"the close box", [](TForm& dialog, TButton&, TButton&) { dialog.UserClose(); }, mrCancel, {}},
      {"a handler that keeps the dialog open, then OK",
       [](TForm& dialog, TButton& ok, TButton&) {
         ok.UserClick();
         // A handler may reset the result to mrNone, which keeps the dialog open until a later
         // click sets it again.
         dialog.SetModalResult(mrNone);
         ok.UserClick();
       },
       mrOk, {"OK", "OK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture f;
    TForm dialog(f.fakes.services(), "Dialog");
    TButton ok(&dialog, "OK", 1);
    TButton cancel(&dialog, "Cancel", 2);
    cancel.SetCancel(true);
    std::vector<std::string> clicks;
    int shows = 0;
    dialog.OnShow = [&](TObject*) { ++shows; };
    ok.OnClick = [&](TObject*) {
      clicks.push_back("OK");
      dialog.SetModalResult(mrOk);
    };
    cancel.OnClick = [&](TObject*) {
      clicks.push_back("Cancel");
      dialog.SetModalResult(mrCancel);
    };
    // The fake runs this while ShowModal is in progress, after OnShow has run exactly once, to
    // play the user's part.
    f.fakes.modal_forms.Do([&](TForm& shown) {
      EXPECT_EQ(&shown, &dialog);
      EXPECT_EQ(shows, 1);
      c.user(dialog, ok, cancel);
    });
    EXPECT_EQ(dialog.ShowModal(), c.result);
    EXPECT_EQ(clicks, c.clicks);
    // Once ShowModal returns, the dialog is no longer modal, and closing a dialog never ends the
    // program.
    EXPECT_FALSE(dialog.Modal());
    EXPECT_EQ(f.fakes.application.terminations, 0);
  }
  Fixture f;
  // The main form's close box ends the program instead of giving a modal result.
  f.form.UserClose();
  EXPECT_EQ(f.fakes.application.terminations, 1);
}

}  // namespace
}  // namespace marbloom::ui
