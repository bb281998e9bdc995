#include "questions/QuestionAvecClasseur.h"

#include "automation/IgnoreFailure.h"

namespace k58627 {

namespace {

constexpr int32_t kGoToBookmark = -1;  // wdGoToBookmark
constexpr int32_t kLine = 5;           // wdLine
// The locale identifier the spreadsheet's calls carry (English, United States).
constexpr int32_t kLocaleAnglaisUS = 1033;

}  // namespace

QuestionAvecClasseur::QuestionAvecClasseur(std::string className, const std::vector<Fichier>& fichiers,
                                           std::string classeur, std::shared_ptr<Platform> platform)
    : Question(std::move(className), fichiers, std::move(platform)), classeur_(std::move(classeur)) {}

void QuestionAvecClasseur::Prepare(DispatchPtr& iApplication, const std::string& isPathDossier,
                                   const Variant& isPathModele) {
  Question::Prepare(iApplication, isPathDossier, isPathModele);
  ignoreFailure([&] { TrouveExcelLance(); });
  ignoreFailure([&] { FermeClasseur(); });
}

void QuestionAvecClasseur::PrepareExercice() {
  OuvreDocument(PathDossier_, "Association.doc");
  Word().get("Selection").call("GoTo", named("What", kGoToBookmark), named("Name", "s01"));
  Word().get("Selection").call("HomeKey", named("Unit", kLine));
}

void QuestionAvecClasseur::Fermer() {
  ignoreFailure([&] { TrouveExcelLance(); });
  ignoreFailure([&] { FermeClasseur(); });
  LibereObjets();
}

// No running spreadsheet is the usual case, and no failure: the reference stays as it was.
void QuestionAvecClasseur::TrouveExcelLance() {
  platform().GetRunningObject("Excel.application.11", ApplicationExcel_, resumeNext);
}

void QuestionAvecClasseur::FermeClasseur() {
  // Without a spreadsheet there is nothing to close: a call through the empty
  // reference would fail (91), which both callers skip.
  if (!ApplicationExcel_) return;
  // The spreadsheet's typed Close: SaveChanges, Filename and RouteWorkbook
  // (omitted), then the locale of the call.
  Auto(ApplicationExcel_)
      .get("Workbooks")
      .get("Item", classeur_)
      .call("Close", true, Variant::missing(), Variant::missing(), kLocaleAnglaisUS);
}

}  // namespace k58627
