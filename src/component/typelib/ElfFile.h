#pragma once
// ElfFile: what a host needs from a library file without loading it: its
// sections by name and the names of the symbols it exports. Reads 64-bit
// little-endian ELF files, the kind this platform builds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace k58627 {

class ElfFile {
 public:
  // Reads the file. Failure: AutomationError 53 when the file is missing,
  // 321 ("Invalid file format") when it is no such ELF file or is truncated; the
  // description names the file and the problem.
  static ElfFile read(const std::string& path);

  const std::string& path() const { return path_; }
  // The bytes of the named section; nullopt when the file has none.
  std::optional<std::string> section(const std::string& name) const;
  // The names of the symbols of the dynamic symbol table that the file
  // defines (those it exports), in table order.
  std::vector<std::string> definedDynamicSymbols() const;

 private:
  struct Section {
    std::string name;
    uint32_t nameOffset = 0;  // in the section names' section
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t link = 0;
    uint64_t entrySize = 0;
  };

  ElfFile(std::string path, std::string bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {}
  void readSections();
  [[noreturn]] void fail(const std::string& problem) const;
  uint64_t word(uint64_t offset, unsigned width) const;  // little-endian, bounds-checked
  std::string_view contents(const Section& section) const;

  std::string path_;
  std::string bytes_;
  std::vector<Section> sections_;
};

}  // namespace k58627
