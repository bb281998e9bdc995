#pragma once
// Converting documents between the stand-in's JSON format and OOXML packages:
//   k58627 convert IN OUT [--to ooxml|json] [--password-file FILE] [--output-password-file FILE]
// Passwords never come on the command line: each is the first line of a file,
// or of standard input for "-".
// and the course's documents and templates delivered as packages
// (--course-format ooxml).

#include <iosfwd>
#include <string>
#include <vector>

#include "player/HostMessages.h"
#include "standin/word/model/io/DocumentFormat.h"

namespace k58627::player {

struct ConvertOptions {
  std::string input;
  std::string output;
  std::string to;  // "ooxml", "json", or "" for OUT's extension
  // Where IN's password to open comes from ("" for none; "-" standard input).
  // OUT keeps the document's password, unless outputPasswordFile gives
  // another (an empty line: none).
  std::string passwordFile;
  std::string outputPasswordFile;
  Language language = Language::French;  // of the player's own lines
};

// The first line of the file at source ("-": standard input), without its line
// end. Throws ModelError naming source when it cannot be read or holds no line.
std::string readPasswordLine(const std::string& source);

// Reads IN in whichever format it is and writes OUT in the target format,
// printing one line on out for each thing the target holds only in the
// stand-in's own part or that the source had and the document has no place
// for. Exit status 0, or 2 (with a message on err) on bad input: an unreadable
// IN, a target that OUT's extension does not tell, a document the target
// cannot hold, a password file that cannot be read, a wrong or missing password.
int runConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err);

// Writes the document of file input to output in format; returns the notes.
// Throws DocumentFileError (reading or writing) or ModelError.
// password: IN's password to open; outputPassword: OUT's, when it changes;
// language: of the player's own notes.
std::vector<std::string> convertDocumentFile(const std::string& input, const std::string& output,
                                             standin::word::DocumentFileFormat format,
                                             standin::word::OpenPassword password = std::nullopt,
                                             standin::word::OpenPassword outputPassword = std::nullopt,
                                             Language language = Language::English);

// A copy of a course folder whose documents and templates (".doc", ".dot") are
// packages under their own names, in a fresh temporary folder removed with
// the object. Web pages and workbooks are copied as they are.
class PackagedCourse {
 public:
  explicit PackagedCourse(const std::string& courseFolder);
  ~PackagedCourse();
  PackagedCourse(const PackagedCourse&) = delete;
  PackagedCourse& operator=(const PackagedCourse&) = delete;
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace k58627::player
