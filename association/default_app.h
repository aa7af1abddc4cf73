// Which program Windows opens JAR files with for this user, and where in Windows's settings the
// user changes it.
//
// Since Windows 8 the user's own choice of default app wins over HKEY_CLASSES_ROOT, and only
// Windows may set it. The shell's own answer (DefaultApps::CurrentDefault) is the one to trust;
// the user's choice keys are read as well, because a shell may ignore them (Wine's does), and
// recent Windows 11 builds keep the choice in UserChoiceLatest (an older UserChoice beside it is
// stale, and ignored). Without an answer from the shell,
// HKEY_CLASSES_ROOT as Windows reads it (per-user half first) decides.
#pragma once

#include <string>

#include "platform/code_page.h"
#include "platform/default_apps.h"
#include "platform/registry.h"

namespace marbloom::association {

enum class JarOpener {
  kThisProgram,     // JAR files open with this program
  kAnotherProgram,  // another program is the default for JAR files
  kNoProgram,       // no program is set for JAR files
};

// Another program when the shell's answer or one of the user's choice keys (UserChoiceLatest's
// when it names one, else UserChoice) names a program other than this one (its ProgID or its application key, in any case); else this program when the
// shell, a choice or HKEY_CLASSES_ROOT names it; else none. Reads only; a value that cannot be
// read counts as missing.
JarOpener WhatOpensJarFiles(RegistryStore& store, const CodePage& code_page, DefaultApps& shell);

// The "ms-settings:" URI of Windows's Default apps page for the program: its own page, by the
// name it is registered under (per user or machine-wide, where it is registered), or the Default
// apps page itself when it is registered nowhere.
std::string DefaultAppsPage(RegistryStore& store);
// The Default apps page itself, for a Windows that does not take the program's own.
inline constexpr char kDefaultAppsPage[] = "ms-settings:defaultapps";

}  // namespace marbloom::association
