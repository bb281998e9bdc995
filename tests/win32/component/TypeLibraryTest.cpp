// The type library compiled into K58627.dll, read through oleaut32, against
// the description it is generated from: the library, its classes, the
// interfaces' members in order with their identifiers and signatures, and
// the record Fichier's layout.

#include "automation/Text.h"
#include "component/abi/Guid.h"
#include "component/typelib/IdlText.h"
#include "component/typelib/TypeLibrary.h"

#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include "win32/ComApartment.h"
#include "win32/automation/ComHolders.h"
#include "win32/component/LoadedComponent.h"

using namespace k58627;
using namespace k58627::win32;

namespace {

GUID systemGuid(const com::Guid& guid) {
  GUID result;
  static_assert(sizeof result == sizeof guid);
  std::memcpy(&result, &guid, sizeof result);
  return result;
}

std::string nameOf(ITypeInfo* info, MEMBERID id = MEMBERID_NIL) {
  BSTR name = nullptr;
  info->GetDocumentation(id, &name, nullptr, nullptr, nullptr);
  std::string text = utf8Of(name);
  SysFreeString(name);
  return text;
}

// A type as the description writes it ("String", "Fichier", "_FichiersDeTravail*").
std::string typeText(ITypeInfo* info, const TYPEDESC& type) {
  switch (type.vt) {
    case VT_PTR:
      return typeText(info, *type.lptdesc) + "*";
    case VT_BOOL:
      return "Boolean";
    case VT_I2:
      return "Integer";
    case VT_I4:
      return "Long";
    case VT_R8:
      return "Double";
    case VT_BSTR:
      return "String";
    case VT_VARIANT:
      return "Variant";
    case VT_DISPATCH:
      return "IDispatch*";
    case VT_USERDEFINED: {
      ComPtr<ITypeInfo> referred;
      if (FAILED(info->GetRefTypeInfo(type.hreftype, &referred))) return "?";
      return nameOf(referred.Get());
    }
    default:
      return "vt" + std::to_string(type.vt);
  }
}

// Whether the description defines or imports the interface (its "interface"
// lookup is out of reach here: objbase.h defines the word as a macro).
bool isInterface(const TypeLibrary& library, const std::string& type) {
  for (const TypeInterface& i : library.interfaces) {
    if (i.name == type) return true;
  }
  for (const ImportedLibrary& import : library.imports) {
    for (const TypeInterface& i : import.interfaces) {
      if (import.name + "." + i.name == type) return true;
    }
  }
  return false;
}

// The same form for a type name of the description.
std::string expectedText(const TypeLibrary& library, const std::string& type) {
  if (library.record(type)) return type;
  if (isInterface(library, type)) return idlInterfaceName(type) + "*";
  if (type.find('.') != std::string::npos || type == "Object") return "IDispatch*";
  return type;
}

class CompiledTypeLibrary : public ::testing::Test {
 protected:
  TypeLibrary description = k58627::testing::typeLibraryDescription();
  ComPtr<ITypeLib> library;
  void SetUp() override {
    ASSERT_EQ(LoadTypeLibEx(k58627::testing::componentFile().c_str(), REGKIND_NONE, &library), S_OK);
  }

  ComPtr<ITypeInfo> infoOf(const com::Guid& guid) {
    ComPtr<ITypeInfo> info;
    EXPECT_EQ(library->GetTypeInfoOfGuid(systemGuid(guid), &info), S_OK) << com::formatGuid(guid);
    return info;
  }

  // The vtable view of a dual interface: its own members, in order.
  ComPtr<ITypeInfo> interfaceView(const com::Guid& guid) {
    ComPtr<ITypeInfo> info = infoOf(guid);
    if (!info) return nullptr;
    HREFTYPE vtable = 0;
    ComPtr<ITypeInfo> view;
    if (SUCCEEDED(info->GetRefTypeOfImplType(-1, &vtable)) && SUCCEEDED(info->GetRefTypeInfo(vtable, &view)))
      return view;
    return info;
  }

