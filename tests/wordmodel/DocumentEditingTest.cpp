// Editing a document: how anchored items follow the text, and tracked changes.
#include <gtest/gtest.h>

#include "ModelViews.h"
#include "standin/word/model/ModelError.h"
#include "standin/word/model/document/Document.h"

using namespace k58627::standin::word;
using namespace k58627::standin::word::testing;

namespace {

std::string bookmarkText(const Document& document, std::string_view name) {
  return document.text(document.findBookmark(name)->span);
}

constexpr auto Ins = RevisionKind::Insertion;
constexpr auto Del = RevisionKind::Deletion;
const std::optional<std::string> Marie = "Marie";
const std::optional<std::string> Simon = "Simon";

}  // namespace

TEST(DocumentText, PositionsCountCodePointsNotBytes) {
  Document document = documentWithText("Réponses");
  EXPECT_EQ(document.length(), 8);
  EXPECT_EQ(document.text({1, 3}), "ép");
  document.insertText(2, "€");
  EXPECT_EQ(document.text(), "Ré€ponses");
  EXPECT_EQ(document.length(), 9);
}

TEST(DocumentText, TheWholeTextFollowsEveryEditAndEveryCopy) {
  Document document = documentWithText("Réponses 😀");
  const auto whole = [](const Document& d) { return d.text(Span{0, d.length()}); };
  EXPECT_EQ(document.text(), "Réponses 😀");
  EXPECT_EQ(whole(document), "Réponses 😀");
  document.insertText(0, "€ ");
  EXPECT_EQ(document.text(), "€ Réponses 😀");
  EXPECT_EQ(whole(document), "€ Réponses 😀");
  Document copy = document;
  document.deleteText({0, 2});
  EXPECT_EQ(document.text(), "Réponses 😀");
  EXPECT_EQ(copy.text(), "€ Réponses 😀");
  copy = document;
  EXPECT_EQ(whole(copy), "Réponses 😀");
  document.insertText(document.length(), "!", Marie);  // a tracked insertion
  EXPECT_EQ(document.text(), "Réponses 😀!");
  document.rejectAllRevisions();
  EXPECT_EQ(document.text(), "Réponses 😀");
  EXPECT_EQ(document.text({9, 10}), "😀");
}

TEST(Bookmarks, InsertionGrowsTheBookmarkAtItsStartAndInsideButNotAtItsEnd) {
  struct Case {
    Position at;
    Span expected;
    const char* content;
  };
  const Case cases[] = {
      {1, {5, 8}, "345"}, {3, {3, 8}, "ab345"}, {4, {3, 8}, "3ab45"}, {6, {3, 6}, "345"}, {9, {3, 6}, "345"},
  };
  for (const auto& c : cases) {
    Document document = documentWithText("0123456789");
    document.addBookmark("s01", {3, 6});
    document.insertText(c.at, "ab");
    EXPECT_EQ(document.findBookmark("s01")->span, c.expected) << "insertion at " << c.at;
    EXPECT_EQ(bookmarkText(document, "s01"), c.content) << "insertion at " << c.at;
  }
}

TEST(Bookmarks, WhatIsInsertedAtAPointBookmarkIsFoundInIt) {
  Document document = documentWithText("Lisez ici.");
  document.addBookmark("s01", {6, 6});
  document.insertText(6, "le passage ");
  EXPECT_EQ(bookmarkText(document, "S01"), "le passage ");  // names ignore case
  const auto& field = document.addField({6, 6}, " EMBED Excel.Sheet.8  ");
  EXPECT_TRUE(document.findBookmark("s01")->span.contains(field.span));
  ASSERT_EQ(document.fieldsIn(document.findBookmark("s01")->span).size(), 1u);
}

TEST(Bookmarks, ReplacingTheContentKeepsTheBookmarkOverTheNewText) {
  Document document = documentWithText("avant [ici] après");
  document.addBookmark("s01", {7, 10});
  document.addBookmark("tout", {0, 17});
  document.replaceText(document.findBookmark("s01")->span, "là-bas");
  EXPECT_EQ(bookmarkText(document, "s01"), "là-bas");
  EXPECT_EQ(bookmarkText(document, "tout"), "avant [là-bas] après");

  Document tracked = documentWithText("avant [ici] après");
  tracked.addBookmark("s01", {7, 10});
  tracked.replaceText({7, 10}, "là", Marie);
  EXPECT_EQ(tracked.text(), "avant [icilà] après");  // the deleted text stays until accepted
  EXPECT_EQ(bookmarkText(tracked, "s01"), "icilà");
  EXPECT_EQ(revisionsOf(tracked), (std::vector<RevisionSeen>{{Del, "Marie", "ici"}, {Ins, "Marie", "là"}}));
  tracked.acceptAllRevisions();
  EXPECT_EQ(tracked.text(), "avant [là] après");
  EXPECT_EQ(bookmarkText(tracked, "s01"), "là");
}

