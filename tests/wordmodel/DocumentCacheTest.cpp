// The cache of documents read: what it hands out is what reading the file
// gives, whatever was read or edited before.
#include <gtest/gtest.h>

#include "standin/word/model/ModelError.h"
#include "standin/word/model/io/DocumentCache.h"
#include "standin/word/model/json/JsonDocument.h"
#include "support/TempFolder.h"

using namespace k58627::standin::word;
using k58627::testing::TempFolder;

namespace {

std::string documentWith(const std::string& text) {
  Document document;
  document.insertText(0, text);
  document.addBookmark("s01", {0, 1});
  return serializeDocument(document);
}

TEST(DocumentCacheTest, HandsOutWhatTheFileHoldsNowAndCopiesThatEditsLeaveAlone) {
  TempFolder folder;
  DocumentCache cache(2);
  folder.write("a.doc", documentWith("Premier\r"));
  Document first = cache.read(folder.file("a.doc")).document;
  first.insertText(0, "édité ");
  first.deleteBookmark("s01");
  Document again = cache.read(folder.file("a.doc")).document;
  EXPECT_EQ(again.text(), "Premier\r");
  ASSERT_NE(again.findBookmark("S01"), nullptr);
  EXPECT_EQ(again.find<Bookmark>(again.findBookmark("s01")->id)->name, "s01");

  folder.write("a.doc", documentWith("Second\r"));
  EXPECT_EQ(cache.read(folder.file("a.doc")).document.text(), "Second\r");
  folder.write("b.doc", documentWith("Troisième\r"));
  folder.write("c.doc", documentWith("Quatrième\r"));
  EXPECT_EQ(cache.read(folder.file("b.doc")).document.text(), "Troisième\r");
  EXPECT_EQ(cache.read(folder.file("c.doc")).document.text(), "Quatrième\r");
  EXPECT_EQ(cache.read(folder.file("a.doc")).document.text(), "Second\r");  // dropped from the cache, read again
}

TEST(DocumentCacheTest, FailsAsReadingTheFileFails) {
  TempFolder folder;
  DocumentCache cache;
  try {
    cache.read(folder.file("absent.doc"));
    ADD_FAILURE() << "no failure";
  } catch (const DocumentFileError& error) {
    EXPECT_EQ(error.kind(), FileProblem::NotFound);
  }
  folder.write("bad.doc", "{ not json");
  EXPECT_THROW(cache.read(folder.file("bad.doc")), DocumentFileError);
  EXPECT_THROW(cache.read(folder.file("bad.doc")), DocumentFileError) << "a failure is not kept";
}

}  // namespace
