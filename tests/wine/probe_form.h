// ProbeForm: a small form built on the UI model like the settings window (two pages, a group of
// radio buttons, check boxes with dependent fields, a default button per page, a timer, a
// report list, open-file dialogs, an icon), for testing the Win32 binding. Its handlers write
// what they saw into the caption of LabelLog, so that a test in another process can read it.
#pragma once

#include <string>

#include "platform/ui/controls.h"

namespace marbloom::testing {

class ProbeForm final : public ui::TForm {
 public:
  explicit ProbeForm(ui::FormServices services);

  // Appends one event to the log ("event event ...").
  void Log(const UiText& event);
  const UiText& log() const { return LabelLog.Caption(); }

  ui::TListView ListRows{this, "ListRows", 1};
  ui::TButton ButtonOK{this, "ButtonOK", 2};
  ui::TTimer Timer1{this, "Timer1", 3};
  ui::TPageControl PageControl1{this, "PageControl1", 4};
  ui::TTabSheet TabSheet1{&PageControl1, "TabSheet1", 5};
  ui::TTabSheet TabSheet2{&PageControl1, "TabSheet2", 6};
  ui::TComboBox ComboBoxJarFile{&TabSheet1, "ComboBoxJarFile", 7};
  ui::TLabel Label3{&TabSheet1, "Label3", 8};
  ui::TEdit EditClassName{&TabSheet1, "EditClassName", 9};
  ui::TCheckBox CheckBoxUsePackage{&TabSheet1, "CheckBoxUsePackage", 10};
  ui::TEdit EditPackageName{&TabSheet1, "EditPackageName", 11};
  ui::TButton ButtonSetConfig{&TabSheet1, "ButtonSetConfig", 12};
  ui::TButton ButtonReject{&TabSheet1, "ButtonReject", 13};
  ui::TButton ButtonAsk{&TabSheet1, "ButtonAsk", 14};
  ui::TGroupBox GroupBoxJDK{&TabSheet2, "GroupBoxJDK", 15};
  ui::TRadioButton RB_JDK11{&GroupBoxJDK, "RB_JDK11", 16};
  ui::TRadioButton RB_JDK12{&GroupBoxJDK, "RB_JDK12", 17};
  ui::TLabel LabelJDK12{&GroupBoxJDK, "LabelJDK12", 18};
  ui::TEdit EditWhereJavaw{&GroupBoxJDK, "EditWhereJavaw", 19};
  ui::TButton ButtonRefJavaw{&GroupBoxJDK, "ButtonRefJavaw", 20};
  ui::TCheckBox CheckBoxRelation{&TabSheet2, "CheckBoxRelation", 21};
  ui::TButton ButtonRefClasspath{&TabSheet2, "ButtonRefClasspath", 22};
  ui::TButton ButtonFill{&TabSheet2, "ButtonFill", 23};
  ui::TButton ButtonFail{&TabSheet2, "ButtonFail", 24};
  ui::TImage Image1{this, "Image1", 25, 1};
  ui::TBevel Bevel1{&TabSheet1, "Bevel1", 26};
  ui::TButton ButtonCancel{this, "ButtonCancel", 27};
  ui::TLabel LabelLog{this, "LabelLog", 28};
  ui::TOpenDialog OpenJavaw{this, "OpenJavaw", 29};
  ui::TOpenDialog OpenClasspath{this, "OpenClasspath", 30};

  // Rows ButtonFill puts into ListRows.
  static constexpr int kFillRows = 1000;

 private:
  void Lay();
  void Wire();
};

// Bytes as two-digit hex numbers separated by blanks ("83 65").
std::string HexBytes(const std::string& bytes);

}  // namespace marbloom::testing
