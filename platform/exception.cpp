// The exception family and the texts of the registry errors.
#include "platform/exception.h"

#include <utility>

namespace marbloom {

// The members are initialized in declaration order, message_ before raw_, so raw_ reads the
// moved-into member and not the moved-from parameter.
Exception::Exception(UiText message) : message_(std::move(message)), raw_(message_.RawBytes()) {}

namespace {

UiText RegistryMessage(ERegistryException::Kind kind, const std::string& name) {
  const char* tail = "";
  switch (kind) {
    case ERegistryException::Kind::kInvalidType: tail = "' のﾃﾞｰﾀ型が不正です"; break;
    case ERegistryException::Kind::kWriteFailed: tail = "' の設定に失敗しました"; break;
    case ERegistryException::Kind::kReadFailed: tail = "' の取得に失敗しました"; break;
  }
  // The name goes in as data between two fixed texts; for the name "JavaHome" and kWriteFailed the
  // result is 'JavaHome' followed by that kind's tail.
  return UiText::Fixed("'") + UiText::Data(name) + UiText::Fixed(tail);
}

}  // namespace

// The base, and with it the message, is built before name_ takes `name` by move, so
// RegistryMessage still sees the name.
ERegistryException::ERegistryException(Kind kind, std::string name, long error)
    : Exception(RegistryMessage(kind, name)), kind_(kind), name_(std::move(name)), error_(error) {}

UiText ErrorBoxText(const Exception& error) { return error.message() + UiText::Fixed("."); }

}  // namespace marbloom
