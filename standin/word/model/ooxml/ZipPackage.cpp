#include "standin/word/model/ooxml/ZipPackage.h"

#include <zip.h>

#include <map>

#include "automation/Text.h"
#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {
namespace {

// 2000-01-01 00:00:00 UTC: written as every part's time, so that output is reproducible.
constexpr time_t kFixedTime = 946684800;
// Deflate level of written parts: XML compresses well even at a fast level.
constexpr zip_uint32_t kCompressionLevel = 1;
// Parts smaller than this are stored as they are: each deflated part costs zlib
// a fresh stream of about a quarter of a megabyte, set up and cleared, which
// takes longer than writing a few kilobytes more.
constexpr std::size_t kStoredBelow = 32 * 1024;

std::string libzipReason(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text ? text : "unknown zip error";
}

std::string megabytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

std::string normalName(std::string_view partName) {
  if (!partName.empty() && partName.front() == '/') partName.remove_prefix(1);
  return std::string(partName);
}

// The package as a whole, from its central directory: each part name once
// without regard to case, and the parts' sizes within the package's bound.
void checkPackage(zip_t* zip, zip_uint64_t entries) {
  std::map<std::string, std::string> seen;  // lowered name -> the name
  std::size_t total = 0;
  for (zip_uint64_t i = 0; i < entries; ++i) {
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat_index(zip, i, 0, &info) != 0 || !(info.valid & ZIP_STAT_NAME) || !(info.valid & ZIP_STAT_SIZE)) {
      throw ModelError("the package's entry " + std::to_string(i + 1) + " is damaged");
    }
    const std::string name = normalName(info.name);
    const auto [at, added] = seen.emplace(lowerText(name), name);
    if (!added) {
      throw ModelError("the package has two parts named \"" + at->second + "\" and \"" + name +
                       "\" (part names ignore case)");
    }
    if (info.size > kMaximumPackageSize - total) {
      throw ModelError("the package is larger than " + megabytes(kMaximumPackageSize) + " once inflated");
    }
    total += static_cast<std::size_t>(info.size);
  }
}

}  // namespace

struct ZipPackageReader::Archive {
  zip_t* zip = nullptr;
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

ZipPackageReader::ZipPackageReader(std::string_view bytes) : archive_(std::make_unique<Archive>()) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    const std::string reason = libzipReason(&error);
    zip_error_fini(&error);
    throw ModelError("the package cannot be read: " + reason);
  }
  // Without ZIP_CHECKCONS: that pass reads every local header again, and each
  // costs a time-zone lookup (mktime), more than the rest of a small package's
  // read. An entry that lies about its data is caught when its part is read:
  // the inflated size and the CRC are checked then.
  archive_->zip = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive_->zip) {
    zip_source_free(source);
    const std::string reason = libzipReason(&error);
    zip_error_fini(&error);
    throw ModelError("this is not a readable zip archive (" + reason + ")");
  }
  zip_error_fini(&error);
  const zip_int64_t entries = zip_get_num_entries(archive_->zip, 0);
  if (entries < 0 || static_cast<std::size_t>(entries) > kMaximumEntries) {
    throw ModelError("the package holds more than " + std::to_string(kMaximumEntries) + " entries");
  }
  checkPackage(archive_->zip, static_cast<zip_uint64_t>(entries));
}

ZipPackageReader::~ZipPackageReader() = default;

std::vector<std::string> ZipPackageReader::names() const {
  std::vector<std::string> result;
  const zip_int64_t entries = zip_get_num_entries(archive_->zip, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    if (const char* name = zip_get_name(archive_->zip, static_cast<zip_uint64_t>(i), 0)) result.emplace_back(name);
  }
  return result;
}

bool ZipPackageReader::has(std::string_view partName) const {
  return zip_name_locate(archive_->zip, normalName(partName).c_str(), ZIP_FL_NOCASE) >= 0;
}

// A part opened for reading, closed on destruction.
struct ZipPackageReader::OpenPart {
  std::string name;
  zip_file_t* file = nullptr;
  std::size_t size = 0;  // the inflated size its entry gives
  OpenPart(std::string partName, zip_file_t* opened, std::size_t stated)
      : name(std::move(partName)), file(opened), size(stated) {}
  OpenPart(OpenPart&& other) noexcept : name(std::move(other.name)), file(other.file), size(other.size) {
    other.file = nullptr;
  }
  OpenPart(const OpenPart&) = delete;
  OpenPart& operator=(const OpenPart&) = delete;
  OpenPart& operator=(OpenPart&&) = delete;
  ~OpenPart() {
    if (file) zip_fclose(file);
  }
};

namespace {

// The entry of a part, by name; ModelError when it is missing or damaged.
zip_stat_t entryOf(zip_t* zip, const std::string& name) {
  const zip_int64_t index = zip_name_locate(zip, name.c_str(), ZIP_FL_NOCASE);
  if (index < 0) throw ModelError("the package has no part " + name);
  zip_stat_t info;
  zip_stat_init(&info);
  if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE) ||
      !(info.valid & ZIP_STAT_COMP_SIZE)) {
    throw ModelError("the part " + name + " cannot be read: its entry is damaged");
  }
  return info;
}

}  // namespace

std::size_t ZipPackageReader::sizeOf(std::string_view partName) const {
  return static_cast<std::size_t>(entryOf(archive_->zip, normalName(partName)).size);
}

