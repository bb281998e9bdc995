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

// Bounds on what a package inflates to, which the writer keeps too, so that
// the stand-in reads back everything it writes: a part larger than
// kMaximumPartSize once inflated, or a package whose parts add up to more than
// kMaximumPackageSize, is refused by the reader and never written.
inline constexpr std::size_t kMaximumPartSize = 100u * 1024 * 1024;
inline constexpr std::size_t kMaximumPackageSize = 256u * 1024 * 1024;
// A guard on top of those: a part above kRatioCheckedAbove that states it
// inflates more than kMaximumInflateRatio times its stored size is refused
// before it is inflated. Deflate cannot go beyond 1032 times, so no
// legitimate writer's deflated part reaches it, while a bomb made with
// another method does.
inline constexpr std::size_t kMaximumInflateRatio = 1100;
inline constexpr std::size_t kRatioCheckedAbove = 16u * 1024 * 1024;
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
// larger than 100 MB once inflated"). Opening checks the package as a whole:
// its part names unique without regard to case (two readers could otherwise
// see two documents) and the sum of its parts' sizes.
class ZipPackageReader {
 public:
  // Opens the archive held in bytes, which must outlive the reader.
  explicit ZipPackageReader(std::string_view bytes);
  ~ZipPackageReader();
  ZipPackageReader(const ZipPackageReader&) = delete;
  ZipPackageReader& operator=(const ZipPackageReader&) = delete;

  // Part names ignore case, as packages do; a leading "/" is allowed.
  bool has(std::string_view partName) const;
  // The names of every entry, as the archive spells them.
  std::vector<std::string> names() const;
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
// 32 kB), with a fixed timestamp so that the same parts always give the same
// bytes. ModelError, before anything is written, when a part or the whole
// would be over the bounds the reader keeps.
std::string writeZipPackage(const std::vector<PackagePart>& parts);

}  // namespace k58627::standin::word
