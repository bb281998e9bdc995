#include "questions/Question0707.h"

namespace k58627 {

Question0707::Question0707(std::shared_ptr<Platform> platform)
    : Question("Question0707",
               {
      {"05862707.mht", "Cadre.mht", false},
               },
               std::move(platform)) {}

}  // namespace k58627
