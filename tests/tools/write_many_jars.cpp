// write_many_jars.exe: replaces the program's settings in the registry with the long JAR list of
// tests/fixtures/many_jars.h, for the benchmarks' scripts.
//
//   write_many_jars.exe <count> <launcher path>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/win32/win32_registry.h"
#include "tests/fixtures/many_jars.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_many_jars <count> <launcher path>\n");
    return 2;
  }
  try {
    marbloom::win32::Win32Registry registry;
    marbloom::testing::WriteManyJars(registry, argv[2], std::atoi(argv[1]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "write_many_jars: %s\n", error.what());
    return 1;
  }
  return 0;
}
