// The environment page's word on what opens JAR files now, and the way to Windows's Default apps
// page, where the user makes Marbloom the default (the program may not: Windows protects the
// user's choice).
#include <string>

#include "association/default_app.h"
#include "window/Unit1.h"

namespace marbloom {

association::JarOpener TForm1::UpdateDefaultAppStatus() {
  const association::JarOpener opener =
      association::WhatOpensJarFiles(environment_.registry, environment_.code_page, environment_.default_apps);
  const char* text = "現在、JARファイルを\n開くアプリはありません";
  if (opener == association::JarOpener::kThisProgram) text = "現在、JARファイルは\nMarbloomで開かれます";
  if (opener == association::JarOpener::kAnotherProgram) text = "現在、JARファイルは\n別のアプリで開かれます";
  LabelDefaultApp.SetCaption(UiText::Fixed(text));
  return opener;
}

// The program's own page needs Windows 11 (from 21H2 and 22H2 with the update of April 2023);
// an older Windows refuses it and gets Default apps itself, where the program is listed.
void TForm1::OpenDefaultAppsPage() {
  DefaultApps& shell = environment_.default_apps;
  const std::string page = association::DefaultAppsPage(environment_.registry);
  if (shell.OpenSettingsPage(page)) return;
  if (page != association::kDefaultAppsPage && shell.OpenSettingsPage(association::kDefaultAppsPage)) return;
  ShowMessageBox(UiText::Fixed("Windows の設定を開けませんでした。\n"
                               "スタート → 設定 → アプリ → 既定のアプリ を開き、Marbloom を選んで、"
                               "「.jar」の既定のアプリを Marbloom にしてください。"),
                 UiText::Fixed("Marbloom"), ui::kMbOk | ui::kMbIconInformation);
}

void TForm1::ButtonDefaultAppsClick(ui::TObject*) { OpenDefaultAppsPage(); }

}  // namespace marbloom
