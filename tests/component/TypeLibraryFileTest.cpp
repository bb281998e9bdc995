// The type library read from the built library file, without loading it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "automation/AutomationError.h"
#include "component/abi/Identifiers.h"
#include "component/typelib/TypeLibraryFile.h"
#include "support/Failures.h"

using namespace k58627;
using k58627::testing::failureOf;
using k58627::testing::libraryFile;
using k58627::testing::TempFolder;

namespace {

const TypeLibrary& library() {
  static const TypeLibrary read = readTypeLibraryFile(libraryFile());
  return read;
}

std::string guidText(const com::Guid& guid) { return com::formatGuid(guid); }

// A member as one line: "name kind id (params) -> returns".
std::string describe(const TypeMember& m) {
  char id[16] = "-";
  if (m.dispId) std::snprintf(id, sizeof id, "0x%08X", static_cast<uint32_t>(*m.dispId));
  std::string text = m.name + " " + memberKindName(m.kind) + " " + id + " (";
  for (size_t i = 0; i < m.params.size(); ++i) {
    const TypeParam& p = m.params[i];
    if (i) text += ", ";
    text += p.name + " " + p.type + (p.in ? " in" : "") + (p.out ? " out" : "") + (p.optional ? " optional" : "");
  }
  return text + ")" + (m.returns.empty() ? "" : " -> " + m.returns);
}

std::vector<std::string> describe(const TypeInterface& i) {
  std::vector<std::string> lines;
  for (const TypeMember& m : i.members) lines.push_back(describe(m));
  return lines;
}

}  // namespace

TEST(TypeLibraryFile, NamesTheLibraryWithItsIdentifierVersionLocaleAndHelpString) {
  EXPECT_EQ(library().name, "K58627");
  EXPECT_EQ(guidText(library().uuid), "{95B2D35C-7987-4C4E-9875-FE5CA4B621F9}");
  EXPECT_EQ(library().version.text(), "1.0");
  EXPECT_EQ(library().lcid, 1033u);
  EXPECT_EQ(library().target, "win32");
  EXPECT_EQ(library().helpString, "Tavo Cursia Commun - Dll Interactive K58627");
}

TEST(TypeLibraryFile, ImportsTheAutomationTheHostAndTheWordProcessorLibraries) {
  struct Expected {
    const char* name;
    const char* file;
    const char* uuid;
    const char* version;
  };
  const std::vector<Expected> expected = {
      {"stdole2", "stdole2.tlb", "{00020430-0000-0000-C000-000000000046}", "2.0"},
      {"Socle", "Socle.dll", "{B89DEBFB-53AC-11D3-9C0A-004033A65846}", "1.0"},
      {"Word", "MSWORD.OLB", "{00020905-0000-0000-C000-000000000046}", "8.3"},
  };
  ASSERT_EQ(library().imports.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const ImportedLibrary& import = library().imports[i];
    EXPECT_EQ(import.name, expected[i].name);
    EXPECT_EQ(import.file, expected[i].file);
    EXPECT_EQ(guidText(import.uuid), expected[i].uuid);
    EXPECT_EQ(import.version.text(), expected[i].version);
  }
}

