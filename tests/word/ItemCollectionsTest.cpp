// The collections of a document's items (Bookmarks, Fields, FormFields,
// Hyperlinks, Revisions): their order, their lookups by position and by name
// while edits move and remove items, and their item objects once the item is gone.

#include <ostream>
#include <string>
#include <vector>

#include "WordFixture.h"

namespace k58627::testing {
namespace {

// A document with two items of every kind, written out of order where the
// collection orders them itself.
constexpr const char* kItems = R"("text": "Alpha beta gamma delta epsilon zeta iota kappa\r",
  "bookmarks": [{"name": "zulu", "find": "Alpha"}, {"name": "Bravo", "find": "gamma"},
                {"name": "alpha", "find": "zeta"}],
  "fields": [{"code": " DATE ", "find": "beta"}, {"code": " TIME ", "find": "epsilon"}],
  "formFields": [{"type": "text", "name": "Second", "find": "delta"}, {"type": "text", "name": "Premier", "find": "gamma"}],
  "hyperlinks": [{"address": "http://a.example/", "find": "Alpha"}, {"address": "http://b.example/", "find": "zeta"}],
  "revisions": [{"type": "insertion", "author": "Ana", "find": "iota"}, {"type": "deletion", "author": "Bob", "find": "kappa"}])";

// The tests open one document that holds at least two items of each kind and check how its
// collections order, find and lose them. Items are read by position or name, either from the whole
// document or from a range, and the same item must come back as the same object. Edits are then
// made while item objects and ranges are still held, so these must follow their text or, once
// their item is removed or the document closed, fail with the error for a deleted object.
class ItemCollectionsTest : public WordTest {
 protected:
  ItemCollectionsTest() : document(open(writeDocument("items.doc", kItems))) {}

  // Reads the member through Item for positions 1 to Count, so a comparison checks the count, the
  // positional lookup and the order together.
  std::vector<std::string> names(const Auto& collection, const char* member) const {
    std::vector<std::string> listed;
    const int32_t count = collection.get("Count").toInt();
    for (int32_t i = 1; i <= count; ++i) listed.push_back(collection.get("Item", i).get(member).str());
    return listed;
  }

