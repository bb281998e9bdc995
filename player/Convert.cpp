#include "player/Convert.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <stdexcept>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "player/ScriptError.h"
#include "player/TemporaryFolder.h"
#include "player/Translation.h"
#include "standin/word/model/ModelError.h"

namespace k58627::player {
namespace {

namespace fs = std::filesystem;
using standin::word::DocumentFileFormat;

bool isPackageExtension(const std::string& extension) {
  return extension == ".docx" || extension == ".docm" || extension == ".dotx" || extension == ".dotm";
}

bool isJsonExtension(const std::string& extension) {
  return extension == ".doc" || extension == ".dot" || extension == ".mht" || extension == ".json";
}

// Why a template under a document's name (or the reverse) is worth a note.
std::string templateNameNote(bool isTemplate, const std::string& extension, Language language) {
  if (language == Language::French)
    return std::string(isTemplate ? "un modèle" : "un document") + " sous un nom " + extension +
           " : les autres traitements de texte attendent " + (isTemplate ? ".dotx ou .dotm" : ".docx ou .docm");
  return std::string("a ") + (isTemplate ? "template" : "document") + " under a " + extension +
         " name: other word processors expect " + (isTemplate ? ".dotx or .dotm" : ".docx or .docm");
}

std::string extensionOf(const std::string& path) { return lowerText(utf8FromPath(pathFromUtf8(path).extension())); }

// Where the target format is not given, OUT's extension decides.
std::optional<DocumentFileFormat> targetFormat(const ConvertOptions& options) {
  if (options.to == "ooxml") return DocumentFileFormat::Ooxml;
  if (options.to == "json") return DocumentFileFormat::Json;
  const std::string extension = extensionOf(options.output);
  if (isPackageExtension(extension)) return DocumentFileFormat::Ooxml;
  if (isJsonExtension(extension)) return DocumentFileFormat::Json;
  return std::nullopt;
}

// Overwrites a password's characters before its memory goes.
void forget(std::string& secret) {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

}  // namespace

std::string readPasswordLine(const std::string& source) {
  std::string line;
  bool read = false;
  if (source == "-") {
    read = static_cast<bool>(std::getline(std::cin, line));
  } else {
    std::ifstream in(pathFromUtf8(source), std::ios::binary);
    read = in && static_cast<bool>(std::getline(in, line));
  }
  if (!read) throw standin::word::ModelError(source + ": the password file cannot be read or holds no line");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::vector<std::string> convertDocumentFile(const std::string& input, const std::string& output,
                                             DocumentFileFormat format, standin::word::OpenPassword password,
                                             standin::word::OpenPassword outputPassword, Language language) {
  standin::word::DocumentRead read = standin::word::readDocumentFileInAnyFormat(input, password);
  if (outputPassword) read.document.setPassword(*outputPassword);
  const std::string extension = extensionOf(output);
  standin::word::OoxmlWriteOptions options{extension == ".docm" || extension == ".dotm"};
  std::vector<std::string> notes = std::move(read.notes);
  if (format == DocumentFileFormat::Ooxml) {
    const bool isTemplate = read.document.properties().kind == standin::word::DocumentKind::Template;
    if (isPackageExtension(extension) && isTemplate != (extension == ".dotx" || extension == ".dotm")) {
      notes.push_back(templateNameNote(isTemplate, extension, language));
    }
  }
  standin::word::writeDocumentFileAs(read.document, output, format, options, &notes);
  return notes;
}

int runConvert(const ConvertOptions& options, std::ostream& out, std::ostream& err) {
  const auto format = targetFormat(options);
  if (!format) {
    err << "k58627 convert: " << escapedControls(options.output)
        << in(options.language, " : le format visé ne se déduit pas de l'extension ; donnez --to ooxml ou --to json\n",
              ": the target format does not follow from the extension; give --to ooxml or --to json\n");
    return 2;
  }
  if (options.passwordFile == "-" && options.outputPasswordFile == "-") {
    err << "k58627 convert: "
        << in(options.language, "un seul mot de passe peut venir de l'entrée standard\n",
              "only one password can come from standard input\n");
    return 2;
  }
  std::optional<std::string> password;
  std::optional<std::string> outputPassword;
  try {
    if (!options.passwordFile.empty()) password = readPasswordLine(options.passwordFile);
    if (!options.outputPasswordFile.empty()) outputPassword = readPasswordLine(options.outputPasswordFile);
  } catch (const standin::word::ModelError& error) {
    err << "k58627 convert: " << escapedControls(failureText(error.what(), options.language)) << "\n";
    return 2;
  }
  try {
    const auto notes = convertDocumentFile(
        options.input, options.output, *format, password ? standin::word::OpenPassword(*password) : std::nullopt,
        outputPassword ? standin::word::OpenPassword(*outputPassword) : std::nullopt, options.language);
    if (password) forget(*password);
    if (outputPassword) forget(*outputPassword);
    for (const auto& note : notes) out << options.output << in(options.language, " : ", ": ") << note << "\n";
  } catch (const standin::word::DocumentFileError& error) {
    if (password) forget(*password);
    if (outputPassword) forget(*outputPassword);
    err << "k58627 convert: " << escapedControls(error.what()) << "\n";
    return 2;
  } catch (const standin::word::ModelError& error) {
    if (password) forget(*password);
    if (outputPassword) forget(*outputPassword);
    err << "k58627 convert: " << escapedControls(options.input + ": " + error.what()) << "\n";
    return 2;
  }
  return 0;
}

PackagedCourse::PackagedCourse(const std::string& courseFolder) {
  folder_ = makeTemporaryFolder("k58627-course");
  try {
    for (const auto& entry : fs::directory_iterator(pathFromUtf8(courseFolder))) {
      if (!entry.is_regular_file()) continue;
      const std::string source = utf8FromPath(entry.path());
      const std::string target = utf8FromPath(pathFromUtf8(folder_) / entry.path().filename());
      const std::string extension = extensionOf(source);
      if (extension == ".doc" || extension == ".dot") {
        convertDocumentFile(source, target, DocumentFileFormat::Ooxml);
      } else {
        fs::copy_file(entry.path(), pathFromUtf8(target));
      }
    }
  } catch (...) {
    removeFolderTree(folder_);
    throw;
  }
}

PackagedCourse::~PackagedCourse() { removeFolderTree(folder_); }

}  // namespace k58627::player
