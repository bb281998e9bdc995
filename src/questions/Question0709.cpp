#include "questions/Question0709.h"

namespace k58627 {

Question0709::Question0709(std::shared_ptr<Platform> platform)
    : Question("Question0709",
               {
      {"05862709.doc", "Bénévoles.doc", false},
               },
               std::move(platform)) {}

}  // namespace k58627
