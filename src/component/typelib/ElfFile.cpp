#include "component/typelib/ElfFile.h"

#include <fstream>
#include <iterator>

#include "automation/AutomationError.h"
#include "component/typelib/TypeLibraryText.h"

namespace k58627 {

namespace {
constexpr uint32_t kSectionDynamicSymbols = 11;  // SHT_DYNSYM
constexpr uint16_t kUndefinedSection = 0;        // SHN_UNDEF
}  // namespace

ElfFile ElfFile::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AutomationError(errc::FileNotFound, "K58627", path + ": cannot be opened");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ElfFile file(path, std::move(bytes));
  file.readSections();
  return file;
}

void ElfFile::fail(const std::string& problem) const {
  throw AutomationError(kInvalidFileFormat, "K58627", path_ + ": " + problem);
}

uint64_t ElfFile::word(uint64_t offset, unsigned width) const {
  if (offset > bytes_.size() || width > bytes_.size() - offset) fail("truncated ELF file");
  uint64_t value = 0;
  for (unsigned i = 0; i < width; ++i) {
    value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[offset + i])) << (8 * i);
  }
  return value;
}

std::string_view ElfFile::contents(const Section& section) const {
  if (section.offset > bytes_.size() || section.size > bytes_.size() - section.offset) {
    fail("section " + section.name + " lies outside the file");
  }
  return std::string_view(bytes_).substr(section.offset, section.size);
}

void ElfFile::readSections() {
  if (bytes_.size() < 16 || bytes_.compare(0, 4,
                                           "\x7F"
                                           "ELF") != 0)
    fail("not an ELF file");
  if (bytes_[4] != 2 || bytes_[5] != 1) fail("not a 64-bit little-endian ELF file");
  // Header fields: section table offset, entry size, count, index of the names' section.
  const uint64_t tableOffset = word(0x28, 8);
  const uint64_t entrySize = word(0x3A, 2);
  const uint64_t count = word(0x3C, 2);
  const uint64_t namesIndex = word(0x3E, 2);
  if (count == 0) return;
  if (namesIndex >= count) fail("no section names");
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t at = tableOffset + i * entrySize;
    Section section;
    section.nameOffset = static_cast<uint32_t>(word(at, 4));
    section.type = static_cast<uint32_t>(word(at + 4, 4));
    section.offset = word(at + 0x18, 8);
    section.size = word(at + 0x20, 8);
    section.link = static_cast<uint32_t>(word(at + 0x28, 4));
    section.entrySize = word(at + 0x38, 8);
    sections_.push_back(std::move(section));
  }
  const std::string_view names = contents(sections_[namesIndex]);
  for (Section& section : sections_) {
    if (section.nameOffset >= names.size()) fail("section name outside the names' section");
    section.name =
        std::string(names.substr(section.nameOffset, names.find('\0', section.nameOffset) - section.nameOffset));
  }
}

std::optional<std::string> ElfFile::section(const std::string& name) const {
  for (const Section& s : sections_) {
    if (s.name == name) return std::string(contents(s));
  }
  return std::nullopt;
}

std::vector<std::string> ElfFile::definedDynamicSymbols() const {
  std::vector<std::string> names;
  for (const Section& table : sections_) {
    if (table.type != kSectionDynamicSymbols) continue;
    if (table.link >= sections_.size()) fail("dynamic symbols without their names");
    const std::string_view strings = contents(sections_[table.link]);
    const uint64_t entrySize = table.entrySize ? table.entrySize : 24;
    contents(table);  // bounds of the table itself
    for (uint64_t at = table.offset + entrySize; at + entrySize <= table.offset + table.size; at += entrySize) {
      // Symbol entry: name offset first, section index at 6.
      const uint64_t nameOffset = word(at, 4);
      const uint64_t sectionIndex = word(at + 6, 2);
      if (sectionIndex == kUndefinedSection) continue;
      if (nameOffset >= strings.size()) fail("symbol name outside its names' section");
      names.emplace_back(strings.substr(nameOffset, strings.find('\0', nameOffset) - nameOffset));
    }
  }
  return names;
}

}  // namespace k58627