TEST(TypeLibraryFile, ListsEveryPublicClassWithItsDefaultInterfaceAndInstancing) {
  struct Expected {
    const char* name;
    const char* clsid;
    const char* iid;
    const char* further;  // "" for none
    Instancing instancing;
  };
  const std::vector<Expected> expected = {
      {"Module", "{0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B}", "{B0AE1BA1-22DF-43B0-AFC2-0851B86D8D00}",
       "Socle.AbstractModule", Instancing::Creatable},
      {"ComplementInfo", "{7C8596F7-2BBC-4DBC-8BDD-F0B43DF97DBD}", "{260F1877-2BC4-4DD2-B567-E8C72366A2FC}",
       "Socle.ComplementInfo", Instancing::PublicNotCreatable},
      {"FichiersDeTravail", "{599A322F-E9C4-48C1-B527-04AD505420F2}", "{539A19BE-C942-4845-826B-28ED685536E0}", "",
       Instancing::PublicNotCreatable},
      {"Question0701", "{F7ACF0CF-EA4D-4B4F-8D9D-C44765654713}", "{BDBB1EA5-361F-450D-AF99-06B5B47B0F43}", "",
       Instancing::PublicNotCreatable},
      {"Question0706", "{D2406ADA-6575-4B4A-AD44-D5D448303553}", "{427D4A42-A77B-4FBE-9E1C-41364245D4B3}", "",
       Instancing::PublicNotCreatable},
      {"Question0707", "{4196A60A-D7A6-4ADE-97F2-E69B33990227}", "{798E6AE0-8C14-4B2E-8C14-AC617F5B58E9}", "",
       Instancing::PublicNotCreatable},
      {"Question0709", "{4947A94B-B44E-4C68-8CFB-1F71FAC4D3AC}", "{27C1F208-48AC-4507-A6F3-4DF34FA8FE19}", "",
       Instancing::PublicNotCreatable},
      {"Question0710", "{31FF17A8-F868-4284-8112-B5C6FA29EC65}", "{22C8B15C-7D44-46F3-8917-F0A58964A336}", "",
       Instancing::PublicNotCreatable},
  };
  ASSERT_EQ(library().classes.size(), expected.size());  // the eleven private questions are absent
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const TypeClass& c = library().classes[i];
    EXPECT_EQ(c.name, expected[i].name);
    EXPECT_EQ(guidText(c.uuid), expected[i].clsid);
    EXPECT_EQ(c.instancing, expected[i].instancing);
    EXPECT_EQ(c.defaultInterface, std::string("_") + expected[i].name);
    const TypeInterface* own = library().findInterface(c.defaultInterface);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(guidText(own->uuid), expected[i].iid);
    EXPECT_TRUE(own->hidden);
    EXPECT_TRUE(own->dual);
    EXPECT_EQ(c.implements,
              *expected[i].further ? std::vector<std::string>{expected[i].further} : std::vector<std::string>{});
  }
  EXPECT_TRUE(library().findInterface("_Module")->members.empty());
  EXPECT_TRUE(library().findInterface("_ComplementInfo")->members.empty());
  EXPECT_EQ(library().progId(*library().typeClass("Module")), "K58627.Module");
}

TEST(TypeLibraryFile, DescribesTheListsAndTheRecordAsTextTables) {
  EXPECT_EQ(library().typeClass("ComplementInfo")->helpString, "Tableau de type texte");
  EXPECT_EQ(library().typeClass("FichiersDeTravail")->helpString, "Tableau de type texte");
  const TypeRecord* fichier = library().record("Fichier");
  ASSERT_NE(fichier, nullptr);
  EXPECT_EQ(fichier->helpString, "Tableau de type texte");
  EXPECT_EQ(guidText(fichier->uuid), "{F3252E3E-5268-4007-8B12-EBD4FF839EAE}");
  EXPECT_EQ(fichier->size, 12u);
  ASSERT_EQ(fichier->fields.size(), 3u);
  const TypeField expected[] = {
      {"NomSource", "String", 0, 4}, {"NomDest", "String", 4, 4}, {"Modele", "Boolean", 8, 2}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(fichier->fields[i].name, expected[i].name);
    EXPECT_EQ(fichier->fields[i].type, expected[i].type);
    EXPECT_EQ(fichier->fields[i].offset, expected[i].offset);
    EXPECT_EQ(fichier->fields[i].size, expected[i].size);
  }
}

// The host's interfaces carry the component's own dispatch identifiers, the
// ones Module and ComplementInfo answer.
TEST(TypeLibraryFile, GivesTheHostInterfacesTheirIdentifiersAndMemberOrder) {
  const TypeInterface* module = library().findInterface("Socle.AbstractModule");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(guidText(module->uuid), "{B89DEBFE-53AC-11D3-9C0A-004033A65846}");
  EXPECT_EQ(describe(*module),
            (std::vector<std::string>{
                "BravoNuance propget 0x00000001 () -> Boolean",
                "Complement propget 0x00000002 () -> Socle.ComplementInfo",
                "CauseErreur propget 0x00000003 () -> String",
                "ErreurGenerale propget 0x00000004 () -> Boolean",
                "Fermer method 0x00000005 ()",
                "InitQuestion method 0x00000006 (ilQuestion Long in, isPathDossier String in, ioApplication "
                "Object in out, ioHandleLogiciel Long in out, isPathModele String in optional)",
                "Quitter method 0x00000007 (ioApplication Object in out, ioHandleLogiciel Long in out)",
                "TestePoint method 0x00000008 ()",
            }));
  const TypeInterface* complement = library().findInterface("Socle.ComplementInfo");
  ASSERT_NE(complement, nullptr);
  EXPECT_EQ(guidText(complement->uuid), "{B89DEBFC-53AC-11D3-9C0A-004033A65846}");
  EXPECT_EQ(describe(*complement), (std::vector<std::string>{
                                       "add method 0x00000001 (soChaine String in)",
                                       "count method 0x00000002 () -> Long",
                                       "item method 0x00000003 (noItem Long in) -> String",
                                   }));
}

