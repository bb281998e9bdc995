#include "standin/word/model/document/FieldCode.h"

#include "automation/Text.h"

namespace k58627::standin::word {

namespace {

constexpr std::size_t kFileArgument = 2;  // keyword, class type, file

// A field code writes each backslash of a path twice where paths use them.
std::string undoubledSeparators(std::string path) {
  if (kPathSeparatorChar != '\\') return path;
  std::string single;
  for (std::size_t i = 0; i < path.size(); ++i) {
    single += path[i];
    if (path[i] == '\\' && i + 1 < path.size() && path[i + 1] == '\\') ++i;
  }
  return single;
}

}  // namespace

std::vector<std::string> fieldCodeWords(std::string_view code) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < code.size()) {
    if (code[i] == ' ') {
      ++i;
    } else if (code[i] == '"') {
      const std::size_t close = code.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? code.size() : close;
      words.emplace_back(code.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      const std::size_t blank = code.find(' ', i);
      const std::size_t end = blank == std::string_view::npos ? code.size() : blank;
      words.emplace_back(code.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

std::optional<LinkSource> linkSourceOfCode(std::string_view code) {
  const std::vector<std::string> words = fieldCodeWords(code);
  if (words.size() <= kFileArgument || (words[0] != "LINK" && words[0] != "EMBED")) return std::nullopt;
  const std::string file = undoubledSeparators(words[kFileArgument]);
  if (file.empty() || file[0] == '\\') return std::nullopt;  // a switch, not a file
  const std::size_t separator = file.rfind(kPathSeparatorChar);
  if (separator == std::string::npos) return LinkSource{file, ""};
  return LinkSource{file.substr(separator + 1), file.substr(0, separator)};
}

std::optional<LinkSource> linkSourceOf(const Field& field) {
  return field.link ? field.link : linkSourceOfCode(field.code);
}

std::optional<HyperlinkTarget> hyperlinkTargetOfCode(std::string_view code) {
  const std::vector<std::string> words = fieldCodeWords(code);
  if (words.empty() || words[0] != "HYPERLINK") return std::nullopt;
  HyperlinkTarget target;
  bool addressSeen = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    const bool hasArgument = word == "\\l" || word == "\\o" || word == "\\t";  // place, screen tip, target frame
    if (hasArgument) {
      if (word == "\\l" && i + 1 < words.size()) target.subAddress = words[i + 1];
      ++i;
    } else if (!word.empty() && word[0] == '\\') {
      continue;  // a switch without argument
    } else if (!addressSeen) {
      target.address = word;
      addressSeen = true;
    }
  }
  return target;
}

std::string hyperlinkFieldCode(const std::string& address, const std::string& subAddress) {
  std::string code = " HYPERLINK ";
  if (!address.empty()) code += "\"" + address + "\" ";
  if (!subAddress.empty()) code += "\\l \"" + subAddress + "\" ";
  return code;
}

}  // namespace k58627::standin::word
