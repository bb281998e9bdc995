// The pre-check of the seven exercises, through Module: the main document
// must be open ("C") and active ("A"), and carry "e01" ("D"); 715 also needs
// "s01", "s02" and "s03".

#include "ExerciseSession.h"

namespace k58627::testing {
namespace {

enum class Derangement { MainDocumentClosed, AnotherDocumentActive, BookmarkDeleted };

struct Case {
  int numero;
  const char* mainDocument;
  Derangement derangement;
  const char* bookmark;  // for BookmarkDeleted
  const char* code;
};

class PreCheck : public ExerciseSession, public ::testing::WithParamInterface<Case> {};

TEST_P(PreCheck, TheGeneralCodeIsGivenInsteadOfAGrade) {
  const Case& c = GetParam();
  start(c.numero);
  Auto main = document(c.mainDocument);
  switch (c.derangement) {
    case Derangement::MainDocumentClosed: main.call("Close", false); break;
    case Derangement::AnotherDocumentActive: word().get("Documents").call("Add"); break;
    case Derangement::BookmarkDeleted: main.get("Bookmarks").get("Item", c.bookmark).call("Delete"); break;
  }
  EXPECT_TRUE(refusedWith(c.code));
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (int numero = 710; numero <= 716; ++numero) {
    const char* main = numero < 714 ? "Bénévoles.doc" : "Formulaire.dot";
    all.push_back({numero, main, Derangement::MainDocumentClosed, "", "C"});
    all.push_back({numero, main, Derangement::AnotherDocumentActive, "", "A"});
    all.push_back({numero, main, Derangement::BookmarkDeleted, "e01", "D"});
  }
  for (const char* bookmark : {"s01", "s02", "s03"}) {
    all.push_back({715, "Formulaire.dot", Derangement::BookmarkDeleted, bookmark, "D"});
  }
  return all;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  const char* what[] = {"Closed", "NotActive", "No_"};
  std::string name = std::to_string(info.param.numero) + what[static_cast<int>(info.param.derangement)];
  if (info.param.derangement == Derangement::BookmarkDeleted) name += info.param.bookmark;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Exercises, PreCheck, ::testing::ValuesIn(cases()), caseName);

}  // namespace
}  // namespace k58627::testing
