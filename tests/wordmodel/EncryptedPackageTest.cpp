// Encrypted packages: what the stand-in writes opens with its password only and
// keeps no password or plain text; a package LibreOffice encrypted (Standard)
// is read; malformed encryption headers and streams are refused naming the
// problem; the read cache never hands out a deciphered document without the
// password.
#include <gtest/gtest.h>

#include "standin/word/model/crypto/CompoundFile.h"
#include "standin/word/model/crypto/EncryptedPackage.h"
#include "standin/word/model/io/DocumentCache.h"
#include "standin/word/model/io/DocumentFormat.h"
#include "standin/word/model/json/JsonDocument.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

using namespace k58627::standin::word;
using k58627::testing::contentOf;
using k58627::testing::TempFolder;

namespace {

const std::string kLibreOfficeStandard =
    std::string(K58627_SOURCE_DIR) + "/tests/office/data/encrypted-standard-libreoffice.docx";

Document secretDocument(std::uint32_t spins = kPackageKeySpinCount) {
  Document document;
  document.insertText(0, "Coordonnées des bénévoles\r");
  document.addBookmark("s01", {0, 5});
  document.restorePasswordHash(derivePackageKey("bénévoles", spins));
  return document;
}

std::string streamOf(const std::string& file, const std::string& name) {
  return *CompoundFileReader(file).stream(name);
}

std::string withStreams(const std::string& info, const std::string& package) {
  return writeCompoundFile({{"EncryptionInfo", info}, {"EncryptedPackage", package}});
}

TEST(EncryptedPackage, OpensWithItsPasswordOnlyAndHoldsNeitherTextNorPassword) {
  const Document document = secretDocument();
  const std::string file = serializeDocumentAs(document, DocumentFileFormat::Ooxml);
  EXPECT_TRUE(looksLikeCompoundFile(file));
  EXPECT_TRUE(isEncryptedPackage(file));
  EXPECT_EQ(file.find("bénévoles"), std::string::npos);
  EXPECT_EQ(file.find("Coordonn"), std::string::npos);
  const std::string info = streamOf(file, "EncryptionInfo");
  EXPECT_EQ(info.substr(0, 8), std::string("\x04\x00\x04\x00\x40\x00\x00\x00", 8));
  for (const char* expected : {"keyBits=\"256\"", "hashAlgorithm=\"SHA512\"", "spinCount=\"100000\"",
                               "cipherChaining=\"ChainingModeCBC\"", "encryptedHmacValue="}) {
    EXPECT_NE(info.find(expected), std::string::npos) << expected;
  }

  // The data spaces that tell a reader the package is enciphered, as word processors write them.
  const CompoundFileReader compound(file);
  const std::string map = *compound.stream(
      "\x06"
      "DataSpaces/DataSpaceMap");
  EXPECT_EQ(map.substr(0, 12), std::string("\x08\0\0\0\x01\0\0\0\x68\0\0\0", 12));
  EXPECT_EQ(compound
                .stream("\x06"
                        "DataSpaces/TransformInfo/StrongEncryptionTransform/\x06"
                        "Primary")
                ->substr(0, 8),
            std::string("\x58\0\0\0\x01\0\0\0", 8));
  for (const char* stream : {"Version", "DataSpaceInfo/StrongEncryptionDataSpace"}) {
    EXPECT_TRUE(compound.has(std::string("\x06"
                                         "DataSpaces/") +
                             stream))
        << stream;
  }

  const DocumentRead read = parseDocumentInAnyFormat(file, "Bénévoles.docx", "bénévoles");
  EXPECT_TRUE(read.encrypted);
  EXPECT_EQ(read.format, DocumentFileFormat::Ooxml);
  EXPECT_EQ(read.document.text(), document.text());
  ASSERT_NE(read.document.findBookmark("s01"), nullptr);
  EXPECT_TRUE(read.document.hasPassword());
  EXPECT_EQ(read.document.passwordHash(), document.passwordHash());  // saved again with the same key

  for (const OpenPassword wrong : {OpenPassword(), OpenPassword("Bénévoles"), OpenPassword("")}) {
    EXPECT_THROW(parseDocumentInAnyFormat(file, "Bénévoles.docx", wrong), PackagePasswordError);
  }
  try {
    parseDocumentInAnyFormat(file, "Bénévoles.docx", "faux");
    ADD_FAILURE();
  } catch (const PackagePasswordError& error) {
    EXPECT_STREQ(error.what(), "Bénévoles.docx: the password is incorrect");
  }
  // Each save enciphers afresh: a new package key and segment salt.
  EXPECT_NE(serializeDocumentAs(document, DocumentFileFormat::Ooxml), file);
}

TEST(EncryptedPackage, ReadsAStandardPackageLibreOfficeWrote) {
  const DocumentRead read = readDocumentFileInAnyFormat(kLibreOfficeStandard, "bénévoles");
  EXPECT_TRUE(read.encrypted);
  EXPECT_EQ(read.document.text().rfind("Le mot des bénévoles\r", 0), 0u) << read.document.text();
  EXPECT_TRUE(read.document.hasPassword());
  EXPECT_TRUE(read.document.checkPassword("bénévoles"));
  EXPECT_EQ(read.document.passwordHash()->algorithm, "agile-sha512");  // saved again the Agile way
  EXPECT_THROW(readDocumentFileInAnyFormat(kLibreOfficeStandard, "faux"), PackagePasswordError);
  EXPECT_THROW(readDocumentFileInAnyFormat(kLibreOfficeStandard), PackagePasswordError);
}

TEST(EncryptedPackage, LongSegmentedPackagesComeBackWhole) {
  Document document = secretDocument(1);
  std::string text;
  for (int i = 0; text.size() < 40000; ++i) text += "Paragraphe " + std::to_string(i) + " des bénévoles\r";
  document.insertText(0, text);
  const std::string file = serializeDocumentAs(document, DocumentFileFormat::Ooxml);
  EXPECT_EQ(parseDocumentInAnyFormat(file, "long.docx", "bénévoles").document.text(), document.text());
}

TEST(EncryptedPackage, MalformedHeadersAndStreamsAreRefusedNamingTheProblem) {
  const std::string file = serializeDocumentAs(secretDocument(1), DocumentFileFormat::Ooxml);
  const std::string info = streamOf(file, "EncryptionInfo");
  const std::string stream = streamOf(file, "EncryptedPackage");
  const auto replaced = [&info](const std::string& from, const std::string& to) {
    std::string changed = info;
    const std::size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) changed.replace(at, from.size(), to);
    return changed;
  };
  std::string altered = stream;
  altered[100] = static_cast<char>(altered[100] ^ 1);
  // The package's size claimed larger than the stream holds (its fifth byte set: 2^32 bytes more).
  std::string oversized = stream;
  oversized[4] = '\x01';
  std::string wrapping = stream;
  std::fill(wrapping.begin(), wrapping.begin() + 8, '\xFF');  // a size that rounds up past 2^64
  std::uint64_t claimed = 0;
  for (int i = 7; i >= 0; --i) claimed = (claimed << 8) | static_cast<unsigned char>(oversized[i]);
  struct Case {
    std::string file;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {withStreams(replaced("spinCount=\"1\"", "spinCount=\"10000001\""), stream),
       "the encrypted package asks for a spinCount of 10000001, outside 0 to 10000000"},
      {withStreams(replaced("cipherAlgorithm=\"AES\"", "cipherAlgorithm=\"DES\""), stream),
       "the encrypted package uses the cipher \"DES\", which the stand-in does not read"},
      {withStreams(replaced("hashAlgorithm=\"SHA512\"", "hashAlgorithm=\"MD5\""), stream),
       "the encrypted package uses the hash algorithm \"MD5\", which the stand-in does not read"},
      {withStreams(replaced("ChainingModeCBC", "ChainingModeCFB"), stream),
       "the encrypted package uses the cipher chaining \"ChainingModeCFB\", which the stand-in does not read"},
      {withStreams(replaced("keyBits=\"256\"", "keyBits=\"200\""), stream),
       "the encrypted package asks for an AES key of 200 bits"},
      {withStreams(replaced("<keyData", "<keyDatum"), stream),
       "the encrypted package has an encryption header without <keyData>"},
      {withStreams(info.substr(0, info.size() - 20), stream),
       "the encrypted package has an encryption header whose XML is not well-formed"},
      {withStreams(std::string("\x09\x00\x09\x00", 4) + info.substr(4), stream),
       "the encrypted package has an encryption header of version 9.9, which the stand-in does not read"},
      {withStreams(info.substr(0, 6), stream), "the encrypted package has a truncated encryption header"},
      {withStreams(info, stream.substr(0, 5)), "the encrypted package has a truncated EncryptedPackage stream"},
      {withStreams(info, stream.substr(0, 1000)),
       "the encrypted package fails its integrity check: it was altered or damaged"},
      {withStreams(info, altered), "the encrypted package fails its integrity check: it was altered or damaged"},
      {withStreams(replaced("<dataIntegrity", "<dataIntegrityGone"), oversized),
       "the encrypted package is truncated: its stream holds " + std::to_string(stream.size() - 8) +
           " bytes for a package of " + std::to_string(claimed)},
      {withStreams(replaced("<dataIntegrity", "<dataIntegrityGone"), wrapping),
       "the encrypted package is truncated: its stream holds " + std::to_string(stream.size() - 8) +
           " bytes for a package of 18446744073709551615"},
      {writeCompoundFile({{"EncryptionInfo", info}}),
       "the encrypted package lacks its EncryptionInfo or EncryptedPackage stream"},
  };
  for (const auto& c : cases) {
    try {
      parseDocumentInAnyFormat(c.file, "Bénévoles.docx", "bénévoles");
      ADD_FAILURE() << c.problem;
    } catch (const PackagePasswordError& error) {
      ADD_FAILURE() << c.problem << ": " << error.what();
    } catch (const DocumentFileError& error) {
      EXPECT_EQ(error.kind(), FileProblem::Malformed);
      EXPECT_EQ(error.problem(), c.problem);
      EXPECT_EQ(error.file(), "Bénévoles.docx");
    }
  }
}

