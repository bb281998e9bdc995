#include "questions/Question0714.h"

namespace k58627 {

Question0714::Question0714(std::shared_ptr<Platform> platform)
    : Question("Question0714",
               {
      {"05862714.dot", "Formulaire.dot", true},
               },
               std::move(platform)) {}

}  // namespace k58627
