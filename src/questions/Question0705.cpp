#include "questions/Question0705.h"

namespace k58627 {

Question0705::Question0705(std::shared_ptr<Platform> platform)
    : Question("Question0705",
               {
      {"05862705.doc", "Association.doc", false},
      {"", "Association.mht", false},
               },
               std::move(platform)) {}

}  // namespace k58627
