// Placeholder bodies so that the model's interface links while it is being built.
#include "standin/excel/WorkbookFile.h"
#include "standin/word/model/Document.h"
#include "standin/word/model/DocumentFile.h"
#include "standin/word/model/ModelError.h"

namespace k58627::standin::word {
namespace {
[[noreturn]] void notYet() { throw ModelError("the document model is not built yet"); }
}  // namespace

Document::Document(const Document& other) = default;
Document& Document::operator=(const Document& other) = default;
Document::~Document() = default;
std::string Document::text() const { notYet(); }
std::string Document::text(Span) const { notYet(); }
Position Document::length() const { return static_cast<Position>(story_.size()); }
Span Document::insertText(Position, std::string_view, const std::optional<std::string>&) { notYet(); }
void Document::deleteText(Span, const std::optional<std::string>&) { notYet(); }
Span Document::replaceText(Span, std::string_view, const std::optional<std::string>&) { notYet(); }
std::optional<std::string> Document::trackingAuthor(const std::string& userName) const {
  if (properties_.trackRevisions) return userName;
  return std::nullopt;
}
const Bookmark* Document::findBookmark(std::string_view) const { notYet(); }
const Bookmark& Document::addBookmark(std::string_view, Span) { notYet(); }
bool Document::deleteBookmark(std::string_view) { notYet(); }
const Field* Document::findField(ItemId) const { notYet(); }
std::vector<const Field*> Document::fieldsIn(Span) const { notYet(); }
const Field& Document::addField(Span, std::string_view, std::string_view, std::optional<LinkSource>) { notYet(); }
void Document::setFieldCode(ItemId, std::string_view) { notYet(); }
void Document::setFieldLink(ItemId, std::optional<LinkSource>) { notYet(); }
void Document::deleteField(ItemId) { notYet(); }
const FormField* Document::findFormField(ItemId) const { notYet(); }
std::vector<const FormField*> Document::formFieldsIn(Span) const { notYet(); }
const FormField& Document::addFormField(Span, FormFieldKind) { notYet(); }
void Document::setFormFieldName(ItemId, std::string_view) { notYet(); }
void Document::setCheckBox(ItemId, bool) { notYet(); }
void Document::addDropDownEntry(ItemId, std::string_view) { notYet(); }
void Document::removeDropDownEntry(ItemId, std::size_t) { notYet(); }
void Document::selectDropDownEntry(ItemId, std::size_t) { notYet(); }
void Document::setFormFieldText(ItemId, std::string_view) { notYet(); }
std::string Document::formFieldResult(ItemId) const { notYet(); }
void Document::deleteFormField(ItemId) { notYet(); }
const Hyperlink* Document::findHyperlink(ItemId) const { notYet(); }
std::vector<const Hyperlink*> Document::hyperlinksIn(Span) const { notYet(); }
const Hyperlink& Document::addHyperlink(Span, std::string_view, std::string_view) { notYet(); }
void Document::setHyperlinkAddress(ItemId, std::string_view) { notYet(); }
void Document::setHyperlinkSubAddress(ItemId, std::string_view) { notYet(); }
void Document::deleteHyperlink(ItemId) { notYet(); }
const Revision* Document::findRevision(ItemId) const { notYet(); }
std::vector<const Revision*> Document::revisionsIn(Span) const { notYet(); }
void Document::acceptRevision(ItemId) { notYet(); }
void Document::rejectRevision(ItemId) { notYet(); }
void Document::acceptAllRevisions() { notYet(); }
void Document::rejectAllRevisions() { notYet(); }
void Document::protect(ProtectionKind, std::string_view) { notYet(); }
bool Document::unprotect(std::string_view) { notYet(); }
void Document::setPassword(std::string_view) { notYet(); }
bool Document::checkPassword(std::string_view) const { notYet(); }
void Document::setFramesPage(bool framesPage) { framesPage_ = framesPage; }
void Document::restorePasswordHash(std::optional<PasswordHash>) { notYet(); }
void Document::restoreProtection(ProtectionKind, std::optional<PasswordHash>) { notYet(); }
void Document::restoreContent(std::string_view, std::vector<Bookmark>, std::vector<Field>,
                              std::vector<FormField>, std::vector<Hyperlink>, std::vector<Revision>) {
  notYet();
}

Document readDocumentFile(const std::string&) { notYet(); }
Document parseDocument(std::string_view, const std::string&) { notYet(); }
std::string serializeDocument(const Document&) { notYet(); }
void writeDocumentFile(const Document&, const std::string&) { notYet(); }
PasswordHash hashPassword(std::string_view) { notYet(); }
bool verifyPassword(const PasswordHash&, std::string_view) { notYet(); }

}  // namespace k58627::standin::word

namespace k58627::standin::excel {
WorkbookContent readWorkbookFile(const std::string&) { throw std::logic_error("not built yet"); }
WorkbookContent parseWorkbook(std::string_view, const std::string&) { throw std::logic_error("not built yet"); }
std::string serializeWorkbook(const WorkbookContent&) { throw std::logic_error("not built yet"); }
void writeWorkbookFile(const WorkbookContent&, const std::string&) { throw std::logic_error("not built yet"); }
}  // namespace k58627::standin::excel
