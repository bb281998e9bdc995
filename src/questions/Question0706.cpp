#include "questions/Question0706.h"

#include "automation/IgnoreFailure.h"
#include "host/RemonteErreur.h"

namespace k58627 {

Question0706::Question0706(std::shared_ptr<Platform> platform)
    : Question("Question0706",
               {
                   {"05862706.mht", "Association.mht", false},
               },
               std::move(platform)) {}

void Question0706::PrepareExercice() { OuvreDocument(PathDossier_, "Association.mht"); }

void Question0706::TestePoint() {
  try {
    NouveauComplementInfo();
  } catch (const AutomationError& e) {
    RemonteErreur(e, className(), "TestePoint");
  }

  // The window's own document, not ActiveDocument: in a frames page the active
  // document is the page of the frame that has the focus. A page that is no
  // frames page has no frameset to read.
  int32_t cadres = 0;
  ignoreFailure(
      [&] { cadres = Word().get("ActiveWindow").get("Document").get("Frameset").get("ChildFramesetCount").toInt(); });
  // Assigned from a string: GCC 12 misreports a lone literal assignment here (-Wrestrict).
  if (cadres == 0) CauseErreur_ = std::string("A");
}

}  // namespace k58627
