// Reading the type library's text form, identifiers and result codes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/AutomationError.h"
#include "component/abi/Guid.h"
#include "component/abi/ResultCode.h"
#include "component/typelib/TypeLibraryText.h"

using namespace k58627;

TEST(TypeLibraryText, ReadsQuotedTextCommentsAndNestedEntries) {
  const TypeLibrary library = parseTypeLibrary(R"(# a comment
library Essai {
  uuid 95b2d35c-7987-4c4e-9875-fe5ca4b621f9   # lower case is accepted
  helpstring "Dit \"oui\" # pas un commentaire"
  interface _Liste {
    uuid 539A19BE-C942-4845-826B-28ED685536E0
    member Item propget id 0x68030000 returns Fichier {
      param noItem Long in
    }
  }
}
versioninfo {
  string Vide ""
}
)",
                                               "essai");
  EXPECT_EQ(library.name, "Essai");
  EXPECT_EQ(com::formatGuid(library.uuid), "{95B2D35C-7987-4C4E-9875-FE5CA4B621F9}");
  EXPECT_EQ(library.helpString, "Dit \"oui\" # pas un commentaire");
  const TypeMember* item = library.findInterface("_Liste")->member("Item");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->dispId, 0x68030000);
  EXPECT_EQ(item->params.at(0).name, "noItem");
  EXPECT_EQ(library.versionInformation.string("Vide"), "");
}

TEST(TypeLibraryText, AMalformedDescriptionFailsNamingTheLineAndTheProblem) {
  struct Case {
    std::string text;
    std::string description;
  };
  const std::vector<Case> cases = {
      {"library A {\n  helpstring \"open\n}\n", "essai: line 2: unclosed quoted text"},
      {"library A {\n  uuid 1234\n}\n", "essai: line 2: malformed identifier \"1234\""},
      {"library A {\n  interface I {\n  }\n", "essai: line 1: block not closed"},
      {"library A {\n}\n}\n", "essai: line 3: \"}\" without an open block"},
      {"library A {\n  colour blue\n}\n", "essai: line 2: unknown entry \"colour\" in library"},
      {"library A {\n  lcid 0xZZ\n}\n", "essai: line 2: malformed number \"0xZZ\""},
      {"versioninfo {\n}\n", "essai: no library entry"},
  };
  for (const Case& c : cases) {
    try {
      parseTypeLibrary(c.text, "essai");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), kInvalidFileFormat);
      EXPECT_EQ(e.description(), c.description);
    }
  }
}

TEST(Guid, ReadsAndWritesTheRegistryForm) {
  const com::Guid module = com::guid("0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B");
  EXPECT_EQ(module.Data1, 0x0BCBDFACu);
  EXPECT_EQ(module.Data2, 0x5711);
  EXPECT_EQ(module.Data4[0], 0x9F);
  EXPECT_EQ(module.Data4[7], 0x8B);
  EXPECT_EQ(com::formatGuid(module), "{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B}");
  EXPECT_EQ(com::parseGuid("{0bcbdfac-5711-4e20-9f90-3bf9dbeb718b}"), module);
  EXPECT_EQ(com::parseGuid("0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B"), module);
  for (const char* malformed : {"", "{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B", "0BCBDFAC-5711-4E20-9F90+3BF9DBEB718B",
                                "0BCBDFAC-5711-4E20-9F90-3BF9DBEB718G", "{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718BA}"}) {
    EXPECT_FALSE(com::parseGuid(malformed)) << malformed;
  }
}

TEST(ResultCode, AnErrorNumberNeverBecomesSuccess) {
  struct Case {
    int32_t number;
    uint32_t code;
  };
  const std::vector<Case> cases = {
      {0, 0x80004005u},  // a failure whose number was cleared still fails
      {5, 0x800A0005u},  // automation errors in the automation facility
      {429, 0x800A01ADu},   {65535, 0x800AFFFFu},
      {65536, 0x80004005u}, {-2147418111, 0x80010001u},  // already a failure code
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(com::failureCode(c.number)), c.code) << c.number;
    EXPECT_TRUE(com::failed(com::failureCode(c.number)));
  }
}
