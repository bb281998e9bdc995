#pragma once
// DocumentCache: the documents last read, by the bytes of their files. Reading
// a file whose bytes are those of a document read before copies that document
// instead of parsing and validating it again (a working document is opened,
// closed unchanged and opened again several times a session). An encrypted
// package is never kept: each read deciphers it with the password given, so no
// later read skips the password's check.

#include <cstddef>
#include <list>
#include <string>

#include "standin/word/model/io/DocumentFormat.h"

namespace k58627::standin::word {

class DocumentCache {
 public:
  explicit DocumentCache(std::size_t capacity = 8) : capacity_(capacity) {}

  // As readDocumentFileInAnyFormat: the file's document and format, or
  // DocumentFileError. The file is read every time; only its parsing is saved.
  DocumentRead read(const std::string& path, OpenPassword password = std::nullopt);

 private:
  struct Entry {
    std::string content;
    DocumentRead read;
  };
  std::size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
};

}  // namespace k58627::standin::word
