/*
 * Grades two check boxes by their position in the form, after making "Bénévoles.doc" the active
 * document, because CaseCochee reads whichever document is active.
 */
#include "questions/Question0709.h"

namespace k58627 {

Question0709::Question0709(std::shared_ptr<Platform> platform)
    : Question("Question0709",
               {
                   {"05862709.doc", "Bénévoles.doc", false},
               },
               std::move(platform)) {}

void Question0709::PrepareExercice() { OuvreDocument(PathDossier_, "Bénévoles.doc"); }

void Question0709::TesteExercice() {
  // Read before the activation below, which changes what ActiveDocument returns.
  const std::string documentDuStagiaire = Word().get("ActiveDocument").get("Name").str();
  ActiveLeDocument("Bénévoles.doc");

  bool premiere = CaseCochee(1);
  bool seconde = CaseCochee(2);
  if (!premiere && !seconde) {
    CauseErreur_ = "A";
    ActiveLeDocument(documentDuStagiaire);
    return;
  }

  premiere = CaseCochee(1);
  seconde = CaseCochee(2);
  if (!premiere && seconde) return;
  // Both boxes checked, or only the first, end here; a clear first box with a checked second has
  // already returned.
  CauseErreur_ = "B";
  ActiveLeDocument(documentDuStagiaire);
}

bool Question0709::CaseCochee(int16_t position) const {
  return Word().get("ActiveDocument").get("FormFields").get("Item", position).get("CheckBox").get("Value").toBool();
}

void Question0709::ActiveLeDocument(const std::string& nom) const {
  Word().get("Documents").get("Item", nom).call("Activate");
}

}  // namespace k58627
