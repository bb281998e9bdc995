#pragma once
// Question0705: "Association.doc" saved as the web page "Association.mht" of
// the working folder. Right when the active document has no unsaved changes,
// lies in the working folder and is named "association.mht" in any case.
// Letters: "A" unsaved changes (or the active document cannot be read), "B"
// another folder, "C" another name. Fermer closes every open document.

#include "questions/Question.h"

namespace k58627 {

class Question0705 : public Question {
 public:
  explicit Question0705(std::shared_ptr<Platform> platform);

  // The new complement list (failures reported), then the verdict, where any
  // failure of the word processor gives "A" and is not reported.
  void TestePoint() override;
  // Closes every document (the first of Documents each time, the save choice
  // left to the word processor), stopping at the first failure, then the
  // common release.
  void Fermer() override;

 protected:
  void PrepareExercice() override;

 private:
  // The letter for the active document: "" when it is the saved page, "A"
  // when it has unsaved changes, "B" or "C". Failures pass to the caller.
  std::string VerdictDocumentActif() const;
  void FermeTousLesDocuments();
};

}  // namespace k58627
