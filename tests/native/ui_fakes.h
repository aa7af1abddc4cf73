// Scripted stand-ins for the window's seams: message boxes and file dialogs answer from a
// script and record what they were asked; a modal form is shown to a script that acts in it as
// the user would; the file probe knows a set of openable files; the application records
// termination, errors and help requests; the shell counts what it is told.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/default_apps.h"
#include "platform/shell_notifications.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"

namespace marbloom::testing {

class ScriptedMessageBoxes final : public ui::MessageBoxes {
 public:
  struct Shown {
    UiText text;
    UiText caption;
    unsigned style;
  };
  // The answers to give, in order; a box with no answer left fails the test and answers
  // cancel (or no).
  void Answer(int answer) { answers_.push_back(answer); }
  int Show(const UiText& text, const UiText& caption, unsigned style) override {
    shown.push_back({text, caption, style});
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected message box: " << text.RawBytes();
      return (style & 0xF) == ui::kMbYesNo ? ui::kIdNo : ui::kIdCancel;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  bool AllAnswered() const { return answers_.empty(); }
  void ClearAnswers() { answers_.clear(); }
  std::vector<Shown> shown;

 private:
  std::deque<int> answers_;
};

class ScriptedFileDialogs final : public ui::FileDialogs {
 public:
  // The next dialog confirms with these files; an empty list cancels it.
  void Choose(std::vector<std::string> files) { choices_.push_back(std::move(files)); }
  bool RunOpen(const ui::OpenFileRequest& request, std::vector<std::string>* files) override {
    requests.push_back(request);
    if (choices_.empty()) {
      ADD_FAILURE() << "unexpected file dialog";
      return false;
    }
    *files = choices_.front();
    choices_.pop_front();
    return !files->empty();
  }
  std::vector<ui::OpenFileRequest> requests;

 private:
  std::deque<std::vector<std::string>> choices_;
};

class ScriptedModalForms final : public ui::ModalForms {
 public:
  // What the user does in the next modal form, while it is shown: clicks, typing, through the
  // controls' User... methods, ending (usually) with a click that gives it a modal result.
  void Do(std::function<void(ui::TForm&)> user) { scripts_.push_back(std::move(user)); }
  // The same for a form of a known class.
  template <typename Form>
  void In(std::function<void(Form&)> user) {
    Do([user = std::move(user)](ui::TForm& form) {
      auto* shown = dynamic_cast<Form*>(&form);
      ASSERT_NE(shown, nullptr) << "another form was shown: " << form.Name();
      user(*shown);
    });
  }
  // Shows the form as the binding does (OnShow first), lets the script act, and closes the form
  // as its close box would when the script left it open. A form with no script fails the test.
  int ShowModal(ui::TForm& form) override {
    ++shown;
    EXPECT_TRUE(form.Modal());
    form.NotifyShown();
    if (scripts_.empty()) {
      ADD_FAILURE() << "unexpected modal form: " << form.Name();
    } else {
      const std::function<void(ui::TForm&)> user = std::move(scripts_.front());
      scripts_.pop_front();
      user(form);
    }
    if (form.ModalResult() == ui::mrNone) form.UserClose();
    return form.ModalResult();
  }
  bool AllDone() const { return scripts_.empty(); }
  int shown = 0;

 private:
  std::deque<std::function<void(ui::TForm&)>> scripts_;
};

class FakeFileProbe final : public ui::FileProbe {
 public:
  bool OpensForReading(const std::string& path) override {
    probed.push_back(path);
    return openable.count(path) != 0;
  }
  std::set<std::string> openable;
  std::vector<std::string> probed;
};

class RecordingApplication final : public ui::ApplicationControl {
 public:
  void Terminate() override { ++terminations; }
  void ShowException(const Exception& error) override { errors.push_back(ErrorBoxText(error)); }
  void ShowHelp(int help_context) override { help.push_back(help_context); }
  int terminations = 0;
  std::vector<UiText> errors;
  std::vector<int> help;
};

class RecordingShell final : public ShellNotifications {
 public:
  void AssociationsChanged() override { ++association_changes; }
  int association_changes = 0;
};

// The shell's word on what opens a file type, scripted; Windows's settings pages, opened when
// the script says Windows takes their URI.
class ScriptedDefaultApps final : public DefaultApps {
 public:
  std::optional<std::string> CurrentDefault(const std::string& extension) override {
    asked.push_back(extension);
    return answer;
  }
  bool OpenSettingsPage(const std::string& uri) override {
    opened.push_back(uri);
    return accepted.count(uri) != 0;
  }
  std::optional<std::string> answer;  // none: the shell gives no answer
  std::set<std::string> accepted;     // the URIs Windows opens; none, as under Wine
  std::vector<std::string> asked;
  std::vector<std::string> opened;    // every URI the window tried, in order
};

// The seams together, ready to hand to a form.
struct FakeUi {
  ScriptedMessageBoxes message_boxes;
  ScriptedFileDialogs file_dialogs;
  ScriptedModalForms modal_forms;
  FakeFileProbe files;
  RecordingApplication application;
  ui::FormServices services() { return {message_boxes, file_dialogs, application, modal_forms}; }
};

}  // namespace marbloom::testing