TEST(Bookmarks, SurviveTheDeletionOfTheirTextAsAPoint) {
  Document document = documentWithText("0123456789");
  document.addBookmark("s01", {3, 6});
  document.deleteText({2, 7});
  EXPECT_EQ(document.findBookmark("s01")->span, (Span{2, 2}));
  EXPECT_TRUE(document.deleteBookmark("S01"));
  EXPECT_EQ(document.findBookmark("s01"), nullptr);
  EXPECT_FALSE(document.deleteBookmark("s01"));
}

TEST(Bookmarks, AddingAnExistingNameMovesTheBookmark) {
  Document document = documentWithText("0123456789");
  document.addBookmark("s01", {1, 2});
  document.addBookmark("S01", {4, 6});
  ASSERT_EQ(document.bookmarks().size(), 1u);
  EXPECT_EQ(document.bookmarks()[0].span, (Span{4, 6}));
  EXPECT_THROW(document.addBookmark("", {0, 0}), ModelError);
}

TEST(AnchoredItems, ShiftWithEditsAndGoWhenTheirTextGoes) {
  Document document = documentWithText("0123456789");
  const ItemId link = document.addHyperlink({4, 6}, "", "_Croissance_constatée").id;
  const ItemId field = document.addField({8, 9}, " DATE ", "8").id;
  document.insertText(4, "ab");  // at the link's start: the link is pushed, not widened
  EXPECT_EQ(document.findHyperlink(link)->span, (Span{6, 8}));
  document.deleteText({0, 2});
  EXPECT_EQ(document.findHyperlink(link)->span, (Span{4, 6}));
  EXPECT_EQ(document.text(document.findField(field)->span), "8");
  document.deleteText({7, 9});  // the field's whole result
  EXPECT_EQ(document.findField(field), nullptr);
  EXPECT_TRUE(document.fields().empty());
  document.deleteText({5, 7});  // half of the link
  EXPECT_EQ(document.text(document.findHyperlink(link)->span), "4");
}

TEST(AnchoredItems, ARangeHoldsTheItemsLyingInsideItInDocumentOrder) {
  Document document = documentWithText("aaaa bbbb cccc dddd");
  const ItemId third = document.addField({10, 14}, " THIRD ", "cccc").id;
  const ItemId first = document.addField({0, 4}, " FIRST ", "aaaa").id;
  const ItemId second = document.addField({5, 9}, " SECOND ", "bbbb").id;
  const auto inside = document.fieldsIn({0, 14});
  ASSERT_EQ(inside.size(), 3u);
  EXPECT_EQ(inside[0]->id, first);
  EXPECT_EQ(inside[1]->id, second);
  EXPECT_EQ(inside[2]->id, third);
  EXPECT_EQ(document.fieldsIn({1, 14}).size(), 2u);  // the first one is only partly inside
  EXPECT_TRUE(document.fieldsIn({15, 19}).empty());
  document.addHyperlink({15, 19}, "http://example.org/", "");
  EXPECT_EQ(document.hyperlinksIn({14, 19}).size(), 1u);
  EXPECT_TRUE(document.hyperlinksIn({16, 19}).empty());
}

TEST(Fields, AnObjectOccupiesOnePlaceholderAndKeepsItsCodeAndLink) {
  Document document = documentWithText("Objet : .");
  const auto& linked =
      document.addField({8, 8}, " LINK Excel.Sheet.8 \"/t/Bureau.xls\" \"\" \\a ", {}, LinkSource{"Bureau.xls", "/t"});
  EXPECT_EQ(document.text(), std::string("Objet : ") + kObjectPlaceholderUtf8 + ".");
  EXPECT_EQ(linked.span, (Span{8, 9}));
  EXPECT_EQ(linked.code, " LINK Excel.Sheet.8 \"/t/Bureau.xls\" \"\" \\a ");
  EXPECT_EQ(linked.link, (LinkSource{"Bureau.xls", "/t"}));
  const ItemId id = linked.id;
  document.deleteField(id);
  EXPECT_EQ(document.text(), "Objet : .");
}

