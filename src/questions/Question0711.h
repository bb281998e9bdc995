#pragma once
// Question0711: the tracked revisions of "Bénévoles.doc" resolved. Graded on
// the active document: no revision left, two passages gone, three kept.
// Letters: "A" exactly six revisions pending (nothing done yet), "D" a pending
// revision by someone other than the two reviewers, "B" a passage that must go
// is still there, "C" a passage that must stay is missing or revisions remain.

#include "questions/Question.h"

namespace k58627 {

class Question0711 : public Question {
 public:
  explicit Question0711(std::shared_ptr<Platform> platform);

 protected:
  // Opens and activates "Bénévoles.doc" from the working folder.
  void PrepareExercice() override;
  // The first failing check decides; later checks are not run.
  void TesteExercice() override;

 private:
  // The text of the active document's whole main story (pending deletions included).
  std::string TexteDocumentActif() const;
};

}  // namespace k58627
