// The C++ run-time's fatal paths, without the machinery that makes them verbose.
//
// Every exception the program raises on purpose derives from Exception and is caught and shown
// long before it could escape. What the standard library throws on its own is either a bug of
// the program (an index out of range) or memory running out, and none of it is caught: it ends
// in std::terminate either way. libstdc++'s own helpers for those throws build std::logic_error
// and friends, which bring copy-on-write strings and a formatter with them, and its verbose
// terminate handler brings the C++ demangler, to print to a console the program does not have.
// Together that is about 120 KB in a program that is started every time a JAR is opened. These
// replacements end the same way, without it: a bug aborts at once, a failed allocation still
// throws std::bad_alloc (a string or list too long to allocate counts as one).
#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace std {
[[noreturn]] void __throw_bad_alloc() { throw bad_alloc(); }
[[noreturn]] void __throw_bad_array_new_length() { throw bad_alloc(); }
[[noreturn]] void __throw_length_error(const char*) { throw bad_alloc(); }
[[noreturn]] void __throw_bad_cast() { throw bad_cast(); }
[[noreturn]] void __throw_bad_typeid() { throw bad_typeid(); }
[[noreturn]] void __throw_bad_exception() { throw bad_exception(); }
[[noreturn]] void __throw_logic_error(const char*) { abort(); }
[[noreturn]] void __throw_domain_error(const char*) { abort(); }
[[noreturn]] void __throw_invalid_argument(const char*) { abort(); }
[[noreturn]] void __throw_out_of_range(const char*) { abort(); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { abort(); }
[[noreturn]] void __throw_runtime_error(const char*) { abort(); }
[[noreturn]] void __throw_range_error(const char*) { abort(); }
[[noreturn]] void __throw_overflow_error(const char*) { abort(); }
[[noreturn]] void __throw_underflow_error(const char*) { abort(); }
}  // namespace std
