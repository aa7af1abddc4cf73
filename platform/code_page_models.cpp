// Models of code pages 932 and 1252 for tests of the portable code on any host.
#include "platform/code_page_models.h"

#include <iconv.h>

#include <cerrno>

namespace marbloom {
namespace {

// Converts with the host's iconv, which knows both code pages; the Win32 binding uses
// WideCharToMultiByte instead.
std::string ConvertFromUtf8(const char* target, std::string_view utf8) {
  iconv_t cd = iconv_open(target, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
  std::string out;
  std::string input(utf8);
  char* in = input.data();
  size_t in_left = input.size();
  while (in_left > 0) {
    char buffer[64];
    char* out_ptr = buffer;
    size_t out_left = sizeof buffer;
    const size_t result = iconv(cd, &in, &in_left, &out_ptr, &out_left);
    out.append(buffer, static_cast<size_t>(out_ptr - buffer));
    if (result == static_cast<size_t>(-1) && errno != E2BIG) {
      // An unmappable or broken sequence: one "?" for the character, then go on.
      out.push_back('?');
      ++in;
      --in_left;
      while (in_left > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
        ++in;
        --in_left;
      }
    }
  }
  iconv_close(cd);
  return out;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

class Cp932 final : public CodePage {
 public:
  bool IsLeadByte(unsigned char byte) const override {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  }
  std::string Upper(std::string_view text) const override {
    std::string result(text);
    for (size_t i = 0; i < result.size(); ++i) {
      if (IsLeadByte(static_cast<unsigned char>(result[i])) && i + 1 < result.size()) {
        ++i;  // keep the double-byte character whole
        continue;
      }
      result[i] = UpperAscii(result[i]);
    }
    return result;
  }
  std::string FromUtf8(std::string_view utf8) const override {
    return ConvertFromUtf8("CP932", utf8);
  }
};

class Cp1252 final : public CodePage {
 public:
  bool IsLeadByte(unsigned char) const override { return false; }
  std::string Upper(std::string_view text) const override {
    std::string result(text);
    for (char& c : result) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 'a' && byte <= 'z') {
        c = UpperAscii(c);
      } else if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) {
        c = static_cast<char>(byte - 0x20);  // à..þ to À..Þ, but not the division sign
      } else if (byte == 0x9A || byte == 0x9C || byte == 0x9E) {
        c = static_cast<char>(byte - 0x10);  // š œ ž to Š Œ Ž
      } else if (byte == 0xFF) {
        c = static_cast<char>(0x9F);  // ÿ to Ÿ
      }
    }
    return result;
  }
  std::string FromUtf8(std::string_view utf8) const override {
    return ConvertFromUtf8("CP1252", utf8);
  }
};

}  // namespace

const CodePage& Cp932Model() {
  static const Cp932 model;
  return model;
}

const CodePage& Cp1252Model() {
  static const Cp1252 model;
  return model;
}

}  // namespace marbloom
