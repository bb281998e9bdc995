#include "standin/word/WordErrors.h"

#include <utility>

namespace k58627::standin {

AutomationError wordError(int32_t number, std::string description) {
  return AutomationError(number, kWordSource, std::move(description));
}

AutomationError excelError(int32_t number, std::string description) {
  return AutomationError(number, kExcelSource, std::move(description));
}

namespace word {

AutomationError noSuchMember() {
  return wordError(errnum::NoSuchMember, "The requested member of the collection does not exist.");
}

AutomationError fileNotFound(const std::string& path) {
  return wordError(errnum::FileNotFound, "This file could not be found. (" + path + ")");
}

}  // namespace word

}  // namespace k58627::standin
