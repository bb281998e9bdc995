#pragma once
// QuestionAvecClasseur: the shape Question0702 and Question0703 share. The
// learner inserts a workbook of the working folder into "Association.doc" at
// the bookmark "s01". Prepare opens the document with the insertion point at
// the start of the line of "s01"; Prepare and Fermer attach a running
// spreadsheet instance (never start one) and close the workbook in it, so that
// the learner can insert it, with failures ignored.

#include <memory>
#include <string>
#include <vector>

#include "questions/Question.h"

namespace k58627 {

class QuestionAvecClasseur : public Question {
 public:
  // The common Prepare (document opened, insertion point at the start of the
  // line of "s01"), then the workbook closed in a running spreadsheet, with
  // failures ignored.
  void Prepare(DispatchPtr& iApplication, const std::string& isPathDossier, const Variant& isPathModele) override;
  // The workbook closed in a running spreadsheet (failures ignored), then the
  // common release; the spreadsheet reference is kept.
  void Fermer() override;

 protected:
  // classeur: the workbook's name as the working files deliver it ("Bureau.xls").
  QuestionAvecClasseur(std::string className, const std::vector<Fichier>& fichiers, std::string classeur,
                       std::shared_ptr<Platform> platform);

  void PrepareExercice() override;

 private:
  // Attaches to the running spreadsheet, keeping the previous reference when none runs.
  void TrouveExcelLance();
  // Workbooks(classeur).Close SaveChanges:=True (locale 1033) through the kept reference;
  // nothing without one.
  void FermeClasseur();

  std::string classeur_;
  DispatchPtr ApplicationExcel_;
};

}  // namespace k58627
