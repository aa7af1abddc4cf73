// The handler the C++ run-time calls when an exception escapes everything: end the program at
// once. It replaces libstdc++'s verbose handler, which prints the exception's demangled type
// name to a console the program does not have, and whose demangler would add some 70 KB to a
// program that is started every time a JAR is opened. Every exception the program raises on
// purpose is caught and shown long before this (the error box).
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
