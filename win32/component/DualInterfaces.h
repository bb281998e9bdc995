#pragma once
// The dual interfaces of K58627.dll's type library, generated from its
// description at build time (DualInterfaceText): registers, for each class
// of the library, the vtables of its default interface and of the interfaces
// it implements, so that the served objects answer them.

namespace k58627::win32 {

void registerComponentDualInterfaces();

}  // namespace k58627::win32
