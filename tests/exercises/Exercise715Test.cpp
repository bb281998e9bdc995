// Exercise 715: a text field at "s01", a check box at "s02" and a drop-down
// with "oui" and "non" at "s03" in the template "Formulaire.dot".

#include <ostream>

#include "support/ExerciseFixture.h"

namespace k58627::testing {
namespace {

class FormFields715 : public ExerciseTest {
 protected:
  void SetUp() override { start(715); }
  Auto formulaire() const { return document("Formulaire.dot"); }
  int32_t fields() const { return formulaire().get("FormFields").get("Count").toInt(); }

  // The three fields at the bookmarks; the drop-down gets the entries given.
  void addTheThreeFields(std::initializer_list<const char*> entries = {"oui", "non"}) const {
    Learner l = learner();
    l.addFieldAt(formulaire(), "s01", kTexte);
    l.addFieldAt(formulaire(), "s02", kCase);
    l.addEntries(l.addFieldAt(formulaire(), "s03", kListe), entries);
  }
  // Removes delivered fields from the last line upwards (Courriel, Téléphone, Adresse, Prénom).
  void removeDeliveredFields(int count) const {
    const char* lines[] = {"Courriel : ", "Téléphone : ", "Adresse : ", "Prénom : "};
    for (int i = 0; i < count; ++i) {
      const std::string enSpaces = "\u2002\u2002\u2002\u2002\u2002";
      const int32_t at = positionOf(formulaire(), std::string(lines[i]) + enSpaces) + codePoints(lines[i]);
      formulaire().call("Range", at, at + 5).call("Delete");
    }
  }
};

TEST_F(FormFields715, AsDeliveredTheTemplateHasEightFieldsOutsideTheBookmarks) {
  EXPECT_EQ(activeDocument().get("Name").str(), "Formulaire.dot");
  EXPECT_EQ(activeDocument().get("FullName").str(), modelsFolder() + "Formulaire.dot");
  EXPECT_EQ(activeDocument().get("ProtectionType").toInt(), -1);
  EXPECT_EQ(fields(), 8);
  for (const char* bookmark : {"s01", "s02", "s03"}) {
    EXPECT_EQ(formulaire().get("Bookmarks").get("Item", bookmark).get("Range").get("FormFields").get("Count").toInt(),
              0);
  }
  EXPECT_TRUE(gradedAs("A"));
}

TEST_F(FormFields715, TheThreeFieldsAtTheBookmarksAreRight) {
  addTheThreeFields();
  EXPECT_EQ(fields(), 11);
  EXPECT_TRUE(gradedAs(""));
}

struct Count {
  int removed;  // delivered fields removed
  int added;    // fields added at the end besides the three right ones
  const char* letter;
};

// Failures print the case, not its raw bytes.
void PrintTo(const Count& c, std::ostream* out) {
  *out << c.removed << " delivered removed, " << c.added << " added, letter \"" << c.letter << "\"";
}

class FormFields715Counts : public FormFields715, public ::testing::WithParamInterface<Count> {};

TEST_P(FormFields715Counts, SomeCountsHaveALetterOfTheirOwnWhateverTheBookmarks) {
  removeDeliveredFields(GetParam().removed);
  addTheThreeFields();
  for (int i = 0; i < GetParam().added; ++i) learner().addFieldBefore(formulaire(), "Merci de rendre", kTexte);
  ASSERT_EQ(fields(), 8 - GetParam().removed + 3 + GetParam().added);
  EXPECT_TRUE(gradedAs(GetParam().letter));
}

INSTANTIATE_TEST_SUITE_P(Fields, FormFields715Counts,
                         ::testing::Values(Count{4, 0, ""},    // 7
                                           Count{3, 0, "A"},   // 8
                                           Count{2, 0, "B"},   // 9
                                           Count{1, 0, "B"},   // 10
                                           Count{0, 0, ""},    // 11
                                           Count{0, 1, "C"},   // 12
                                           Count{0, 2, "C"}),  // 13
                         [](const auto& info) {
                           return std::to_string(8 - info.param.removed + 3 + info.param.added) + "Fields";
                         });

struct Bookmarks {
  const char* name;
  int32_t s01, s02, s03;  // the kind added at each bookmark, 0 for none
  const char* letter;
};

void PrintTo(const Bookmarks& b, std::ostream* out) {
  *out << b.name << " (kinds " << b.s01 << ", " << b.s02 << ", " << b.s03 << "), letter \"" << b.letter << "\"";
}

class FormFields715Kinds : public FormFields715, public ::testing::WithParamInterface<Bookmarks> {};

TEST_P(FormFields715Kinds, EachBookmarkWantsItsOwnKind) {
  // Eleven fields in all: an empty bookmark's field goes after the form instead.
  Learner l = learner();
  const Bookmarks& b = GetParam();
  for (auto [bookmark, kind] : {std::pair{"s01", b.s01}, std::pair{"s02", b.s02}, std::pair{"s03", b.s03}}) {
    Auto field = kind ? l.addFieldAt(formulaire(), bookmark, kind) : l.addFieldBefore(formulaire(), "Merci", kTexte);
    if (kind == kListe) l.addEntries(field, {"oui", "non"});
  }
  ASSERT_EQ(fields(), 11);
  EXPECT_TRUE(gradedAs(b.letter));
}

INSTANTIATE_TEST_SUITE_P(Letters, FormFields715Kinds,
                         ::testing::Values(Bookmarks{"NothingAtS01", 0, kCase, kListe, "D"},
                                           Bookmarks{"ACheckBoxAtS01", kCase, kCase, kListe, "D"},
                                           Bookmarks{"NothingAtS02", kTexte, 0, kListe, "E"},
                                           Bookmarks{"ATextFieldAtS02", kTexte, kTexte, kListe, "E"},
                                           Bookmarks{"NothingAtS03", kTexte, kCase, 0, "F"},
                                           Bookmarks{"ACheckBoxAtS03", kTexte, kCase, kCase, "F"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Entries {
  const char* name;
  std::vector<const char*> entries;
  const char* letter;
};

void PrintTo(const Entries& e, std::ostream* out) {
  *out << e.name << " {";
  for (size_t i = 0; i < e.entries.size(); ++i) *out << (i ? ", " : "") << '"' << e.entries[i] << '"';
  *out << "}, letter \"" << e.letter << "\"";
}

class FormFields715Entries : public FormFields715, public ::testing::WithParamInterface<Entries> {};

TEST_P(FormFields715Entries, TheDropDownWantsOuiAndNonInAnyOrderAndCase) {
  Learner l = learner();
  l.addFieldAt(formulaire(), "s01", kTexte);
  l.addFieldAt(formulaire(), "s02", kCase);
  Auto dropDown = l.addFieldAt(formulaire(), "s03", kListe);
  for (const char* entry : GetParam().entries) dropDown.get("DropDown").get("ListEntries").call("Add", entry);
  EXPECT_TRUE(gradedAs(GetParam().letter));
}

INSTANTIATE_TEST_SUITE_P(Lists, FormFields715Entries,
                         ::testing::Values(Entries{"OuiNon", {"oui", "non"}, ""}, Entries{"NonOui", {"non", "oui"}, ""},
                                           Entries{"CapitalsOUINon", {"OUI", "Non"}, ""},
                                           Entries{"ATrailingBlank", {"oui ", "non"}, "F"},
                                           Entries{"ThreeEntries", {"oui", "non", "peut-être"}, "F"},
                                           Entries{"OneEntry", {"oui"}, "F"}, Entries{"NoEntry", {}, "F"},
                                           Entries{"OuiOui", {"oui", "oui"}, "F"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormFields715, OnlyTheFirstFieldInsideABookmarkIsExamined) {
  // A check box at "s01", then a text field put at the bookmark's start, before it.
  Learner l = learner();
  l.addFieldAt(formulaire(), "s01", kCase);
  const int32_t start = formulaire().get("Bookmarks").get("Item", "s01").get("Range").get("Start").toInt();
  formulaire().get("FormFields").call("Add", formulaire().call("Range", start, start), kTexte);
  l.addFieldAt(formulaire(), "s02", kCase);
  l.addEntries(l.addFieldAt(formulaire(), "s03", kListe), {"oui", "non"});
  removeDeliveredFields(1);
  Auto inS01 = formulaire().get("Bookmarks").get("Item", "s01").get("Range").get("FormFields");
  ASSERT_EQ(inS01.get("Count").toInt(), 2);
  ASSERT_EQ(inS01.get("Item", int32_t(1)).get("Type").toInt(), kTexte);
  ASSERT_EQ(fields(), 11);
  EXPECT_TRUE(gradedAs(""));
}

TEST_F(FormFields715, AProtectedTemplateIsGradedAndLeftUnprotected) {
  addTheThreeFields();
  formulaire().call("Protect", int32_t(2));
  ASSERT_EQ(formulaire().get("ProtectionType").toInt(), 2);
  EXPECT_TRUE(gradedAs(""));
  EXPECT_EQ(formulaire().get("ProtectionType").toInt(), -1);
}

TEST_F(FormFields715, AWrongAnswerAlsoLeavesTheTemplateUnprotected) {
  formulaire().call("Protect", int32_t(2));
  EXPECT_TRUE(gradedAs("A"));
  EXPECT_EQ(formulaire().get("ProtectionType").toInt(), -1);
}

TEST_F(FormFields715, AProtectionThatNeedsAPasswordRaisesThroughRemonteErreur) {
  addTheThreeFields();
  formulaire().call("Protect", int32_t(2), named("Password", "cle"));
  std::optional<AutomationError> refused = failureOf([&] { formulaire().call("Unprotect"); });
  ASSERT_TRUE(refused);
  std::optional<AutomationError> failure = failureOf([&] { host.testePoint(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->number(), refused->number());
  EXPECT_EQ(failure->source(), sourceOf("Question0715", "TestePoint", refused->source()));
  EXPECT_EQ(formulaire().get("ProtectionType").toInt(), 2);
}

TEST_F(FormFields715, AMissingBookmarkIsInterceptedByThePreCheck) {
  addTheThreeFields();
  formulaire().get("Bookmarks").get("Item", "s02").call("Delete");
  EXPECT_TRUE(refusedWith("D"));
}

// On the question itself, the bookmark checks that the pre-check would intercept.
class FormFields715Question : public ::testing::Test {
 protected:
  void SetUp() override {
    q.prepare();
    Learner l = q.learner();
    l.addFieldAt(q.activeDocument(), "s01", kTexte);
    l.addFieldAt(q.activeDocument(), "s02", kCase);
    l.addEntries(l.addFieldAt(q.activeDocument(), "s03", kListe), {"oui", "non"});
  }
  StandInSession session;
  DirectQuestion q{session, 715};
};

TEST_F(FormFields715Question, AMissingS02ReadsTheFieldAtS01AndGivesE) {
  q.activeDocument().get("Bookmarks").get("Item", "s02").call("Delete");
  session.clearTrace();
  q.testePoint();
  EXPECT_EQ(q.cause(), "E");
  // The kind is read twice from a field: the second time from the one at
  // "s01", the range that stayed current when "s02" could not be found.
  EXPECT_EQ(session.trace({"Type"}), (std::vector<std::string>(2, "FormField.Type() -> ok")));
}

TEST_F(FormFields715Question, AMissingS03ReadsTheFieldAtS02AndGivesF) {
  q.activeDocument().get("Bookmarks").get("Item", "s03").call("Delete");
  q.testePoint();
  EXPECT_EQ(q.cause(), "F");
}

TEST_F(FormFields715Question, AMissingS01RaisesThroughRemonteErreur) {
  q.activeDocument().get("Bookmarks").get("Item", "s01").call("Delete");
  std::optional<AutomationError> failure = failureOf([&] { q.testePoint(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->source().rfind(sourceOf("Question0715", "TestePoint", ""), 0), 0u) << failure->source();
  EXPECT_EQ(q.cause(), "");
}

TEST_F(FormFields715Question, TheFieldsAreTakenFromTheModelsFolderGiven) {
  EXPECT_EQ(q.activeDocument().get("FullName").str(), q.modelsFolder + "Formulaire.dot");
  q.testePoint();
  EXPECT_EQ(q.cause(), "");
}

}  // namespace
}  // namespace k58627::testing
