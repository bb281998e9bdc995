#include "questions/Question0712.h"

namespace k58627 {

Question0712::Question0712(std::shared_ptr<Platform> platform)
    : Question("Question0712",
               {
      {"05862712.doc", "Bénévoles.doc", false},
               },
               std::move(platform)) {}

}  // namespace k58627
