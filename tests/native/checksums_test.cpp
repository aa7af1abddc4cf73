// The program's CRC-32 and Adler-32 against zlib's: known values, every length around the
// places where the loops change step (Adler-32's reduction every 5,552 bytes), random data split
// at random points and continued, and the bytes above 0x7F that a signed char would get wrong.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/checksums.h"

namespace marbloom {
namespace {

uint32_t ZlibCrc32(uint32_t crc, std::string_view data) {
  return static_cast<uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

uint32_t ZlibAdler32(uint32_t adler, std::string_view data) {
  return static_cast<uint32_t>(
      adler32(adler, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string RandomBytes(std::mt19937& random, size_t size) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  return bytes;
}

TEST(ChecksumsTest, KnownValues) {
  struct Case {
    std::string_view data;
    uint32_t crc32;
    uint32_t adler32;
  };
  const Case cases[] = {
      {"", 0x00000000, 0x00000001},
      {"a", 0xE8B7BE43, 0x00620062},
      {"123456789", 0xCBF43926, 0x091E01DE},
      {"Wikipedia", 0xADAAC02E, 0x11E60398},
      {std::string_view("\xFF\xFF\xFF\xFF", 4), 0xFFFFFFFF, 0x09FA03FD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.data)));
    EXPECT_EQ(Crc32(kCrc32Start, c.data), c.crc32);
    EXPECT_EQ(Adler32(kAdler32Start, c.data), c.adler32);
    EXPECT_EQ(ZlibCrc32(kCrc32Start, c.data), c.crc32);
    EXPECT_EQ(ZlibAdler32(kAdler32Start, c.data), c.adler32);
  }
}

TEST(ChecksumsTest, AgreeWithZlibOnRandomDataOfEveryShape) {
  std::mt19937 random(20260101);
  // All 0xFF bytes drive Adler-32's sums fastest towards an overflow.
  const std::string all_ones(3 * 5552 + 17, '\xFF');
  const size_t sizes[] = {1, 2, 3, 15, 16, 17, 255, 256, 5551, 5552, 5553, 2 * 5552, 65536 + 7};
  for (const size_t size : sizes) {
    SCOPED_TRACE(size);
    const std::string data = RandomBytes(random, size);
    EXPECT_EQ(Crc32(kCrc32Start, data), ZlibCrc32(kCrc32Start, data));
    EXPECT_EQ(Adler32(kAdler32Start, data), ZlibAdler32(kAdler32Start, data));
    const std::string_view ones(all_ones.data(), std::min(size, all_ones.size()));
    EXPECT_EQ(Crc32(kCrc32Start, ones), ZlibCrc32(kCrc32Start, ones));
    EXPECT_EQ(Adler32(kAdler32Start, ones), ZlibAdler32(kAdler32Start, ones));
  }
  EXPECT_EQ(Adler32(kAdler32Start, all_ones), ZlibAdler32(kAdler32Start, all_ones));
}

// A checksum continued over the pieces of a text is the checksum of the whole, also from a
// value that is not the start (as zlib's callers continue one).
TEST(ChecksumsTest, ContinueAcrossPiecesAsZlibDoes) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    const std::string data = RandomBytes(random, std::uniform_int_distribution<size_t>(0, 20000)(random));
    const size_t cut = std::uniform_int_distribution<size_t>(0, data.size())(random);
    const std::string_view head = std::string_view(data).substr(0, cut);
    const std::string_view tail = std::string_view(data).substr(cut);
    EXPECT_EQ(Crc32(Crc32(kCrc32Start, head), tail), ZlibCrc32(kCrc32Start, data));
    EXPECT_EQ(Adler32(Adler32(kAdler32Start, head), tail), ZlibAdler32(kAdler32Start, data));
    const uint32_t from = static_cast<uint32_t>(random());
    const uint32_t adler_from = (from >> 16) % 65521 << 16 | (from & 0xFFFF) % 65521;
    EXPECT_EQ(Crc32(from, tail), ZlibCrc32(from, tail));
    EXPECT_EQ(Adler32(adler_from, tail), ZlibAdler32(adler_from, tail));
  }
}

}  // namespace
}  // namespace marbloom
