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
