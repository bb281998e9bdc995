#pragma once
// The zip container of an Office Open XML package, through libzip: reading the
// parts of a package held in memory, with limits that keep a hostile file from
// exhausting memory, and writing a package to bytes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace k58627::standin::word {

// A part larger than this once inflated is refused.
inline constexpr std::size_t kMaximumPartSize = 100u * 1024 * 1024;
// A part that inflates more than this many times its stored size is refused
// (a zip bomb), once it is larger than kRatioCheckedAbove.
inline constexpr std::size_t kMaximumInflateRatio = 200;
inline constexpr std::size_t kRatioCheckedAbove = 1024 * 1024;
// A package with more entries than this is refused.
inline constexpr std::size_t kMaximumEntries = 10000;

// True when bytes start as a zip archive does ("PK" and a local file header or
// an empty archive's end record).
inline bool looksLikeZip(std::string_view bytes) {
  return bytes.size() >= 4 && bytes.substr(0, 2) == "PK" &&
         ((bytes[2] == '\x03' && bytes[3] == '\x04') || (bytes[2] == '\x05' && bytes[3] == '\x06'));
}

// The parts of one package. Every failure throws ModelError with the problem
// in plain words ("this is not a zip archive", "the part word/document.xml is
// larger than 100 MB once inflated").
class ZipPackageReader {
 public:
  // Opens the archive held in bytes, which must outlive the reader.
  explicit ZipPackageReader(std::string_view bytes);
  ~ZipPackageReader();
  ZipPackageReader(const ZipPackageReader&) = delete;
  ZipPackageReader& operator=(const ZipPackageReader&) = delete;

  // Part names ignore case, as packages do; a leading "/" is allowed.
  bool has(std::string_view partName) const;
  // The inflated size the part's entry gives; ModelError when it is missing.
  std::size_t sizeOf(std::string_view partName) const;
  // The part's inflated bytes; ModelError when it is missing or over a limit.
  std::string read(std::string_view partName) const;
  // The same bytes given to consume piece by piece as they are inflated, so
  // that a large part is never held whole; the same errors, and the part's
  // CRC is checked once its last piece has been read.
  void readInPieces(std::string_view partName, const std::function<void(std::string_view)>& consume) const;

 private:
  struct Archive;
  struct OpenPart;
  OpenPart open(std::string_view partName) const;
  std::unique_ptr<Archive> archive_;
};

// One part to write: its name in the package and its bytes.
struct PackagePart {
  std::string name;
  std::string content;
};

// A zip archive holding parts in the order given, deflated (stored when under
// 32 kB), with a fixed timestamp so that the same parts always give the same bytes.
std::string writeZipPackage(const std::vector<PackagePart>& parts);

}  // namespace k58627::standin::word
