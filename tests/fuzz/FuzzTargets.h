#pragma once
// The entry points shared by the libFuzzer targets and by the corpus replay
// test: each feeds one input to a reader and returns normally when the reader
// either accepts it or refuses it with its own documented error. Anything else
// (another exception, a broken round trip, a sanitizer report) is a fault.

#include <cstddef>
#include <cstdint>

namespace k58627::fuzz {

// The document file reader: parse, and for an accepted file check that what
// is written back reads again and writes the same.
int readDocumentInput(const uint8_t* data, size_t size);

// The OOXML package reader: parse (an input that is not a zip archive is taken
// as the XML of the main part, the settings, the stand-in's own part and the
// main part's relationships, separated by NUL bytes, wrapped in a package);
// the main part is read both whole and streamed, which must agree when both
// accept it; for an accepted package check that what is written back reads as
// the same document and writes the same bytes.
int readOoxmlInput(const uint8_t* data, size_t size);

// The workbook file reader, with the same round-trip check.
int readWorkbookInput(const uint8_t* data, size_t size);

// The player's session-script parser.
int parseSessionInput(const uint8_t* data, size_t size);

}  // namespace k58627::fuzz
