#include "questions/Question0706.h"

namespace k58627 {

Question0706::Question0706(std::shared_ptr<Platform> platform)
    : Question("Question0706",
               {
      {"05862706.mht", "Association.mht", false},
               },
               std::move(platform)) {}

}  // namespace k58627
