// UniqueHandle: one move-only owner per kind of Win32 handle, closed exactly once.
#pragma once

#include <windows.h>

#include <utility>

namespace marbloom::win32 {

template <typename Handle, auto Close, Handle Invalid = Handle{}>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Invalid; }
  // For out-parameters of the API: closes what is held and hands out the slot.
  Handle* put() {
    reset();
    return &handle_;
  }
  Handle release() { return std::exchange(handle_, Invalid); }
  void reset(Handle handle = Invalid) {
    if (handle_ != Invalid) Close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = Invalid;
};

inline void CloseKernelHandle(HANDLE handle) { ::CloseHandle(handle); }
inline void CloseRegistryKey(HKEY key) { ::RegCloseKey(key); }

using UniqueHkey = UniqueHandle<HKEY, CloseRegistryKey>;

// GUI objects (gdi32, user32; delay-loaded: nothing here runs unless a window is made).
inline void DeleteGdiObject(HGDIOBJ object) { ::DeleteObject(object); }
inline void DestroyIconHandle(HICON icon) { ::DestroyIcon(icon); }
inline void DestroyWindowHandle(HWND window) { ::DestroyWindow(window); }
using UniqueFont = UniqueHandle<HFONT, DeleteGdiObject>;
using UniqueBrush = UniqueHandle<HBRUSH, DeleteGdiObject>;
using UniqueIcon = UniqueHandle<HICON, DestroyIconHandle>;
using UniqueWindow = UniqueHandle<HWND, DestroyWindowHandle>;

// A window's device context with a font selected, for measuring text in that font: the font it
// had goes back and the context is released when this ends.
class WindowDcWithFont {
 public:
  WindowDcWithFont(HWND window, HFONT font)
      : window_(window), dc_(::GetDC(window)), previous_(::SelectObject(dc_, font)) {}
  ~WindowDcWithFont() {
    ::SelectObject(dc_, previous_);
    ::ReleaseDC(window_, dc_);
  }
  WindowDcWithFont(const WindowDcWithFont&) = delete;
  WindowDcWithFont& operator=(const WindowDcWithFont&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ previous_;
};

// Kernel objects (processes, threads, mutexes) use null for "none"; files use
// INVALID_HANDLE_VALUE, which is not a constant expression, so files have their own owner.
using UniqueKernelHandle = UniqueHandle<HANDLE, CloseKernelHandle>;

class UniqueFileHandle {
 public:
  explicit UniqueFileHandle(HANDLE handle) : handle_(handle) {}
  ~UniqueFileHandle() {
    if (valid()) ::CloseHandle(handle_);
  }
  UniqueFileHandle(const UniqueFileHandle&) = delete;
  UniqueFileHandle& operator=(const UniqueFileHandle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The two handles CreateProcess returns, owned together.
struct ProcessHandles {
  UniqueKernelHandle process;
  UniqueKernelHandle thread;
};

}  // namespace marbloom::win32
