// Bookmarks, form fields and the selection, on the course's own forms.
#include "WordFixture.h"

namespace k58627::testing {
namespace {

// Opens the course's answer form for each test and works on its fields, bookmarks and protection,
// while the tests on plain WordTest build small documents of their own. Places in the text are
// counted in characters from 0, with a paragraph mark taking one, and several tests depend on
// these counts. The selection belongs to the active document, so a document has to be opened or
// activated before word's Selection is used on it.
class CourseFormTest : public WordTest {
 protected:
  // The files have to be delivered before the form can be opened; opening it also makes it the
  // active document.
  CourseFormTest() {
    session.deliverCourseFiles(701);
    answers = open(session.working("05862701.doc"));
  }
  // Numbers run from 1. The field is fetched anew on each call, so a value is read from the
  // document and not from an object kept earlier.
  Auto box(int i) const { return answers.get("FormFields").get("Item", int16_t(i)).get("CheckBox"); }
  Auto answers;
};

TEST_F(CourseFormTest, CheckBoxesAreTickedThroughTheProtectedFormAndKeptBySaving) {
  EXPECT_EQ(answers.get("ProtectionType").toInt(), 2);
  EXPECT_EQ(answers.get("FormFields").get("Count").toInt(), 4);
  // The form is protected with type 2, which refuses changes to the text but still lets its boxes
  // be ticked.
  box(2).put("Value", true);
  // The second box is reached through the active document, to show that this is the same form and
  // not a copy.
  word.get("ActiveDocument").get("FormFields", int16_t(4)).get("CheckBox").put("Value", true);
  EXPECT_FALSE(answers.get("Saved").toBool());
  std::vector<bool> ticked;
  for (int i = 1; i <= 4; ++i) ticked.push_back(box(i).get("Value").toBool());
  EXPECT_EQ(ticked, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(answers.get("FormFields").get("Item", 2).get("Type").toInt(), 71);

  answers.call("Close", named("SaveChanges", -1));
  Auto reopened = open(session.working("05862701.doc"));
  EXPECT_TRUE(reopened.get("FormFields").get("Item", 4).get("CheckBox").get("Value").toBool());
  EXPECT_FALSE(reopened.get("FormFields").get("Item", 3).get("CheckBox").get("Value").toBool());
}

TEST_F(CourseFormTest, ProtectionForFormsRefusesTextEditsUntilRemoved) {
  EXPECT_EQ(errorOf([&] { answers.get("Content").call("InsertAfter", "x"); }), 6124);
  answers.call("Unprotect");
  EXPECT_EQ(answers.get("ProtectionType").toInt(), -1);
  answers.get("Content").call("InsertAfter", "x");
  answers.call("Protect", 2, false, "secret");
  // A missing password and a wrong one are refused alike, and the protection stays until the right
  // one is given.
  EXPECT_EQ(errorOf([&] { answers.call("Unprotect"); }), 5485);
  EXPECT_EQ(errorOf([&] { answers.call("Unprotect", "autre"); }), 5485);
  answers.call("Unprotect", "secret");
  EXPECT_EQ(answers.get("ProtectionType").toInt(), -1);
}

TEST_F(WordTest, CheckBoxValueFailsOnAFieldOfAnotherKind) {
  Auto document = word.get("Documents").call("Add");
  Auto text = document.get("FormFields").call("Add", document.call("Range", 0, 0), 70);
  EXPECT_EQ(text.get("Type").toInt(), 70);
  // Asking a text field for CheckBox works, as the last line shows by reading Valid from it; only
  // reading the Value fails.
  AutomationError error = expectFailure([&] { text.get("CheckBox").get("Value"); });
  EXPECT_EQ(error.source(), "Microsoft Word");
  EXPECT_FALSE(text.get("CheckBox").get("Valid").toBool());
}

TEST_F(CourseFormTest, BookmarksAreFoundByNameAndGoToPlacesTheSelectionOnOne) {
  Auto association = open(session.working("15862701.doc"));
  Auto bookmarks = association.get("Bookmarks");
  EXPECT_TRUE(bookmarks.call("Exists", "t01").toBool());
  EXPECT_TRUE(bookmarks.call("Exists", "e01").toBool());
  EXPECT_FALSE(bookmarks.call("Exists", "zz").toBool());
  Auto t01 = bookmarks.get("Item", "t01");
  EXPECT_TRUE(same(t01, association.get("Bookmarks", "t01")));
  EXPECT_EQ(t01.get("Name").str(), "t01");
  EXPECT_EQ(expectFailure([&] { bookmarks.get("Item", "zz"); }).number(), 5941);

  association.call("Activate");
  Auto range = t01.get("Range");
  // What -1 goes to a bookmark by its name, and the selection then covers the bookmark's whole
  // range, not just its start.
  word.get("Selection").call("GoTo", named("What", -1), named("Name", "t01"));
  EXPECT_EQ(word.get("Selection").get("Start").toInt(), range.get("Start").toInt());
  EXPECT_EQ(word.get("Selection").get("End").toInt(), range.get("End").toInt());
  EXPECT_EQ(word.get("Selection").get("Range").get("Text").str(), range.get("Text").str());
  EXPECT_NE(errorOf([&] { word.get("Selection").call("GoTo", named("What", -1), named("Name", "zz")); }), 0);
}

TEST_F(WordTest, HomeKeyCollapsesTheSelectionToTheStartOfItsLine) {
  Auto document = open(writeDocument("a.doc", R"("text": ["Premier\r", "Second paragraphe\r"],
                                                "bookmarks": [{"name": "s01", "find": "paragraphe"}])"));
  Auto selection = word.get("Selection");
  selection.call("GoTo", named("What", -1), named("Name", "s01"));
  // The first paragraph takes 8 characters with its mark, and "Second " takes 7 more, so the word
  // found starts at 15.
  EXPECT_EQ(selection.get("Start").toInt(), 15);
  // The result is the distance moved, 15 - 8 = 7, and both ends of the selection now lie at 8.
  EXPECT_EQ(selection.call("HomeKey", named("Unit", 5)).toInt(), 7);
  EXPECT_EQ(selection.get("Start").toInt(), 8);
  EXPECT_EQ(selection.get("End").toInt(), 8);
  selection.call("TypeText", "Le ");
  EXPECT_EQ(document.get("Content").get("Text").str(), "Premier\rLe Second paragraphe\r");
}

TEST_F(WordTest, TextInsertedAtABookmarkIsFoundInItsRange) {
  Auto document = open(writeDocument("a.doc", R"("text": "Avant  après\r",
                                                "bookmarks": [{"name": "s01", "after": "Avant "}])"));
  Auto s01 = document.get("Bookmarks").get("Item", "s01");
  // The bookmark starts out empty, between the two spaces. Text written through its range must
  // widen it; otherwise the bookmark would stay empty beside the new text.
  s01.get("Range").put("Text", "inséré");
  EXPECT_EQ(s01.get("Range").get("Text").str(), "inséré");
  s01.get("Range").call("InsertBefore", "déjà ");
  EXPECT_EQ(s01.get("Range").get("Text").str(), "déjà inséré");
  // The end is not included: 0 to 5 covers the five letters of "Avant".
  document.get("Bookmarks").call("Add", "nouveau", document.call("Range", 0, 5));
  EXPECT_EQ(document.get("Bookmarks").get("Item", "nouveau").get("Range").get("Text").str(), "Avant");
  EXPECT_EQ(document.get("Bookmarks").get("Count").toInt(), 2);
  EXPECT_EQ(document.get("Bookmarks").get("Item", 1).get("Name").str(), "nouveau");  // listed by name
  // The name starts with a digit and holds a space, so it is refused as a bookmark name.
  EXPECT_EQ(errorOf([&] { document.get("Bookmarks").call("Add", "1 mauvais", document.get("Content")); }), 5828);
  document.get("Bookmarks").get("Item", "nouveau").call("Delete");
  EXPECT_FALSE(document.get("Bookmarks").call("Exists", "nouveau").toBool());
}

TEST_F(WordTest, ANewFormFieldGetsABookmarkOfItsOwnWithTheNextFreeNumber) {
  Auto document = open(writeDocument("Fiche.doc", R"("text": "Nom : \rPermis : \rChoix : \r",
    "bookmarks": [{"name": "Texte1", "after": "Choix : "}])"));
  Auto fields = document.get("FormFields");
  // From the end of the text backwards, so that the places before stay put.
  Auto list = fields.call("Add", document.call("Range", 25, 25), 83);
  // "Nom : " and its mark take 7 characters and "Permis : " takes 9, so 16 is the place just
  // before the second mark; 6 and 25 are found the same way.
  Auto box = fields.call("Add", document.call("Range", 16, 16), 71);
  Auto text = fields.call("Add", document.call("Range", 6, 6), 70);
  Auto another = fields.call("Add", document.call("Range", 0, 0), 70);
  EXPECT_EQ(text.get("Name").str(), "Texte2");  // "Texte1" is taken by a bookmark
  EXPECT_EQ(box.get("Name").str(), "CaseACocher1");
  EXPECT_EQ(list.get("Name").str(), "ListeDéroulante1");
  // This field stands first in the text but was added last: numbers follow the order of adding,
  // not the place, and each kind counts for itself.
  EXPECT_EQ(another.get("Name").str(), "Texte3");
  // Each bookmark covers its form field; the default results are an empty text, an unticked box, no entry.
  Auto bookmarks = document.get("Bookmarks");
  // Four bookmarks came with the fields, and Texte1 was there before.
  EXPECT_EQ(bookmarks.get("Count").toInt(), 5);
  EXPECT_EQ(bookmarks.get("Item", "Texte2").get("Range").get("FormFields").get("Item", 1).get("Type").toInt(), 70);
  EXPECT_EQ(bookmarks.get("Item", "CaseACocher1").get("Range").get("FormFields").get("Count").toInt(), 1);
  // An empty text field shows five en spaces, so its result is not an empty string.
  EXPECT_EQ(text.get("Result").str(), "\u2002\u2002\u2002\u2002\u2002");
  EXPECT_FALSE(box.get("CheckBox").get("Value").toBool());
  EXPECT_EQ(list.get("Result").str(), "");
  EXPECT_TRUE(same(fields.get("Item", "CaseACocher1"), box));

  // Renaming a form field renames its bookmark.
  box.put("Name", "Permis");
  EXPECT_FALSE(bookmarks.call("Exists", "CaseACocher1").toBool());
  EXPECT_TRUE(bookmarks.call("Exists", "Permis").toBool());
  // Renaming the box freed this name, so the next box takes number 1 again and not 2.
  EXPECT_EQ(fields.call("Add", document.call("Range", 0, 0), 71).get("Name").str(), "CaseACocher1");
}

}  // namespace
}  // namespace k58627::testing
