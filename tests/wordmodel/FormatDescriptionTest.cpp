// The whole-file examples of docs/document-format.md are files the readers accept,
// so that a course author who copies one starts from a valid file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "standin/excel/WorkbookFile.h"
#include "standin/word/model/json/JsonDocument.h"

using namespace k58627::standin;

namespace {

std::vector<std::string> wholeFileExamples() {
  std::ifstream in(std::string(K58627_SOURCE_DIR) + "/docs/document-format.md");
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> examples;
  for (std::size_t at = page.find("```json\n"); at != std::string::npos; at = page.find("```json\n", at)) {
    const auto begin = at + 8;
    const auto end = page.find("```", begin);
    const std::string block = page.substr(begin, end - begin);
    if (block.rfind("{", 0) == 0 && block.find("\"format\"") != std::string::npos) examples.push_back(block);
    at = end + 3;
  }
  return examples;
}

}  // namespace

TEST(FormatDescription, ItsWholeFileExamplesAreAccepted) {
  const auto examples = wholeFileExamples();
  ASSERT_EQ(examples.size(), 3u);  // a document, a frames page, a workbook
  for (const auto& example : examples) {
    if (example.find("k58627-workbook") != std::string::npos) {
      EXPECT_NO_THROW(excel::parseWorkbook(example, "example.xls")) << example;
    } else {
      EXPECT_NO_THROW(word::parseDocument(example, "example.doc")) << example;
    }
  }
  const auto document = word::parseDocument(examples[0], "example.doc");
  EXPECT_EQ(document.text(document.findBookmark("t01")->span), "Lisez le passage.");
  EXPECT_EQ(document.formFields()[0].kind, word::FormFieldKind::CheckBox);
  EXPECT_EQ(document.text(document.formFields()[0].span), word::kObjectPlaceholderUtf8);
}
