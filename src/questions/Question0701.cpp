#include "questions/Question0701.h"

namespace k58627 {

namespace {
constexpr int32_t kGoToBookmark = -1;
}  // namespace

Question0701::Question0701(std::shared_ptr<Platform> platform)
    : Question("Question0701",
               {
                   {"15862701.doc", "Association.doc", false},
                   {"05862701.doc", "Réponses.doc", false},
               },
               std::move(platform)) {}

void Question0701::PrepareExercice() {
  OuvreDocument(PathDossier_, "Association.doc");
  Word().get("Selection").call("GoTo", named("What", kGoToBookmark), named("Name", "t01"));
  OuvreDocument(PathDossier_, "Réponses.doc");
}

bool Question0701::CaseCochee(int16_t numero) const {
  return Word().get("ActiveDocument").get("FormFields").get("Item", numero).get("CheckBox").get("Value").toBool();
}

std::array<bool, 4> Question0701::LitCases() const {
  // A braced list is evaluated in order: the boxes are read 1, 2, 3, 4.
  return {CaseCochee(1), CaseCochee(2), CaseCochee(3), CaseCochee(4)};
}

void Question0701::TesteExercice() {
  const std::string actif = Word().get("ActiveDocument").get("Name").str();
  Word().get("Documents").get("Item", "Réponses.doc").call("Activate");
  auto reactiveDocument = [&] { Word().get("Documents").get("Item", actif).call("Activate"); };

  auto [c1, c2, c3, c4] = LitCases();
  if (!c1 && !c2 && !c3 && !c4) {
    SignaleCause("A");
    reactiveDocument();
    return;
  }
  auto [d1, d2, d3, d4] = LitCases();
  if (!(!d1 && d2 && !d3 && d4)) {
    SignaleCause("B");
    reactiveDocument();
  }
}

}  // namespace k58627
