/*
 * Opens "Bénévoles.doc", then grades whichever document is active when the test runs by one
 * boolean, setting no cause when it is true.
 */
#include "questions/Question0713.h"

namespace k58627 {

Question0713::Question0713(std::shared_ptr<Platform> platform)
    : Question("Question0713",
               {
                   {"05862713.doc", "Bénévoles.doc", false},
               },
               std::move(platform)) {}

void Question0713::PrepareExercice() { OuvreDocument(PathDossier_, "Bénévoles.doc"); }

void Question0713::TesteExercice() {
  if (!Word().get("ActiveDocument").get("HasPassword").toBool()) SignaleCause("A");
}

}  // namespace k58627
