#pragma once
// The identifiers a host needs to reach the component: its library, the one
// creatable class and the interfaces the class factory hands out. The type
// library carried in the component's file lists the same values.

#include "component/abi/Guid.h"

namespace k58627::com {

// The component's type library.
inline constexpr Guid kLibidK58627 = guid("95B2D35C-7987-4C4E-9875-FE5CA4B621F9");
// Module, the only class a client can create, and its programmatic identifier.
inline constexpr Guid kClsidModule = guid("0BCBDFAC-5711-4E20-9F90-3BF9DBEB718B");
inline constexpr const char* kProgIdModule = "K58627.Module";

// The platform's base interface and class factory interface.
inline constexpr Guid kIidUnknown = guid("00000000-0000-0000-C000-000000000046");
inline constexpr Guid kIidClassFactory = guid("00000001-0000-0000-C000-000000000046");
// The platform's automation interface: any object reached by member name.
inline constexpr Guid kIidDispatch = guid("00020400-0000-0000-C000-000000000046");
// The host's AbstractModule interface (declared by the host's library Socle).
inline constexpr Guid kIidAbstractModule = guid("B89DEBFE-53AC-11D3-9C0A-004033A65846");

// The platform's type-library marshaller, the proxy of every automation interface.
inline constexpr Guid kClsidTypeLibraryMarshaler = guid("00020424-0000-0000-C000-000000000046");

}  // namespace k58627::com
