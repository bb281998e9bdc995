#include "questions/Question0715.h"

namespace k58627 {

Question0715::Question0715(std::shared_ptr<Platform> platform)
    : Question("Question0715",
               {
      {"05862715.dot", "Formulaire.dot", true},
               },
               std::move(platform)) {}

}  // namespace k58627
