#pragma once
// PasswordMask: a statement line as it may be kept (in the history of
// practice), its passwords shown as "***", as traces show them: the value of
// an argument bound to a parameter whose name has "password" in it (named,
// Password:=, or by its position in the member's parameters), and the value
// assigned to such a property (ActiveDocument.Password = ...).

#include <optional>
#include <string>

namespace k58627::player {

// The line with its passwords masked; nullopt when it cannot be read and
// mentions a password, so that it is better not kept at all.
std::optional<std::string> maskPasswords(const std::string& line);

}  // namespace k58627::player
