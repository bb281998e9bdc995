// Reading the main part, whose children of w:body go to the body reader one
// by one: the shared XML reader builds each child of w:body as a small tree
// of its own, read and released, so that a read never holds the part's whole
// tree, only one paragraph (or table) at a time. A large part is also never
// held whole: it is parsed as the package inflates it.
#include "standin/word/model/ModelError.h"
#include "standin/word/model/ooxml/OoxmlParts.h"

namespace k58627::standin::word::ooxml {
namespace {

class MainPartHandler : public XmlTreeHandler {
 public:
  MainPartHandler(const std::string& partName, const Relationships& relationships, bool ownPackage,
                  std::vector<std::string>& notes)
      : partName_(partName), relationships_(relationships), ownPackage_(ownPackage), notes_(notes) {}

  bool starts(const pugi::xml_node& element, int depth) override {
    if (depth == 1) {
      names_.emplace(element);
      if (!names_->is(element, "document")) throw ModelError("the main part " + partName_ + " is not a w:document");
    } else if (depth == 2 && !body_ && names_->is(element, "body")) {
      inBody_ = true;
      body_.emplace(*names_, relationships_, ownPackage_, notes_);
    }
    return inBody_ && depth == 3;
  }

  void built(const pugi::xml_node& element, int) override { body_->read(element); }

  void ends(int depth) override {
    if (depth == 2) inBody_ = false;
  }

  // A w:document without w:body has no story.
  StoryContent finish() { return body_ ? body_->finish() : StoryContent{}; }

 private:
  const std::string& partName_;
  const Relationships& relationships_;
  bool ownPackage_;
  std::vector<std::string>& notes_;
  std::optional<WordNames> names_;
  std::optional<BodyReading> body_;  // of the first w:body
  bool inBody_ = false;
};

}  // namespace

StoryContent readMainPart(std::string content, const std::string& partName, const Relationships& relationships,
                          bool ownPackage, std::vector<std::string>& notes) {
  MainPartHandler handler(partName, relationships, ownPackage, notes);
  XmlReader reader(partName, handler);
  reader.feed(content);
  reader.finish();
  return handler.finish();
}

StoryContent streamMainPart(const ZipPackageReader& zip, const std::string& partName,
                            const Relationships& relationships, bool ownPackage, std::vector<std::string>& notes) {
  MainPartHandler handler(partName, relationships, ownPackage, notes);
  XmlReader reader(partName, handler);
  zip.readInPieces(partName, [&reader](std::string_view piece) { reader.feed(piece); });
  reader.finish();
  return handler.finish();
}

}  // namespace k58627::standin::word::ooxml
