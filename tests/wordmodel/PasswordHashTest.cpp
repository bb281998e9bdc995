#include <gtest/gtest.h>

#include "standin/word/model/PasswordHash.h"

using namespace k58627::standin::word;

TEST(PasswordHash, VerifiesOnlyTheRightPassword) {
  const PasswordHash hash = hashPassword("Clé de sol");
  EXPECT_EQ(hash.algorithm, "pbkdf2-sha256");
  EXPECT_EQ(hash.iterations, kPasswordHashIterations);
  EXPECT_EQ(hash.salt.size(), 32u);
  EXPECT_EQ(hash.hash.size(), 64u);
  EXPECT_TRUE(verifyPassword(hash, "Clé de sol"));
  EXPECT_FALSE(verifyPassword(hash, "clé de sol"));
  EXPECT_FALSE(verifyPassword(hash, ""));
}

TEST(PasswordHash, EachHashHasItsOwnSalt) {
  const PasswordHash a = hashPassword("même");
  const PasswordHash b = hashPassword("même");
  EXPECT_NE(a.salt, b.salt);
  EXPECT_NE(a.hash, b.hash);
  EXPECT_TRUE(verifyPassword(b, "même"));
}

TEST(PasswordHash, ATamperedOrUnknownHashNeverVerifies) {
  const PasswordHash good = hashPassword("x");
  PasswordHash changed = good;
  changed.hash[0] = changed.hash[0] == '0' ? '1' : '0';
  EXPECT_FALSE(verifyPassword(changed, "x"));
  changed = good;
  changed.iterations += 1;
  EXPECT_FALSE(verifyPassword(changed, "x"));
  changed = good;
  changed.algorithm = "md5";
  EXPECT_FALSE(verifyPassword(changed, "x"));
  changed = good;
  changed.salt = "not hex";
  EXPECT_FALSE(verifyPassword(changed, "x"));
}

// Known answers, computed independently: an empty password's legacy key is 0,
// so its key text is "00000000" in UTF-16LE; salt bytes 00 to 0F, 1000 spins.
TEST(PasswordHash, AProtectionHashMatchesItsKnownAnswer) {
  struct Case {
    const char* algorithm;
    const char* hash;
  };
  const Case cases[] = {
      {"word-sha512",
       "be56434d50706d69e1773940af29a019d44745684f8d8ba5071ad6ee0504b44990ea7386d2502a146b58c3c9a775a801"
       "91978a8599fe6b2fd83802241660cb61"},
      {"word-sha1", "37b849d3c0575eff06f55c28676fdf2bf7eca490"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.algorithm);
    const PasswordHash known{c.algorithm, 1000, "000102030405060708090a0b0c0d0e0f", c.hash};
    EXPECT_TRUE(verifyPassword(known, ""));
    EXPECT_FALSE(verifyPassword(known, "x"));
    PasswordHash fewer = known;
    fewer.iterations = 999;
    EXPECT_FALSE(verifyPassword(fewer, ""));
  }
  const PasswordHash fresh = hashProtectionPassword("Clé de sol");
  EXPECT_EQ(fresh.algorithm, "word-sha512");
  EXPECT_TRUE(verifyPassword(fresh, "Clé de sol"));
  EXPECT_FALSE(verifyPassword(fresh, "clé de sol"));
}
