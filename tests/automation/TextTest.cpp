#include <gtest/gtest.h>

#include "automation/Text.h"

using namespace k58627;

TEST(Text, LowersAsciiLatin1AndLatinExtendedA) {
  EXPECT_EQ(lowerText("RÉPONSES.DOC"), "réponses.doc");
  EXPECT_EQ(lowerText("Éléments pour le GROUPE"), "éléments pour le groupe");
  EXPECT_EQ(lowerText("ŒUVRE Ĺ Ÿ ×"), "œuvre ĺ ÿ ×");
  EXPECT_EQ(lowerText("/TMP/Travail/ASSOCIATION.DOC"), "/tmp/travail/association.doc");
  EXPECT_EQ(lowerText("NOM\xC3(B \xC3\x89T\xC3"), "nom\xC3(b \xC3\xA9t\xC3");  // malformed bytes kept
  EXPECT_EQ(lowerText(""), "");
  EXPECT_TRUE(equalsIgnoringCase("Bénévoles.DOC", "bénévoles.doc"));
  EXPECT_FALSE(equalsIgnoringCase("Benevoles.doc", "bénévoles.doc"));
}

// equalsIgnoringCase compares without lowering copies; it must agree with
// comparing the lowered copies on every pair, malformed bytes included.
TEST(Text, ComparingIgnoringCaseAgreesWithComparingLoweredTexts) {
  const std::string texts[] = {"",         "a",        "A",        "ab",        "İ",         "i",
                               "I",        "Ÿ",        "ÿ",        "€uro",      "€URO",      "Œuvre",
                               "œUVRE",    "\xC3",     "\xC3\x28", "\xC3(",     "x\xA9",     "\xE2\x82\xAC",
                               "Réponses", "RÉPONSES", "réponse",  "RÉPONSESs", "\xC3\x89",  "\xC3\xA9",
                               "xİ",       "XI",       "xi",       "NomSource", "nomsource", "NomDest"};
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      SCOPED_TRACE(a + " | " + b);
      EXPECT_EQ(equalsIgnoringCase(a, b), lowerText(a) == lowerText(b));
    }
  }
}
