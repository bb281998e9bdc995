#include <gtest/gtest.h>

#include "automation/Text.h"

using namespace k58627;

TEST(Text, LowersAsciiLatin1AndLatinExtendedA) {
  EXPECT_EQ(lowerText("RÉPONSES.DOC"), "réponses.doc");
  EXPECT_EQ(lowerText("Éléments pour le GROUPE"), "éléments pour le groupe");
  EXPECT_EQ(lowerText("ŒUVRE Ĺ Ÿ ×"), "œuvre ĺ ÿ ×");
  EXPECT_TRUE(equalsIgnoringCase("Bénévoles.DOC", "bénévoles.doc"));
  EXPECT_FALSE(equalsIgnoringCase("Benevoles.doc", "bénévoles.doc"));
}
