#include "standin/word/FieldObjects.h"

#include <filesystem>

#include "automation/Text.h"
#include "automation/Utf8Path.h"
#include "standin/desktop/Desktop.h"
#include "standin/word/Collections.h"
#include "standin/word/RangeObject.h"
#include "standin/word/WordApplication.h"
#include "standin/word/WordErrors.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/document/FieldCode.h"

namespace k58627::standin::word {

namespace {

constexpr int32_t kFieldEmpty = -1;
constexpr int32_t kInlineShapeEmbeddedObject = 1;
constexpr int32_t kInlineShapeLinkedObject = 2;

// The first word of a field code ("EMBED" for " EMBED Excel.Sheet.8  ").
std::string keywordOf(const std::string& code) {
  std::vector<std::string> words = fieldCodeWords(code);
  return words.empty() ? std::string() : words[0];
}

bool isObjectField(const Field& field) {
  std::string keyword = keywordOf(field.code);
  return keyword == "EMBED" || keyword == "LINK";
}

// The application's field type numbers, by the code's first word.
int32_t fieldTypeOf(const std::string& code) {
  std::string keyword = keywordOf(code);
  if (keyword == "EMBED") return 58;
  if (keyword == "LINK") return 56;
  if (keyword == "DATE") return 31;
  if (keyword == "TIME") return 32;
  if (keyword == "TOC") return 13;
  if (keyword == "HYPERLINK") return 88;
  if (keyword == "PAGE") return 33;
  return kFieldEmpty;
}

// What a new field shows: a hyperlink its address, else the place it points
// to; other fields nothing of their own (an object placeholder).
std::string fieldResultOf(const std::string& code) {
  std::optional<HyperlinkTarget> target = hyperlinkTargetOfCode(code);
  if (!target) return {};
  return target->address.empty() ? target->subAddress : target->address;
}

std::string keywordOfType(int32_t type) {
  switch (type) {
    case 58:
      return "EMBED";
    case 56:
      return "LINK";
    case 31:
      return "DATE";
    case 32:
      return "TIME";
    case 13:
      return "TOC";
    case 88:
      return "HYPERLINK";
    case 33:
      return "PAGE";
    default:
      return {};
  }
}

// The application's long class names for the short ones it also accepts.
std::string fullClassType(const std::string& classType) {
  if (equalsIgnoringCase(classType, "Excel.Sheet")) return "Excel.Sheet.8";
  if (equalsIgnoringCase(classType, "Excel.Chart")) return "Excel.Chart.8";
  if (equalsIgnoringCase(classType, "MSGraph.Chart")) return "MSGraph.Chart.8";
  return classType;
}

template <class Edit>
auto modelCall(Edit edit) {
  try {
    return edit();
  } catch (const ModelError& error) {
    throw wordError(errnum::NotAvailable, std::string("This command is not available. (") + error.what() + ")");
  }
}

const Field& fieldOf(DocumentObject& document, ItemId id) {
  const Field* field = document.model().findField(id);
  if (!field) throw objectDeleted();
  return *field;
}

// The ids of the fields of embedded or linked objects, in document order.
std::vector<ItemId> objectFieldIds(DocumentObject& document, const std::optional<Span>& scope) {
  const Document& model = document.model();
  std::vector<ItemId> ids;
  auto take = [&](const Field& field) {
    if (isObjectField(field)) ids.push_back(field.id);
  };
  if (scope) {
    for (const Field* field : model.fieldsIn(document.clamp(*scope))) take(*field);
  } else {
    for (const Field& field : model.fields()) take(field);
  }
  return ids;
}

// InlineShapes.AddOLEObject: the field of an embedded or linked object put in
// place of the range (the given Range, else the collection's own range).
Variant addObject(DocumentObject& document, const std::optional<Span>& scope, Params& p) {
  document.checkEditable();
  WordApplication& app = document.app();
  std::string classType = fullClassType(p.get(0, "").toString());
  std::string fileName = p.get(1, "").toString();
  bool link = p.get(2, false).toBool();
  Span span = p.has(7) ? spanOfRangeArgument(p[7], document)
                       : (scope ? document.clamp(*scope) : document.clamp(document.selection));
  std::optional<LinkSource> source;
  std::optional<std::string> content;
  std::string code;
  if (!fileName.empty()) {
    std::string path = app.resolveFile(fileName);
    if (!std::filesystem::is_regular_file(pathFromUtf8(path))) throw fileNotFound(path);
    if (classType.empty()) classType = classTypeOfFile(path);
    // The object's application reads the file, linked or not: a file it cannot
    // read is refused. An embedded object keeps its own copy of the content.
    if (const ObjectFileReader* read = app.objectFileReader(classType)) {
      std::string readContent = (*read)(path);
      if (!link) content = std::move(readContent);
    }
    if (link) {
      source = LinkSource{fileNameOf(path), parentFolderOf(path)};
      code = linkCode(classType, path);
    }
  } else if (link) {
    throw wordError(errnum::BadFileName, "A linked object needs a file name.");
  }
  if (classType.empty()) throw wordError(errnum::NotAvailable, "The object's class is not given.");
  if (code.empty()) code = embedCode(classType);
  const Field& field =
      modelCall([&]() -> const Field& { return document.model().addField(span, code, {}, source, content); });
  return Variant(std::make_shared<InlineShapeObject>(DocumentLink::strong(document.shared()), field.id));
}

}  // namespace

std::string embedCode(const std::string& classType) {
  if (classType == "MSGraph.Chart.8") return " EMBED MSGraph.Chart.8 \\s ";
  return " EMBED " + classType + "  ";
}

std::string linkCode(const std::string& classType, const std::string& fullName) {
  return " LINK " + classType + " \"" + fullName + "\" \"\" \\a \\p ";
}

std::string classTypeOfFile(const std::string& fileName) {
  std::string extension = lowerText(utf8FromPath(pathFromUtf8(fileName).extension()));
  if (extension == ".xls") return "Excel.Sheet.8";
  if (extension == ".doc") return "Word.Document.8";
  if (extension == ".ppt") return "PowerPoint.Show.8";
  return "Package";
}

// --- Fields ---

Variant FieldsObject::itemObject(ItemId id) const { return Variant(document_->fieldObject(id)); }

const MemberTable& FieldsObject::memberTable() {
  using T = FieldsObject;
  static const MemberTable table =
      itemCollectionMembers<T>()
          .method("Add", {"Range", "Type", "Text", "PreserveFormatting"},
                  [](T& t, Params& p) {
                    DocumentObject& document = *t.document_;
                    document.checkEditable();
                    Span span = spanOfRangeArgument(p.required(0), document);
                    std::string keyword = keywordOfType(p.get(1, kFieldEmpty).toInt32());
                    std::string text = p.get(2, "").toString();
                    std::string code = " " + keyword + (keyword.empty() || text.empty() ? "" : " ") + text + " ";
                    const std::string result = fieldResultOf(code);
                    const Field& field =
                        modelCall([&]() -> const Field& { return document.model().addField(span, code, result); });
                    return Variant(document.fieldObject(field.id));
                  })
          .byDefault("Item")
          .build();
  return table;
}

// --- Field ---

const MemberTable& FieldObject::memberTable() {
  using T = FieldObject;
  static const MemberTable table =
      Members<T>()
          .prop("Code",
                [](T& t, Params&) {
                  t.item();
                  return Variant(std::make_shared<FieldCodeObject>(DocumentLink::strong(t.document_->shared()), t.id_));
                })
          .prop("Type", [](T& t, Params&) { return Variant(fieldTypeOf(t.item().code)); })
          .prop("Result", [](T& t, Params&) { return Variant(t.document_->range(t.item().span)); })
          .prop(
              "LinkFormat",
              [](T& t, Params&) -> Variant {
                if (!linkSourceOf(t.item())) return Variant::nothing();
                return Variant(std::make_shared<LinkFormatObject>(DocumentLink::strong(t.document_->shared()), t.id_));
              })
          .method("Delete", {},
                  [](T& t, Params&) {
                    t.document_->checkEditable();
                    t.document_->model().deleteField(t.item().id);
                    return Variant();
                  })
          .build();
  return table;
}

// --- LinkFormat ---

LinkFormatObject::LinkFormatObject(DocumentLink document, ItemId field)
    : AppObject(document->session()), document_(std::move(document)), field_(field) {}

const MemberTable& LinkFormatObject::memberTable() {
  using T = LinkFormatObject;
  auto source = [](T& t) -> LinkSource {
    std::optional<LinkSource> link = linkSourceOf(fieldOf(*t.document_, t.field_));
    if (!link) throw objectDeleted();
    return *link;
  };
  static const MemberTable table =
      Members<T>()
          .prop("SourceName", [source](T& t, Params&) { return Variant(source(t).name); })
          .prop("SourcePath", [source](T& t, Params&) { return Variant(source(t).path); })
          .prop(
              "SourceFullName",
              [source](T& t, Params&) {
                LinkSource link = source(t);
                return Variant(link.path + std::string(kPathSeparator) + link.name);
              },
              [](T& t, Params& p) {
                std::string file = p.value().toString();
                const Field& field = fieldOf(*t.document_, t.field_);
                std::vector<std::string> words = fieldCodeWords(field.code);
                std::string classType = words.size() > 1 ? words[1] : std::string();
                t.document_->model().setFieldLink(t.field_, LinkSource{fileNameOf(file), parentFolderOf(file)});
                t.document_->model().setFieldCode(t.field_, linkCode(classType, file));
              })
          .prop("AutoUpdate", [](T&, Params&) { return Variant(true); })
          .method("Update", {}, [](T&, Params&) { return Variant(); })
          .build();
  return table;
}

// --- InlineShapes ---

InlineShapesObject::InlineShapesObject(DocumentLink document, std::optional<Span> scope)
    : AppObject(document->session()), document_(std::move(document)), scope_(scope) {}

std::vector<ItemId> InlineShapesObject::ids() const { return objectFieldIds(*document_, scope_); }

const MemberTable& InlineShapesObject::memberTable() {
  using T = InlineShapesObject;
  static const MemberTable table =
      Members<T>()
          .prop("Count", [](T& t, Params&) { return Variant(int32_t(t.ids().size())); })
          .param("Item", {"Index"},
                 [](T& t, Params& p) {
                   std::vector<ItemId> ids = t.ids();
                   ItemId id = ids[positionIn(p.required(0), ids.size())];
                   return Variant(std::make_shared<InlineShapeObject>(DocumentLink::strong(t.document_->shared()), id));
                 })
          .method("AddOLEObject",
                  {"ClassType", "FileName", "LinkToFile", "DisplayAsIcon", "IconFileName", "IconIndex", "IconLabel",
                   "Range"},
                  [](T& t, Params& p) { return addObject(*t.document_, t.scope_, p); })
          .byDefault("Item")
          .build();
  return table;
}

InlineShapeObject::InlineShapeObject(DocumentLink document, ItemId field)
    : AppObject(document->session()), document_(std::move(document)), field_(field) {}

const MemberTable& InlineShapeObject::memberTable() {
  using T = InlineShapeObject;
  static const MemberTable table =
      Members<T>()
          .prop("Type",
                [](T& t, Params&) {
                  return Variant(linkSourceOf(fieldOf(*t.document_, t.field_)) ? kInlineShapeLinkedObject
                                                                               : kInlineShapeEmbeddedObject);
                })
          .prop("Field",
                [](T& t, Params&) {
                  fieldOf(*t.document_, t.field_);
                  return Variant(t.document_->fieldObject(t.field_));
                })
          .prop("Range",
                [](T& t, Params&) { return Variant(t.document_->range(fieldOf(*t.document_, t.field_).span)); })
          .prop("LinkFormat",
                [](T& t, Params&) -> Variant {
                  if (!linkSourceOf(fieldOf(*t.document_, t.field_))) return Variant::nothing();
                  return Variant(
                      std::make_shared<LinkFormatObject>(DocumentLink::strong(t.document_->shared()), t.field_));
                })
          .method("Delete", {},
                  [](T& t, Params&) {
                    t.document_->checkEditable();
                    t.document_->model().deleteField(t.field_);
                    return Variant();
                  })
          .build();
  return table;
}

}  // namespace k58627::standin::word
