#pragma once
// Question0702: the worksheet of "Bureau.xls" as an object at the bookmark "s01"
// of "Association.doc". Right when the bookmark's range holds exactly one
// worksheet object, embedded, or linked to "Bureau.xls" of the working folder.
// Letters: "A" none, "B" more than one, "C" a link to another file name, "D" a
// link to "Bureau.xls" in another folder.
// A running spreadsheet instance is attached (never started) by Prepare and
// Fermer, which close "Bureau.xls" in it so that the learner can insert it.

#include "questions/Question.h"

namespace k58627 {

class Question0702 : public Question {
 public:
  explicit Question0702(std::shared_ptr<Platform> platform);

  // The common Prepare (document opened, insertion point at the start of the
  // line of "s01"), then "Bureau.xls" closed in a running spreadsheet, with
  // failures ignored.
  void Prepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele) override;
  // "Bureau.xls" closed in a running spreadsheet (failures ignored), then the
  // common release; the spreadsheet reference is kept.
  void Fermer() override;

 protected:
  void PrepareExercice() override;
  void TesteExercice() override;

 private:
  // Attaches to the running spreadsheet, keeping the previous reference when none runs.
  void TrouveExcelLance();
  // Workbooks("Bureau.xls").Close SaveChanges:=True (locale 1033) through the kept reference.
  void FermeClasseur();
  // The letter for the one linked worksheet, field `position` of the range:
  // "" when it is linked to "Bureau.xls" of the working folder.
  std::string VerifieLiaison(const Auto& plage, int32_t position) const;

  DispatchPtr ApplicationExcel_;
};

}  // namespace k58627
