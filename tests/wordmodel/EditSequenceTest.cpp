// Long sequences of mixed edits: whatever the order, the document stays one that
// its own file format accepts (spans in the text, revisions apart, fields nested
// or apart), so that saving and reopening gives the same document.
#include <gtest/gtest.h>

#include <random>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/json/JsonDocument.h"

using namespace k58627::standin::word;

namespace {

class RandomEditor {
 public:
  explicit RandomEditor(unsigned seed) : random_(seed) {}

  void step(Document& d) {
    const std::optional<std::string> author =
        pick(3) == 0 ? std::nullopt : std::optional<std::string>(pick(2) ? "Marie" : "Simon");
    const Span span = anySpan(d);
    switch (pick(12)) {
      case 0:
        d.insertText(span.start, pick(2) ? "ab" : "é", author);
        break;
      case 1:
        d.deleteText(span, author);
        break;
      case 2:
        d.replaceText(span, "xyz", author);
        break;
      case 3:
        d.addBookmark(pick(2) ? "s01" : "t01", span);
        break;
      case 4:
        d.addField(span, " EMBED Excel.Sheet.8  ");
        break;
      case 5:
        d.addFormField(span, pick(2) ? FormFieldKind::Text : FormFieldKind::CheckBox);
        break;
      case 6:
        d.addHyperlink(span, "", "_lieu");
        break;
      case 7:
        if (!d.revisions().empty()) d.acceptRevision(d.revisions()[pick(d.revisions().size())].id);
        break;
      case 8:
        if (!d.revisions().empty()) d.rejectRevision(d.revisions()[pick(d.revisions().size())].id);
        break;
      case 9:
        if (!d.formFields().empty() && d.formFields()[0].kind == FormFieldKind::Text) {
          d.setFormFieldText(d.formFields()[0].id, pick(2) ? "" : "nom");
        }
        break;
      case 10:
        d.insertText(span.start, "\r", author);
        break;
      default:
        if (!d.fields().empty()) d.deleteField(d.fields()[pick(d.fields().size())].id);
        break;
    }
  }

 private:
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  Span anySpan(const Document& d) {
    const auto length = static_cast<std::size_t>(d.length());
    const auto a = static_cast<Position>(pick(length + 1));
    const auto b = static_cast<Position>(pick(length + 1));
    return {std::min(a, b), std::max(a, b)};
  }
  std::mt19937 random_;
};

}  // namespace

TEST(EditSequences, AlwaysLeaveADocumentThatSavesAndReopensUnchanged) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    Document document;
    document.insertText(0, "Soyez tout d'abord attentifs.\rSecond paragraphe.\r");
    RandomEditor editor(seed);
    for (int i = 0; i < 150; ++i) {
      editor.step(document);
      const std::string saved = serializeDocument(document);
      Document reopened;
      ASSERT_NO_THROW(reopened = parseDocument(saved, "edits.doc")) << "seed " << seed << ", step " << i;
      ASSERT_EQ(serializeDocument(reopened), saved) << "seed " << seed << ", step " << i;
    }
  }
}
