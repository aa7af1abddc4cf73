// The exception family the program reports in its error box.
//
// Everything the program raises on purpose derives from Exception; the entry point and the
// window's message loop catch that family and show "<message>." under the caption "Marbloom"
// with the stop icon. The message is a UiText because it usually embeds data (a value name in
// the ANSI code page) in a fixed Japanese text.
#pragma once

#include <exception>
#include <string>

#include "platform/ui_text.h"

namespace marbloom {

class Exception : public std::exception {
 public:
  explicit Exception(UiText message);
  const UiText& message() const { return message_; }
  // std::exception's view: the raw bytes, for debuggers and test failure output only.
  const char* what() const noexcept override { return raw_.c_str(); }

 private:
  UiText message_;
  std::string raw_;
};

// Raised by the registry object (platform/registry.h). The three kinds carry the fixed
// messages the user sees; the value (or key) name stands in place of %s.
class ERegistryException : public Exception {
 public:
  enum class Kind {
    kInvalidType,  // "'%s' のﾃﾞｰﾀ型が不正です": a value read as text is of another type
    kWriteFailed,  // "'%s' の設定に失敗しました": the registry refused a write
    kReadFailed,   // "'%s' の取得に失敗しました": the data could not be fetched after sizing
  };
  // `error`: the registry's error code behind the failure, when there is one (0 otherwise).
  ERegistryException(Kind kind, std::string name, long error = 0);
  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  long error() const { return error_; }

 private:
  Kind kind_;
  std::string name_;
  long error_;
};

// The text of the program's error box for an exception: the message followed by ".".
UiText ErrorBoxText(const Exception& error);

}  // namespace marbloom