TEST(TypeLibraryFile, GivesTheWorkingFileListItsDispatchIdentifiersAndSignatures) {
  EXPECT_EQ(describe(*library().findInterface("_FichiersDeTravail")),
            (std::vector<std::string>{
                "add method 0x60030001 (siNomSource String in, siNomDest String in, biModele Boolean in)",
                "count method 0x60030002 () -> Long",
                "Item propget 0x68030000 (noItem Long in) -> Fichier",
            }));
}

TEST(TypeLibraryFile, GivesTheFivePublicQuestionsTheSameMembers) {
  const std::vector<std::string> expected = {
      "ComplementInfo propget 0x68030004 () -> Socle.ComplementInfo",
      "FichiersDeTravail propget 0x68030003 () -> _FichiersDeTravail",
      "PathDossierParDefaut propget 0x68030002 () -> String",
      "BravoNuance propget 0x68030001 () -> Boolean",
      "CauseErreur propget 0x68030000 () -> String",
      "Prepare method 0x60030007 (iApplication Word._Application in out, isPathDossier String in, isPathModele "
      "String in optional)",
      "TestePoint method 0x60030008 ()",
      "Fermer method 0x60030009 ()",
  };
  for (const char* name : {"_Question0701", "_Question0706", "_Question0707", "_Question0709", "_Question0710"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(library().findInterface(name), nullptr);
    EXPECT_EQ(describe(*library().findInterface(name)), expected);
  }
}

TEST(TypeLibraryFile, CarriesTheVersionInformationWithTheSelfRegistrationMark) {
  const VersionInformation& info = library().versionInformation;
  EXPECT_EQ(info.language, 0x040C);
  EXPECT_EQ(info.codePage, 1200);
  EXPECT_EQ(info.fileVersion, "1.0.0.0");
  EXPECT_EQ(info.productVersion, "1.0.0.0");
  EXPECT_EQ(info.string("ProductName"), "K58627");
  EXPECT_EQ(info.string("FileVersion"), "1.00");
  EXPECT_EQ(info.string("ProductVersion"), "1.00");
  EXPECT_EQ(info.string("InternalName"), "K58627");
  EXPECT_EQ(info.string("OriginalFilename"), "libK58627.so");
  EXPECT_EQ(info.string("OLESelfRegister"), "");
  ASSERT_TRUE(info.string("CompanyName"));
  EXPECT_FALSE(info.string("CompanyName")->empty());
}

TEST(TypeLibraryFile, AgreesWithTheIdentifiersHostsAreBuiltWith) {
  EXPECT_EQ(library().uuid, com::kLibidK58627);
  EXPECT_EQ(library().typeClass("Module")->uuid, com::kClsidModule);
  EXPECT_EQ(library().findInterface("Socle.AbstractModule")->uuid, com::kIidAbstractModule);
  EXPECT_EQ(library().progId(*library().typeClass("Module")), com::kProgIdModule);
}

TEST(TypeLibraryFile, ReadingAFileWithoutATypeLibraryFailsNamingTheFile) {
  TempFolder folder;
  const std::string text = folder.path() + "/notes.txt";
  std::ofstream(text) << "not a library";
  struct Case {
    std::string path;
    int32_t number;
    std::string description;
  };
  const std::string automation = std::filesystem::canonical(K58627_AUTOMATION_LIBRARY_FILE).string();
  // The library's first kilobyte: a header whose section table lies beyond the end.
  const std::string truncated = folder.path() + "/coupe.so";
  {
    std::ifstream in(libraryFile(), std::ios::binary);
    std::string head(1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(truncated, std::ios::binary) << head;
  }
  const std::vector<Case> cases = {
      {truncated, 321, truncated + ": truncated ELF file"},
      {folder.path() + "/absent.so", errc::FileNotFound, folder.path() + "/absent.so: cannot be opened"},
      {text, 321, text + ": not an ELF file"},
      {automation, 321, automation + ": no type library in the file"},
  };
  for (const Case& c : cases) {
    auto failure = failureOf([&] { readTypeLibraryFile(c.path); });
    ASSERT_TRUE(failure) << c.path;
    EXPECT_EQ(failure->number(), c.number);
    EXPECT_EQ(failure->description(), c.description);
  }
}