TEST(EncryptedPackage, MalformedStandardHeadersAreRefusedNamingTheProblem) {
  const std::string file = contentOf(kLibreOfficeStandard);
  const std::string info = streamOf(file, "EncryptionInfo");
  const std::string stream = streamOf(file, "EncryptedPackage");
  const auto with = [&info](std::size_t at, std::string_view bytes) {
    std::string changed = info;
    changed.replace(at, bytes.size(), bytes);
    return changed;
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {info.substr(0, 10), "the encrypted package has a truncated encryption header"},
      {with(8, std::string("\xFF\xFF\0\0", 4)),
       "the encrypted package has an encryption header of a wrong size (65535 bytes)"},
      {with(20, std::string("\x01\x68\0\0", 4)),
       "the encrypted package uses a cipher other than AES (algorithm 0x6801), which the stand-in does not read"},
      {with(28, std::string("\x00\x01\0\0", 4)), "the encrypted package gives a key size that is not its cipher's"},
      {info.substr(0, info.size() - 10), "the encrypted package has a truncated encryption verifier"},
  };
  for (const auto& [changed, problem] : cases) {
    try {
      parseDocumentInAnyFormat(withStreams(changed, stream), "s.docx", "bénévoles");
      ADD_FAILURE() << problem;
    } catch (const PackagePasswordError& error) {
      ADD_FAILURE() << problem << ": " << error.what();
    } catch (const DocumentFileError& error) {
      EXPECT_EQ(error.problem(), problem);
    }
  }
  EXPECT_THROW(parseDocumentInAnyFormat(withStreams(info, stream.substr(0, 100)), "s.docx", "bénévoles"),
               DocumentFileError);
}

TEST(EncryptedPackage, TheReadCacheNeverSkipsThePassword) {
  TempFolder folder;
  folder.write("Secret.docx", serializeDocumentAs(secretDocument(1), DocumentFileFormat::Ooxml));
  DocumentCache cache;
  EXPECT_EQ(cache.read(folder.file("Secret.docx"), "bénévoles").document.text(), "Coordonnées des bénévoles\r");
  EXPECT_THROW(cache.read(folder.file("Secret.docx"), "faux"), PackagePasswordError);
  EXPECT_THROW(cache.read(folder.file("Secret.docx")), PackagePasswordError);
  EXPECT_TRUE(cache.read(folder.file("Secret.docx"), "bénévoles").encrypted);
}

TEST(EncryptedPackage, AKeyOfAnotherKindIsNotWritten) {
  Document document;
  document.insertText(0, "Secret\r");
  document.restorePasswordHash(hashPassword("ouvrir"));
  EXPECT_FALSE(canWriteDocumentAs(document, DocumentFileFormat::Ooxml));
  EXPECT_TRUE(canWriteDocumentAs(document, DocumentFileFormat::Json));
  EXPECT_THROW(serializeDocumentAs(document, DocumentFileFormat::Ooxml), ModelError);
}

}  // namespace
