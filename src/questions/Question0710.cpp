/*
 * Compares the head of the document's revision list with a fixed table of reviewers and texts.
 * Counting comes first, then the reading into two arrays, then a comparison that stops at the
 * first difference.
 */
#include "questions/Question0710.h"

#include <array>

namespace k58627 {

namespace {

constexpr int16_t kRevisionsAttendues = 6;

struct RevisionAttendue {
  const char* author;
  const char* text;
};

// Position by position: the reviewer and the exact text (trailing blanks included).
constexpr std::array<RevisionAttendue, kRevisionsAttendues> kRevisions = {{
    {"Simon", "tout "},
    {"Marie", "d'"},
    {"Marie", "de "},
    {"Simon", "vos "},
    {"Marie", "le"},
    {"Marie", "les"},
}};

}  // namespace

Question0710::Question0710(std::shared_ptr<Platform> platform)
    : Question("Question0710",
               {
                   {"05862710.doc", "Bénévoles.doc", false},
                   {"15862710.doc", "Bénévoles 2.doc", false},
               },
               std::move(platform)) {}

void Question0710::PrepareExercice() { OuvreDocument(PathDossier_, "Bénévoles.doc"); }

void Question0710::TesteExercice() {
  Auto revisions = Word().get("Documents").get("Item", "Bénévoles.doc").get("Revisions");
  // Fewer revisions would make the Item calls below ask for a missing position; more than six
  // pass, and the extra ones are not looked at.
  if (revisions.get("Count").toInt() < kRevisionsAttendues) {
    SignaleCause("A");
    return;
  }

  std::array<std::string, kRevisionsAttendues> authors;
  std::array<std::string, kRevisionsAttendues> texts;
  for (int16_t position = 1; position <= kRevisionsAttendues; ++position) {
    // Item counts from 1 and the arrays from 0, so position 6 fills index 5.
    authors[position - 1] = revisions.get("Item", position).get("Author").str();
  }
  for (int16_t position = 1; position <= kRevisionsAttendues; ++position) {
    texts[position - 1] = revisions.get("Item", position).get("Range").get("Text").str();
  }

  for (size_t i = 0; i < kRevisions.size(); ++i) {
    // The comparison is exact: at position 4, "vos" without its final blank is refused.
    if (authors[i] != kRevisions[i].author || texts[i] != kRevisions[i].text) {
      SignaleCause("A");
      return;
    }
  }
}

}  // namespace k58627
