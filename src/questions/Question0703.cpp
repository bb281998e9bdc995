#include "questions/Question0703.h"

#include "automation/IgnoreFailure.h"

namespace k58627 {

namespace {

// The code of an embedded chart begins so; switches may follow.
constexpr std::string_view kDebutCodeGraphique = " EMBED MSGraph.Chart.8 ";
// The locale identifier the spreadsheet's calls carry (English, United States).
constexpr int32_t kLocaleAnglaisUS = 1033;
constexpr std::string_view kClasseur = "Historique.xls";

}  // namespace

Question0703::Question0703(std::shared_ptr<Platform> platform)
    : Question("Question0703",
               {
                   {"05862703.doc", "Association.doc", false},
                   {"05862703.xls", "Historique.xls", false},
               },
               std::move(platform)) {}

void Question0703::Prepare(DispatchPtr& iApplication, const std::string& isPathDossier,
                           const Variant& isPathModele) {
  Question::Prepare(iApplication, isPathDossier, isPathModele);
  ignoreFailure([&] { TrouveExcelLance(); });
  ignoreFailure([&] { FermeClasseur(); });
}

void Question0703::PrepareExercice() {
  OuvreDocument(PathDossier_, "Association.doc");
  Word().get("Selection").call("GoTo", named("What", int32_t(-1)), named("Name", "s01"));
  Word().get("Selection").call("HomeKey", named("Unit", int32_t(5)));
}

void Question0703::TesteExercice() {
  const int32_t debut = Word().get("ActiveDocument").get("Bookmarks").get("Item", "s01").get("Range").get("Start").toInt();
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

void Question0703::Fermer() {
  ignoreFailure([&] { TrouveExcelLance(); });
  ignoreFailure([&] { FermeClasseur(); });
  LibereObjets();
}

void Question0703::TrouveExcelLance() { ApplicationExcel_ = platform().GetObject("Excel.application.11"); }

void Question0703::FermeClasseur() {
  // The spreadsheet's typed Close: SaveChanges, Filename and RouteWorkbook
  // (omitted), then the locale of the call.
  Auto(ApplicationExcel_)
      .get("Workbooks")
      .get("Item", kClasseur)
      .call("Close", true, Variant::missing(), Variant::missing(), kLocaleAnglaisUS);
}

}  // namespace k58627
