#pragma once
// Question0703: a chart object placed at or after the bookmark "s01" of
// "Association.doc". Right when the text from the start of "s01" to the end of
// the document holds exactly one embedded chart. Letters: "A" none, "B" more
// than one. A running spreadsheet instance is attached (never started) by
// Prepare and Fermer, which close "Historique.xls" in it.

#include "questions/QuestionAvecClasseur.h"

namespace k58627 {

class Question0703 : public QuestionAvecClasseur {
 public:
  explicit Question0703(std::shared_ptr<Platform> platform);

 protected:
  void TesteExercice() override;
};

}  // namespace k58627
