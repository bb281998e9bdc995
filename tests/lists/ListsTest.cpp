#include <gtest/gtest.h>

#include <functional>

#include "automation/Call.h"
#include "host/RemonteErreur.h"
#include "lists/ComplementInfo.h"
#include "lists/FichiersDeTravail.h"
#include "support/Failures.h"

using namespace k58627;
using k58627::testing::errorOf;

namespace {}  // namespace

TEST(FichiersDeTravail, CountsFromOneWithTheEmptyRecordAtZero) {
  auto list = std::make_shared<FichiersDeTravail>();
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(errorOf([&] { list->Item(0); }), errc::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { list->Item(1); }), errc::SubscriptOutOfRange);

  list->add("15862701.doc", "Association.doc", false);
  list->add("05862714.dot", "Formulaire.dot", true);
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(list->Item(1).NomSource, "15862701.doc");
  EXPECT_EQ(list->Item(2).NomDest, "Formulaire.dot");
  EXPECT_TRUE(list->Item(2).Modele);
  Fichier empty = list->Item(0);
  EXPECT_EQ(empty.NomSource, "");
  EXPECT_EQ(empty.NomDest, "");
  EXPECT_FALSE(empty.Modele);
  EXPECT_EQ(errorOf([&] { list->Item(3); }), errc::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { list->Item(-1); }), errc::SubscriptOutOfRange);
  EXPECT_EQ(list->count(), 2);
}

TEST(FichiersDeTravail, ItemReturnsACopy) {
  FichiersDeTravail list;
  list.add("a.doc", "A.doc", false);
  Fichier copy = list.Item(1);
  copy.NomDest = "changed";
  EXPECT_EQ(list.Item(1).NomDest, "A.doc");
}

TEST(FichiersDeTravail, ReachableByMemberNameWithTheRecordFields) {
  auto list = std::make_shared<FichiersDeTravail>();
  Auto byName(list);
  byName.call("add", "05862701.doc", "Réponses.doc", false);
  EXPECT_EQ(byName.call("count").toInt(), 1);
  Auto item = byName.get("Item", int16_t(1));
  EXPECT_EQ(item.field("NomSource").str(), "05862701.doc");
  EXPECT_EQ(item.field("NomDest").str(), "Réponses.doc");
  EXPECT_FALSE(item.field("Modele").toBool());
  EXPECT_EQ(byName.get("Item", 0).field("NomDest").str(), "");
  EXPECT_EQ(errorOf([&] { byName.get("Item", 2); }), errc::SubscriptOutOfRange);
  EXPECT_EQ(list->idOfName("Item"), FichiersDeTravail::kItem);
}

TEST(ComplementInfo, CountsFromOneAndFailsOutOfRange) {
  auto list = std::make_shared<ComplementInfo>();
  socle::ComplementInfo& host = *list;
  EXPECT_EQ(host.count(), 0);
  EXPECT_EQ(errorOf([&] { host.item(0); }), errc::SubscriptOutOfRange);
  host.add("premier");
  Auto(list).call("add", "second");
  EXPECT_EQ(host.count(), 2);
  EXPECT_EQ(host.item(0), "");
  EXPECT_EQ(host.item(1), "premier");
  EXPECT_EQ(Auto(list).call("item", 2).str(), "second");
  EXPECT_EQ(errorOf([&] { host.item(3); }), errc::SubscriptOutOfRange);
}

TEST(ComplementInfo, ItemsByNameAreTheTextsAddedWhateverIsAddedAfter) {
  auto list = std::make_shared<ComplementInfo>();
  Auto byName(list);
  byName.call("add", "premier élément");
  std::vector<Arg> index{Arg{Variant(int32_t(1)), nullptr, {}}};
  const Variant first = list->invokeByName("item", CallKind::Method, index);
  for (int i = 0; i < 100; ++i) list->add("item " + std::to_string(i));  // the list's storage grows
  EXPECT_EQ(first.text(), "premier élément");
  EXPECT_EQ(byName.call("item", 1).str(), "premier élément");
  EXPECT_EQ(byName.call("item", 0).str(), "");
  EXPECT_EQ(byName.call("Item", 101).str(), "item 99");
  EXPECT_EQ(list->item(101), "item 99");
  EXPECT_EQ(errorOf([&] { byName.call("item", 102); }), errc::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { byName.call("item", -1); }), errc::SubscriptOutOfRange);
}

TEST(RemonteErreur, ReplacesTheSourceAndKeepsNumberDescriptionAndHelp) {
  AutomationError word(5174, "Microsoft Word", "Ce fichier est introuvable.", "wdmain11.chm", 25174);
  try {
    RemonteErreur(word, "Question0701", "Prepare");
    FAIL() << "RemonteErreur returned";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), 5174);
    EXPECT_EQ(e.source(), std::string("DLL K58627 - CLASSE Question0701") + char(10) + char(13) +
                              " - SERVICE Prepare - OBJET Microsoft Word");
    EXPECT_EQ(e.description(), "Ce fichier est introuvable.");
    EXPECT_EQ(e.helpFile(), "wdmain11.chm");
    EXPECT_EQ(e.helpContext(), 25174);
  }
}

TEST(RemonteErreur, ChainsNestInsideTheObjectText) {
  AutomationError first(462, "Word", "The remote server machine does not exist or is unavailable");
  std::string inner;
  try {
    RemonteErreur(first.withNumber(0), "Module", "OleAccessible");
  } catch (const AutomationError& e) {
    inner = e.source();
    try {
      RemonteErreur(e, "Module", "InitQuestion");
    } catch (const AutomationError& outer) {
      EXPECT_EQ(outer.number(), 0);
      EXPECT_EQ(outer.source(), "DLL K58627 - CLASSE Module\n\r - SERVICE InitQuestion - OBJET " + inner);
      EXPECT_EQ(outer.description(), first.description());
    }
  }
  EXPECT_EQ(inner, "DLL K58627 - CLASSE Module\n\r - SERVICE OleAccessible - OBJET Word");
}
