// The control IDs of the settings window's controls, for every program that drives the window
// from outside (the end-to-end tests, the concurrency test, the demo's driver). The binding gives
// each control the ID 1000 + its member position in TForm1 (window/Unit1.h), and in the dialog of
// a JAR's Java in TJavaForm (window/java_form.h); native tests hold these tables to the members.
#pragma once

namespace marbloom::automation {

// clang-format off
enum SettingsWindowControl : int {
  kListView = 1001, kButtonOK = 1002, kPageControl = 1005, kTabSheet1 = 1006, kTabSheet2 = 1007,
  kCombo = 1008, kLabel3 = 1009, kEditClassName = 1010, kLabel5 = 1011, kCheckUsePackage = 1012,
  kEditPackageName = 1013, kCheckOtherClasspath = 1014, kEditClasspath = 1015,
  kButtonRefClasspath = 1016, kCheckUseOption = 1017, kEditPath = 1018, kBevel1 = 1019,
  kButtonSetConfig = 1020, kButtonClearConfig = 1021, kCheckRelation = 1022, kButtonCancel = 1023,
  kButtonApp = 1024, kGroupBoxJdk = 1025, kLabelJdk11 = 1026, kEditWhereJrew = 1027,
  kButtonRefJrew = 1028, kButtonUninstall = 1031, kBevel2 = 1032, kImage1 = 1033,
  kLabelJdk12 = 1034, kEditWhereJavaw = 1035, kButtonRefJavaw = 1036, kRbJdk11 = 1037,
  kRbJdk12 = 1038, kCheckUseManifest = 1039, kButtonJava = 1040,
  kLabelJavaRuntime = 1041, kLabelDefaultApp = 1042, kButtonDefaultApps = 1043,
};

// The dialog of a JAR entry's Java (window/java_form.h), opened by kButtonJava.
enum JavaDialogControl : int {
  kCheckUseJavaOption = 1001, kEditJavaOption = 1002, kGroupBoxJava = 1003,
  kRbEnvironmentJava = 1004, kRbOwnJava = 1005, kComboJava = 1006, kButtonRefJava = 1007,
  kEditJavaPath = 1008, kButtonJavaOK = 1009, kButtonJavaCancel = 1010,
};
// clang-format on

}  // namespace marbloom::automation
