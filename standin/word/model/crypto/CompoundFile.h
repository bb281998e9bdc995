#pragma once
// Compound files (OLE2 structured storage), the container of an encrypted
// package, read and written through libgsf. Linux only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k58627::standin::word {

// The first bytes of every compound file.
bool looksLikeCompoundFile(std::string_view content);

// The streams of a compound file held in memory. The constructor throws
// ModelError when content is not a well-formed compound file.
class CompoundFileReader {
 public:
  explicit CompoundFileReader(std::string_view content);
  ~CompoundFileReader();
  CompoundFileReader(const CompoundFileReader&) = delete;
  CompoundFileReader& operator=(const CompoundFileReader&) = delete;

  bool has(const std::string& path) const;
  // The bytes of the stream at path ("EncryptionInfo", or "storage/stream"),
  // nothing when there is none; ModelError when it cannot be read whole.
  std::optional<std::string> stream(const std::string& path) const;

 private:
  struct Handles;
  Handles* handles_;
  std::size_t contentSize_;
};

struct CompoundStream {
  std::string path;  // storages separated by '/'
  std::string bytes;
};

// A compound file of the given streams, in that order. Throws ModelError when
// libgsf fails.
std::string writeCompoundFile(const std::vector<CompoundStream>& streams);

}  // namespace k58627::standin::word
