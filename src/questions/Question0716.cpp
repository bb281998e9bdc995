#include "questions/Question0716.h"

#include "automation/IgnoreFailure.h"

namespace k58627 {

namespace {
constexpr int32_t kModele = 1;                // Document.Type of a template
constexpr int32_t kProtectionFormulaire = 2;  // ProtectionType: only form fields can be filled in
}  // namespace

Question0716::Question0716(std::shared_ptr<Platform> platform)
    : Question("Question0716",
               {
                   {"05862716.dot", "Formulaire.dot", true},
               },
               std::move(platform)) {}

void Question0716::PrepareExercice() { OuvreDocument(PathModele_, "Formulaire.dot"); }

void Question0716::TesteExercice() {
  if (TypeDuDocumentActif() != kModele) {
    SignaleCause("A");
    return;
  }
  if (Word().get("ActiveDocument").get("ProtectionType").toInt() != kProtectionFormulaire) SignaleCause("B");
}

std::optional<int32_t> Question0716::TypeDuDocumentActif() const {
  return valueIgnoringFailure([&] { return Word().get("ActiveDocument").get("Type").toInt(); });
}

void Question0716::Fermer() {
  FermeTousLesDocuments();
  platform().Kill(PathModele_ + "Formulaire.dot");
  LibereObjets();
}

void Question0716::FermeTousLesDocuments() {
  // One region: the first failure ends it, whatever is left open stays open,
  // and the template is deleted all the same.
  ignoreFailure([&] {
    if (Word().get("Documents").get("Count").toInt() != 0) {
      const int32_t n = Word().get("Documents").get("Count").toInt();
      for (int32_t k = 1; k <= n; ++k) Word().get("Documents").get("Item", int16_t(1)).call("Close");
    }
  });
}

}  // namespace k58627
