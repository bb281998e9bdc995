// The add-ins loaded in the word processor.
#include "standin/word/ApplicationParts.h"

#include <algorithm>
#include <filesystem>

#include "automation/AutomationError.h"
#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "standin/desktop/Desktop.h"
#include "standin/word/Collections.h"
#include "standin/word/DocumentObject.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"

namespace k58627::standin::word {

std::shared_ptr<AddInObject> AddInsObject::addIn(const std::string& fullName) {
  auto found = objects_.find(fullName);
  if (found != objects_.end()) return found->second;
  auto made = std::make_shared<AddInObject>(session(), app().shared(), fullName);
  objects_.emplace(fullName, made);
  return made;
}

const MemberTable& AddInsObject::memberTable() {
  using T = AddInsObject;
  static const MemberTable table =
      Members<T>()
          .prop("Count", [](T& t, Params&) { return Variant(int32_t(t.app().addInFiles.size())); })
          .param("Item", {"Index"},
                 [](T& t, Params& p) {
                   const auto& files = t.app().addInFiles;
                   size_t i = memberIndex(p.required(0), files.size(), [&](size_t k) { return fileNameOf(files[k]); });
                   return Variant(t.addIn(files[i]));
                 })
          .method("Add", {"FileName", "Install"},
                  [](T& t, Params& p) {
                    WordApplication& app = t.app();
                    std::string path = app.desktop()->resolvePath(p.required(0).toString());
                    if (!std::filesystem::is_regular_file(pathFromUtf8(path))) throw fileNotFound(path);
                    auto& files = app.addInFiles;
                    bool present = false;
                    for (const auto& file : files) present = present || equalsIgnoringCase(file, path);
                    if (!present) files.push_back(path);
                    std::shared_ptr<AddInObject> addIn = t.addIn(path);
                    addIn->installed = p.get(1, true).toBool();
                    return Variant(addIn);
                  })
          .byDefault("Item")
          .build();
  return table;
}

AddInObject::AddInObject(std::shared_ptr<AppSession> session, std::weak_ptr<WordApplication> app, std::string fullName)
    : ApplicationPart(std::move(session), std::move(app)), fullName_(std::move(fullName)) {}

void AddInObject::checkUsable() const {
  const auto& files = app().addInFiles;
  if (std::find(files.begin(), files.end(), fullName_) == files.end()) {
    throw wordError(errnum::ObjectDeleted, "The object has been deleted.");
  }
}

const MemberTable& AddInObject::memberTable() {
  using T = AddInObject;
  static const MemberTable table =
      Members<T>()
          .prop("Name", [](T& t, Params&) { return Variant(fileNameOf(t.fullName_)); })
          .prop("Path", [](T& t, Params&) { return Variant(parentFolderOf(t.fullName_)); })
          .prop("FullName", [](T& t, Params&) { return Variant(t.fullName_); })
          .prop(
              "Installed", [](T& t, Params&) { return Variant(t.installed); },
              [](T& t, Params& p) { t.installed = p.value().toBool(); })
          .method("Delete", {},
                  [](T& t, Params&) {
                    auto& files = t.app().addInFiles;
                    files.erase(std::remove(files.begin(), files.end(), t.fullName_), files.end());
                    return Variant();
                  })
          .byDefault("Name")
          .build();
  return table;
}

}  // namespace k58627::standin::word
