// CRC-32 half a byte at a time from a table of 16 words, and Adler-32 with its sums reduced once
// per block.
#include "platform/checksums.h"

namespace marbloom {

uint32_t Crc32(uint32_t crc, std::string_view data) {
  // The CRC of each value of four bits, for the reflected polynomial 0xEDB88320.
  static constexpr uint32_t kNibbleCrc[16] = {
      0x00000000, 0x1DB71064, 0x3B6E20C8, 0x26D930AC, 0x76DC4190, 0x6B6B51F4,
      0x4DB26158, 0x5005713C, 0xEDB88320, 0xF00F9344, 0xD6D6A3E8, 0xCB61B38C,
      0x9B64C2B0, 0x86D3D2D4, 0xA00AE278, 0xBDBDF21C,
  };
  crc = ~crc;
  for (const char c : data) {
    crc ^= static_cast<unsigned char>(c);
    crc = (crc >> 4) ^ kNibbleCrc[crc & 0x0F];
    crc = (crc >> 4) ^ kNibbleCrc[crc & 0x0F];
  }
  return ~crc;
}

uint32_t Adler32(uint32_t adler, std::string_view data) {
  constexpr uint32_t kModulus = 65521;  // the largest prime below 2^16
  // The most bytes whose sums cannot overflow 32 bits before they are reduced (zlib's NMAX).
  constexpr size_t kBlock = 5552;
  uint32_t a = adler & 0xFFFF;
  uint32_t b = adler >> 16;
  while (!data.empty()) {
    const size_t block = data.size() < kBlock ? data.size() : kBlock;
    for (const char c : data.substr(0, block)) {
      a += static_cast<unsigned char>(c);
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
    data.remove_prefix(block);
  }
  return b << 16 | a;
}

}  // namespace marbloom
