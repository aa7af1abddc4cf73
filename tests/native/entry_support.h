// Helpers for the tests of editing and saving: typing an entry into the registration page as
// the user would, reading a table row, and a window whose 1.1 launcher is found so that saves
// go through.
#pragma once

#include <string>
#include <vector>

#include "tests/native/window_fixture.h"

namespace marbloom::testing {

inline constexpr char kJrew[] = "C:\\jdk\\bin\\jrew.exe";
inline constexpr char kJavaw[] = "C:\\jdk12\\bin\\javaw.exe";

// What the user types and ticks on the registration page.
struct Entry {
  std::string name = {};
  std::string class_name = {};
  bool package = true;
  std::string package_name = {};
  bool classpath = false;
  std::string classpath_text = {};
  bool option = false;
  std::string arguments = {};
  bool manifest = false;
};

// The boxes first, then the texts, as a user fills the page in; the JAR name comes first, so its
// change event finds the fields still to be filled.
inline void Enter(TForm1& form, const Entry& entry) {
  form.ComboBoxJarFile.UserEdit(entry.name);
  form.CheckBoxUsePackage.SetChecked(entry.package);
  form.CheckBoxOtherClasspath.SetChecked(entry.classpath);
  form.CheckBoxUseOption.SetChecked(entry.option);
  form.CBUseManifest.SetChecked(entry.manifest);
  form.EditClassName.UserEdit(entry.class_name);
  form.EditPackageName.UserEdit(entry.package_name);
  form.EditClasspath.UserEdit(entry.classpath_text);
  form.EditPath.UserEdit(entry.arguments);
}

// Caption then the eleven sub-items.
inline std::vector<std::string> Row(const TForm1& form, int index) {
  const ui::TListItem& item = form.JarListView.Item(index);
  std::vector<std::string> row = {item.caption};
  row.insert(row.end(), item.sub_items.begin(), item.sub_items.end());
  return row;
}

inline std::vector<std::string> Rows(const TForm1& form) {
  std::vector<std::string> captions;
  for (int i = 0; i < form.JarListView.ItemCount(); ++i) captions.push_back(form.JarListView.Item(i).caption);
  return captions;
}

// Set up before, with both launchers stored and present and runtime 1.1 chosen.
inline void Ready(WindowWorld& w) {
  w.SetUp();
  w.Own(settings::kJrewPath, kJrew);
  w.Own(settings::kJavawPath, kJavaw);
  w.Own(settings::kPermitJdk12, "0");
  w.File(kJrew);
  w.File(kJavaw);
}

// The world most tests of editing, saving and the association start from: Ready. Add entries
// and values, then Open.
struct ReadyWorld : WindowWorld {
  ReadyWorld() { Ready(*this); }
};

}  // namespace marbloom::testing
