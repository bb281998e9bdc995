// The pre-check, through Module, of the exercises that have one: the main
// document must be open ("C") and active ("A") and carry its bookmarks ("D"):
// "s01" and "e01" for 702, "s01" for 703 and 704, "e01" for 708 and 710 to
// 716, and "s01", "s02" and "s03" too for 715.

#include <vector>

#include "support/ExerciseFixture.h"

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

class PreCheck : public ExerciseTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PreCheck, TheGeneralCodeIsGivenInsteadOfAGrade) {
  const Case& c = GetParam();
  start(c.numero);
  Auto main = document(c.mainDocument);
  switch (c.derangement) {
    case Derangement::MainDocumentClosed:
      main.call("Close", false);
      break;
    case Derangement::AnotherDocumentActive:
      word().get("Documents").call("Add");
      break;
    case Derangement::BookmarkDeleted:
      main.get("Bookmarks").get("Item", c.bookmark).call("Delete");
      break;
  }
  EXPECT_EQ(check(), general(c.code));
}

// Each exercise with its main document and the bookmarks its pre-check wants.
struct Checked {
  int numero;
  const char* mainDocument;
  std::vector<const char*> bookmarks;
};

std::vector<Case> cases() {
  const std::vector<Checked> exercises = {
      {702, "Association.doc", {"s01", "e01"}}, {703, "Association.doc", {"s01"}},
      {704, "Association.doc", {"s01"}},        {708, "Bénévoles.doc", {"e01"}},
      {710, "Bénévoles.doc", {"e01"}},          {711, "Bénévoles.doc", {"e01"}},
      {712, "Bénévoles.doc", {"e01"}},          {713, "Bénévoles.doc", {"e01"}},
      {714, "Formulaire.dot", {"e01"}},         {715, "Formulaire.dot", {"e01", "s01", "s02", "s03"}},
      {716, "Formulaire.dot", {"e01"}},
  };
  std::vector<Case> all;
  for (const Checked& e : exercises) {
    all.push_back({e.numero, e.mainDocument, Derangement::MainDocumentClosed, "", "C"});
    all.push_back({e.numero, e.mainDocument, Derangement::AnotherDocumentActive, "", "A"});
    for (const char* bookmark : e.bookmarks) {
      all.push_back({e.numero, e.mainDocument, Derangement::BookmarkDeleted, bookmark, "D"});
    }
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
