// Parts of a package the stand-in does not model (a macro project, custom
// XML, images, embedded files, headers and notes, formatting): they are not
// kept, and each is named in the read's notes so that nothing goes silently.
#include <map>

#include "automation/Text.h"
#include "standin/word/model/ooxml/OoxmlParts.h"

namespace k58627::standin::word::ooxml {
namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// "word/_rels/header1.xml.rels" -> "word/header1.xml"; "" for any other part.
std::string sourceOfRelationships(const std::string& name) {
  const auto rels = name.rfind("_rels/");
  if (rels == std::string::npos || name.size() < 5 || name.compare(name.size() - 5, 5, ".rels") != 0) return {};
  return name.substr(0, rels) + name.substr(rels + 6, name.size() - rels - 6 - 5);
}

// What is lost with the part, as a note, or "" for a part of formatting or properties.
std::string lossOf(const std::string& name, const std::string& type) {
  const std::string lowered = lowerText(name);
  if (contains(type, "vbaProject") || contains(type, "vbaData") || contains(lowered, "vbaproject.bin")) {
    return "the macro project part " + name + " was not kept: the stand-in has no macros";
  }
  if (lowered.rfind("customxml/", 0) == 0) return "the custom XML part " + name + " was not kept";
  if (type.rfind("image/", 0) == 0 || contains(lowered, "/media/")) {
    return "the image " + name + " was not kept: a picture is read as an object without its content";
  }
  if (contains(lowered, "/embeddings/")) {
    return "the embedded file " + name + " was not kept: an embedded object is read without its content";
  }
  for (const char* story : {"header", "footer", "footnotes", "endnotes", "comments"}) {
    if (contains(type, std::string("wordprocessingml.") + story + "+xml")) {
      return "the " + std::string(story) + " part " + name + " was not kept: only the main story is read";
    }
  }
  return {};
}

}  // namespace

void noteUnmodelledParts(const ZipPackageReader& zip, const std::set<std::string>& readParts,
                         const pugi::xml_document& types, std::vector<std::string>& notes) {
  std::set<std::string> unread;  // lowered names
  std::vector<std::string> names;
  for (const auto& name : zip.names()) {
    if (name.empty() || name.back() == '/' || readParts.count(lowerText(name))) continue;
    unread.insert(lowerText(name));
    names.push_back(name);
  }
  std::vector<std::string> others;
  for (const auto& name : names) {
    // The relationships of a part not kept go with it.
    if (const std::string source = sourceOfRelationships(name); !source.empty() && unread.count(lowerText(source))) {
      continue;
    }
    const std::string loss = lossOf(name, contentTypeOf(types, name));
    if (loss.empty()) {
      others.push_back(name);
    } else {
      notes.push_back(loss);
    }
  }
  if (others.empty()) return;
  std::string list;
  for (const auto& name : others) list += (list.empty() ? "" : ", ") + name;
  notes.push_back(std::to_string(others.size()) +
                  " part(s) of formatting and properties, which the stand-in does not model, were not kept: " + list);
}

}  // namespace k58627::standin::word::ooxml
