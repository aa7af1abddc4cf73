// The shell's answer to "which program opens .jar files", and opening Windows's Default apps
// settings.
#include "platform/win32/win32_default_apps.h"

#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <shellapi.h>
#include <shobjidl.h>

#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace marbloom::win32 {
namespace {

void ReleaseRegistration(IApplicationAssociationRegistration* registration) { registration->Release(); }
void FreeComText(LPWSTR text) { ::CoTaskMemFree(text); }
using UniqueRegistration = UniqueHandle<IApplicationAssociationRegistration*, ReleaseRegistration>;
using UniqueComText = UniqueHandle<LPWSTR, FreeComText>;

}  // namespace

Win32DefaultApps::~Win32DefaultApps() {
  if (com_joined_) ::CoUninitialize();
}

void Win32DefaultApps::StartCom() {
  if (com_tried_) return;
  com_tried_ = true;
  // S_FALSE (joined already) is a success that must be balanced too; RPC_E_CHANGED_MODE (a
  // multithreaded apartment) leaves COM usable and owes nothing.
  com_joined_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

// AL_EFFECTIVE asks for what the shell really uses, the user's choice of default app included;
// the answer is a ProgID or an application key. It fails when no program is set for the type.
std::optional<std::string> Win32DefaultApps::CurrentDefault(const std::string& extension) {
  StartCom();
  UniqueRegistration registration;
  if (FAILED(::CoCreateInstance(CLSID_ApplicationAssociationRegistration, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IApplicationAssociationRegistration,
                                reinterpret_cast<void**>(registration.put())))) {
    return std::nullopt;
  }
  UniqueComText association;
  if (FAILED(registration.get()->QueryCurrentDefault(WideFromAnsi(extension).c_str(), AT_FILEEXTENSION,
                                                     AL_EFFECTIVE, association.put())) ||
      !association) {
    return std::nullopt;
  }
  return AnsiFromWide(association.get());
}

// The documentation of ShellExecuteEx asks for COM first: what opens a URI may be a COM object.
// SEE_MASK_FLAG_NO_UI: a URI nothing opens is reported to the caller, which tells the user in
// its own words, rather than in a box of the shell's.
bool Win32DefaultApps::OpenSettingsPage(const std::string& uri) {
  StartCom();
  const std::wstring file = WideFromAnsi(uri);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ::ShellExecuteExW(&info) != FALSE;
}

}  // namespace marbloom::win32
