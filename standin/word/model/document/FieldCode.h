#pragma once
// Reading a field's code as the application reads it: its words (a quoted
// argument is one word), and for a link field the file it takes its content
// from.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/word/model/document/Items.h"

namespace k58627::standin::word {

// The words of a field code, blanks between them dropped; a quoted argument is
// one word without its quotes ("" gives an empty word).
std::vector<std::string> fieldCodeWords(std::string_view code);

// Where a link field takes its content from, read from its code: the file
// argument of a LINK field (" LINK Excel.Sheet.8 "/home/ana/Bureau.xls" "" \a "),
// or of an EMBED field that names a file. The path is taken as written, with the
// doubled separators that codes carry undone where the separator is a backslash.
// Nothing for other fields, or when the code names no file.
std::optional<LinkSource> linkSourceOfCode(std::string_view code);

// The field's own link source when it has one, else the one its code names.
std::optional<LinkSource> linkSourceOf(const Field& field);

// Where a HYPERLINK field points: its first argument (an outside address or
// file) and the argument of its \l switch (a place in a document).
struct HyperlinkTarget {
  std::string address;
  std::string subAddress;
};
// The target of a HYPERLINK field's code; nothing for other fields.
std::optional<HyperlinkTarget> hyperlinkTargetOfCode(std::string_view code);
// The code of a HYPERLINK field to that target: ` HYPERLINK "address" \l "place" `,
// each part left out when empty.
std::string hyperlinkFieldCode(const std::string& address, const std::string& subAddress);

}  // namespace k58627::standin::word
