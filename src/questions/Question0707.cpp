/*
 * Builds a frames page from "Cadre.mht", then grades the theme name shown in each of its first two
 * panes. Both halves work through whichever pane is active, so the order of the calls matters.
 */
#include "questions/Question0707.h"

namespace k58627 {

namespace {

constexpr std::string_view kTheme = "Coin";
constexpr int32_t kWebLayoutView = 6;

}  // namespace

Question0707::Question0707(std::shared_ptr<Platform> platform)
    : Question("Question0707",
               {
                   {"05862707.mht", "Cadre.mht", false},
               },
               std::move(platform)) {}

void Question0707::PrepareExercice() {
  OuvreDocument(PathDossier_, "Cadre.mht");
  Word().get("ActiveWindow").get("ActivePane").call("NewFrameset");
  Word().get("ActiveWindow").get("ActivePane").call("TOCInFrameset");
  Word().get("ActiveWindow").get("View").put("Type", kWebLayoutView);
}

void Question0707::TesteExercice() {
  Word().get("ActiveWindow").get("Panes").get("Item", int16_t(1)).call("Activate");
  // ActiveDocument follows the pane just activated, so the same expression reads another frame's
  // document at each step.
  if (Word().get("ActiveDocument").get("ActiveThemeDisplayName").str() != kTheme) {
    CauseErreur_ = "A";
    return;
  }
  Word().get("ActiveWindow").get("Panes").get("Item", int16_t(2)).call("Activate");
  if (Word().get("ActiveDocument").get("ActiveThemeDisplayName").str() != kTheme) CauseErreur_ = "A";
}

}  // namespace k58627
