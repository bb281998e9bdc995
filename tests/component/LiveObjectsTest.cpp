// The live objects agree with the type library read from the library file:
// a member resolved by name gives the listed dispatch identifier, and a call
// by that identifier reaches the member.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "automation/Dispatch.h"
#include "component/typelib/TypeLibraryFile.h"
#include "lists/ComplementInfo.h"
#include "lists/FichiersDeTravail.h"
#include "module/Module.h"
#include "questions/Question.h"

using namespace k58627;
using k58627::testing::libraryFile;

namespace {

const TypeLibrary& library() {
  static const TypeLibrary read = readTypeLibraryFile(libraryFile());
  return read;
}

// A call by dispatch identifier with positional arguments.
Variant call(Dispatch& object, DispId id, CallKind kind, const std::vector<Variant>& values = {}) {
  std::vector<Arg> args;
  for (const Variant& value : values) args.push_back(Arg{value, nullptr, {}});
  return object.invokeById(id, kind, args);
}

// Every member of the interface resolves by name to its listed identifier.
void expectIdentifiersAgree(Dispatch& object, const TypeInterface& interface) {
  for (const TypeMember& member : interface.members) {
    ASSERT_TRUE(member.dispId) << member.name;
    EXPECT_EQ(object.idOfName(member.name), *member.dispId) << interface.name << "." << member.name;
  }
}

// Members declared without identifiers still resolve, in the interface's order.
void expectOrderAgrees(Dispatch& object, const TypeInterface& interface) {
  DispId previous = 0;
  for (const TypeMember& member : interface.members) {
    DispId id = object.idOfName(member.name);
    EXPECT_GT(id, previous) << interface.name << "." << member.name;
    previous = id;
  }
}

}  // namespace

TEST(LiveObjects, TheWorkingFileListAnswersByTheListedIdentifiers) {
  const TypeInterface& interface = *library().findInterface("_FichiersDeTravail");
  auto list = std::make_shared<FichiersDeTravail>();
  expectIdentifiersAgree(*list, interface);

  call(*list, *interface.member("add")->dispId, CallKind::Method, {"15862701.doc", "Association.doc", false});
  EXPECT_EQ(call(*list, *interface.member("count")->dispId, CallKind::Method).toInt32(), 1);
  Variant item = call(*list, *interface.member("Item")->dispId, CallKind::Get, {int32_t(1)});
  EXPECT_EQ(item.toRecord().typeName, "Fichier");
  EXPECT_EQ(item.toRecord().field("NomDest").toString(), "Association.doc");
  // The record's fields come in the order the type library declares them.
  const TypeRecord& fichier = *library().record("Fichier");
  ASSERT_EQ(item.toRecord().fields.size(), fichier.fields.size());
  for (size_t i = 0; i < fichier.fields.size(); ++i) EXPECT_EQ(item.toRecord().fields[i].first, fichier.fields[i].name);
}

TEST(LiveObjects, ThePublicQuestionClassesAnswerByTheListedIdentifiers) {
  struct Expected {
    int32_t numero;
    int32_t files;
  };
  for (const Expected& e : {Expected{701, 2}, Expected{706, 1}, Expected{707, 1}, Expected{709, 1}, Expected{710, 2}}) {
    const std::string name = "Question0" + std::to_string(e.numero);
    SCOPED_TRACE(name);
    const TypeClass* typeClass = library().typeClass(name);
    ASSERT_NE(typeClass, nullptr);
    const TypeInterface& interface = *library().findInterface(typeClass->defaultInterface);
    std::shared_ptr<Question> question = CreeQuestion(e.numero, nullptr);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->className(), name);
    expectIdentifiersAgree(*question, interface);

    auto byId = [&](const char* member) { return call(*question, *interface.member(member)->dispId, CallKind::Get); };
    EXPECT_EQ(byId("CauseErreur").toString(), "");
    EXPECT_FALSE(byId("BravoNuance").toBool());
    EXPECT_EQ(byId("PathDossierParDefaut").toString(), "");
    EXPECT_TRUE(byId("ComplementInfo").isNothing());
    EXPECT_EQ(Auto(byId("FichiersDeTravail")).call("count").toInt(), e.files);
    call(*question, *interface.member("Fermer")->dispId, CallKind::Method);
    EXPECT_EQ(Auto(byId("FichiersDeTravail")).call("count").toInt(), 0);
  }
}

TEST(LiveObjects, OnlyThePublicQuestionClassesAreInTheTypeLibrary) {
  for (int32_t numero = 701; numero <= 716; ++numero) {
    std::shared_ptr<Question> question = CreeQuestion(numero, nullptr);
    const bool expectedPublic = numero == 701 || numero == 706 || numero == 707 || numero == 709 || numero == 710;
    EXPECT_EQ(library().typeClass(question->className()) != nullptr, expectedPublic) << question->className();
  }
}

TEST(LiveObjects, TheHostInterfacesResolveByNameInTheirOrder) {
  auto complement = std::make_shared<ComplementInfo>();
  expectOrderAgrees(*complement, *library().findInterface("Socle.ComplementInfo"));
  auto module = std::make_shared<Module>(nullptr);
  expectOrderAgrees(*module, *library().findInterface("Socle.AbstractModule"));
}
