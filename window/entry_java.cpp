// The Java of the entry on screen: which javaw.exe runs the JAR and with which JVM options. The
// registration page keeps it beside the entry fields and edits it in its own dialog
// (window/java_form.h); like the fields, it reaches the table only through リストに追加.
#include <string>
#include <utility>
#include <vector>

#include "platform/ansi_text.h"
#include "window/Unit1.h"
#include "window/java_runtimes.h"

namespace marbloom {

void TForm1::SetEntryJava(JarJava java) {
  FEntryJava = std::move(java);
  CBUseManifest.SetVisible(RB_JDK12.Checked() || !FEntryJava.path.empty());
  UpdateManifestControls();
}

// The runtimes are looked for when the dialog opens, not when the window does: the window's
// start does not wait for them, and a Java installed meanwhile is listed.
void TForm1::ButtonJavaClick(ui::TObject*) {
  const auto accepts_javaw = [this](const std::string& path) { return IsRuntimeExecutable(path, "JAVAW.EXE"); };
  std::vector<JavaRuntime> runtimes = FindJavaRuntimes(
      {environment_.registry, environment_.variables, environment_.file_reader, environment_.code_page, accepts_javaw});
  const std::string jar_name = environment_.code_page.Upper(Trim(ComboBoxJarFile.Text()));
  TJavaForm dialog(Services(),
                   {environment_.code_page,
                    [this](const std::string& path) {
                      return IsRuntimeExecutable(path, "JAVAW.EXE") || IsRuntimeExecutable(path, "JAVA.EXE");
                    },
                    (RB_JDK12.Checked() ? EditWhereJavaw : EditWhereJrew).Text(), std::move(runtimes), jar_name},
                   FEntryJava);
  if (dialog.ShowModal() == ui::mrOk) SetEntryJava(dialog.Result());
}

}  // namespace marbloom
