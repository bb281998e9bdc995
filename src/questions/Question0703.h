#pragma once
// Question0703: a chart object placed at or after the bookmark "s01" of
// "Association.doc". Right when the text from the start of "s01" to the end of
// the document holds exactly one embedded chart. Letters: "A" none, "B" more
// than one. A running spreadsheet instance is attached (never started) by
// Prepare and Fermer, which close "Historique.xls" in it.

#include "questions/Question.h"

namespace k58627 {

class Question0703 : public Question {
 public:
  explicit Question0703(std::shared_ptr<Platform> platform);

  // The common Prepare (document opened, insertion point at the start of the
  // line of "s01"), then "Historique.xls" closed in a running spreadsheet, with
  // failures ignored.
  void Prepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele) override;
  // "Historique.xls" closed in a running spreadsheet (failures ignored), then
  // the common release; the spreadsheet reference is kept.
  void Fermer() override;

 protected:
  void PrepareExercice() override;
  void TesteExercice() override;

 private:
  // Attaches to the running spreadsheet, keeping the previous reference when none runs.
  void TrouveExcelLance();
  // Workbooks("Historique.xls").Close SaveChanges:=True (locale 1033) through the kept reference.
  void FermeClasseur();

  DispatchPtr ApplicationExcel_;
};

}  // namespace k58627
