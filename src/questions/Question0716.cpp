#include "questions/Question0716.h"

namespace k58627 {

Question0716::Question0716(std::shared_ptr<Platform> platform)
    : Question("Question0716",
               {
      {"05862716.dot", "Formulaire.dot", true},
               },
               std::move(platform)) {}

}  // namespace k58627
