// The record Fichier served across COM: FichiersDeTravail's Item, asked
// through IDispatch by its identifier, answers a VT_RECORD of the type the
// DLL's type library describes, and the record comes back intact.

#include "lists/FichiersDeTravail.h"
#include "win32/component/LoadedComponent.h"

#include <oleauto.h>

#include <gtest/gtest.h>

#include "win32/ComApartment.h"
#include "win32/automation/ComHolders.h"
#include "win32/automation/RecordTypes.h"
#include "win32/automation/ServedDispatch.h"
#include "win32/automation/VariantBridge.h"

using namespace k58627;
using namespace k58627::win32;

TEST(FichierRecord, CrossesAsTheRecordOfTheComponentsTypeLibrary) {
  ComPtr<ITypeLib> library;
  ASSERT_EQ(LoadTypeLibEx(k58627::testing::componentFile().c_str(), REGKIND_NONE, &library), S_OK);
  registerRecordTypes(library.Get());
  ASSERT_TRUE(recordType("Fichier"));

  auto list = std::make_shared<FichiersDeTravail>();
  list->add("15862701.doc", "Association.doc", true);
  ComPtr<IDispatch> served = adopt(ServedDispatch::serve(list));
  VARIANT index;
  VariantInit(&index);
  V_VT(&index) = VT_I4;
  V_I4(&index) = 1;
  DISPPARAMS params{&index, nullptr, 1, 0};
  ComVariant result;
  EXCEPINFO exception{};
  ASSERT_EQ(served->Invoke(FichiersDeTravail::kItem, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, result.get(),
                           &exception, nullptr),
            S_OK)
      << utf8Of(exception.bstrDescription);
  ASSERT_EQ(V_VT(result.get()), VT_RECORD);
  IRecordInfo* type = V_RECORDINFO(result.get());
  ULONG size = 0;
  type->GetSize(&size);
  EXPECT_EQ(size, sizeof(void*) == 8 ? 24u : 12u);
  ComVariant field;
  ASSERT_EQ(type->GetField(V_RECORD(result.get()), const_cast<LPOLESTR>(L"NomDest"), field.get()), S_OK);
  EXPECT_STREQ(V_BSTR(field.get()), L"Association.doc");
  ComVariant modele;
  ASSERT_EQ(type->GetField(V_RECORD(result.get()), const_cast<LPOLESTR>(L"Modele"), modele.get()), S_OK);
  EXPECT_EQ(V_BOOL(modele.get()), VARIANT_TRUE);

  Fichier back = Fichier::fromVariant(fromComVariant(*result));
  EXPECT_EQ(back.NomSource, "15862701.doc");
  EXPECT_EQ(back.NomDest, "Association.doc");
  EXPECT_TRUE(back.Modele);
}
