// The checksums of the zip format: CRC-32, with which a zip entry is checked, and Adler-32, the
// check of a zlib stream.
//
// Both reckon as zlib's crc32 and adler32 do, and continue from the checksum of the bytes before
// them: Crc32(Crc32(kCrc32Start, a), b) is the CRC-32 of a followed by b. A small table and a
// loop: what the program checks is a manifest of at most a few dozen KB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace marbloom {

inline constexpr uint32_t kCrc32Start = 0;
inline constexpr uint32_t kAdler32Start = 1;

// The CRC-32 (the polynomial of ISO 3309 and ITU-T V.42, reflected, as zip reckons it) of the
// bytes of `data`, continuing from `crc`.
uint32_t Crc32(uint32_t crc, std::string_view data);

// The Adler-32 (RFC 1950) of the bytes of `data`, continuing from `adler`.
uint32_t Adler32(uint32_t adler, std::string_view data);

}  // namespace marbloom