TEST(FormFields, EachKindHoldsItsValue) {
  Document document = documentWithText("[] [] []");
  const ItemId box = document.addFormField({1, 1}, FormFieldKind::CheckBox).id;
  const ItemId list = document.addFormField({5, 5}, FormFieldKind::DropDown).id;  // positions after the box
  const ItemId text = document.addFormField({9, 9}, FormFieldKind::Text).id;
  EXPECT_EQ(document.formFields().size(), 3u);
  EXPECT_EQ(document.formFieldResult(text), "\u2002\u2002\u2002\u2002\u2002");
  EXPECT_EQ(document.formFieldResult(box), "0");
  document.setCheckBox(box, true);
  EXPECT_TRUE(document.findFormField(box)->checked);
  EXPECT_EQ(document.formFieldResult(box), "1");
  document.addDropDownEntry(list, "oui");
  document.addDropDownEntry(list, "non");
  document.selectDropDownEntry(list, 1);
  EXPECT_EQ(document.formFieldResult(list), "non");
  document.removeDropDownEntry(list, 1);
  EXPECT_EQ(document.formFieldResult(list), "oui");
  document.setFormFieldText(text, "Ana Lima");
  EXPECT_EQ(document.formFieldResult(text), "Ana Lima");
  EXPECT_EQ(document.text(),
            std::string("[") + kObjectPlaceholderUtf8 + "] [" + kObjectPlaceholderUtf8 + "] [Ana Lima]");
}

TEST(FormFields, KindSpecificChangesAreRefusedOnOtherKinds) {
  Document document = documentWithText("x");
  const ItemId text = document.addFormField({0, 1}, FormFieldKind::Text).id;
  const ItemId box = document.addFormField({0, 0}, FormFieldKind::CheckBox).id;
  const auto before = document.changeCount();
  EXPECT_THROW(document.setCheckBox(text, true), ModelError);
  EXPECT_THROW(document.addDropDownEntry(box, "oui"), ModelError);
  EXPECT_THROW(document.setFormFieldText(box, "x"), ModelError);
  EXPECT_THROW(document.setCheckBox(9999, true), ModelError);
  EXPECT_EQ(document.changeCount(), before);
}

TEST(Edits, RefusedEditsChangeNothing) {
  Document document = documentWithText("abc");
  const auto before = document.changeCount();
  EXPECT_THROW(document.insertText(4, "x"), ModelError);
  EXPECT_THROW(document.insertText(-1, "x"), ModelError);
  EXPECT_THROW(document.insertText(1, "\xC3"), ModelError);  // truncated UTF-8
  EXPECT_THROW(document.deleteText({2, 1}), ModelError);
  EXPECT_THROW(document.replaceText({0, 9}, "x"), ModelError);
  EXPECT_THROW(document.acceptRevision(42), ModelError);
  EXPECT_EQ(document.text(), "abc");
  EXPECT_EQ(document.changeCount(), before);
  document.insertText(3, "d");
  EXPECT_GT(document.changeCount(), before);
}

TEST(TrackedChanges, ConsecutiveEditsOfOneKindByOneAuthorMerge) {
  Document document = documentWithText("0123456789");
  document.insertText(10, "ab", Marie);
  document.insertText(12, "cd", Marie);  // typed on at the end
  document.insertText(10, "<", Marie);   // at its start
  document.insertText(12, "-", Marie);   // inside
  document.deleteText({4, 6}, Marie);
  document.deleteText({6, 7}, Marie);  // just after
  document.deleteText({3, 4}, Marie);  // just before, as with backspace
  EXPECT_EQ(revisionsOf(document), (std::vector<RevisionSeen>{{Del, "Marie", "3456"}, {Ins, "Marie", "<a-bcd"}}));
}

TEST(TrackedChanges, AuthorsAndKindsKeepTheirOwnRevisions) {
  Document document = documentWithText("0123456789");
  document.deleteText({0, 2}, Marie);
  document.insertText(2, "x", Marie);  // touches Marie's deletion, but is another kind
  document.insertText(3, "y", Simon);  // touches Marie's insertion, but is another author
  document.deleteText({3, 5}, Simon);  // Simon's own insertion "y" goes for good
  EXPECT_EQ(document.text(), "01x23456789");
  EXPECT_EQ(revisionsOf(document),
            (std::vector<RevisionSeen>{{Del, "Marie", "01"}, {Ins, "Marie", "x"}, {Del, "Simon", "2"}}));
}

TEST(TrackedChanges, AnInsertionInsideAnotherRevisionSplitsIt) {
  Document document = documentWithText("0123456789");
  document.insertText(0, "abcd", Marie);
  document.insertText(2, "S", Simon);
  EXPECT_EQ(revisionsOf(document),
            (std::vector<RevisionSeen>{{Ins, "Marie", "ab"}, {Ins, "Simon", "S"}, {Ins, "Marie", "cd"}}));
  document.insertText(1, "-");  // untracked text splits a revision too
  EXPECT_EQ(document.revisions().size(), 4u);
  EXPECT_EQ(document.text(), "a-bScd0123456789");
}