  Auto document;
};

TEST_F(ItemCollectionsTest, ADocumentListsItsBookmarksByNameAndARangeInDocumentOrder) {
  using Names = std::vector<std::string>;
  // Sorting by name ignores case: comparing raw character codes would put "Bravo" before "alpha".
  EXPECT_EQ(names(document.get("Bookmarks"), "Name"), (Names{"alpha", "Bravo", "zulu"}));
  EXPECT_EQ(names(document.get("Content").get("Bookmarks"), "Name"), (Names{"zulu", "Bravo", "alpha"}));
  // "Alpha beta gamma" is 5 + 1 + 4 + 1 + 5 = 16 characters, so the range ends right after gamma
  // and leaves out the bookmark on zeta.
  EXPECT_EQ(names(document.call("Range", 0, 16).get("Bookmarks"), "Name"), (Names{"zulu", "Bravo"}));
  // The document text lists Second first, but gamma comes before delta, so Premier is item 1.
  EXPECT_EQ(names(document.get("FormFields"), "Name"), (Names{"Premier", "Second"}));
  EXPECT_EQ(names(document.get("Revisions"), "Author"), (Names{"Ana", "Bob"}));
  EXPECT_EQ(names(document.get("Hyperlinks"), "Address"), (Names{"http://a.example/", "http://b.example/"}));
  EXPECT_EQ(document.get("Fields").get("Item", 2).get("Code").get("Text").str(), " TIME ");
}

TEST_F(ItemCollectionsTest, NamesAreFoundWithoutRegardToCaseAndOnlyWithinTheRange) {
  Auto bookmarks = document.get("Bookmarks");
  EXPECT_TRUE(bookmarks.call("Exists", "BRAVO").toBool());
  // Item 2 is Bravo in name order, so the lookup by name and the one by position must give the
  // same object.
  EXPECT_TRUE(same(bookmarks.get("Item", "bravo"), bookmarks.get("Item", 2)));
  EXPECT_TRUE(same(document.get("FormFields").get("Item", "premier"), document.get("FormFields").get("Item", 1)));

  // The range again stops after gamma. It holds zulu, Bravo, Premier and the first hyperlink, but
  // neither alpha on zeta nor Second on delta.
  Auto head = document.call("Range", 0, 16);
  EXPECT_TRUE(head.get("Bookmarks").call("Exists", "Zulu").toBool());
  EXPECT_FALSE(head.get("Bookmarks").call("Exists", "alpha").toBool());
  EXPECT_EQ(expectFailure([&] { head.get("Bookmarks").get("Item", "alpha"); }).number(), 5941);
  EXPECT_EQ(expectFailure([&] { head.get("FormFields").get("Item", "Second"); }).number(), 5941);
  // An author is not a name to look up by, so this fails with the same number as a position past
  // the end.
  EXPECT_EQ(expectFailure([&] { document.get("Revisions").get("Item", "Ana"); }).number(), 5941);
  EXPECT_EQ(expectFailure([&] { document.get("Revisions").get("Item", 3); }).number(), 5941);
  EXPECT_EQ(expectFailure([&] { head.get("Hyperlinks").get("Item", 2); }).number(), 5941);
}

TEST_F(ItemCollectionsTest, LookupsFollowEditsThatMoveAddAndRemoveItems) {
  // Both objects are taken before the edits and must keep pointing at their own items, not at a
  // position.
  Auto zulu = document.get("Bookmarks").get("Item", "zulu");
  Auto second = document.get("FormFields").get("Item", 2);
  document.call("Range", 0, 0).call("InsertBefore", "Avant ");
  // The five characters are "Avant", so the new bookmark starts where zulu starts, at 0, but ends
  // sooner.
  document.get("Bookmarks").call("Add", "aaa", document.call("Range", 0, 5));
  EXPECT_EQ(zulu.get("Range").get("Text").str(), "Avant Alpha");  // a bookmark grows at its start
  EXPECT_EQ(second.get("Range").get("Text").str(), "delta");
  EXPECT_EQ(document.get("Bookmarks").get("Item", 1).get("Name").str(), "aaa");
  // Both bookmarks start at 0 and the longer one, zulu, is listed first. By name, aaa comes first
  // instead.
  EXPECT_EQ(document.get("Content").get("Bookmarks").get("Item", 2).get("Name").str(), "aaa");  // inside zulu
  EXPECT_EQ(document.get("Bookmarks").get("Count").toInt(), 4);

  // The inserted "Avant " moved the text by 6, so 16 + 6 = 22 ends after gamma again and takes in
  // only the field on beta. The range is kept to see its count drop after the deletion.
  Auto head = document.call("Range", 0, 22);
  EXPECT_EQ(head.get("Fields").get("Count").toInt(), 1);
  document.get("Fields").get("Item", 1).call("Delete");
  EXPECT_EQ(head.get("Fields").get("Count").toInt(), 0);
  EXPECT_EQ(document.get("Fields").get("Item", 1).get("Code").get("Text").str(), " TIME ");

  // Accepting a revision settles it, so it leaves the collection and Bob's moves up to position 1.
  document.get("Revisions").get("Item", 1).call("Accept");
  EXPECT_EQ(names(document.get("Revisions"), "Author"), (std::vector<std::string>{"Bob"}));
  document.get("Bookmarks").get("Item", "aaa").call("Delete");
  EXPECT_FALSE(document.get("Bookmarks").call("Exists", "aaa").toBool());
  EXPECT_EQ(document.get("Bookmarks").get("Item", 1).get("Name").str(), "alpha");
}

// Each kind of item object, and how its item is removed.
struct RemovedItem {
  const char* collection;
  const char* member;  // a property every item has
  // Called without arguments on the item object; revisions have Reject here where the other kinds
  // have Delete.
  const char* removal;
};

// GoogleTest finds this function through the namespace of RemovedItem, so it must stay beside the
// struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const RemovedItem& kind, std::ostream* out) { *out << kind.collection << "." << kind.removal; }

class ItemObjectOfARemovedItemTest : public ItemCollectionsTest, public ::testing::WithParamInterface<RemovedItem> {};

TEST_P(ItemObjectOfARemovedItemTest, FailsAsDeleted) {
  const RemovedItem& kind = GetParam();
  // Both objects are fetched before the removal. Item 1 is then removed, so the object held for
  // item 2 must survive, keep its value and be the very object now found at position 1.
  Auto item = document.get(kind.collection).get("Item", 1);
  Auto other = document.get(kind.collection).get("Item", 2);
  const std::string before = other.get(kind.member).str();
  item.call(kind.removal);
  AutomationError error = expectFailure([&] { item.get(kind.member); });
  EXPECT_EQ(error.number(), 5825);
  EXPECT_EQ(error.source(), "Microsoft Word");
  EXPECT_EQ(error.description(), "The object has been deleted.");
  EXPECT_EQ(other.get(kind.member).str(), before);
  EXPECT_TRUE(same(other, document.get(kind.collection).get("Item", 1)));
}

// The last argument names each case after its collection. GoogleTest needs these names to be
// unique and made of letters, digits or underscores, so a second row for the same collection would
// need another naming.
INSTANTIATE_TEST_SUITE_P(EveryKind, ItemObjectOfARemovedItemTest,
                         ::testing::Values(RemovedItem{"Bookmarks", "Name", "Delete"},
                                           RemovedItem{"Fields", "Type", "Delete"},
                                           RemovedItem{"FormFields", "Name", "Delete"},
                                           RemovedItem{"Hyperlinks", "Address", "Delete"},
                                           RemovedItem{"Revisions", "Author", "Reject"}),
                         [](const auto& info) { return std::string(info.param.collection); });

// Closing the document counts as removal for the item objects still held: they give 5825, as a
// deleted item does.
TEST_F(ItemCollectionsTest, ItemObjectsOfAClosedDocumentFailAsDeleted) {
  Auto revision = document.get("Revisions").get("Item", 1);
  document.call("Close", 0);
  EXPECT_EQ(expectFailure([&] { revision.get("Author"); }).number(), 5825);
}

}  // namespace
}  // namespace k58627::testing
