#pragma once
// Question0701: the answer check boxes. The learner reads the passage at the
// bookmark "t01" of "Association.doc" and ticks answers in the form of
// "Réponses.doc"; the work is right when exactly the boxes 2 and 4 are ticked.
// Codes: "A" no box ticked, "B" some box ticked but not exactly 2 and 4.

#include <array>

#include "questions/Question.h"

namespace k58627 {

class Question0701 : public Question {
 public:
  explicit Question0701(std::shared_ptr<Platform> platform);

 protected:
  // Opens "Association.doc" with the insertion point on "t01", then "Réponses.doc", left active.
  void PrepareExercice() override;
  // Reads the four boxes of "Réponses.doc"; after a wrong answer the document that was
  // active is active again, after a right one "Réponses.doc" stays active.
  void TesteExercice() override;

 private:
  // Form field 1..4 of the active document is ticked.
  bool CaseCochee(int16_t numero) const;
  // The four boxes, read afresh in order.
  std::array<bool, 4> LitCases() const;
};

}  // namespace k58627
