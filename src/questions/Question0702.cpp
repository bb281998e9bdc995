#include "questions/Question0702.h"

namespace k58627 {

namespace {

// The codes of a worksheet object: the embedded one matches whole, the linked
// one by its beginning (the source path and switches follow).
constexpr std::string_view kCodeIncorpore = " EMBED Excel.Sheet.8  ";
constexpr std::string_view kDebutCodeLie = " LINK Excel.Sheet.8 ";
constexpr std::string_view kClasseur = "Bureau.xls";

// The text less its last character (a whole UTF-8 sequence); "" stays "".
std::string sansDernierCaractere(const std::string& texte) {
  size_t fin = texte.size();
  if (fin == 0) return texte;
  --fin;
  while (fin > 0 && (static_cast<unsigned char>(texte[fin]) & 0xC0) == 0x80) --fin;
  return texte.substr(0, fin);
}

}  // namespace

Question0702::Question0702(std::shared_ptr<Platform> platform)
    : QuestionAvecClasseur("Question0702",
                           {
                               {"05862702.doc", "Association.doc", false},
                               {"05862702.xls", "Bureau.xls", false},
                           },
                           std::string(kClasseur), std::move(platform)) {}

void Question0702::TesteExercice() {
  Auto plage = Word().get("ActiveDocument").get("Bookmarks").get("Item", "s01").get("Range");
  const int32_t n = plage.get("Fields").get("Count").toInt();
  int32_t incorpores = 0;
  int32_t lies = 0;
  int32_t position = 0;
  for (int32_t i = 1; i <= n; ++i) {
    if (plage.get("Fields").get("Item", i).get("Code").get("Text").str() == kCodeIncorpore) {
      ++incorpores;
      position = i;
    }
    if (plage.get("Fields").get("Item", i).get("Code").get("Text").str().starts_with(kDebutCodeLie)) {
      ++lies;
      position = i;
    }
  }

  if (incorpores + lies == 0) {
    CauseErreur_ = "A";
  } else if (incorpores + lies > 1) {
    CauseErreur_ = "B";
  } else {
    const std::string cause = lies == 1 ? VerifieLiaison(plage, position) : std::string();
    if (!cause.empty()) CauseErreur_ = cause;
  }
}

std::string Question0702::VerifieLiaison(const Auto& plage, int32_t position) const {
  if (plage.get("Fields").get("Item", position).get("LinkFormat").get("SourceName").str() != kClasseur) return "C";
  // The working folder ends with a separator; the link's SourcePath does not.
  if (plage.get("Fields").get("Item", position).get("LinkFormat").get("SourcePath").str() !=
      sansDernierCaractere(PathDossier_))
    return "D";
  return {};
}

}  // namespace k58627
