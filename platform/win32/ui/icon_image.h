// Picking one image out of an icon resource of the program.
#pragma once

#include <windows.h>

#include "platform/win32/unique_handle.h"

namespace marbloom::win32 {

// The image of icon resource `resource` with this size and colour depth (bits per pixel), made
// into an icon of its own; falls back to what LoadImageW picks for the size when the resource
// has no such image. LoadImageW alone chooses by the screen's depth, so it would never pick the
// 16-colour image on a true-colour screen.
UniqueIcon LoadIconImage(HINSTANCE instance, int resource, int size, int bits_per_pixel);

}  // namespace marbloom::win32
