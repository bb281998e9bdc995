#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "component/typelib/ElfFile.h"

using namespace k58627;
using k58627::testing::libraryFile;

namespace {

const std::vector<std::string> kEntryPoints = {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                               "DllUnregisterServer"};

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// The symbol names `nm -D --defined-only` lists for the file.
std::vector<std::string> symbolToolExports(const std::string& file) {
  std::string command = "nm -D --defined-only '" + file + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {"<nm could not run>"};
  std::string output;
  char buffer[512];
  while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  if (pclose(pipe) != 0) return {"<nm failed: " + output + ">"};
  std::vector<std::string> names;
  std::istringstream lines(output);
  std::string address, type, name;
  while (lines >> address >> type >> name) names.push_back(name);
  return names;
}

}  // namespace

TEST(ComponentExports, TheDynamicSymbolTableHoldsTheFourEntryPointsAndNothingElse) {
  EXPECT_EQ(sorted(ElfFile::read(libraryFile()).definedDynamicSymbols()), kEntryPoints);
  EXPECT_EQ(sorted(symbolToolExports(libraryFile())), kEntryPoints);
}

TEST(ComponentExports, DynamicLoadingFindsTheEntryPointsButNoInnerSymbol) {
  void* handle = dlopen(libraryFile().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  for (const std::string& name : kEntryPoints) EXPECT_NE(dlsym(handle, name.c_str()), nullptr) << name;
  // The module's constructor, the library's own maker and the type library's bounds stay inside.
  for (const char* inner : {"_ZN6k586276ModuleC1Ev", "_ZN6k586279component10CreeModuleEv", "k58627_typelib_begin"}) {
    EXPECT_EQ(dlsym(handle, inner), nullptr) << inner;
  }
  dlclose(handle);
}
