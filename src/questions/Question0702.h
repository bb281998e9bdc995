#pragma once
// Question0702: the worksheet of "Bureau.xls" as an object at the bookmark "s01"
// of "Association.doc". Right when the bookmark's range holds exactly one
// worksheet object, embedded, or linked to "Bureau.xls" of the working folder.
// Letters: "A" none, "B" more than one, "C" a link to another file name, "D" a
// link to "Bureau.xls" in another folder.
// A running spreadsheet instance is attached (never started) by Prepare and
// Fermer, which close "Bureau.xls" in it so that the learner can insert it.

#include "questions/QuestionAvecClasseur.h"

namespace k58627 {

class Question0702 : public QuestionAvecClasseur {
 public:
  explicit Question0702(std::shared_ptr<Platform> platform);

 protected:
  void TesteExercice() override;

 private:
  // The letter for the one linked worksheet, field `position` of the range:
  // "" when it is linked to "Bureau.xls" of the working folder.
  std::string VerifieLiaison(const Auto& plage, int32_t position) const;
};

}  // namespace k58627
