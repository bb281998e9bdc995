#include "questions/Question0703.h"

namespace k58627 {

namespace {

// The code of an embedded chart begins so; switches may follow.
constexpr std::string_view kDebutCodeGraphique = " EMBED MSGraph.Chart.8 ";
constexpr std::string_view kClasseur = "Historique.xls";

}  // namespace

Question0703::Question0703(std::shared_ptr<Platform> platform)
    : QuestionAvecClasseur("Question0703",
                           {
                               {"05862703.doc", "Association.doc", false},
                               {"05862703.xls", "Historique.xls", false},
                           },
                           std::string(kClasseur), std::move(platform)) {}

void Question0703::TesteExercice() {
  const int32_t debut =
      Word().get("ActiveDocument").get("Bookmarks").get("Item", "s01").get("Range").get("Start").toInt();
  const int32_t fin = Word().get("ActiveDocument").call("Range").get("End").toInt();
  Auto plage = Word().get("ActiveDocument").call("Range", debut, fin);

  const int32_t n = plage.get("Fields").get("Count").toInt();
  int32_t graphiques = 0;
  for (int32_t i = 1; i <= n; ++i) {
    if (plage.get("Fields").get("Item", i).get("Code").get("Text").str().starts_with(kDebutCodeGraphique)) {
      ++graphiques;
    }
  }

  if (graphiques == 0) {
    CauseErreur_ = "A";
  } else if (graphiques > 1) {
    CauseErreur_ = "B";
  }
}

}  // namespace k58627
