/*
 * Grades a form template in two stages. TesteExercice lifts any protection and lets the number of
 * form fields decide where it can; otherwise TesteSignets looks at the first field of the
 * bookmarks "s01", "s02" and "s03", expecting a text field, a check box and a drop-down list. The
 * methods that read a field turn failures into empty values, which no check accepts, so a missing
 * field earns a letter instead of an error.
 */
#include "questions/Question0715.h"

#include "automation/IgnoreFailure.h"
#include "automation/Text.h"

namespace k58627 {

namespace {

constexpr int32_t kSansProtection = -1;
constexpr int32_t kChampTexte = 70;
constexpr int32_t kCaseACocher = 71;
constexpr int32_t kListeDeroulante = 83;
constexpr int32_t kEntreesAttendues = 2;

// The letter of a form field count, or nothing when the bookmarks decide.
std::optional<const char*> lettreDuNombreDeChamps(int16_t n) {
  // Eleven fields, for example, match no case here and go on to the bookmarks.
  if (n == 8) return "A";
  if (n == 9 || n == 10) return "B";
  if (n > 11) return "C";
  return std::nullopt;
}

}  // namespace

Question0715::Question0715(std::shared_ptr<Platform> platform)
    : Question("Question0715",
               {
                   {"05862715.dot", "Formulaire.dot", true},
               },
               std::move(platform)) {}

void Question0715::PrepareExercice() { OuvreDocument(PathModele_, "Formulaire.dot"); }

void Question0715::TesteExercice() {
  Auto document = Word().get("ActiveDocument");
  // The protection is removed for the reading and not put back.
  if (document.get("ProtectionType").toInt() != kSansProtection) document.call("Unprotect");

  const int16_t n = document.get("FormFields").get("Count").toInt16();
  if (auto lettre = lettreDuNombreDeChamps(n)) {
    SignaleCause(*lettre);
    return;
  }

  // "s01" has no earlier range to fall back on, so a failure of this lookup passes to the caller.
  TesteSignets(document, document.get("Bookmarks").get("Item", "s01").get("Range"));
}

void Question0715::TesteSignets(const Auto& document, Auto plage) {
  // An empty optional differs from every number, so a field that cannot be read fails this
  // comparison.
  if (TypeDuPremierChamp(plage) != kChampTexte) {
    SignaleCause("D");
    return;
  }

  // Without "s02", plage still covers "s01", whose first field has type 70 and not 71, so the
  // answer is "E".
  PrendPlageDuSignet(plage, document, "s02");
  if (TypeDuPremierChamp(plage) != kCaseACocher) {
    SignaleCause("E");
    return;
  }

  PrendPlageDuSignet(plage, document, "s03");
  if (TypeDuPremierChamp(plage) != kListeDeroulante) {
    SignaleCause("F");
    return;
  }
  if (NombreEntrees(plage) != kEntreesAttendues) {
    SignaleCause("F");
    return;
  }

  const std::string e1 = NomEntree(plage, 1);
  const std::string e2 = NomEntree(plage, 2);
  // Either order is accepted, and lowerText in NomEntree makes "Oui" count as "oui"; a name that
  // cannot be read arrives as "" and matches neither.
  if (!((e1 == "oui" && e2 == "non") || (e1 == "non" && e2 == "oui"))) SignaleCause("F");
}

void Question0715::PrendPlageDuSignet(Auto& plage, const Auto& document, const char* signet) {
  // When the bookmark is gone, the previous range stays current.
  ignoreFailure([&] { plage = document.get("Bookmarks").get("Item", signet).get("Range"); });
}

std::optional<int32_t> Question0715::TypeDuPremierChamp(const Auto& plage) {
  return valueIgnoringFailure([&] { return plage.get("FormFields").get("Item", int16_t(1)).get("Type").toInt(); });
}

std::optional<int32_t> Question0715::NombreEntrees(const Auto& plage) {
  return valueIgnoringFailure([&] {
    return plage.get("FormFields").get("Item", int16_t(1)).get("DropDown").get("ListEntries").get("Count").toInt();
  });
}

std::string Question0715::NomEntree(const Auto& plage, int16_t position) {
  return valueIgnoringFailure([&] {
           return lowerText(plage.get("FormFields")
                                .get("Item", int16_t(1))
                                .get("DropDown")
                                .get("ListEntries")
                                .get("Item", position)
                                .get("Name")
                                .str());
         })
      .value_or(std::string());
}

}  // namespace k58627
