#include "standin/word/model/io/DocumentCache.h"

#include "standin/word/model/ModelError.h"
#include "standin/word/model/io/FileAccess.h"

namespace k58627::standin::word {

DocumentRead DocumentCache::read(const std::string& path, OpenPassword password) {
  std::string content;
  try {
    content = readWholeFile(path);
  } catch (const FileAccessError& error) {
    throw DocumentFileError(path, error.kind(), error.what());
  }
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->content == content) {
      entries_.splice(entries_.begin(), entries_, it);
      return entries_.front().read;
    }
  }
  DocumentRead read = parseDocumentInAnyFormat(content, path, password);
  if (read.encrypted) return read;
  entries_.push_front({std::move(content), read});
  if (entries_.size() > capacity_) entries_.pop_back();
  return read;
}

}  // namespace k58627::standin::word
