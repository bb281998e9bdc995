#include "player/KeptWork.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include "automation/AutomationError.h"
#include "automation/Call.h"
#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "player/ScriptError.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/io/DocumentFormat.h"

namespace fs = std::filesystem;

namespace k58627::player {

namespace {

bool isLockFile(const std::string& name) { return name.rfind(".~lock.", 0) == 0; }

// A file of the working folder (relative to root) into the kept folder: as
// it is, or, for the Ooxml form, as a package named for one when the stand-in
// reads it as a document. Returns the name written, relative to folder.
std::string keepFile(const fs::path& root, const std::string& relative, const fs::path& folder, KeptForm form) {
  const fs::path source = root / pathFromUtf8(relative);
  if (form == KeptForm::Ooxml) {
    try {
      auto read = standin::word::readDocumentFileInAnyFormat(utf8FromPath(source));
      const std::string name = keptName(relative, form);
      const fs::path target = folder / pathFromUtf8(name);
      fs::create_directories(target.parent_path());
      standin::word::writeDocumentFileAs(read.document, utf8FromPath(target), standin::word::DocumentFileFormat::Ooxml);
      return name;
    } catch (const standin::word::ModelError&) {
      // Not a document the stand-in reads (a workbook, a picture): copied as it is.
    }
  }
  const fs::path target = folder / pathFromUtf8(relative);
  fs::create_directories(target.parent_path());
  fs::copy_file(source, target, fs::copy_options::overwrite_existing);
  return relative;
}

// Where an open document's state goes: under its path in the working folder
// when its file is there, else under its name; never over another open document's.
std::string targetFor(const std::string& fullName, const std::string& name, const std::string& workFolder,
                      KeptForm form, std::set<std::string>& taken) {
  std::string relative = name;
  if (!workFolder.empty() && fullName.rfind(workFolder, 0) == 0) relative = fullName.substr(workFolder.size());
  if (fs::path(pathFromUtf8(relative)).extension().empty()) relative += ".doc";
  relative = keptName(relative, form);
  std::string candidate = relative;
  for (int n = 2; taken.count(lowerText(candidate)) > 0; ++n) {
    fs::path p = pathFromUtf8(relative);
    candidate = utf8FromPath(p.parent_path() / pathFromUtf8(utf8FromPath(p.stem()) + " (" + std::to_string(n) + ")" +
                                                            utf8FromPath(p.extension())));
  }
  taken.insert(lowerText(candidate));
  return candidate;
}

void keepFilesOnDisk(const std::string& workFolder, const fs::path& folder, KeptForm form, KeptWork& kept) {
  std::error_code ec;
  const fs::path root = pathFromUtf8(workFolder);
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string name = utf8FromPath(it->path().filename());
    if (it.depth() == 0 && it->is_directory() && isKeptFolderName(name)) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || isLockFile(name)) continue;
    const std::string relative = utf8FromPath(it->path().lexically_relative(root));
    try {
      const std::string written = keepFile(root, relative, folder, form);
      kept.files.push_back(written);
      kept.sources[written] = relative;
    } catch (const std::exception& e) {
      kept.problems.push_back(relative + ": " + e.what());
    }
  }
}

void keepOpenDocuments(Stage& stage, const DispatchPtr& word, const std::string& workFolder, const fs::path& folder,
                       KeptForm form, KeptWork& kept) {
  std::set<std::string> taken;
  int32_t count = 0;
  try {
    count = Auto(word).get("Documents").get("Count").toInt();
  } catch (const AutomationError& e) {
    kept.problems.push_back("the open documents cannot be listed: " + e.description());
    return;
  }
  for (int32_t i = 1; i <= count; ++i) {
    std::string label = "document " + std::to_string(i);
    try {
      Auto document = Auto(word).get("Documents").get("Item", i);
      label = document.get("Name").str();
      const std::string target = targetFor(document.get("FullName").str(), label, workFolder, form, taken);
      const fs::path path = folder / pathFromUtf8(target);
      fs::create_directories(path.parent_path());
      if (!stage.writeDocumentState(document.object(), utf8FromPath(path), form == KeptForm::Ooxml)) {
        kept.problems.push_back(label + ": its current state cannot be read here; its file is kept as saved");
        continue;
      }
      if (std::find(kept.files.begin(), kept.files.end(), target) == kept.files.end()) kept.files.push_back(target);
      const std::string fullName = document.get("FullName").str();
      kept.sources[target] =
          !workFolder.empty() && fullName.rfind(workFolder, 0) == 0 ? fullName.substr(workFolder.size()) : label;
    } catch (const AutomationError& e) {
      kept.problems.push_back(label + ": " + e.description());
    } catch (const ScriptError& e) {
      kept.problems.push_back(label + ": " + e.message());
    } catch (const std::exception& e) {
      kept.problems.push_back(label + ": " + e.what());
    }
  }
}

}  // namespace

bool isKeptFolderName(const std::string& name) { return name.rfind("kept-", 0) == 0; }

std::string keptName(const std::string& name, KeptForm form) {
  if (form == KeptForm::AsSaved) return name;
  fs::path p = pathFromUtf8(name);
  const std::string extension = lowerText(utf8FromPath(p.extension()));
  if (extension == ".docx" || extension == ".dotx") return name;
  const bool isTemplate = extension == ".dot" || extension == ".dotm";
  return utf8FromPath(p.replace_extension(isTemplate ? ".dotx" : ".docx"));
}

std::string newKeptFolder(const std::string& workFolder, int32_t question) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = workFolder + "kept-" + std::to_string(question) + "-" + stamp;
  std::string folder = base;
  std::error_code ec;
  for (int n = 2; fs::exists(pathFromUtf8(folder), ec); ++n) folder = base + "-" + std::to_string(n);
  return folder;
}

KeptWork keepWork(Stage& stage, const DispatchPtr& word, const std::string& workFolder, const std::string& folder,
                  KeptForm form) {
  KeptWork kept;
  kept.folder = folder;
  const fs::path root = pathFromUtf8(folder);
  std::error_code ec;
  fs::create_directories(root, ec);
  if (ec) {
    kept.problems.push_back("cannot make " + folder + ": " + ec.message());
    return kept;
  }
  if (!workFolder.empty()) keepFilesOnDisk(workFolder, root, form, kept);
  if (word) keepOpenDocuments(stage, word, workFolder, root, form, kept);
  return kept;
}

}  // namespace k58627::player
