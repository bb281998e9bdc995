#include "questions/Question0711.h"

namespace k58627 {

Question0711::Question0711(std::shared_ptr<Platform> platform)
    : Question("Question0711",
               {
      {"05862711.doc", "Bénévoles.doc", false},
               },
               std::move(platform)) {}

}  // namespace k58627
