// Reads the icon group directory (RT_GROUP_ICON) to find the image of the wanted size and depth,
// then builds an icon from that RT_ICON resource.
#include "platform/win32/ui/icon_image.h"

#include <algorithm>

namespace marbloom::win32 {
namespace {

#pragma pack(push, 2)
// One entry of an icon group directory in a resource (as documented for RT_GROUP_ICON).
struct GroupIconEntry {
  BYTE width;
  BYTE height;
  BYTE color_count;
  BYTE reserved;
  WORD planes;
  WORD bit_count;
  DWORD bytes_in_resource;
  WORD id;
};
struct GroupIconHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
#pragma pack(pop)

const void* LockedResource(HINSTANCE instance, LPCWSTR name, LPCWSTR type, DWORD* size) {
  HRSRC found = ::FindResourceW(instance, name, type);
  if (!found) return nullptr;
  HGLOBAL loaded = ::LoadResource(instance, found);
  if (!loaded) return nullptr;
  *size = ::SizeofResource(instance, found);
  return ::LockResource(loaded);
}

}  // namespace

UniqueIcon LoadIconImage(HINSTANCE instance, int resource, int size, int bits_per_pixel) {
  DWORD group_size = 0;
  const auto* group = static_cast<const BYTE*>(
      LockedResource(instance, MAKEINTRESOURCEW(resource), RT_GROUP_ICON, &group_size));
  if (group && group_size >= sizeof(GroupIconHeader)) {
    const auto* header = reinterpret_cast<const GroupIconHeader*>(group);
    const size_t count = std::min<size_t>(
        header->count, (group_size - sizeof(GroupIconHeader)) / sizeof(GroupIconEntry));
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(group + sizeof(GroupIconHeader));
    for (size_t i = 0; i < count; ++i) {
      const GroupIconEntry& entry = entries[i];
      // A width or height of 0 stands for 256.
      if (entry.width != size || entry.height != size || entry.bit_count != bits_per_pixel) {
        continue;
      }
      DWORD image_size = 0;
      const void* image =
          LockedResource(instance, MAKEINTRESOURCEW(entry.id), RT_ICON, &image_size);
      if (!image) break;
      UniqueIcon icon(::CreateIconFromResourceEx(static_cast<BYTE*>(const_cast<void*>(image)),
                                                 image_size, TRUE, 0x00030000, size, size,
                                                 LR_DEFAULTCOLOR));
      if (icon) return icon;
      break;
    }
  }
  return UniqueIcon(static_cast<HICON>(
      ::LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

}  // namespace marbloom::win32