  void expectMembers(const TypeInterface& expected, const std::string& name) {
    SCOPED_TRACE(name);
    ComPtr<ITypeInfo> view = interfaceView(expected.uuid);
    ASSERT_TRUE(view);
    EXPECT_EQ(nameOf(view.Get()), name);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(view->GetTypeAttr(&attributes), S_OK);
    const UINT count = attributes->cFuncs;
    view->ReleaseTypeAttr(attributes);
    ASSERT_EQ(count, expected.members.size());
    for (UINT i = 0; i < count; ++i) {
      const TypeMember& member = expected.members[i];
      SCOPED_TRACE(member.name);
      FUNCDESC* function = nullptr;
      ASSERT_EQ(view->GetFuncDesc(i, &function), S_OK);
      // A type library keeps one spelling per name for all its members ("item" and "Item").
      EXPECT_TRUE(equalsIgnoringCase(nameOf(view.Get(), function->memid), member.name));
      if (member.dispId) {
        EXPECT_EQ(function->memid, *member.dispId);
      }
      EXPECT_EQ(function->invkind, member.kind == MemberKind::PropertyGet ? INVOKE_PROPERTYGET : INVOKE_FUNC);
      const size_t results = member.returns.empty() ? 0 : 1;
      ASSERT_EQ(static_cast<size_t>(function->cParams), member.params.size() + results);
      for (size_t p = 0; p < member.params.size(); ++p) {
        const TypeParam& param = member.params[p];
        const ELEMDESC& element = function->lprgelemdescParam[p];
        const USHORT flags = element.paramdesc.wParamFlags;
        EXPECT_EQ(typeText(view.Get(), element.tdesc), expectedText(description, param.type) + (param.out ? "*" : ""))
            << param.name;
        EXPECT_EQ((flags & PARAMFLAG_FOUT) != 0, param.out) << param.name;
        EXPECT_EQ((flags & PARAMFLAG_FOPT) != 0, param.optional) << param.name;
      }
      if (results) {
        const ELEMDESC& result = function->lprgelemdescParam[member.params.size()];
        EXPECT_TRUE(result.paramdesc.wParamFlags & PARAMFLAG_FRETVAL);
        EXPECT_EQ(typeText(view.Get(), result.tdesc), expectedText(description, member.returns) + "*");
      }
      view->ReleaseFuncDesc(function);
    }
  }
};

TEST_F(CompiledTypeLibrary, HasTheLibrarysIdentityVersionLocaleAndHelp) {
  TLIBATTR* attributes = nullptr;
  ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
  EXPECT_TRUE(IsEqualGUID(attributes->guid, systemGuid(description.uuid)));
  EXPECT_EQ(attributes->wMajorVerNum, 1);
  EXPECT_EQ(attributes->wMinorVerNum, 0);
  EXPECT_EQ(attributes->lcid, description.lcid);
  EXPECT_EQ(attributes->syskind, sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32) << "marked for the build's kind";
  library->ReleaseTLibAttr(attributes);
  BSTR name = nullptr, help = nullptr;
  ASSERT_EQ(library->GetDocumentation(-1, &name, &help, nullptr, nullptr), S_OK);
  EXPECT_EQ(utf8Of(name), "K58627");
  EXPECT_EQ(utf8Of(help), "Tavo Cursia Commun - Dll Interactive K58627");
  SysFreeString(name);
  SysFreeString(help);
}

TEST_F(CompiledTypeLibrary, EveryClassHasItsIdentifierAndDefaultInterface) {
  for (const TypeClass& c : description.classes) {
    SCOPED_TRACE(c.name);
    ComPtr<ITypeInfo> info = infoOf(c.uuid);
    ASSERT_TRUE(info);
    EXPECT_EQ(nameOf(info.Get()), c.name);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
    EXPECT_EQ((attributes->wTypeFlags & TYPEFLAG_FCANCREATE) != 0, c.instancing == Instancing::Creatable);
    const UINT implemented = attributes->cImplTypes;
    info->ReleaseTypeAttr(attributes);
    ASSERT_EQ(implemented, 1 + c.implements.size());
    std::vector<std::string> names;
    for (UINT i = 0; i < implemented; ++i) {
      HREFTYPE reference = 0;
      ComPtr<ITypeInfo> interfaceInfo;
      ASSERT_EQ(info->GetRefTypeOfImplType(i, &reference), S_OK);
      ASSERT_EQ(info->GetRefTypeInfo(reference, &interfaceInfo), S_OK);
      INT flags = 0;
      info->GetImplTypeFlags(i, &flags);
      if (flags & IMPLTYPEFLAG_FDEFAULT) {
        EXPECT_EQ(nameOf(interfaceInfo.Get()), c.defaultInterface);
      }
      names.push_back(nameOf(interfaceInfo.Get()));
    }
    for (const std::string& other : c.implements) {
      EXPECT_NE(std::find(names.begin(), names.end(), idlInterfaceName(other)), names.end()) << other;
    }
  }
}

TEST_F(CompiledTypeLibrary, InterfacesHaveTheirMembersInOrderWithIdentifiersAndSignatures) {
  for (const TypeInterface& i : description.interfaces) expectMembers(i, i.name);
  for (const ImportedLibrary& import : description.imports) {
    for (const TypeInterface& i : import.interfaces) expectMembers(i, import.name + "_" + i.name);
  }
}

// The description gives the 32-bit layout (12 bytes, alignment 4, offsets
// 0/4/8); a 64-bit library's pointers, the two BSTR fields, take 8 bytes each:
// 24 bytes, alignment 8, offsets 0/8/16.
TEST_F(CompiledTypeLibrary, FichierIsARecordOfThreePointers) {
  const TypeRecord& expected = *description.record("Fichier");
  ComPtr<ITypeInfo> info = infoOf(expected.uuid);
  ASSERT_TRUE(info);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->typekind, TKIND_RECORD);
  EXPECT_EQ(expected.size, 12u);
  constexpr unsigned kScale = sizeof(void*) / 4;
  EXPECT_EQ(attributes->cbSizeInstance, 12u * kScale);
  EXPECT_EQ(attributes->cbAlignment, 4 * kScale);
  const UINT count = attributes->cVars;
  info->ReleaseTypeAttr(attributes);
  BSTR help = nullptr;
  info->GetDocumentation(MEMBERID_NIL, nullptr, &help, nullptr, nullptr);
  EXPECT_EQ(utf8Of(help), "Tableau de type texte");
  SysFreeString(help);
  ASSERT_EQ(count, expected.fields.size());
  for (UINT i = 0; i < count; ++i) {
    VARDESC* variable = nullptr;
    ASSERT_EQ(info->GetVarDesc(i, &variable), S_OK);
    EXPECT_EQ(nameOf(info.Get(), variable->memid), expected.fields[i].name);
    EXPECT_EQ(variable->oInst, expected.fields[i].offset * kScale);
    EXPECT_EQ(typeText(info.Get(), variable->elemdescVar.tdesc), expected.fields[i].type);
    info->ReleaseVarDesc(variable);
  }
}

}  // namespace
