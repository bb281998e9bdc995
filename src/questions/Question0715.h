#pragma once
// Question0715: form fields at three bookmarks of the template "Formulaire.dot".
// Graded on the active document, which the test leaves unprotected: a text
// field at "s01", a check box at "s02", a drop-down with the entries "oui" and
// "non" at "s03", and a number of form fields other than 8, 9, 10 or 12 and more.
// Letters: "A" 8 fields, "B" 9 or 10, "C" 12 or more, "D" no text field at
// "s01", "E" no check box at "s02", "F" no right drop-down at "s03".

#include <optional>

#include "questions/Question.h"

namespace k58627 {

class Question0715 : public Question {
 public:
  explicit Question0715(std::shared_ptr<Platform> platform);

 protected:
  // Opens and activates "Formulaire.dot" from the models folder.
  void PrepareExercice() override;
  void TesteExercice() override;

 private:
  // The bookmark checks. Their reads tolerate failures, one read at a time:
  // a read that fails counts as a failed check, and a bookmark that cannot be
  // found leaves the previous bookmark's range current. plage starts as the
  // range of "s01".
  void TesteSignets(const Auto& document, Auto plage);
  static void PrendPlageDuSignet(Auto& plage, const Auto& document, const char* signet);
  static std::optional<int32_t> TypeDuPremierChamp(const Auto& plage);
  static std::optional<int32_t> NombreEntrees(const Auto& plage);
  // The entry's name in lower case; "" when it cannot be read.
  static std::string NomEntree(const Auto& plage, int16_t position);
};

}  // namespace k58627
