#include "questions/Question0710.h"

namespace k58627 {

Question0710::Question0710(std::shared_ptr<Platform> platform)
    : Question("Question0710",
               {
      {"05862710.doc", "Bénévoles.doc", false},
      {"15862710.doc", "Bénévoles 2.doc", false},
               },
               std::move(platform)) {}

}  // namespace k58627
