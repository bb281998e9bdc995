#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "standin/word/model/crypto/PasswordHash.h"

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

// A known answer, computed independently: PBKDF2-HMAC-SHA256 of the UTF-8 password,
// salt bytes 00 to 0F, 10,000 iterations, 32 bytes.
TEST(PasswordHash, APasswordToOpenHashMatchesItsKnownAnswer) {
  const PasswordHash known{"pbkdf2-sha256", 10000, "000102030405060708090a0b0c0d0e0f",
                           "bb1e884c3c576caee8c41af2a716ce7407502785d66ad0ddd8b78b46dee77b65"};
  EXPECT_TRUE(verifyPassword(known, "bénévoles"));
  EXPECT_FALSE(verifyPassword(known, "benevoles"));
  PasswordHash fewer = known;
  fewer.iterations = 9999;
  EXPECT_FALSE(verifyPassword(fewer, "bénévoles"));
}

// PBKDF2-HMAC-SHA256 against known answers (RFC 7914's first vector; the others
// computed independently): keys longer than a block (hashed first), an empty
// salt, derived lengths of one, more than one and part of a block.
TEST(PasswordHash, PasswordsToOpenOfEveryShapeMatchTheirKnownAnswers) {
  struct Case {
    std::string password;
    const char* salt;
    std::uint32_t iterations;
    const char* hash;
  };
  std::string accents;
  for (int i = 0; i < 32; ++i) accents += "é";  // 64 bytes: a whole block, not hashed
  const Case cases[] = {
      {"passwd", "73616c74", 1,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
      {std::string(100, 'p'), "000102030405060708090a0b0c0d0e0f", 3,
       "a5fc77a0eb49e46b5d81c2f5a798c62ed0d9fc67095d50654877d117a920dc526b29de1b244abdff"},
      {accents, "", 2, "62593b51c1e6e8c8aeb4a9abd35e6c658849eabc80c560d53944d25bbc850653"},
      {std::string(64, 'x'), "73656c", 1, "72"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hash);
    const PasswordHash known{"pbkdf2-sha256", c.iterations, c.salt, c.hash};
    EXPECT_TRUE(verifyPassword(known, c.password));
    EXPECT_FALSE(verifyPassword(known, c.password + "x"));
  }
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
      {"word-sha384",
       "acadf9000273dc0b13c8010c2bc3935711e3d6742f7b5d72f08aedafdf56c206317c1fa7949939815fcbc3c342811fba"},
      {"word-sha256", "9661e28457f4e9a9a4c14b7e2ad707356dc607f3feb36668a1b675d6f2f659c4"},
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
