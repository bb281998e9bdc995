#include "questions/Question0704.h"

namespace k58627 {

namespace {

// The place the hyperlink must lead to, compared exactly (case and accent count).
constexpr std::string_view kDestination = "_Croissance_constatée";

}  // namespace

Question0704::Question0704(std::shared_ptr<Platform> platform)
    : Question("Question0704",
               {
                   {"05862704.doc", "Association.doc", false},
               },
               std::move(platform)) {}

void Question0704::PrepareExercice() { OuvreDocument(PathDossier_, "Association.doc"); }

void Question0704::TesteExercice() {
  Auto plage = Word().get("ActiveDocument").get("Bookmarks").get("Item", "s01").get("Range");
  const int16_t n = plage.get("Hyperlinks").get("Count").toInt16();
  if (n == 0) {
    CauseErreur_ = "A";
    return;
  }

  // Every hyperlink is read, even after a match.
  bool trouve = false;
  for (int32_t i = 1; i <= n; ++i) {
    if (plage.get("Hyperlinks").get("Item", int16_t(i)).get("SubAddress").str() == kDestination) trouve = true;
  }
  if (!trouve) CauseErreur_ = "B";
}

}  // namespace k58627