ZipPackageReader::OpenPart ZipPackageReader::open(std::string_view partName) const {
  std::string name = normalName(partName);
  const zip_stat_t info = entryOf(archive_->zip, name);
  if (info.size > kMaximumPartSize) {
    throw ModelError("the part " + name + " is larger than " + megabytes(kMaximumPartSize) + " once inflated");
  }
  if (info.size > kRatioCheckedAbove && info.size / std::max<zip_uint64_t>(info.comp_size, 1) > kMaximumInflateRatio) {
    throw ModelError("the part " + name + " states it inflates more than " + std::to_string(kMaximumInflateRatio) +
                     " times its stored size (a zip bomb)");
  }
  zip_file_t* file = zip_fopen_index(archive_->zip, info.index, 0);
  if (!file) {
    throw ModelError("the part " + name + " cannot be read: " + libzipReason(zip_get_error(archive_->zip)));
  }
  return OpenPart(std::move(name), file, static_cast<std::size_t>(info.size));
}

void ZipPackageReader::readInPieces(std::string_view partName,
                                    const std::function<void(std::string_view)>& consume) const {
  const OpenPart part = open(partName);
  // Pieces of 64 kB; reading on to the end, one byte past the stated size
  // shows an entry that inflates beyond it, and the end checks the CRC.
  std::string buffer(std::min<std::size_t>(part.size + 1, 64 * 1024), '\0');
  std::size_t total = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(part.file, buffer.data(), buffer.size());
    if (got < 0) {
      throw ModelError("the part " + part.name + " cannot be inflated: " + libzipReason(zip_file_get_error(part.file)));
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
    if (total > part.size) break;
    consume(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
  if (total != part.size) throw ModelError("the part " + part.name + " does not inflate to the size its entry gives");
}

// The text is sized once from the entry (bounded by kMaximumPartSize), so that
// a large part is not copied from buffer to buffer as it grows.
std::string ZipPackageReader::read(std::string_view partName) const {
  std::string content;
  content.reserve(std::min(sizeOf(partName), kMaximumPartSize));
  readInPieces(partName, [&content](std::string_view piece) { content.append(piece); });
  return content;
}

namespace {

// Owns a zip being written in memory and its source.
struct ZipWriting {
  zip_source_t* source = nullptr;
  zip_t* zip = nullptr;
  ~ZipWriting() {
    if (zip) zip_discard(zip);
    if (source) zip_source_free(source);
  }
};

[[noreturn]] void writeFailure(const std::string& what, zip_error_t* error) {
  throw ModelError("the package cannot be written: " + what + " (" + libzipReason(error) + ")");
}

std::string bytesOf(zip_source_t* source) {
  if (zip_source_open(source) < 0) writeFailure("reading it back", zip_source_error(source));
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t got = zip_source_read(source, buffer, sizeof buffer);
    if (got < 0) {
      zip_source_close(source);
      writeFailure("reading it back", zip_source_error(source));
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  zip_source_close(source);
  return bytes;
}

}  // namespace

namespace {

// The reader's bounds, kept before anything is written.
void checkBounds(const std::vector<PackagePart>& parts) {
  std::size_t total = 0;
  for (const auto& part : parts) {
    if (part.content.size() > kMaximumPartSize) {
      throw ModelError("the package cannot be written: its part " + part.name + " would be larger than " +
                       megabytes(kMaximumPartSize) + ", more than a package may hold");
    }
    total += part.content.size();
  }
  if (total > kMaximumPackageSize) {
    throw ModelError("the package cannot be written: its parts would be larger than " + megabytes(kMaximumPackageSize) +
                     " together, more than a package may hold");
  }
  if (parts.size() > kMaximumEntries) {
    throw ModelError("the package cannot be written: it would hold more than " + std::to_string(kMaximumEntries) +
                     " parts");
  }
}

}  // namespace

std::string writeZipPackage(const std::vector<PackagePart>& parts) {
  checkBounds(parts);
  ZipWriting writing;
  zip_error_t error;
  zip_error_init(&error);
  writing.source = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!writing.source) writeFailure("no buffer", &error);
  writing.zip = zip_open_from_source(writing.source, ZIP_TRUNCATE, &error);
  if (!writing.zip) writeFailure("no archive", &error);
  zip_error_fini(&error);
  zip_source_keep(writing.source);  // the archive's close releases it once; the bytes are read after
  for (const auto& part : parts) {
    zip_source_t* content = zip_source_buffer(writing.zip, part.content.data(), part.content.size(), 0);
    if (!content) writeFailure(part.name, zip_get_error(writing.zip));
    const zip_int64_t index = zip_file_add(writing.zip, part.name.c_str(), content, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(content);
      writeFailure(part.name, zip_get_error(writing.zip));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    const zip_int32_t method = part.content.size() < kStoredBelow ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(writing.zip, at, method, kCompressionLevel) != 0 ||
        zip_file_set_mtime(writing.zip, at, kFixedTime, 0) != 0) {
      writeFailure(part.name, zip_get_error(writing.zip));
    }
  }
  if (zip_close(writing.zip) != 0) writeFailure("closing", zip_get_error(writing.zip));
  writing.zip = nullptr;
  return bytesOf(writing.source);
}

}  // namespace k58627::standin::word
