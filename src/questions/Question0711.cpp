#include "questions/Question0711.h"

namespace k58627 {

namespace {

constexpr int32_t kRevisionsDuDepart = 6;

bool contient(const std::string& texte, const std::string& passage) { return texte.find(passage) != std::string::npos; }

bool relecteurAccepte(const std::string& author) { return author == "Marie" || author == "Simon"; }

}  // namespace

Question0711::Question0711(std::shared_ptr<Platform> platform)
    : Question("Question0711",
               {
                   {"05862711.doc", "Bénévoles.doc", false},
               },
               std::move(platform)) {}

void Question0711::PrepareExercice() { OuvreDocument(PathDossier_, "Bénévoles.doc"); }

std::string Question0711::TexteDocumentActif() const {
  return Word().get("ActiveDocument").call("Range").get("Text").str();
}

void Question0711::TesteExercice() {
  if (Word().get("ActiveDocument").get("Revisions").get("Count").toInt() == kRevisionsDuDepart) {
    SignaleCause("A");
    return;
  }

  const int32_t n = Word().get("ActiveDocument").get("Revisions").get("Count").toInt();
  for (int32_t i = 1; i <= n; ++i) {
    if (!relecteurAccepte(Word().get("ActiveDocument").get("Revisions").get("Item", i).get("Author").str())) {
      SignaleCause("D");
      return;
    }
  }

  if (contient(TexteDocumentActif(), "actifs c'est tout d'abord")) {
    SignaleCause("B");
    return;
  }
  if (contient(TexteDocumentActif(), "vos compétences et disponibilités")) {
    SignaleCause("B");
    return;
  }
  if (!contient(TexteDocumentActif(), "donner un peu")) {
    SignaleCause("C");
    return;
  }
  if (!contient(TexteDocumentActif(), "de son temps libre")) {
    SignaleCause("C");
    return;
  }
  if (!contient(TexteDocumentActif(), "répartir toutes les nouvelles")) {
    SignaleCause("C");
    return;
  }
  if (Word().get("ActiveDocument").get("Revisions").get("Count").toInt() != 0) SignaleCause("C");
}

}  // namespace k58627