TEST(TrackedChanges, DeletingAnotherAuthorsInsertionMarksItDeleted) {
  Document document = documentWithText("0123");
  document.insertText(2, "abc", Simon);
  document.deleteText({1, 4}, Marie);  // "1ab"
  EXPECT_EQ(revisionsOf(document), (std::vector<RevisionSeen>{{Del, "Marie", "1ab"}, {Ins, "Simon", "c"}}));
  document.rejectAllRevisions();
  EXPECT_EQ(document.text(), "01ab23");
  EXPECT_TRUE(document.revisions().empty());
}

TEST(TrackedChanges, AcceptAndRejectDecideWhatTextRemains) {
  struct Case {
    RevisionKind kind;
    bool accept;
    const char* expected;
  };
  const Case cases[] = {
      {Ins, true, "01xy23"},
      {Ins, false, "0123"},
      {Del, true, "03"},
      {Del, false, "0123"},
  };
  for (const auto& c : cases) {
    Document document = documentWithText("0123");
    if (c.kind == Ins) {
      document.insertText(2, "xy", Marie);
    } else {
      document.deleteText({1, 3}, Marie);
    }
    ASSERT_EQ(document.revisions().size(), 1u);
    const ItemId id = document.revisions()[0].id;
    if (c.accept) {
      document.acceptRevision(id);
    } else {
      document.rejectRevision(id);
    }
    EXPECT_EQ(document.text(), c.expected);
    EXPECT_TRUE(document.revisions().empty());
    EXPECT_EQ(document.findRevision(id), nullptr);
  }
}

TEST(TrackedChanges, TwoReviewersScenarioReadsInDocumentOrder) {
  Document document = documentWithText("Soyez tout d'abord attentifs à leur temps.");
  document.deleteText({6, 11}, Simon);    // "tout "
  document.deleteText({11, 13}, Marie);   // "d'"
  document.insertText(19, "de ", Marie);  // before "attentifs"
  document.insertText(0, "vos ", Simon);
  document.replaceText({38, 40}, "les", Marie);  // the "le" of "leur"
  const auto seen = revisionsOf(document);
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0], (RevisionSeen{Ins, "Simon", "vos "}));
  EXPECT_EQ(seen[1], (RevisionSeen{Del, "Simon", "tout "}));
  EXPECT_EQ(seen[2], (RevisionSeen{Del, "Marie", "d'"}));
  EXPECT_EQ(seen[3], (RevisionSeen{Ins, "Marie", "de "}));
  EXPECT_EQ(seen[4], (RevisionSeen{Del, "Marie", "le"}));
  EXPECT_EQ(seen[5], (RevisionSeen{Ins, "Marie", "les"}));
  document.acceptAllRevisions();
  EXPECT_EQ(document.text(), "vos Soyez abord de attentifs à lesur temps.");
}

TEST(Protection, APasswordIsNeededToRemoveItOnlyWhenOneWasGiven) {
  Document document;
  document.protect(ProtectionKind::Forms);
  EXPECT_EQ(document.protection(), ProtectionKind::Forms);
  EXPECT_TRUE(document.unprotect("anything"));
  EXPECT_EQ(document.protection(), ProtectionKind::None);

  document.protect(ProtectionKind::Revisions, "clé");
  EXPECT_TRUE(document.hasProtectionPassword());
  EXPECT_FALSE(document.unprotect());
  EXPECT_FALSE(document.unprotect("cle"));
  EXPECT_EQ(document.protection(), ProtectionKind::Revisions);
  EXPECT_TRUE(document.unprotect("clé"));
  EXPECT_EQ(document.protection(), ProtectionKind::None);
  EXPECT_FALSE(document.hasProtectionPassword());
}

TEST(PasswordToOpen, IsCheckedAgainstItsHash) {
  Document document;
  EXPECT_TRUE(document.checkPassword(""));
  document.setPassword("Secret1");
  EXPECT_TRUE(document.hasPassword());
  EXPECT_TRUE(document.checkPassword("Secret1"));
  EXPECT_FALSE(document.checkPassword("secret1"));
  EXPECT_FALSE(document.checkPassword(""));
  document.setPassword("");
  EXPECT_FALSE(document.hasPassword());
}

TEST(Frames, CopiesOfAFramesPageOwnTheirFrameDocuments) {
  Document page;
  page.setFramesPage(true);
  page.frames().push_back({"Sommaire", true, std::make_shared<Document>()});
  Document copy = page;
  copy.frames()[0].document->properties().themeDisplayName = "Coin";
  EXPECT_EQ(page.frames()[0].document->properties().themeDisplayName, "");
  EXPECT_NE(page.frames()[0].document.get(), copy.frames()[0].document.get());
}
